/*
 * Checks BookGrid through its item model and through a shown widget. One test loads two books,
 * reads headers, cell texts, alignment and column widths back from gridModel(), then clicks a cell
 * and expects rowClicked and the selection. The other runs Qt's model tester across several
 * setRows calls.
 */
#include "widgets/book_grid.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QMouseEvent>

using namespace tallyrix;

namespace {

TEST(BookGridTest, ShowsEachBookWithItsRecordHiddenAndReportsClicks) {
    BookGrid grid;
    grid.setRows({
        {BookRef{BookKind::Cash, QStringLiteral("現金出納帳")}, Amount::fromYen(125000)},
        {BookRef{BookKind::Bank, QStringLiteral("みずほ")}, Amount::fromYen(-3500)},
    });
    const QAbstractItemModel& model = grid.gridModel();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("帳簿名"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("残高"));
    // Column 0 holds each row's record() text, but its width is 0 below, so the text stays in the
    // model without taking room on screen.
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), grid.rows()[1].record());
    // The shown name is the kind's label, then "|", then the book's own name.
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("預金|みずほ"));
    // The amount -3500 is shown with a thousands separator and its minus sign.
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("-3,500"));
    const auto alignment =
        model.data(model.index(1, 2), Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(grid.columnWidth(0), 0);
    EXPECT_EQ(grid.columnWidth(1), 118);
    EXPECT_EQ(grid.columnWidth(2), 97);

    // The grid must be shown and have run its pending events before visualRect gives a point that
    // can be clicked.
    grid.resize(240, 120);
    grid.show();
    QApplication::processEvents();
    std::vector<int> clicks;
    QObject::connect(&grid, &BookGrid::rowClicked, [&](int row) { clicks.push_back(row); });
    const QPoint at = grid.visualRect(model.index(1, 1)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &event);
    }
    EXPECT_EQ(clicks, std::vector<int>{1});
    EXPECT_EQ(grid.selectedRow(), 1);
}

// The model keeps Qt's rules of an item model as its books change.
TEST(BookGridTest, TheBooksModelKeepsTheRulesOfAnItemModel) {
    BookGrid grid;
    QAbstractItemModelTester tester(&grid.gridModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    const BookPanelRow cash{BookRef{BookKind::Cash, QStringLiteral("現金出納帳")},
                            Amount::fromYen(1)};
    const BookPanelRow bank{BookRef{BookKind::Bank, QStringLiteral("みずほ")}, Amount::fromYen(-2)};
    // A duplicate row, an empty list and a shrink to one row each make the tester check signals
    // and indexes; Fatal mode stops at the first broken rule.
    grid.setRows({cash, bank, bank});
    grid.setRows({});
    grid.setRows({bank});
    EXPECT_EQ(grid.gridModel().rowCount(), 1);
}

}  // namespace
