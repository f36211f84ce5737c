/*
 * Checks MonthlyTable, which compute() fills from a workspace's entries and periods for one book
 * item, one level and, at the description level, one title. Each expected grid is a list of row
 * texts joined with '|': column 0 is a marker ("-" on a section heading, "=" on the last row),
 * column 1 the title, columns 2 to 13 the months from the start month on, and column 14 the year's
 * total. Income and expense sections each end in a total row, then a blank row, and a balance row
 * closes the account level. Total-row indices, caption, row count and cells all describe the most
 * recent compute().
 */
#include "analysis/monthly_table.h"

#include <gtest/gtest.h>

#include "analysis/table_pass.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/support/unrecorded_edit.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// table_2015.exv: start month 4; the main cash book, the petty-cash book 営業部,
// the bank books みずほ銀行 and ゆうちょ銀行 (no entries); a cash-to-petty refill,
// a cash-to-bank deposit and a withdrawal; "Web広告" and "WEB広告"; "コピー代" and
// "こぴー代"; an entry of 0 and 0; entries in April (d04=) and March (d03=).
class MonthlyTableTest : public ::testing::Test {
protected:
    // A failing compute() is reported, but the grid is still returned, so the test goes on to
    // compare whatever rows were left.
    QStringList computeFor(const TableBookItem& book, TableLevel level = TableLevel::Accounts,
                           const QString& title = {}) {
        EXPECT_TRUE(table.compute(ws.entries(), ws.periods(), book, level, title));
        return gridTexts(table);
    }

    // Every test starts from a fresh copy of table_2015.exv, so earlier edits never carry over.
    Workspace ws = analysisYear(QStringLiteral("table_2015.exv"));
    MonthlyTable table;
};

TEST_F(MonthlyTableTest, AllBooksAtTheAccountLevel) {
    // Each balance month is income less expense: April 50,000 − 3,800 = 46,200, July 0 − 6,500 =
    // −6,500, and the year 171,246 − 10,300 = 160,946.
    const QStringList expected{
        aprilHeadings(),
        textRow("-", "■収入の部"),
        amountRow("", "受取利息", {{3, "12"}}, "12"),
        amountRow("", "売上", {{4, "50,000"}, {5, "120,000"}, {3, "1,234"}}, "171,234"),
        amountRow("", "　[合　計]", {{4, "50,000"}, {5, "120,000"}, {3, "1,246"}}, "171,246"),
        textRow(),
        textRow("-", "■支出の部"),
        // "WEB広告" gives no row of its own and adds nothing to "Web広告".
        amountRow("", "Web広告", {{4, "3,000"}}, "3,000"),
        // Hiragana and katakana are different titles.
        amountRow("", "こぴー代", {{7, "300"}}, "300"),
        amountRow("", "コピー代", {{7, "1,200"}}, "1,200"),
        // 0 and 0 is an expense row.
        amountRow("", "雑費", {}, "0"),
        amountRow("", "消耗品費", {{4, "800"}}, "800"),
        amountRow("", "通信費", {{7, "5,000"}}, "5,000"),
        amountRow("", "　[合　計]", {{4, "3,800"}, {7, "6,500"}}, "10,300"),
        textRow(),
        // Transfers between books (the refill, the deposit, the withdrawal) give no rows.
        amountRow("=", "【収　支　計】",
                  {{4, "46,200"}, {5, "120,000"}, {7, "-6,500"}, {3, "1,246"}}, "160,946"),
    };
    EXPECT_EQ(computeFor(allBooksItem()), expected);
    // Row 0 holds the headings, so the income total follows the section heading and two titles at
    // row 4, and the expense total follows a blank row, a heading and six titles at row 13.
    EXPECT_EQ(table.incomeTotalRow(), 4);
    EXPECT_EQ(table.expenseTotalRow(), 13);
    EXPECT_EQ(table.sideCaption(), "月別科目一覧表");
    // The sixteen rows 0 to 15 need no more than the minimum size.
    EXPECT_EQ(table.rowCount(), MonthlyTable::kMinimumRows);
}

