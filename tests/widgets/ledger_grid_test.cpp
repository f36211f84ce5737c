/*
 * Exercises LedgerGrid, an eight-column table of ledger lines, through its model's display,
 * alignment and foreground roles and its column width calls. A shown fixture then covers row
 * geometry, selection, focus painting, pointer signals and tool tips. The helpers build LedgerRow
 * values whose eight strings fill the columns in order. A last test runs Qt's model tester over
 * growing, shrinking and emptied refreshes.
 */
#include "widgets/ledger_grid.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QColor>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QToolTip>

using namespace tallyrix;

namespace {

// Only the balance and the last column vary. The first test shows that balance lands in column 6
// and line in column 7, so the field order must follow the column order.
LedgerRow entry(const QString& balance, const QString& line = QStringLiteral("4")) {
    return {QStringLiteral("+"),
            QStringLiteral("07月03日"),
            QStringLiteral("旅費交通費"),
            QStringLiteral("タクシー"),
            QStringLiteral("1,200"),
            QStringLiteral("300"),
            balance,
            line};
}

// Reads one role of one cell straight from the model, with no need for the widget to be shown.
QVariant cell(const LedgerGrid& grid, int row, int column, int role = Qt::DisplayRole) {
    const QAbstractItemModel& model = grid.gridModel();
    return model.data(model.index(row, column), role);
}

// True only when ForegroundRole holds a brush of pure red. An invalid variant, where the model
// sets no colour, counts as not red.
bool drawnRed(const LedgerGrid& grid, int row, int column) {
    const QVariant brush = cell(grid, row, column, Qt::ForegroundRole);
    return brush.isValid() && brush.value<QBrush>().color() == QColor(Qt::red);
}

// Row i gets i as both its balance and its line text, so rowsOf(3) gives lines "0", "1" and "2",
// and the rows can be told apart.
std::vector<LedgerRow> rowsOf(int count) {
    std::vector<LedgerRow> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back(entry(QString::number(i), QString::number(i)));
    }
    return rows;
}

TEST(LedgerGridTest, ShowsHeaderAndRowTextsInTheirColumnsAndAlignments) {
    LedgerGrid grid;
    grid.setRows({entry(QStringLiteral("12,900"), QStringLiteral("17"))}, false);

    const struct {
        int column;
        const char* header;
        const char* text;
        Qt::Alignment horizontal;
    } columns[] = {
        {0, "", "+", Qt::AlignLeft},
        {1, "日　付", "07月03日", Qt::AlignLeft},
        {2, "科　目", "旅費交通費", Qt::AlignLeft},
        {3, "摘　要", "タクシー", Qt::AlignLeft},
        {4, "収　入", "1,200", Qt::AlignRight},
        {5, "支　出", "300", Qt::AlignRight},
        {6, "差引残高", "12,900", Qt::AlignRight},
        {7, "", "17", Qt::AlignLeft},
    };
    ASSERT_EQ(grid.gridModel().columnCount(), 8);
    ASSERT_EQ(grid.gridModel().rowCount(), 1);
    for (const auto& c : columns) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(grid.gridModel().headerData(c.column, Qt::Horizontal).toString(),
                  QString::fromUtf8(c.header));
        EXPECT_EQ(cell(grid, 0, c.column).toString(), QString::fromUtf8(c.text));
        // The last column, hidden at width zero in the width test, is checked only for its header
        // and text.
        if (c.column != 7) {
            const auto alignment =
                cell(grid, 0, c.column, Qt::TextAlignmentRole).value<Qt::Alignment>();
            EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, c.horizontal);
        }
    }
}

TEST(LedgerGridTest, BalanceIsRedOnlyWithAMinusAndRedNegativesOn) {
    const struct {
        const char* balance;
        bool redNegatives;
        bool red;
    } cases[] = {
        {"-1,500", true, true},
        {"-1,500", false, false},
        {"1,500", true, false},
        {"", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.balance) + (c.redNegatives ? " red negatives" : ""));
        // Each case gets a new grid, so the red setting of one case cannot carry into the next.
        LedgerGrid grid;
        LedgerRow row = entry(QString::fromUtf8(c.balance));
        row.income = QStringLiteral("-5");  // only the balance column follows the option
        grid.setRows({row}, c.redNegatives);
        // An empty balance with red negatives on is not red; only a leading minus turns the
        // balance red.
        EXPECT_EQ(drawnRed(grid, 0, LedgerGridModel::Balance), c.red);
        EXPECT_FALSE(drawnRed(grid, 0, LedgerGridModel::Income));
    }
}

