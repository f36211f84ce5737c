#include "ledger/range_search.h"

#include <gtest/gtest.h>

#include "ledger/ledger_search.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/unrecorded_edit.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// The entry lines of the fixture year, as the cash book sees them:
//   0 04/01 売上 income 50,000       4 05/01 預け入れ expense 30,000 (to the bank)
//   1 04/10 小口へ補充 expense 10,000  5 05/25 引き出し income 20,000 (from the bank)
//   2 04/21 電車代 expense 13,500      6 07/03 電話代① expense 5,000
// and 3 04/25 文具 (petty cash, 800), 7 03/15 利息 (bank, income 12).
class RangeSearchTest : public ::testing::Test, public LedgerFixture {
protected:
    RangeSearchTest() : search(view, prompter), dialog(view, search, prompter) {
        view.showPeriod(5);
    }
    LedgerSearch search;
    RangeSearchModel dialog;
};

TEST_F(RangeSearchTest, RangesAndOtherSearchesMustAllHold) {
    using F = RangeSearchModel::Fields;
    const struct {
        const char* what;
        F fields;
        const char* description;  // the description search besides, if any
        QStringList lines;
    } cases[] = {
        {"a date range over the year",
         {"2015/04/10", "2015/05/31", "", "", "", "", true, false},
         "",
         {"1", "2", "4", "5"}},
        {"from a date on, in the month shown",
         {"2015/05/01", "", "", "", "", "", false, false},
         "",
         {"4"}},
        {"an expense range, ends included",
         {"", "", "", "", "10,000", "30000", true, false},
         "",
         {"1", "2", "4"}},
        {"an income range", {"", "", "20000", "", "", "", true, false}, "", {"0", "5"}},
        {"a range with a description", {"", "", "", "", "1000", "", true, false}, "電車", {"2"}},
        {"every condition at once",
         {"2015/04/01", "2015/04/30", "", "", "10000", "20000", true, false},
         "",
         {"1", "2"}},
        {"nothing in range", {"2015/08/01", "2015/09/30", "", "", "", "", true, false}, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view.state().descriptionFilter = QString::fromUtf8(c.description);
        dialog.fields() = c.fields;
        ASSERT_TRUE(dialog.apply());
        EXPECT_EQ(shownLines(), c.lines);
        search.clear(LedgerSearch::ClearAll);
        EXPECT_FALSE(view.state().anyFilter());
    }
    EXPECT_TRUE(prompter.notices().isEmpty());
}

// The counterparty is one more condition that must hold with the others; a
// name is looked up as the list says, and one the list has not is told.
TEST_F(RangeSearchTest, ACounterpartyIsSearchedWithTheRanges) {
    const auto withFacts = [&](int index, const QString& facts) {
        unrecorded(ws).entries().replace(index, ws.entries().at(index).text() + facts + u',');
    };
    withFacts(1, QStringLiteral("x:cp=A%2C1;tax=10"));  // the code "A,1"
    withFacts(2, QStringLiteral("x:cp=B2"));
    withFacts(4, QStringLiteral("x:tax=10;cp=A%2C1"));
    RangeSearchModel named(view, search, prompter, [](const QString& typed) {
        return typed == QStringLiteral("A商事") || typed == QStringLiteral("A,1")
                   ? std::optional<QString>(QStringLiteral("A,1"))
                   : std::nullopt;
    });
    using F = RangeSearchModel::Fields;
    const struct {
        const char* what;
        F fields;
        QStringList lines;
    } cases[] = {
        {"by name, over the year", {"", "", "", "", "", "", true, false, "A商事"}, {"1", "4"}},
        {"by code with a date range",
         {"2015/05/01", "", "", "", "", "", true, false, "A,1"},
         {"4"}},
        {"with an expense range", {"", "", "", "", "20000", "", true, false, "A,1"}, {"4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        named.fields() = c.fields;
        ASSERT_TRUE(named.apply());
        EXPECT_EQ(shownLines(), c.lines);
        search.clear(LedgerSearch::ClearAll);
    }
    const QStringList before = rowTexts();
    named.fields() = F{"", "", "", "", "", "", true, false, "C社"};
    EXPECT_FALSE(named.apply());
    EXPECT_EQ(prompter.notices(),
              QStringList{"確認: 「C社」という取引先は取引先設定にありません。"});
    EXPECT_EQ(rowTexts(), before);
}

// The search's rows replace the month's: the selection stays on the entry
// selected when it is found, else goes to the first entry found, and with
// nothing found no row is selected.
TEST_F(RangeSearchTest, TheSelectionLandsOnAFoundEntryOrNowhere) {
    using F = RangeSearchModel::Fields;
    const struct {
        const char* what;
        int selectedLine;  // -1: the last row of the month, below its entries
        F fields;
        int line;  // of the row selected after the search; -1: none
    } cases[] = {
        {"the entry selected is found", 4, {"", "", "", "", "10000", "", true, false}, 4},
        {"below the entries", -1, {"", "", "", "", "10000", "", true, false}, 1},
        {"the entry selected is not found", 2, {"", "", "20000", "", "", "", true, false}, 0},
        {"in all books", -1, {"", "", "", "", "800", "800", true, true}, 3},
        {"nothing found", 4, {"2015/08/01", "2015/09/30", "", "", "", "", true, false}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view.showPeriod(5);
        view.selectRow(static_cast<int>(view.rows().size()) - 1);
        for (size_t r = 0; r < view.rows().size(); ++r) {
            if (view.rows()[r].line() == c.selectedLine && c.selectedLine >= 0) {
                view.selectRow(static_cast<int>(r));
            }
        }
        dialog.fields() = c.fields;
        ASSERT_TRUE(dialog.apply());
        const LedgerRow* selected = view.selectedLedgerRow();
        if (c.line < 0) {
            EXPECT_EQ(selected, nullptr);
        } else {
            ASSERT_NE(selected, nullptr);
            EXPECT_EQ(selected->line(), c.line);
        }
        search.clear(LedgerSearch::ClearAll);
    }
}

TEST_F(RangeSearchTest, AmountsAreThoseTheBookShows) {
    view.showBook({BookKind::Bank, QStringLiteral("みずほ銀行")});
    dialog.fields() = {"", "", "25000", "", "", "", true, false};
    ASSERT_TRUE(dialog.apply());
    EXPECT_EQ(shownLines(), QStringList{"4"});  // the deposit of 30,000
}

TEST_F(RangeSearchTest, AFieldThatIsNoDateOrAmountIsToldAndChangesNothing) {
    using F = RangeSearchModel::Fields;
    const struct {
        F fields;
        const char* told;
    } cases[] = {
        {{"2015/13/01", "", "", "", "", "", false, false}, "「2015/13/01」は日付ではありません。"},
        {{"", "", "", "", "abc", "", false, false}, "「abc」は金額ではありません。"},
        {{"2015/05/10", "2015/05/01", "", "", "", "", false, false},
         "範囲の始めが終わりより後になっています。"},
        {{"", "", "500", "100", "", "", false, false}, "範囲の始めが終わりより後になっています。"},
    };
    const QStringList before = rowTexts();
    for (const auto& c : cases) {
        prompter.clear();
        dialog.fields() = c.fields;
        EXPECT_FALSE(dialog.apply());
        ASSERT_EQ(prompter.notices().size(), 1);
        EXPECT_TRUE(prompter.notices()[0].contains(QString::fromUtf8(c.told)))
            << prompter.notices()[0].toStdString();
        EXPECT_FALSE(view.state().anyRange());
        EXPECT_EQ(rowTexts(), before);
    }
}

// The empty date fields show, and a date not understood is told with, dates
// of the open year: the period shown, or the whole year.
TEST_F(RangeSearchTest, TheDateHintsAreOfThePeriodShownInTheOpenYear) {
    const struct {
        int calendarYear;  // 0: the fixture's periods, closing on the 20th
        int month;
        const char* from;
        const char* to;
    } cases[] = {
        {0, 5, "2015/04/21", "2015/05/20"},
        {0, PeriodTable::kAllMonths, "2015/03/21", "2016/03/20"},
        {2026, 5, "2026/05/01", "2026/05/31"},
        {2026, PeriodTable::kAllMonths, "2026/01/01", "2026/12/31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.month));
        if (c.calendarYear != 0) {
            applyCalendarDefaults(unrecorded(ws).periods(), c.calendarYear);
            unrecorded(ws).periods().startMonth = 1;
        }
        view.state().currentMonth = c.month;
        const RangeSearchModel model(view, search, prompter);
        EXPECT_EQ(model.dateFromHint(), QString::fromUtf8(c.from));
        EXPECT_EQ(model.dateToHint(), QString::fromUtf8(c.to));
    }
    prompter.clear();
    dialog.fields() = {"5/1", "", "", "", "", "", false, false};
    EXPECT_FALSE(dialog.apply());
    ASSERT_EQ(prompter.notices().size(), 1);
    EXPECT_TRUE(prompter.notices()[0].contains(QStringLiteral("日付は 2026/01/01 のように")))
        << prompter.notices()[0].toStdString();
}

TEST_F(RangeSearchTest, TheConditionsWindowListsTheRanges) {
    dialog.fields() = {"2015/04/01", "", "", "", "1000", "5000", false, false};
    ASSERT_TRUE(dialog.apply());
    search.showSearchConditions();
    ASSERT_EQ(prompter.notices().size(), 1);
    EXPECT_TRUE(prompter.notices()[0].endsWith(
        QStringLiteral("日付範囲:2015/04/01～\r\n収入範囲:\r\n支出範囲:1,000～5,000")))
        << prompter.notices()[0].toStdString();
}

}  // namespace
