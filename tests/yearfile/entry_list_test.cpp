/*
 * Tests Entry, the compact form of one comma-separated ledger line, and EntryList, which holds
 * entries along with book numbers and balances. An Entry keeps the line's CP932 bytes in one of
 * three ways: on its own, packed with other lines by a LinePacker, or as a slice of a file's
 * LineBlock. From those bytes it gives the first twelve fields, the date and the amounts. A
 * balance set through the list is kept beside the entry and written only into the list's line
 * text, leaving the entry as read. The last group checks every field against LineStore's comma
 * splitting, across quoting corners, short and long lines, and lengths near 255 bytes.
 */
#include "yearfile/entry_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/cp932.h"
#include "core/errors.h"
#include "core/line_store.h"

using namespace tallyrix;

namespace {

// Twelve fields, the first being "d07="; the trailing comma adds no field.
const QString kLine = QStringLiteral(
    "d07=,2015/07/03,12,交通費,電車代,0,1500,98500,現金,現金出納帳,現金,現金出納帳,");

TEST(Entry, ReadsFieldsDateAndAmountsOnce) {
    const Entry entry(kLine);
    EXPECT_EQ(entry.fieldCount(), 12);
    EXPECT_EQ(entry.field(TitleField), QStringLiteral("交通費"));
    EXPECT_EQ(entry.field(BalanceField), QStringLiteral("98500"));
    EXPECT_EQ(entry.date(), QDate(2015, 7, 3));
    // An income written as 0 compares equal to a default Amount.
    EXPECT_EQ(entry.income(), Amount());
    EXPECT_EQ(entry.expense(), Amount::fromYen(1500));
    EXPECT_EQ(entry.text(), kLine);
    // An index past the fields gives an empty string rather than throwing.
    EXPECT_EQ(entry.field(20), QString());
}

TEST(EntryList, ABalanceRewritesTheTwelveFieldsKeepsWhatFollowsAndLeavesTheEntry) {
    // The balance field is empty and a thirteenth field follows the twelve.
    const QString line = QStringLiteral(
        "d07=,2015/7/3,12,交通費,電車代,0,1500,,現金,現金出納帳,現金,現金出納帳,extra,");
    EntryList list;
    list.append(line);
    list.setBalance(0, Amount::fromYen(-2000));
    EXPECT_EQ(list.field(0, BalanceField), QStringLiteral("-2000"));
    const QString written = QStringLiteral(
        "d07=,2015/7/3,12,交通費,電車代,0,1500,-2000,現金,現金出納帳,現金,現金出納帳,extra,");
    EXPECT_EQ(list.line(0), written);
    // fields() gives the twelve, and rest() gives the text after them, here "extra,".
    EXPECT_EQ(list.fields(0).join(u',') + u',' + list.at(0).rest(), written);
    // The entry itself stays as read: a copy shared with the undo steps sees no change.
    EXPECT_EQ(list.at(0).text(), line);
    // The count includes the field past the twelve.
    EXPECT_EQ(list.at(0).fieldCount(), 13);
}

TEST(Entry, BadDatesAndAmountsNameTheText) {
    const struct {
        const char* line;
        const char* named;
    } cases[] = {
        {"d07=,2015/02/30,1,a,b,0,0,,現金,x,現金,x,", "2015/02/30"},
        {"d07=,2015/07/03,1,a,b,1O0,0,,現金,x,現金,x,", "1O0"},
        {"d07=,2015/07/03,1,a,b,0,１５,,現金,x,現金,x,", "１５"},
        {"d07=,,1,a,b,0,0,,現金,x,現金,x,", "''"},
        {"d07=", "''"},
    };
    for (const auto& c : cases) {
        try {
            Entry entry{QString::fromUtf8(c.line)};
            // Reached only if the constructor accepted the line.
            ADD_FAILURE() << "accepted " << c.line;
        } catch (const ConversionError& error) {
            // The message quotes the offending text, so a user can find it in the line.
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.named))) << c.line;
        }
    }
}

