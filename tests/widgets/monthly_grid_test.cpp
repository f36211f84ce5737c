/*
 * Tests MonthlyGrid, which shows a MonthlyTable whose first row becomes the horizontal header.
 * Model row r-1 therefore holds table row r, and the helpers take table rows. smallTable computes
 * a table from two cash entries. The tests check texts, red negatives, painted colours and
 * alignment, double-click and width signals, keyboard actions, and a view that keeps the yearly
 * totals pinned at the right edge.
 */
#include "widgets/monthly_grid.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>

#include "analysis/monthly_table.h"
#include "ledger/periods.h"
#include "tests/support/gui_events.h"
#include "tests/support/unrecorded_edit.h"
#include "yearfile/workspace.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// Income 5,000 in April and an expense of 8,000 in May: the balance of May is negative.
MonthlyTable smallTable() {
    Workspace ws;
    autoSetMonthEnd(unrecorded(ws).periods(), 4, 2015);
    {
        YearEdit edit = unrecorded(ws);
        edit.periods().startMonth = 4;
        edit.entries().append(QStringLiteral(
            "d04=,2015/04/10,1,売上,現金売上,5000,0,,現金,現金出納帳,現金,現金出納帳,"));
        edit.entries().append(QStringLiteral(
            "d05=,2015/05/10,2,仕入,山田商店,0,8000,,現金,現金出納帳,現金,現金出納帳,"));
    }
    MonthlyTable table;
    table.compute(ws.entries(), ws.periods(), TableBookItem{}, TableLevel::Accounts, {});
    return table;
}

QVariant cell(const MonthlyGrid& grid, int tableRow, int column, int role = Qt::DisplayRole) {
    const QAbstractItemModel& model = grid.gridModel();
    // Table row r is model row r-1 because the table's first row is the header; for example, table
    // row 9 is model row 8, as the painting test uses.
    return model.data(model.index(tableRow - 1, column), role);
}

bool drawnRed(const MonthlyGrid& grid, int tableRow, int column) {
    const QVariant brush = cell(grid, tableRow, column, Qt::ForegroundRole);
    return brush.isValid() && brush.value<QBrush>().color() == QColor(Qt::red);
}

TEST(MonthlyGridTest, TheHeadingRowIsTheHeaderAndTheRowsFollow) {
    MonthlyGrid grid;
    const MonthlyTable table = smallTable();
    grid.setTable(table, false);
    EXPECT_EQ(grid.gridModel().rowCount(), table.rowCount() - 1);
    EXPECT_EQ(grid.gridModel().headerData(2, Qt::Horizontal).toString(), "4月度");
    EXPECT_EQ(grid.gridModel().headerData(14, Qt::Horizontal).toString(), "科目年間計");
    EXPECT_EQ(cell(grid, 1, 1).toString(), "■収入の部");
    EXPECT_EQ(cell(grid, 1, 0).toString(), "-");
    EXPECT_EQ(cell(grid, 2, 2).toString(), "5,000");
    // Table row 9, in the column after April's, holds the negative balance left by the 8,000
    // expense.
    EXPECT_EQ(cell(grid, 9, 3).toString(), "-8,000");
}

TEST(MonthlyGridTest, NegativesAreRedOnlyWhenAsked) {
    MonthlyGrid grid;
    grid.setTable(smallTable(), false);
    // With the option off even the negative cell has no red brush.
    EXPECT_FALSE(drawnRed(grid, 9, 3));
    grid.setTable(smallTable(), true);
    EXPECT_TRUE(drawnRed(grid, 9, 3));
    EXPECT_FALSE(drawnRed(grid, 9, 2));
    // The "-" marker is not a negative number, so it stays uncoloured, and so does the positive
    // 5,000.
    EXPECT_FALSE(drawnRed(grid, 1, 0));
}

TEST(MonthlyGridTest, FixedCellsInTheFixedColourAndTextAtTheRight) {
    MonthlyGrid grid;
    grid.resize(700, 300);
    grid.setTable(smallTable(), true);
    grid.show();
    const QImage image = grid.grab().toImage();
    const int headerHeight = grid.horizontalHeader()->height();
    // A point just inside the frame and below the header falls in the first cell of column 0. It
    // and a header point 140 pixels in must both paint in fixedColor().
    const QPoint markerCell(grid.frameWidth() + 3, headerHeight + grid.frameWidth() + 5);
    EXPECT_EQ(image.pixelColor(markerCell), MonthlyGrid::fixedColor());
    EXPECT_EQ(image.pixelColor(grid.frameWidth() + 140, grid.frameWidth() + 3),
              MonthlyGrid::fixedColor());

    // Row 9 (the balance row) holds -8,000 in column 3: red pixels at the
    // right of its cell, none in its left half.
    const QRect cellRect =
        grid.visualRect(grid.gridModel().index(8, 3)).translated(grid.viewport()->pos());
    bool redAtRight = false;
    bool anythingAtLeft = false;
    for (int x = cellRect.left(); x <= cellRect.right(); ++x) {
        // Stopping at bottom - 1 leaves out the cell's bottom grid line.
        for (int y = cellRect.top(); y <= cellRect.bottom() - 1; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                redAtRight = redAtRight || x > cellRect.center().x();
            }
            // More than 10 pixels left of the centre only white may show, so the right-aligned
            // text stays wholly in the right part of the cell.
            if (x < cellRect.center().x() - 10 && c != QColor(Qt::white)) {
                anythingAtLeft = true;
            }
        }
    }
    EXPECT_TRUE(redAtRight);
    EXPECT_FALSE(anythingAtLeft);
}

