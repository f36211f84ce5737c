/*
 * Checks computeTaxSummary(), which sorts a year's income and expense titles onto the lines of the
 * tax statement through a title-to-line hash, and parseTaxLines(), which reads that hash from a
 * text list and throws FileError, naming the list and the line, when it cannot. The summary keeps
 * the income line first and lists every title without a line as unmapped, with its income and
 * expense. Totals, a heading with an optional company name, display rows, CSV lines and page rows
 * are all derived from it.
 */
#include "analysis/tax_summary.h"

#include <gtest/gtest.h>

#include "analysis/monthly_table.h"
#include "core/errors.h"
#include "tests/analysis/analysis_fixture.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// Nothing is dropped and no transfer counts: the income line less every other
// line, with the unmapped titles' incomes less expenses, is the year's
// balance of the monthly table of all books.
TEST(TaxSummary, EveryIncomeAndExpenseIsInALineOrUnmapped) {
    const Workspace ws = analysisYear(QStringLiteral("journal_2015.exv"));
    const QHash<QString, QString> lines{{QStringLiteral("売上"), QStringLiteral("売上(収入)金額")},
                                        {QStringLiteral("通信費"), QStringLiteral("通信費")},
                                        {QStringLiteral("会議費"), QStringLiteral("その他")},
                                        {QStringLiteral("消耗品費"), QStringLiteral("その他")}};
    const TaxSummary summary = computeTaxSummary(ws, lines);
    // 21 lines, with the income line first and その他 last; その他 gathers 消耗品費 and 会議費, which are both
    // mapped to it.
    ASSERT_EQ(summary.lines.size(), 21u);
    EXPECT_EQ(summary.lines[0].amount, Amount::fromYen(50000));
    EXPECT_EQ(summary.lines.back().amount, Amount::fromYen(2280));
    EXPECT_EQ(summary.lines.back().titles,
              (QStringList{QStringLiteral("消耗品費"), QStringLiteral("会議費")}));
    // The net is the income line less the 20 other lines, plus each unmapped title's income less
    // expense. It must match column 14, the year's total, of the balance row of the monthly table.
    Amount net = summary.lines[0].amount;
    for (size_t i = 1; i < summary.lines.size(); ++i) {
        net -= summary.lines[i].amount;
    }
    QStringList unmapped;
    for (const TaxSummary::Unmapped& row : summary.unmapped) {
        net += row.income - row.expense;
        unmapped.append(row.title);
    }
    // Neither 預金 nor 小口現金, the titles of the transfers, is among them.
    EXPECT_EQ(unmapped, (QStringList{QStringLiteral("旅費交通費"), QStringLiteral("受取利息"),
                                     QStringLiteral("寄付金")}));

    MonthlyTable table;
    ASSERT_TRUE(table.compute(ws.entries(), ws.periods(), TableBookItem{}, TableLevel::Accounts,
                              QString()));
    const QStringList balance = table.rowTexts(table.lastFilledRow());
    ASSERT_EQ(balance[1], QStringLiteral("【収　支　計】"));
    EXPECT_EQ(net.toDisplayString(), balance[14]);
}

TEST(TaxSummary, TheTotalsAndTheHeadingGoWithItsRowsAndItsCsv) {
    const Workspace ws = analysisYear(QStringLiteral("journal_2015.exv"));
    const QHash<QString, QString> lines{{QStringLiteral("売上"), QStringLiteral("売上(収入)金額")},
                                        {QStringLiteral("通信費"), QStringLiteral("通信費")},
                                        {QStringLiteral("会議費"), QStringLiteral("その他")}};
    const TaxSummary summary = computeTaxSummary(ws, lines, QStringLiteral(" 株式会社テスト "));
    // Only 通信費 and 会議費 are expense lines here, so 消耗品費 joins the unmapped titles. The expense
    // total is 8,640 + 1,080 = 9,720 and the difference 50,000 − 9,720 = 40,280.
    EXPECT_EQ(summary.expenseTotal(), Amount::fromYen(8640 + 1080));
    EXPECT_EQ(summary.difference(), Amount::fromYen(50000 - 8640 - 1080));
    // The company name is trimmed and joined after a full-width space; without a name the heading
    // ends at 収支内訳.
    EXPECT_EQ(summary.heading, QStringLiteral("2015年度 収支内訳　株式会社テスト"));
    EXPECT_EQ(computeTaxSummary(ws, lines).heading, QStringLiteral("2015年度 収支内訳"));

    const QStringList rows = summary.rows();
    // rows[0] to rows[20] are the 21 lines, each a name and a display amount separated by a tab.
    // The two totals follow at 21 and 22, and the unmapped part starts at 23.
    EXPECT_EQ(rows[21], QStringLiteral("経費計\t9,720"));
    EXPECT_EQ(rows[22], QStringLiteral("差引金額\t40,280"));
    EXPECT_TRUE(rows[23].startsWith(QStringLiteral("未割当")));
    const QStringList csv = summary.csvLines();
    EXPECT_EQ(csv[0], summary.heading);
    EXPECT_EQ(csv[1], QStringLiteral("収支内訳書の行,金額,科目,収入,支出"));
    // CSV amounts are plain digits without commas, and a total row leaves the title, income and
    // expense columns empty.
    EXPECT_TRUE(csv.contains(QStringLiteral("差引金額,40280,,,")));
    EXPECT_EQ(summary.pageRows()[22].line, QStringLiteral("差引金額"));
}

struct LinesCase {
    const char* what;
    QStringList lines;
    const char* error;  // the start of the message; null when the list reads
};

class TaxLinesList : public testing::TestWithParam<LinesCase> {};

TEST_P(TaxLinesList, AListThatDoesNotReadNamesItsLine) {
    const LinesCase& c = GetParam();
    // A list that reads must throw nothing and must map 売上. A list that fails must throw FileError
    // with the expected message start.
    try {
        const QHash<QString, QString> lines =
            parseTaxLines(c.lines, QStringLiteral("tax_lines.dat"));
        EXPECT_EQ(c.error, nullptr);
        EXPECT_EQ(lines.value(QStringLiteral("売上")), QStringLiteral("売上(収入)金額"));
    } catch (const FileError& error) {
        ASSERT_NE(c.error, nullptr) << error.message().toStdString();
        EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.error)))
            << error.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaxLinesList,
    testing::Values(
        LinesCase{"comments and a trailing comma", {"# 説明", "", "売上,売上(収入)金額,"}, nullptr},
        LinesCase{"no line", {"売上"}, "tax_lines.dat の 1 行目: 「科目,行」"},
        LinesCase{"a line the statement lacks",
                  {"# x", "売上,売上高"},
                  "tax_lines.dat の 2 行目: 「売上高」は収支内訳書の行ではありません。"}),
    [](const testing::TestParamInfo<LinesCase>& info) { return std::to_string(info.index); });

}  // namespace