TEST(LedgerGridTest, LineIndexColumnStaysHiddenAtWidthZero) {
    LedgerGrid grid;
    // LineIndex shows 0 here although initialColumnWidths() holds 133 for it, so the stored width
    // and the width actually shown differ for that column.
    EXPECT_EQ(grid.columnWidths(), (QList<int>{30, 115, 254, 169, 121, 106, 123, 0}));
    EXPECT_EQ(LedgerGrid::initialColumnWidths()[7], 133);

    grid.setColumnWidths({40, 100, 200, 150, 90, 80, 70, 133});
    // Whatever width the eighth entry asks for, the grid puts LineIndex back to 0 and hides it,
    // while the other seven take the values given.
    EXPECT_EQ(grid.columnWidths(), (QList<int>{40, 100, 200, 150, 90, 80, 70, 0}));
    EXPECT_EQ(grid.columnWidth(LedgerGridModel::LineIndex), 0);
    EXPECT_TRUE(grid.isColumnHidden(LedgerGridModel::LineIndex));

    // A short list from an old layout file changes only what it names.
    grid.setColumnWidths({25});
    EXPECT_EQ(grid.columnWidths(), (QList<int>{25, 100, 200, 150, 90, 80, 70, 0}));
}

class ShownLedgerGridTest : public ::testing::Test {
protected:
    ShownLedgerGridTest() {
        // The height allows ten rows at the 20-pixel row height asserted below, plus 60 pixels
        // more. processEvents lets the viewport take its real size before any test measures it.
        grid.resize(900, 20 * 10 + 60);
        grid.show();
        QApplication::processEvents();
    }

    // Each pointer test aims at the centre of the Description cell of the given row.
    QPoint centreOf(int row) const {
        return grid.visualRect(grid.gridModel().index(row, LedgerGridModel::Description)).center();
    }

    LedgerGrid grid;
};

TEST_F(ShownLedgerGridTest, VisibleRowCountIsTheRowsThatFitWhole) {
    grid.setRows(rowsOf(40), false);
    const int visible = grid.visibleRowCount();
    ASSERT_GT(visible, 0);
    const int viewportHeight = grid.viewport()->height();
    // visibleRowCount counts only whole rows: row visible-1 ends at or before the viewport's
    // bottom, and row visible ends past it, so a part-shown row is left out.
    EXPECT_LE(grid.rowViewportPosition(visible - 1) + grid.rowHeight(visible - 1), viewportHeight);
    EXPECT_GT(grid.rowViewportPosition(visible) + grid.rowHeight(visible), viewportHeight);
    EXPECT_EQ(grid.rowHeight(0), 20);
}

TEST_F(ShownLedgerGridTest, SelectionSurvivesARefreshWhileTheRowExists) {
    grid.setRows(rowsOf(5), false);
    // Freshly loaded rows have no selection, reported as -1.
    EXPECT_EQ(grid.selectedRow(), -1);
    grid.selectRowAt(3);
    EXPECT_EQ(grid.selectedRow(), 3);

    // Reloading five rows keeps row 3 selected even though the red option changes. Shrinking to
    // two rows drops the selection to -1 rather than moving it to another row.
    grid.setRows(rowsOf(5), true);
    EXPECT_EQ(grid.selectedRow(), 3);
    grid.setRows(rowsOf(2), true);
    EXPECT_EQ(grid.selectedRow(), -1);
}

