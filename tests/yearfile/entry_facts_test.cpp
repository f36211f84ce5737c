/*
 * Checks reading and writing of an entry's facts field: text starting with "x:" that holds
 * key=value pairs separated by ';', with values percent-encoded as UTF-8. readEntryFacts gives
 * either the pairs in their order or a problem message, and factsFieldReads makes the same
 * yes-or-no decision on the CP932 bytes. factsFieldOf picks the field out of the bytes that follow
 * the twelfth field.
 */
#include "yearfile/entry_facts.h"

#include <gtest/gtest.h>

#include "core/cp932.h"

using namespace tallyrix;

namespace {

// An empty problem means the field must read and give exactly the pairs in read.
struct ReadCase {
    const char* field;
    // "key=value|key=value" as read, or the start of the problem told.
    const char* read;
    const char* problem;
};

// Joins the pairs in the order the facts keep them, so the expected text also checks their order.
QString pairsText(const EntryFacts& facts) {
    QStringList pairs;
    for (const auto& [key, value] : facts.pairs()) {
        pairs.append(key + u'=' + value);
    }
    return pairs.join(u'|');
}

TEST(EntryFacts, ReadsTheFieldOrTellsWhyNot) {
    const ReadCase cases[] = {
        {"x:", "", ""},
        {"x:cp=A001;tax=10;ded=invoice", "cp=A001|tax=10|ded=invoice", ""},
        {"x:tax=8;ded=small;biz=6;taxamount=740", "tax=8|ded=small|biz=6|taxamount=740", ""},
        {"x:tax=exempt", "tax=exempt", ""},
        {"x:tax=outside;ded=bookonly", "tax=outside|ded=bookonly", ""},
        {"x:tax=export;ded=none;ded2=x", "tax=export|ded=none|ded2=x", ""},
        // Keys this program does not know are kept with their values, in place.
        {"x:imp=%E6%98%8E%E7%B4%B0;cp=A", "imp=明細|cp=A", ""},
        {"x:cp=%E6%9D%B1%2C%22%3B%3D%25%0A", "cp=東,\";=%\n", ""},
        // Written by hand: characters left unencoded still read.
        {"x:cp=東海", "cp=東海", ""},
        {"cp=A001", "", "x: で始まっていません"},
        {"x:cp", "", "「cp」に = がありません"},
        {"x:cp=A;;tax=10", "", "「」に = がありません"},
        {"x:=A", "", "「=A」にキーがありません"},
        {"x:cp=A;cp=B", "", "cp が二度あります"},
        {"x:cp=", "", "cp（取引先）が空です"},
        {"x:tax=12", "", "tax の値「12」は使えません"},
        {"x:ded=full", "", "ded の値「full」は使えません"},
        {"x:biz=7", "", "biz の値「7」は使えません"},
        {"x:taxamount=-5", "", "taxamount（税額）「-5」は円の整数ではありません"},
        {"x:taxamount=1.5", "", "taxamount（税額）「1.5」は円の整数ではありません"},
        {"x:cp=%4", "", "「cp=%4」の %XX が読めません"},
        {"x:cp=%G1", "", "「cp=%G1」の %XX が読めません"},
        // Bytes that are no UTF-8.
        {"x:cp=%FF%FE", "", "「cp=%FF%FE」の %XX が読めません"},
    };
    for (const ReadCase& c : cases) {
        const FactsReading reading = readEntryFacts(QString::fromUtf8(c.field));
        // The open's check by bytes says the same.
        EXPECT_EQ(factsFieldReads(encodeCp932(QString::fromUtf8(c.field))), reading.ok())
            << c.field;
        // A case must read exactly when it names no problem.
        EXPECT_EQ(reading.ok(), *c.problem == '\0')
            << c.field << ": " << reading.problem.toStdString();
        if (!reading.ok()) {
            // Only the start of the message is compared, so it may go on with more detail.
            EXPECT_TRUE(reading.problem.startsWith(QString::fromUtf8(c.problem)))
                << c.field << ": " << reading.problem.toStdString();
        } else {
            EXPECT_EQ(pairsText(reading.facts), QString::fromUtf8(c.read)) << c.field;
        }
    }
}

// What is written reads back as it was, whatever the values hold.
TEST(EntryFacts, WrittenFactsReadBackAndHoldNoSeparator) {
    EntryFacts facts;
    // The value holds a comma, a quote, a semicolon, a percent sign, an equals sign, CR LF and a
    // character outside the Basic Multilingual Plane.
    facts.set(QStringLiteral("cp"), QStringLiteral("東海鉄道, \"本社\"; 100%=全額\r\n𠮷"));
    facts.set(QStringLiteral("tax"), QStringLiteral("10"));
    facts.set(QStringLiteral("note"), QStringLiteral("a~b_c-d.e"));
    const QString field = facts.field();
    // Non-ASCII text is written as percent-encoded UTF-8 bytes.
    EXPECT_TRUE(field.startsWith(u"x:cp=%E6%9D%B1"));
    // The ASCII characters ~ _ - . are written as they are.
    EXPECT_TRUE(field.endsWith(u";tax=10;note=a~b_c-d.e"));
    // Past the "x:", every character is printable ASCII other than a comma or a quote.
    for (const QChar c : field.mid(2)) {
        EXPECT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u',' && c != u'"') << field.toStdString();
    }
    const FactsReading back = readEntryFacts(field);
    ASSERT_TRUE(back.ok()) << back.problem.toStdString();
    EXPECT_EQ(back.facts, facts);

    facts.set(QStringLiteral("tax"), QStringLiteral("8"));
    facts.remove(u"cp");
    // Setting an existing key keeps its place, so tax still comes before note once cp is gone.
    EXPECT_EQ(facts.field(), QStringLiteral("x:tax=8;note=a~b_c-d.e"));
    facts.remove(u"tax");
    facts.remove(u"note");
    EXPECT_TRUE(facts.isEmpty());
    // Facts with no pairs write an empty field, not a bare "x:".
    EXPECT_EQ(facts.field(), QString());
}

TEST(EntryFacts, TheFieldIsTheFirstAfterTheTwelfthWhenItStartsWithX) {
    // The field ends at the next comma or at the end of the bytes, and a text that does not start
    // with "x:" holds no field.
    EXPECT_EQ(factsFieldOf("x:cp=A;tax=10,"), QByteArrayView("x:cp=A;tax=10"));
    EXPECT_EQ(factsFieldOf("x:cp=A,more,"), QByteArrayView("x:cp=A"));
    EXPECT_EQ(factsFieldOf("x:cp=A"), QByteArrayView("x:cp=A"));
    EXPECT_TRUE(factsFieldOf("other,x:cp=A,").isEmpty());
    EXPECT_TRUE(factsFieldOf(",").isEmpty());
}

}  // namespace
