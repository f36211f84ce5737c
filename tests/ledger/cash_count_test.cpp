#include "ledger/cash_count.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/errors.h"
#include "core/line_store.h"
#include "tests/support/temp_dir.h"
#include "yearfile/year_file.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

const BookRef kCash{BookKind::Cash, QStringLiteral("現金出納帳")};
const BookRef kPetty{BookKind::PettyCash, QStringLiteral("営業部")};
const BookRef kBank{BookKind::Bank, QStringLiteral("みずほ銀行")};

// The till year: on 2015/04/10 the cash book takes a sale, pays an expense,
// deposits into the bank, takes a withdrawal from it and fills the petty cash
// (the last two entered in the other books).
Workspace tillYear() {
    Workspace ws;
    parseYearFile(fixture("ledger/till_2015.exv"), ws, QDate(2015, 4, 10));
    return ws;
}

TEST(CashCount, TheBalanceAtTheEndOfADayTakesEveryEntryOfThatDay) {
    const Workspace ws = tillYear();
    const struct {
        BookRef book;
        QDate day;
        qint64 yen;
    } cases[] = {
        {kCash, QDate(2015, 4, 9), 150000},
        // 150,000 + 12,000 − 3,000 − 20,000 + 5,000 (from the bank) − 2,000 (to the petty cash)
        {kCash, QDate(2015, 4, 10), 142000},
        {kCash, QDate(2015, 4, 11), 149000},
        {kCash, QDate(2015, 3, 31), 100000},  // before the year: the opening balance
        {kPetty, QDate(2015, 4, 10), 7000},
        {kPetty, QDate(2015, 5, 2), 6500},
        {kBank, QDate(2015, 4, 10), 215000},
        {BookRef{BookKind::PettyCash, QStringLiteral("本社")}, QDate(2015, 4, 10), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(balanceAtEndOfDay(ws, c.book, c.day), Amount::fromYen(c.yen))
            << c.book.name.toStdString() << " " << c.day.toString().toStdString();
    }
}

TEST(CashCount, TheCountSumsItsRowsAndTheDifferenceIsToldInWords) {
    CashCount count;
    EXPECT_TRUE(count.isEmpty());
    count.pieces = {14, 0, 1, 3, 2, 7, 1, 4, 1, 3};
    EXPECT_EQ(count.amountOf(0), Amount::fromYen(140000));
    EXPECT_EQ(count.amountOf(5), Amount::fromYen(700));
    EXPECT_EQ(count.total(), Amount::fromYen(140000 + 2000 + 3000 + 1000 + 700 + 50 + 40 + 5 + 3));
    EXPECT_EQ(differenceText(Amount::fromYen(1200)), QStringLiteral("過剰 1,200円"));
    EXPECT_EQ(differenceText(Amount::fromYen(-50)), QStringLiteral("不足 50円"));
    EXPECT_EQ(differenceText(Amount()), QStringLiteral("一致"));
}

TEST(CashCountStore, KeepsTheLastCountOfEachBookAndDayAndLeavesOtherLinesAlone) {
    TempDir dir;
    const QString path = dir.file("ini/cash_count.dat");
    const CashCountStore store(path);
    // Nothing kept yet, not even the folder (a data folder of an older version).
    EXPECT_FALSE(store.find(kCash, QDate(2015, 4, 10)));
    store.keep(kPetty, QDate(2015, 4, 9), CashCount{});
    EXPECT_EQ(store.find(kPetty, QDate(2015, 4, 9)), CashCount{});
    // A line of another program or a hand's edit: kept as it is.
    saveLines(path,
              {QStringLiteral("メモ: 金庫は別"), QStringLiteral("2015/04/09,現金,現金出納帳,x,")});
    EXPECT_FALSE(store.find(kCash, QDate(2015, 4, 10)));

    CashCount first;
    first.pieces[0] = 14;
    CashCount second;
    second.pieces = {14, 0, 1, 3, 2, 7, 1, 4, 1, 3};
    store.keep(kCash, QDate(2015, 4, 10), first);
    store.keep(kPetty, QDate(2015, 4, 10), first);
    store.keep(kCash, QDate(2015, 4, 10), second);
    EXPECT_EQ(store.find(kCash, QDate(2015, 4, 10)), second);
    EXPECT_EQ(store.find(kPetty, QDate(2015, 4, 10)), first);
    EXPECT_FALSE(store.find(kPetty, QDate(2015, 4, 11)));
    EXPECT_EQ(readLinesIfPresent(path),
              (QStringList{"メモ: 金庫は別", "2015/04/09,現金,現金出納帳,x,",
                           "2015/04/10,小口,営業部,14,0,0,0,0,0,0,0,0,0,",
                           "2015/04/10,現金,現金出納帳,14,0,1,3,2,7,1,4,1,3,"}));

    // The broken line of a day asked for is told with its file and line.
    try {
        store.find(kCash, QDate(2015, 4, 9));
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("cash_count.dat の 2 行目")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("10000円の枚数が読めません")));
    }
}

}  // namespace