TEST_F(MonthlyTableTest, TheCashBookShowsTransfersUnderTheOtherBooksKind) {
    // From the cash book alone, each transfer becomes a row titled with the other book's kind: the
    // May deposit of 30,000 is an expense under 預金, the June withdrawal of 20,000 is income under
    // 預金, and the April refill of 10,000 is an expense under 小口. Entries of other books, such as
    // 受取利息 and 消耗品費, drop out, so April is 50,000 − 13,000 = 37,000.
    const QStringList expected{
        aprilHeadings(),
        textRow("-", "■収入の部"),
        amountRow("", "売上", {{4, "50,000"}, {3, "1,234"}}, "51,234"),
        amountRow("", "預金", {{6, "20,000"}}, "20,000"),
        amountRow("", "　[合　計]", {{4, "50,000"}, {6, "20,000"}, {3, "1,234"}}, "71,234"),
        textRow(),
        textRow("-", "■支出の部"),
        amountRow("", "Web広告", {{4, "3,000"}}, "3,000"),
        amountRow("", "こぴー代", {{7, "300"}}, "300"),
        amountRow("", "コピー代", {{7, "1,200"}}, "1,200"),
        amountRow("", "雑費", {}, "0"),
        amountRow("", "小口", {{4, "10,000"}}, "10,000"),
        amountRow("", "通信費", {{7, "5,000"}}, "5,000"),
        amountRow("", "預金", {{5, "30,000"}}, "30,000"),
        amountRow("", "　[合　計]", {{4, "13,000"}, {5, "30,000"}, {7, "6,500"}}, "49,500"),
        textRow(),
        amountRow("=", "【収　支　計】",
                  {{4, "37,000"}, {5, "-30,000"}, {6, "20,000"}, {7, "-6,500"}, {3, "1,234"}},
                  "21,734"),
    };
    EXPECT_EQ(computeFor({BookRef{BookKind::Cash, "現金出納帳"}}), expected);
}

TEST_F(MonthlyTableTest, TheBankBookSeesTheDepositAsIncomeUnderCash) {
    // The same deposit and withdrawal appear the other way round, titled 現金: May income of 30,000
    // and June expense of 20,000, beside the bank's own 受取利息 and 売上.
    const QStringList expected{
        aprilHeadings(),
        textRow("-", "■収入の部"),
        amountRow("", "現金", {{5, "30,000"}}, "30,000"),
        amountRow("", "受取利息", {{3, "12"}}, "12"),
        amountRow("", "売上", {{5, "120,000"}}, "120,000"),
        amountRow("", "　[合　計]", {{5, "150,000"}, {3, "12"}}, "150,012"),
        textRow(),
        textRow("-", "■支出の部"),
        amountRow("", "現金", {{6, "20,000"}}, "20,000"),
        amountRow("", "　[合　計]", {{6, "20,000"}}, "20,000"),
        textRow(),
        amountRow("=", "【収　支　計】", {{5, "150,000"}, {6, "-20,000"}, {3, "12"}}, "130,012"),
    };
    EXPECT_EQ(computeFor({BookRef{BookKind::Bank, "みずほ銀行"}}), expected);
}

TEST_F(MonthlyTableTest, ABookWithoutEntriesHasOnlyTheBalanceRowAtRowThree) {
    // With no entries neither section is written, but two blank rows still push the balance down
    // to row 3.
    const QStringList expected{
        aprilHeadings(),
        textRow(),
        textRow(),
        amountRow("=", "【収　支　計】", {}, "0"),
    };
    EXPECT_EQ(computeFor({BookRef{BookKind::Bank, "ゆうちょ銀行"}}), expected);
    // 0 stands for a missing total row, as it does for the absent expense section in the
    // income-only test.
    EXPECT_EQ(table.incomeTotalRow(), 0);
    EXPECT_EQ(table.expenseTotalRow(), 0);
}

TEST_F(MonthlyTableTest, TheDescriptionLevelMarksItsLastTotalRow) {
    // At the description level the rows are the descriptions under the one title given, here the
    // cash book's transfers under 預金. No balance row is written, so the "=" marker moves to the
    // last total row and the caption is built from the title.
    const QStringList expected{
        aprilHeadings(),
        textRow("-", "■収入の部"),
        amountRow("", "引き出し", {{6, "20,000"}}, "20,000"),
        amountRow("", "　[合　計]", {{6, "20,000"}}, "20,000"),
        textRow(),
        textRow("-", "■支出の部"),
        amountRow("", "預け入れ", {{5, "30,000"}}, "30,000"),
        amountRow("=", "　[合　計]", {{5, "30,000"}}, "30,000"),
    };
    EXPECT_EQ(computeFor({BookRef{BookKind::Cash, "現金出納帳"}}, TableLevel::Descriptions, "預金"),
              expected);
    EXPECT_EQ(table.sideCaption(), "預金明細表");
    EXPECT_EQ(table.selectedTitle(), "預金");
}