TEST(EntryList, KeepsLinesAndBookNumbersAndRefusesBadIndexes) {
    EntryList list;
    list.append(kLine);
    // Inserting at 0 moves kLine to index 1.
    list.insert(0, QStringLiteral("d04=,2015/04/01,1,売上,,100,0,,小口,営業部,小口,営業部,"));
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(1).text(), kLine);
    // Books are numbered by kind and name; the line's 小口 kind maps to BookKind::PettyCash, so
    // petty is its own book's number.
    const int cash = list.bookId(BookRef{BookKind::Cash, QStringLiteral("現金出納帳")});
    const int petty = list.bookId(BookRef{BookKind::PettyCash, QStringLiteral("営業部")});
    EXPECT_GE(cash, 0);
    EXPECT_NE(cash, petty);
    EXPECT_EQ(list.at(0).ownBook(), petty);
    // A book that no line names has the number -1.
    EXPECT_EQ(list.bookId(BookRef{BookKind::Bank, QStringLiteral("なし")}), -1);

    // NameField is the own book's name, so the own book becomes 本社 while the counter book stays
    // 営業部.
    list.setField(0, NameField, QStringLiteral("本社"));
    EXPECT_EQ(list.line(0),
              QStringLiteral("d04=,2015/04/01,1,売上,,100,0,,小口,本社,小口,営業部,"));
    EXPECT_NE(list.at(0).ownBook(), list.at(0).counterBook());

    // Each index is outside the list: 2 is past the end for at(), 3 is past the end for insert(),
    // and -1 is negative.
    EXPECT_THROW(list.at(2), ListIndexError);
    EXPECT_THROW(list.insert(3, kLine), ListIndexError);
    EXPECT_THROW(list.remove(-1), ListIndexError);
    // A replacement that does not read throws ConversionError, and the next lines show the list
    // unchanged.
    EXPECT_THROW(list.replace(0, QStringLiteral("d04=,bad,1,a,b,0,0,,x,y,x,y,")), ConversionError);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.line(1), kLine);
    list.remove(0);
    EXPECT_EQ(list.lines(), QStringList{kLine});
}

// A damaged line may name a kind no book has: it keeps its words and gets a
// number, but names no book; kinds are still compared as the lines word them.
TEST(EntryList, ALineOfAKindNoBookHasNamesNoBookAndKeepsItsWords) {
    EntryList list;
    // 普通 is a kind that no book has.
    const QString odd = QStringLiteral("d04=,2015/04/01,1,売上,,100,0,,普通,A,普通,B,");
    list.append(odd);
    list.append(QStringLiteral("d04=,2015/04/02,2,売上,,100,0,,普通,A,現金,現金出納帳,"));
    const Entry& first = list.at(0);
    const Entry& second = list.at(1);
    EXPECT_EQ(list.book(first.ownBook()), std::nullopt);
    EXPECT_EQ(list.book(first.counterBook()), std::nullopt);
    // A and B under the same unknown kind still get different numbers.
    EXPECT_NE(first.ownBook(), first.counterBook());
    // sameKind compares the kind words as written, and both are 普通.
    EXPECT_TRUE(list.sameKind(first.ownBook(), first.counterBook()));
    // The same kind word and name give the same number again.
    EXPECT_EQ(second.ownBook(), first.ownBook());
    EXPECT_EQ(list.book(second.counterBook()),
              (BookRef{BookKind::Cash, QStringLiteral("現金出納帳")}));
    EXPECT_FALSE(list.sameKind(second.ownBook(), second.counterBook()));
    // A is known only under 普通, so no Cash book of that name exists.
    EXPECT_EQ(list.bookId({BookKind::Cash, QStringLiteral("A")}), -1);
    EXPECT_EQ(list.line(0), odd);
}

}  // namespace

namespace {

// The day is zero-padded in the date and plain in the third field, and the expense fills the
// seventh; cashLine(2, 999) gives "2015/01/02,2," and an expense of 999.
QString cashLine(int day, int expense) {
    return QStringLiteral("d01=,2015/01/%1,%2,雑費,,0,%3,,現金,現金出納帳,現金,現金出納帳,")
        .arg(day, 2, 10, QChar(u'0'))
        .arg(day)
        .arg(expense);
}

TEST(EntryList, ACopySharesTheLinesUntilEitherChanges) {
    EntryList list;
    for (int day = 1; day <= 4; ++day) {
        list.append(cashLine(day, day * 100));
    }
    const EntryList copy = list;
    // share() tells whether two lists use the same storage, which a plain copy does until either
    // list changes.
    EXPECT_EQ(copy.share(), list.share());
    list.replace(1, cashLine(2, 999));
    list.remove(3);
    EXPECT_NE(copy.share(), list.share());
    EXPECT_EQ(copy.count(), 4);
    EXPECT_EQ(copy.line(1), cashLine(2, 200));
    EXPECT_EQ(list.line(1), cashLine(2, 999));
    // Lines nobody changed are still the same bytes in both.
    EXPECT_TRUE(copy.at(0).sameLineAs(list.at(0)));
}

TEST(EntryList, BalancesStayWithTheirLinesThroughEveryChange) {
    EntryList list;
    for (int day = 1; day <= 4; ++day) {
        list.append(cashLine(day, day * 100));
        // The line appended on day d gets a balance of d, so the balances start as "1 2 3 4".
        list.setBalance(day - 1, Amount::fromYen(day));
    }
    const auto balances = [&list] {
        QStringList out;
        for (int i = 0; i < list.count(); ++i) {
            out.append(list.field(i, BalanceField));
        }
        return out.join(u' ');
    };
    // Moving index 0 to 2 carries its balance with it: "1 2 3 4" becomes "2 3 1 4".
    list.move(0, 2);
    EXPECT_EQ(balances(), QStringLiteral("2 3 1 4"));
    list.insert(1, cashLine(9, 900));
    // The inserted line has no balance, so its field is empty and shows as a double space.
    EXPECT_EQ(balances(), QStringLiteral("2  3 1 4"));
    list.remove(0);
    EXPECT_EQ(balances(), QStringLiteral(" 3 1 4"));
    // Only the day-1 line has an expense of 100, so its balance 1 goes with it.
    list.removeIf([](const Entry& e) { return e.expense() == Amount::fromYen(100); });
    EXPECT_EQ(balances(), QStringLiteral(" 3 4"));
    list.replace(1, cashLine(3, 333));  // a changed line has no balance until computed
    EXPECT_EQ(balances(), QStringLiteral("  4"));
}

}  // namespace

