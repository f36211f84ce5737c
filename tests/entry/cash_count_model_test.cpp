#include "entry/cash_count_model.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/scripted_prompter.h"
#include "entry/entry_dialog_model.h"
#include "ledger/holidays.h"
#include "ledger/ledger_model.h"
#include "ledger/ledger_search.h"
#include "tests/support/counting_beeper.h"
#include "tests/support/temp_dir.h"
#include "yearfile/year_file.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

const BookRef kCash{BookKind::Cash, QStringLiteral("現金出納帳")};
const BookRef kPetty{BookKind::PettyCash, QStringLiteral("営業部")};
const BookRef kBank{BookKind::Bank, QStringLiteral("みずほ銀行")};

// The till year (start month 4, calendar months, 5月 locked): on 2015/04/10 the
// cash book ends at 142,000 and the petty cash 営業部 at 7,000.
class CashCountModelTest : public ::testing::Test {
protected:
    CashCountModelTest()
        : view(ws, prompter, [] { return QDate(2015, 4, 10); }),
          holidays(prompter, folders()),
          entry(view, prompter, folders(), holidays, beeper),
          search(view, prompter),
          count(view, search, entry, prompter, folders()) {
        parseYearFile(fixture(QStringLiteral("ledger/till_2015.exv")), ws, QDate(2015, 4, 10));
        ws.currentBook = ws.mainBook();
        view.yearLoaded(YearHost::Arrival::Opened);
        QDir().mkpath(data.file("ini"));
        entry.setAccountTitles({"売上", "雑収入", "消耗品費"});
        prompter.clear();
    }
    Folders folders() const { return {data.path(), data.path()}; }
    // Opens on the day with the book shown in the ledger.
    void openOn(const BookRef& current, const QDate& day) {
        ws.currentBook = current;
        count.open(day, {"売上", "雑収入", "", "消耗品費"});
    }
    // Counts the yen in notes of 1,000 and coins of 1 (and 10,000 above 100,000).
    void countYen(qint64 yen) {
        for (size_t row = 0; row < kDenominations.size(); ++row) {
            count.setPiecesText(row, QString());
        }
        count.setPiecesText(0, QString::number(yen / 10000));
        count.setPiecesText(3, QString::number(yen % 10000 / 1000));
        count.setPiecesText(9, QString::number(yen % 1000));
    }
    QStringList linesOf(const QString& description) const {
        QStringList found;
        for (const Entry& e : ws.entries()) {
            if (e.field(DescriptionField) == description) {
                found.append(QStringList{e.field(DateField), e.field(TitleField),
                                         e.field(IncomeField), e.field(ExpenseField),
                                         e.field(KindField), e.field(NameField)}
                                 .join(u','));
            }
        }
        return found;
    }

    TempDir data;
    Workspace ws;
    ScriptedPrompter prompter;
    LedgerModel view;
    CountingBeeper beeper;
    Holidays holidays;
    EntryDialogModel entry;
    LedgerSearch search;
    CashCountModel count;
};

TEST_F(CashCountModelTest, OpensOnTheCurrentCashBookAndTellsTheDifferenceToTheBalance) {
    openOn(kPetty, QDate(2015, 4, 10));
    EXPECT_EQ(count.bookCaptions(), (QStringList{"現金出納帳", "小口現金 営業部"}));
    EXPECT_EQ(count.book(), kPetty);
    EXPECT_EQ(count.balanceText(), QStringLiteral("7,000円"));
    // A bank book has no till: the main cash book is counted.
    openOn(kBank, QDate(2015, 4, 10));
    EXPECT_EQ(count.book(), kCash);
    EXPECT_EQ(count.balanceText(), QStringLiteral("142,000円"));
    EXPECT_EQ(count.titleChoices(), (QStringList{"売上", "雑収入", "消耗品費", "雑費"}));

    const struct {
        qint64 yen;
        const char* difference;
    } cases[] = {
        {142000, "一致"}, {143200, "過剰 1,200円"}, {141950, "不足 50円"}, {0, "不足 142,000円"}};
    for (const auto& c : cases) {
        countYen(c.yen);
        EXPECT_EQ(count.total(), Amount::fromYen(c.yen));
        EXPECT_EQ(count.differenceText(), QString::fromUtf8(c.difference)) << c.yen;
    }
    count.setPiecesText(4, QStringLiteral("3"));
    EXPECT_EQ(count.amountText(4), QStringLiteral("1,500"));
    EXPECT_TRUE(prompter.records().empty());
}

TEST_F(CashCountModelTest, ACountOrADayThatIsNoneIsRefusedAndWhatWasThereStays) {
    openOn(kCash, QDate(2015, 4, 10));
    ASSERT_TRUE(count.setPiecesText(2, QStringLiteral("4")));
    for (const char* text : {"4a", "-1", "12345678", "１２"}) {
        prompter.clear();
        EXPECT_FALSE(count.setPiecesText(2, QString::fromUtf8(text))) << text;
        EXPECT_EQ(prompter.notices(),
                  QStringList{"確認: 2,000円の枚数は 7 桁までの数字で入力してください。"});
        EXPECT_EQ(count.count().pieces[2], 4);
    }
    // A day that is none is told and the day stays.
    prompter.clear();
    EXPECT_FALSE(count.setDayText(QStringLiteral("2015/04/31")));
    EXPECT_EQ(prompter.notices(),
              QStringList{"確認: 日付は 2015/04/10 のように入力してください。"});
    EXPECT_EQ(count.day(), QDate(2015, 4, 10));
    EXPECT_TRUE(count.setDayText(QStringLiteral(" 2015/04/09 ")));
    EXPECT_EQ(count.balanceText(), QStringLiteral("150,000円"));
}