TEST_F(MonthlyTableTest, AtTheDescriptionLevelAnEmptyDescriptionIsARowWithoutZeros) {
    // The entry of 雑費 has no description: its row has no title, so its
    // months are not filled with "0"; only the yearly total is written.
    QStringList expected{
        aprilHeadings(),
        textRow("-", "■支出の部"),
    };
    // Column 0, the marker, and column 1, the title, are empty, and columns 2 to 9, April to
    // November, stay blank.
    QStringList untitled{"", ""};
    for (int c = 2; c <= 9; ++c) {
        untitled.append(QString());
    }
    // Column 10, December with start month 4, holds the entry's 0; columns 11 to 13 stay blank and
    // column 14 is the year's total.
    untitled << "0"
             << ""
             << ""
             << ""
             << "0";
    expected.append(untitled.join(u'|'));
    expected.append(amountRow("=", "　[合　計]", {}, "0"));
    EXPECT_EQ(computeFor(allBooksItem(), TableLevel::Descriptions, "雑費"), expected);
}

TEST_F(MonthlyTableTest, ATitleWithoutEntriesGivesAnEmptyTableWithoutMarks) {
    // A title with entries in no book gets no section heading, no total and no balance row, so
    // only the heading row is left.
    EXPECT_EQ(computeFor(allBooksItem(), TableLevel::Descriptions, "交際費"),
              QStringList{aprilHeadings()});
}

TEST(MonthlyTableParts, OnlyIncome) {
    const Workspace ws = analysisYear(QStringLiteral("only_income.exv"));
    MonthlyTable table;
    ASSERT_TRUE(
        table.compute(ws.entries(), ws.periods(), allBooksItem(), TableLevel::Accounts, {}));
    // Without expenses the expense section and its blank row are left out, so the balance comes
    // right after the income block at row 6.
    const QStringList expected{
        aprilHeadings(),
        textRow("-", "■収入の部"),
        amountRow("", "雑収入", {{5, "3,000"}}, "3,000"),
        amountRow("", "売上", {{4, "50,000"}, {5, "70,000"}}, "120,000"),
        amountRow("", "　[合　計]", {{4, "50,000"}, {5, "73,000"}}, "123,000"),
        textRow(),
        amountRow("=", "【収　支　計】", {{4, "50,000"}, {5, "73,000"}}, "123,000"),
    };
    EXPECT_EQ(gridTexts(table), expected);
    EXPECT_EQ(table.expenseTotalRow(), 0);
}

TEST(MonthlyTableParts, OnlyExpenseStartsAtRowOneAndNegatesTheBalance) {
    const Workspace ws = analysisYear(QStringLiteral("only_expense.exv"));
    MonthlyTable table;
    ASSERT_TRUE(
        table.compute(ws.entries(), ws.periods(), allBooksItem(), TableLevel::Accounts, {}));
    // With no income each balance month is the expense negated: 0 − 1,234 = −1,234 in April and 0
    // − 840 = −840 in June. The expense total sits at row 4 because the expense heading moved up
    // to row 1.
    const QStringList expected{
        aprilHeadings(),
        textRow("-", "■支出の部"),
        amountRow("", "消耗品費", {{4, "1,234"}}, "1,234"),
        amountRow("", "通信費", {{6, "840"}}, "840"),
        amountRow("", "　[合　計]", {{4, "1,234"}, {6, "840"}}, "2,074"),
        textRow(),
        amountRow("=", "【収　支　計】", {{4, "-1,234"}, {6, "-840"}}, "-2,074"),
    };
    EXPECT_EQ(gridTexts(table), expected);
    EXPECT_EQ(table.incomeTotalRow(), 0);
    EXPECT_EQ(table.expenseTotalRow(), 4);
}

TEST(MonthlyTableParts, AnEmptyEntryListLeavesOnlyTheHeadingRow) {
    Workspace ws = analysisYear(QStringLiteral("table_2015.exv"));
    MonthlyTable table;
    ASSERT_TRUE(
        table.compute(ws.entries(), ws.periods(), allBooksItem(), TableLevel::Accounts, {}));
    // The entries are cleared through unrecorded() after a filled compute. The next compute()
    // returns false and still wipes the earlier grid down to its heading row.
    unrecorded(ws).entries().clear();
    EXPECT_FALSE(
        table.compute(ws.entries(), ws.periods(), allBooksItem(), TableLevel::Accounts, {}));
    EXPECT_EQ(gridTexts(table), QStringList{aprilHeadings()});
}

