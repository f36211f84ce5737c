/*
 * Builds summary figures from a workspace with two entries and checks SummaryGraph's bar geometry
 * and the colours it paints. figures() runs the entries through MonthlyTable and SummaryFigures
 * first, so these tests depend on that path as well as on the graph.
 */
#include "widgets/summary_graph.h"

#include <gtest/gtest.h>

#include <QImage>

#include "analysis/monthly_table.h"
#include "ledger/periods.h"
#include "tests/support/unrecorded_edit.h"
#include "yearfile/workspace.h"

using namespace tallyrix;

namespace {

// Income of 300,000 in April and an expense of 150,000 in June.
SummaryFigures figures() {
    Workspace ws;
    autoSetMonthEnd(unrecorded(ws).periods(), 4, 2015);
    {
        // The edit is scoped, so it is finished before the table reads the workspace's entries.
        YearEdit edit = unrecorded(ws);
        edit.periods().startMonth = 4;
        edit.periods().startYear = 2015;
        edit.entries().append(QStringLiteral(
            "d04=,2015/04/10,1,売上,現金売上,300000,0,,現金,現金出納帳,現金,現金出納帳,"));
        edit.entries().append(QStringLiteral(
            "d06=,2015/06/10,2,仕入,山田商店,0,150000,,現金,現金出納帳,現金,現金出納帳,"));
    }
    MonthlyTable table;
    table.compute(ws.entries(), ws.periods(), TableBookItem{}, TableLevel::Accounts, {});
    SummaryFigures summary;
    summary.setRange(ws.periods());
    summary.refresh(table, ws.periods());
    return summary;
}

TEST(SummaryGraphTest, BarsStandOnTheBaseLineAtTheirSlots) {
    const SummaryFigures f = figures();
    // Slot 1 is April, the first month from startMonth 4; 300,000 of income gives a 300 px bar
    // whose top is at 35, putting the base line at 335, where June's 150 px expense bar (185 +
    // 150) ends too.
    EXPECT_EQ(SummaryGraph::incomeBarRect(f.slot(1).income, 1), QRect(93, 35, 35, 300));
    // June is slot 3 at x 93 + 96 × 2 = 285, and the expense bar sits 41 px to the right of the
    // income bar.
    EXPECT_EQ(SummaryGraph::expenseBarRect(f.slot(3).expenses, 3), QRect(285 + 41, 185, 35, 150));
    EXPECT_EQ(SummaryGraph::slotX(12), 93 + 96 * 11);
    EXPECT_EQ(SummaryGraph::slotX(13), 2);
}

TEST(SummaryGraphTest, DrawsTheBarsInTheirColoursAndNothingAboveThem) {
    SummaryGraph graph;
    graph.setFigures(figures());
    graph.resize(graph.sizeHint());
    const QImage image = graph.grab().toImage();
    // The figures above are in body coordinates, so pixel rows are offset by the heading's height.
    const int body = SummaryGraph::kHeadingHeight;
    // April's income bar is 300 px high, June's expense bar 150 px.
    EXPECT_EQ(image.pixelColor(110, body + 334), SummaryGraph::incomeColor());
    EXPECT_EQ(image.pixelColor(110, body + 40), SummaryGraph::incomeColor());
    // x 340 lies inside June's expense bar (326 to 361), which spans rows 185 to 335, so row 200
    // is inside it and row 180 above it.
    EXPECT_EQ(image.pixelColor(340, body + 200), SummaryGraph::expenseColor());
    EXPECT_NE(image.pixelColor(340, body + 180), SummaryGraph::expenseColor());
    // May has no bars.
    EXPECT_NE(image.pixelColor(200, body + 334), SummaryGraph::incomeColor());
    // The label rows: the month names on the dark colour, the income on the bar's.
    EXPECT_EQ(image.pixelColor(94, body + 359), SummaryGraph::darkLabelColor());
    EXPECT_EQ(image.pixelColor(94, body + 377), SummaryGraph::incomeColor());
    EXPECT_EQ(image.pixelColor(94, body + 437), SummaryGraph::expenseColor());
}

}  // namespace
