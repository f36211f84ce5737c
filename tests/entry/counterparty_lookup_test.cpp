#include "entry/counterparty_lookup.h"

#include <gtest/gtest.h>

using namespace tallyrix;

namespace {

CounterpartyList sampleList() {
    const struct {
        const char* code;
        const char* name;
        const char* reading;
    } rows[] = {
        {"C0001", "山田商事", "ヤマダショウジ"},
        {"C0002", "株式会社やまびこ", "カブシキガイシャヤマビコ"},
        {"C0003", "ABC Store", ""},
        {"C0004", "ｶﾜｲ電機", ""},
        {"C0005", "小山田工務店", "コヤマダコウムテン"},
    };
    CounterpartyList list;
    for (const auto& row : rows) {
        Counterparty c;
        c.code = QString::fromUtf8(row.code);
        c.name = QString::fromUtf8(row.name);
        c.reading = QString::fromUtf8(row.reading);
        list.append(c);
    }
    return list;
}

QStringList codesOf(const QList<Counterparty>& found) {
    QStringList codes;
    for (const Counterparty& c : found) {
        codes.append(c.code);
    }
    return codes;
}

TEST(CounterpartyLookup, FindsNamesAndReadingsStartingWithTheTextBeforeThoseHoldingIt) {
    const struct {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"やま", {"C0001", "C0002", "C0005"}},  // reading, name, then a reading holding it
        {"ヤマダ", {"C0001", "C0005"}},
        {"山田", {"C0001", "C0005"}},
        {"ﾔﾏﾀﾞ", {"C0001", "C0005"}},  // half-width katakana
        {"abc", {"C0003"}},
        {"ＡＢＣ ｓｔ", {"C0003"}},
        {"store", {"C0003"}},
        {"かわい", {"C0004"}},  // a name in half-width katakana
        {"  工務店 ", {"C0005"}},
        {"銀行", {}},
        {"", {"C0001", "C0002", "C0003", "C0004", "C0005"}},
    };
    const CounterpartyList list = sampleList();
    for (const auto& c : cases) {
        EXPECT_EQ(codesOf(lookupCounterparties(list, QString::fromUtf8(c.typed))), c.codes)
            << c.typed;
    }
}

TEST(CounterpartyLookup, FindsACounterpartyByItsExactName) {
    const CounterpartyList list = sampleList();
    ASSERT_NE(counterpartyByName(list, QStringLiteral("山田商事 ")), nullptr);
    EXPECT_EQ(counterpartyByName(list, QStringLiteral("山田商事"))->code, QStringLiteral("C0001"));
    EXPECT_EQ(counterpartyByName(list, QStringLiteral("山田")), nullptr);
    EXPECT_EQ(counterpartyByName(list, QStringLiteral("abc store")), nullptr);
}

}  // namespace