TEST(MonthlyTableParts, TheMonthColumnsFollowTheStartMonth) {
    // Start month 10: "d10=" is the first month column, "d09=" the last.
    const Workspace ws = yearOfLines(
        {cashLine(10, "売上", "a", "100", "0"), cashLine(9, "売上", "b", "7", "0")}, 10);
    MonthlyTable table;
    ASSERT_TRUE(
        table.compute(ws.entries(), ws.periods(), allBooksItem(), TableLevel::Accounts, {}));
    // 売上 is the only title and lands on row 2, after the headings and the income heading, so its
    // October and September amounts fall in the first and last month columns.
    EXPECT_EQ(table.cell(0, 2), "10月度");
    EXPECT_EQ(table.cell(0, 13), "9月度");
    EXPECT_EQ(table.cell(2, 2), "100");
    EXPECT_EQ(table.cell(2, 13), "7");
}

TEST(MonthlyTableParts, AnUnknownMonthKeyGivesItsRowButNoAmount) {
    QString odd = cashLine(5, "仮払金", "x", "0", "700");
    // The first four characters of the line, its month key, become "d13=". The title 仮払金 still
    // gets row 2, but its 700 appears in no month and its total reads 0.
    odd.replace(0, 4, QStringLiteral("d13="));
    const Workspace ws = yearOfLines({odd, cashLine(5, "通信費", "y", "0", "300")});
    MonthlyTable table;
    ASSERT_TRUE(
        table.compute(ws.entries(), ws.periods(), allBooksItem(), TableLevel::Accounts, {}));
    EXPECT_EQ(table.rowTexts(2).join(u'|'), amountRow("", "仮払金", {}, "0"));
    EXPECT_EQ(table.rowTexts(3).join(u'|'), amountRow("", "通信費", {{5, "300"}}, "300"));
}

TEST(MonthlyTableParts, AmountsAreRoundedToWholeYenOnlyForDisplay) {
    // Two halves make a whole yen in the sum; a negative income is shown with "-".
    const Workspace ws =
        yearOfLines({cashLine(4, "雑収入", "a", "0.5", "0"), cashLine(4, "雑収入", "b", "0.5", "0"),
                     cashLine(5, "返品", "c", "-1234", "0")});
    MonthlyTable table;
    ASSERT_TRUE(
        table.compute(ws.entries(), ws.periods(), allBooksItem(), TableLevel::Accounts, {}));
    // The two halves are added before the figure is rounded, so the row shows 1 yen.
    EXPECT_EQ(table.rowTexts(2).join(u'|'), amountRow("", "雑収入", {{4, "1"}}, "1"));
    EXPECT_EQ(table.rowTexts(3).join(u'|'), amountRow("", "返品", {{5, "-1,234"}}, "-1,234"));
}

TEST(MonthlyTableParts, TheGridGrowsForManyTitlesAndNeverShrinks) {
    QStringList lines;
    // Sixty expense titles fill rows 0 to 64: the heading at 0, the expense heading at 1, titles
    // at 2 to 61, the total at 62, a blank at 63 and the balance at 64, within a grid of 70 rows.
    for (int i = 0; i < 60; ++i) {
        lines.append(
            cashLine(4, QStringLiteral("科目%1").arg(i, 2, 10, QChar(u'0')), "", "0", "1"));
    }
    const Workspace many = yearOfLines(lines);
    MonthlyTable table;
    ASSERT_TRUE(
        table.compute(many.entries(), many.periods(), allBooksItem(), TableLevel::Accounts, {}));
    EXPECT_EQ(table.rowCount(), 70);
    EXPECT_EQ(table.marker(64), "=");

    // A later, smaller table fills only rows 0 to 5 (heading, income heading, 売上, total, blank,
    // balance) and keeps all 70 rows.
    const Workspace few = yearOfLines({cashLine(4, "売上", "", "5", "0")});
    ASSERT_TRUE(
        table.compute(few.entries(), few.periods(), allBooksItem(), TableLevel::Accounts, {}));
    EXPECT_EQ(table.rowCount(), 70);
    EXPECT_EQ(table.lastFilledRow(), 5);
}

TEST(RowTitles, SortedByTheJapaneseCollationIgnoringCaseOnly) {
    // Spellings that differ only in letter case collapse to the first one met, so "web" stands for
    // Web and WEB, and ＷＥＢ stands for ｗｅｂ. Full-width and half-width letters stay apart, as do
    // hiragana and katakana, and かーど comes before カード.
    EXPECT_EQ(sortRowTitles(
                  {"通信費", "web", "Web", "カード", "かーど", "ＷＥＢ", "ｗｅｂ", "売上", "WEB"}),
              (QStringList{"web", "ＷＥＢ", "かーど", "カード", "通信費", "売上"}));
}

}  // namespace