namespace {

// Lines whose fields the compact entry must give back exactly as the line
// store's comma rule splits them: fields that start past what a byte can say,
// quoted fields and the rule's odd corners, short and long lines.
struct SplitCase {
    // Names the case in failure messages.
    const char* name;
    QString line;
};

std::vector<SplitCase> splitCases() {
    const QString head = QStringLiteral("d07=,2015/07/03,");
    const QString books = QStringLiteral("現金,現金出納帳,現金,現金出納帳,");
    // The fields after the description, through the four book fields.
    const QString tail = QStringLiteral(",0,1500,98500,") + books;
    // Two bytes a character in the file: 150 characters are 300 bytes.
    const QString wideText(150, QChar(u'費'));
    const auto ascii = [](int bytes) { return QString(bytes, QChar(u'x')); };
    // `before`, ASCII filler and `after`, `bytes` long in the file.
    const auto padded = [&ascii](qsizetype bytes, const QString& before, const QString& after) {
        const QString line =
            before + ascii(static_cast<int>(bytes - encodeCp932(before + after).size())) + after;
        EXPECT_EQ(encodeCp932(line).size(), bytes);
        return line;
    };
    const QString opening = head + QStringLiteral("12,交通費,");
    // Ends with the eleventh comma, so the next character begins the last field.
    const QString beforeLast = QStringLiteral(",0,1500,98500,現金,現金出納帳,現金,");
    // Two fields from head and 298 single digits make 300 fields, more than a byte can count.
    QString manyFields = head;
    for (int i = 0; i < 298; ++i) {
        manyFields += QString::number(i % 10) + u',';
    }
    return {
        {"twelve fields", opening + QStringLiteral("電車代") + tail},
        {"a long ascii description", opening + ascii(300) + tail},
        {"a description of two-byte characters", opening + wideText + tail},
        {"a long description quoted with commas",
         opening + u'"' + ascii(140) + u',' + ascii(140) + u'"' + tail},
        // Line lengths around the last offset a byte holds.
        {"254 bytes", padded(254, opening, tail)},
        {"255 bytes", padded(255, opening, tail)},
        {"256 bytes", padded(256, opening, tail)},
        {"257 bytes", padded(257, opening, tail)},
        {"255 bytes ending in an opening quote", padded(255, opening, beforeLast + u'"')},
        {"256 bytes ending in an opening quote", padded(256, opening, beforeLast + u'"')},
        {"the last field starts at byte 255", padded(255, opening, beforeLast) + u'x'},
        {"the last field starts at byte 256", padded(256, opening, beforeLast) + u'x'},
        {"a quoted field with a comma", opening + QStringLiteral("\"電車,バス\"") + tail},
        {"an empty quoted field", opening + QStringLiteral("\"\"") + tail},
        {"the character after a closing quote is skipped",
         opening + QStringLiteral("\"電車\"x") + tail},
        {"a quote inside a bare field ends it", opening + QStringLiteral("電\"0") + tail},
        {"an unclosed quote runs to the end", opening + QStringLiteral("\"電車,0,1500,")},
        {"a quoted last field without a comma",
         head + QStringLiteral("1,a,b,0,0,,現金,x,現金,\"x\"")},
        {"a carriage return ends a field", opening + QStringLiteral("電車\r0") + tail},
        {"empty fields", head + QStringLiteral(",,,,,,,,,,")},
        {"no trailing comma", head + QStringLiteral("12,a,b,0,1500,98500,現金,x,現金,x")},
        {"two trailing commas add one empty field", opening + QStringLiteral("b") + tail + u','},
        {"fewer fields than twelve", head + QStringLiteral("12,交通費")},
        {"only the date", QStringLiteral("d07=,2015/07/03")},
        {"thirteen fields", opening + QStringLiteral("b") + tail + QStringLiteral("extra,")},
        {"three hundred fields", manyFields},
    };
}

// The fields of `line` as the line store splits them.
QStringList referenceFields(const QString& line) {
    LineStore store;
    store.setCommaText(line);
    return store.toStringList();
}

void expectFieldsOf(const Entry& entry, const QStringList& expected, const char* how) {
    // The count is kept in a byte.
    EXPECT_EQ(entry.fieldCount(), std::min<qsizetype>(expected.size(), 255)) << how;
    // field() gives only the first kEntryFieldCount fields; the index just past them reads empty
    // even on the thirteen-field line.
    for (int i = 0; i <= kEntryFieldCount; ++i) {
        const QString want = i < kEntryFieldCount ? expected.value(i) : QString();
        EXPECT_EQ(entry.field(i), want) << how << " field " << i;
        EXPECT_TRUE(entry.fieldIs(i, want)) << how << " field " << i;
        // The raw bytes of each field decode to the same text.
        EXPECT_EQ(decodeCp932(entry.fieldBytes(i).data(), entry.fieldBytes(i).size()), want)
            << how << " field " << i;
    }
    // fields() always gives twelve, padding a short line with empty strings.
    QStringList twelve = expected.mid(0, kEntryFieldCount);
    while (twelve.size() < kEntryFieldCount) {
        twelve.append(QString());
    }
    EXPECT_EQ(entry.fields(), twelve) << how;
}

TEST(Entry, GivesEveryFieldAsTheLineStoreSplitsIt) {
    for (const SplitCase& c : splitCases()) {
        SCOPED_TRACE(c.name);
        const QStringList expected = referenceFields(c.line);
        const QByteArray bytes = encodeCp932(c.line);

        const Entry own(c.line);
        expectFieldsOf(own, expected, "own bytes");
        EXPECT_EQ(own.text(), c.line);

        // The three lines share one packer, so the middle line's fields must stop at its own end
        // and not run into its neighbours.
        LinePacker packer;
        const Entry before(QStringLiteral("d07=,2015/07/01,1,a,b,0,0,,現金,x,現金,x,"), packer);
        const Entry packed(c.line, packer);
        // Packed lines follow each other with no line break between them.
        const Entry after(QStringLiteral("d07=,2015/07/05,\"3\",a\""), packer);
        expectFieldsOf(packed, expected, "packed");
        // The last packed line ends in an open quote, which must not run past its own end.
        expectFieldsOf(after, referenceFields(after.text()), "packed after");
        expectFieldsOf(before, referenceFields(before.text()), "packed before");

        // Inside a file's bytes, between other lines: nothing is read past its end.
        const QByteArray file =
            "d07=,2015/07/02,1,\"a\",b,0,0,,x,y,x,y,\r\n" + bytes + "\r\n\"9,9\",2015/07/04,\r\n";
        const qsizetype offset = file.indexOf(bytes);
        // The entry reads a slice of the file's bytes, given by offset and length.
        const Entry inFile(LineBytes(new LineBlock(file)), offset, bytes.size());
        expectFieldsOf(inFile, expected, "in a file");
        EXPECT_EQ(inFile.bytes(), QByteArrayView(bytes));
        // An entry over file bytes and one with its own bytes compare equal when their lines
        // match.
        EXPECT_TRUE(inFile.sameContentAs(own));

        // Written back with a balance, the line reads as the same fields.
        const QByteArray balanced = own.bytesWithBalance(Amount::fromYen(7));
        const Entry written(decodeCp932(balanced.constData(), balanced.size()));
        QStringList rewritten = own.fields();
        rewritten[BalanceField] = QStringLiteral("7");
        EXPECT_EQ(written.fields(), rewritten);
        // What follows the twelfth field stays as it was.
        EXPECT_EQ(written.restBytes(), own.restBytes());
        // Writing the balance fills in missing fields, so a two-field line such as "only the date"
        // comes back with twelve.
        EXPECT_EQ(written.fieldCount(), std::max<int>(own.fieldCount(), kEntryFieldCount));
    }
}

}  // namespace