TEST(MonthlyGridTest, ReportsDoubleClicksByTableRowAndWidthsTheUserSets) {
    MonthlyGrid grid;
    grid.resize(700, 300);
    grid.setTable(smallTable(), false);
    grid.show();
    QList<int> clicks;
    QObject::connect(&grid, &MonthlyGrid::rowOpened, [&clicks](int row) { clicks.append(row); });
    // A double click on model row 1 is reported as table row 2.
    doubleClick(grid.viewport(), grid.visualRect(grid.gridModel().index(1, 1)).center());
    EXPECT_EQ(clicks, QList<int>{2});

    QList<QPair<int, int>> widths;
    QObject::connect(&grid, &MonthlyGrid::columnWidthChanged, [&widths](int column, int width) {
        widths.append({column, width});
    });
    // Setting three widths changes only those columns, so the fourth keeps 100, and it emits no
    // columnWidthChanged. Only a header resize, as a user's drag makes, reports a column and its
    // width.
    grid.setColumnWidths({40, 150, 90});
    EXPECT_TRUE(widths.isEmpty());
    EXPECT_EQ(grid.columnWidths().mid(0, 4), (QList<int>{40, 150, 90, 100}));
    grid.horizontalHeader()->resizeSection(5, 77);
    EXPECT_EQ(widths, (QList<QPair<int, int>>{{5, 77}}));
}

}  // namespace

namespace {

// The grid shown and focused, as on its page.
class FocusedMonthlyGridTest : public ::testing::Test {
protected:
    FocusedMonthlyGridTest() {
        grid.resize(700, 300);
        grid.setTable(smallTable(), false);
        grid.show();
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
        // Opened rows and back requests are collected for the key tests.
        QObject::connect(&grid, &MonthlyGrid::rowOpened, [this](int row) { opened.append(row); });
        QObject::connect(&grid, &MonthlyGrid::backRequested, [this] { ++backs; });
    }
    void press(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        key(&grid, code, QString(), modifiers);
    }

    MonthlyGrid grid;
    QList<int> opened;
    int backs = 0;
};

TEST_F(FocusedMonthlyGridTest, EnterOpensTheCurrentRowAndBackspaceOrAltLeftGoBack) {
    // A new table starts on its first row, shown as the current one.
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(0, {}));
    press(Qt::Key_Down);
    // Return on model row 1 opens table row 2. After another Down, keypad Enter opens table row 3.
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(opened, (QList<int>{2, 3}));

    press(Qt::Key_Backspace);
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(backs, 2);
    press(Qt::Key_Left);  // a plain arrow only moves
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(opened.size(), 2);

    // Loading a table again puts the current row back on the first row.
    grid.setTable(smallTable(), false);
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

// Narrower than its columns, the grid keeps the yearly totals at its right
// edge while the months scroll; wide enough, they stand in their own place.
TEST_F(FocusedMonthlyGridTest, TheYearlyTotalsStayInSightAtTheRightEdge) {
    // The totals view hides every column before kYearColumn and sits over the viewport's right
    // edge, exactly as wide as the grid's year column.
    const QTableView* totals = grid.frozenTotals();
    ASSERT_NE(totals, nullptr);
    EXPECT_TRUE(totals->isVisible());
    const QRect area = grid.viewport()->geometry();
    EXPECT_EQ(totals->geometry().right(), area.right());
    EXPECT_EQ(totals->width(), grid.columnWidth(MonthlyTable::kYearColumn));
    EXPECT_EQ(totals->model()->headerData(MonthlyTable::kYearColumn, Qt::Horizontal).toString(),
              "科目年間計");
    for (int column = 0; column < MonthlyTable::kYearColumn; ++column) {
        EXPECT_TRUE(totals->isColumnHidden(column)) << column;
    }
    // The total of the balance row shows there, and the current row with it.
    const QRect balance = totals->visualRect(totals->model()->index(8, MonthlyTable::kYearColumn));
    EXPECT_TRUE(totals->viewport()->rect().contains(balance));
    // The totals view mirrors the grid's current row, so row 0 shows as selected there too.
    EXPECT_TRUE(totals->selectionModel()->isRowSelected(0, {}));

    // A wider total column is wider at the edge too; dragged there, it is the grid's.
    grid.setColumnWidths(QList<int>(MonthlyTable::kColumns - 1, 80) << 120);
    EXPECT_EQ(totals->width(), 120);
    EXPECT_EQ(totals->geometry().right(), grid.viewport()->geometry().right());

    // At 1600 pixels the year column has its own place in sight, so the pinned view is hidden.
    grid.resize(1600, 300);
    QApplication::processEvents();
    EXPECT_FALSE(totals->isVisible());
}

}  // namespace