// A difference is booked under a title the master has (and the return has a
// line for), so the entry dialog offers it again to correct the entry.
TEST_F(CashCountModelTest, TheDifferenceIsBookedUnderTitlesTheMasterHas) {
    const struct {
        const char* master;
        QStringList titles;
        const char* excess;
        const char* shortage;
    } cases[] = {
        {"business", {"売上", "雑収入", "受取利息", "仕入", "消耗品費", "雑費"}, "雑収入", "雑費"},
        {"household", {"お小遣い", "給与", "臨時収入", "食費", "雑費"}, "臨時収入", "雑費"},
        {"own titles", {"雑損失", "売上"}, "雑収入", "雑損失"},
        {"none of them", {"売上"}, "雑収入", "雑費"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.master);
        ws.currentBook = kCash;
        count.open(QDate(2015, 4, 10), c.titles);
        EXPECT_EQ(count.excessTitle(), QString::fromUtf8(c.excess));
        EXPECT_EQ(count.shortageTitle(), QString::fromUtf8(c.shortage));
        EXPECT_TRUE(count.titleChoices().contains(count.excessTitle()));
        EXPECT_TRUE(count.titleChoices().contains(count.shortageTitle()));
    }
}

// The difference becomes one entry of the counted book on the day, through the
// entry dialog's rules; the window then shows 一致.
TEST_F(CashCountModelTest, TheDifferenceIsBookedInTheCountedBookOrRefusedInALockedMonth) {
    const struct {
        BookRef book;
        QDate day;
        qint64 counted;
        const char* line;    // date,title,income,expense,kind,name; empty when refused
        const char* notice;  // the refusal
    } cases[] = {
        {kCash, QDate(2015, 4, 10), 143200, "2015/04/10,雑収入,1200,0,現金,現金出納帳", ""},
        {kPetty, QDate(2015, 4, 10), 6950, "2015/04/10,雑費,0,50,小口,営業部", ""},
        {kPetty, QDate(2015, 5, 2), 6000, "",
         "確認してください。: この月のデ－タはロックされていますので入力はできません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString().toStdString());
        const int before = ws.entries().count();
        ws.modified = false;
        openOn(kCash, c.day);
        count.chooseBook(static_cast<int>(count.books().indexOf(c.book)));
        countYen(c.counted);
        prompter.clear();
        const bool booked = count.bookDifference();
        EXPECT_EQ(booked, *c.line != '\0');
        if (booked) {
            EXPECT_EQ(linesOf(CashCountModel::differenceDescription()).last(),
                      QString::fromUtf8(c.line));
            EXPECT_EQ(ws.entries().count(), before + 1);
            EXPECT_TRUE(ws.modified);
            EXPECT_EQ(ws.currentBook, c.book);  // the ledger shows the book of the entry
            EXPECT_EQ(count.differenceText(), QStringLiteral("一致"));
            EXPECT_TRUE(prompter.records().empty());
        } else {
            EXPECT_EQ(ws.entries().count(), before);
            EXPECT_FALSE(ws.modified);
            EXPECT_EQ(prompter.notices(), QStringList{QString::fromUtf8(c.notice)});
        }
        EXPECT_TRUE(entry.closed());
        EXPECT_TRUE(entry.continuousInput());  // the dialog's own setting is left alone
    }
    // Nothing to book when the count matches (6,500 less the 50 booked above).
    countYen(6450);
    prompter.clear();
    EXPECT_FALSE(count.bookDifference());
    EXPECT_EQ(prompter.notices(), QStringList{"確認: 実際有高と帳簿残高は一致しています。"});
}

TEST_F(CashCountModelTest, TheCountOfABookAndDayComesBackWhenTheyAreChosenAgain) {
    openOn(kCash, QDate(2015, 4, 10));
    countYen(142000);
    count.chooseBook(1);
    EXPECT_TRUE(count.count().isEmpty());
    count.setPiecesText(3, QStringLiteral("7"));
    count.setDay(QDate(2015, 4, 11));
    EXPECT_TRUE(count.count().isEmpty());
    count.close();

    openOn(kCash, QDate(2015, 4, 10));
    EXPECT_EQ(count.total(), Amount::fromYen(142000));
    count.chooseBook(1);
    EXPECT_EQ(count.total(), Amount::fromYen(7000));
    // A count emptied again is kept empty.
    count.setPiecesText(3, QString());
    count.close();
    openOn(kPetty, QDate(2015, 4, 10));
    EXPECT_TRUE(count.count().isEmpty());
    EXPECT_TRUE(prompter.records().empty());

    // The print takes the count as it stands, with the balance of its day.
    countYen(6950);
    count.requestPrint();
    EXPECT_TRUE(count.closed());
    const CashCountSheet sheet = count.sheet();
    EXPECT_EQ(sheet.book, QStringLiteral("小口現金 営業部"));
    EXPECT_EQ(sheet.balance, Amount::fromYen(7000));
    EXPECT_EQ(sheet.rows().value(3), QStringLiteral("1,000円\t6\t6,000"));
    EXPECT_EQ(sheet.rows().value(9), QStringLiteral("1円\t950\t950"));
}

}  // namespace