// Where the keys go shows at a glance: a frame round the focused grid, and the
// current row in the highlight colour even while another window is active.
TEST_F(ShownLedgerGridTest, TheFocusedGridWearsAFrameAndItsRowStaysHighlighted) {
    grid.setRows(rowsOf(5), false);
    grid.selectRowAt(2);
    const QColor highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);
    // With five 20-pixel rows, a point 10 pixels above the viewport's bottom at x 1 lies under
    // every row, where only the focus frame can paint.
    const QPoint frame(1, grid.viewport()->height() - 10);  // below the last row
    const QRect description =
        grid.visualRect(grid.gridModel().index(2, LedgerGridModel::Description));
    // Sampling 4 pixels in from the description cell's right edge reads the row's background
    // rather than its text.
    const QPoint inRow(description.right() - 4, description.center().y());

    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    ASSERT_TRUE(grid.hasFocus());
    QImage shown = grid.viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(frame), highlight);
    EXPECT_EQ(shown.pixelColor(inRow), highlight);

    QWidget other;
    other.show();
    // Once another window is active the grid loses focus: the frame pixel loses the highlight,
    // while the selected row keeps the active highlight colour.
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(grid.hasFocus());
    shown = grid.viewport()->grab().toImage();
    EXPECT_NE(shown.pixelColor(frame), highlight);
    EXPECT_EQ(shown.pixelColor(inRow), highlight);
}

TEST_F(ShownLedgerGridTest, PointerEventsReportTheRowUnderThePointer) {
    grid.setRows(rowsOf(6), false);
    std::vector<int> doubleClicks;
    std::vector<std::pair<int, QPoint>> menus;
    QObject::connect(&grid, &LedgerGrid::rowDoubleClicked,
                     [&](int row) { doubleClicks.push_back(row); });
    QObject::connect(&grid, &LedgerGrid::contextMenuRequested,
                     [&](int row, const QPoint& pos) { menus.emplace_back(row, pos); });
    const QPoint at = centreOf(2);
    QWidget* viewport = grid.viewport();

    // Press, release, then double-click at one point follows the order of a real double click.
    // Only the release carries NoButton as its button state.
    for (QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    EXPECT_EQ(doubleClicks, std::vector<int>{2});
    EXPECT_EQ(grid.selectedRow(), 2);

    // The context menu signal carries the row under the pointer and the event's global position,
    // here the mapped centre of row 4.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, centreOf(4),
                           viewport->mapToGlobal(centreOf(4)));
    QApplication::sendEvent(viewport, &menu);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].first, 4);
    EXPECT_EQ(menus[0].second, viewport->mapToGlobal(centreOf(4)));
}

// A description too long for its column shows whole as the cell's tool tip; one
// that fits has none.
TEST_F(ShownLedgerGridTest, ACutOffDescriptionShowsWholeAsItsToolTip) {
    std::vector<LedgerRow> rows = rowsOf(2);
    const QString longText = QStringLiteral("事務用品（コピー用紙・トナー・ファイル）　《営業部》");
    rows[0].description = longText;
    grid.setRows(rows, false);
    // Narrowed to 80 pixels, the long description no longer fits, so cutOffTextAt returns it
    // whole; a text that fits gives an empty string.
    grid.setColumnWidth(LedgerGridModel::Description, 80);
    EXPECT_EQ(grid.cutOffTextAt(centreOf(0)), longText);
    EXPECT_EQ(grid.cutOffTextAt(centreOf(1)), QString());  // "タクシー" fits

    // A ToolTip help event sent to the viewport must put that same full text into QToolTip.
    QHelpEvent help(QEvent::ToolTip, centreOf(0), grid.viewport()->mapToGlobal(centreOf(0)));
    QApplication::sendEvent(grid.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), longText);
}

// The model keeps Qt's rules of an item model through every refresh: growing,
// shrinking, emptied, every role of every cell.
TEST(LedgerGridTest, TheRowsModelKeepsTheRulesOfAnItemModel) {
    LedgerGrid grid;
    QAbstractItemModelTester tester(&grid.gridModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int rows : {3, 40, 0, 7}) {
        // Odd counts turn red negatives on, so both settings run; the last load of 7 rows is what
        // rowCount must report.
        grid.setRows(rowsOf(rows), rows % 2 == 1);
    }
    EXPECT_EQ(grid.gridModel().rowCount(), 7);
}

}  // namespace
