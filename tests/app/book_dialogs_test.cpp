/*
 * Drives the bank-book choice dialog and the book data dialog through widget events: clicks,
 * double clicks, keys and typed text. BookChoiceDialog shows a BookChoiceModel's books in a
 * two-column grid. Its add button and its add, change and delete menu actions open the data dialog
 * modally, and fillBookData() answers that dialog in advance. BookDataModel follows the name and
 * balance as they are typed and reports stored() once 実行 accepts them; cancel or a refused name
 * leaves it unstored.
 */
#include "app/book_dialogs.h"

#include "app/dialog_host.h"

#include <gtest/gtest.h>

#include "tests/support/gui_events.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "tests/ledger/ledger_fixture.h"
#include "tests/support/unrecorded_edit.h"
#include "widgets/numeric_edit.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// Fills the book data dialog as the user would and presses "実　行".
void fillBookData(const QString& name, const QString& balance) {
    // The handler runs when the next modal window shows, so it must be registered before the
    // button or action that opens the data dialog. Selecting all first makes the typed text
    // replace the current values.
    whenModalShows([name, balance](QWidget* data) {
        auto* nameEdit = data->findChild<QLineEdit*>(QStringLiteral("name"));
        nameEdit->selectAll();
        typeText(nameEdit, name);
        auto* balanceEdit = data->findChild<NumericEdit*>(QStringLiteral("balance"));
        balanceEdit->selectAll();
        typeText(balanceEdit, balance);
        data->findChild<QPushButton*>(QStringLiteral("executeButton"))->click();
    });
}

// The bank-book dialog over the business year (one bank book, みずほ銀行 200,000).
class BookChoiceDialogTest : public ::testing::Test, public LedgerFixture {
protected:
    void open() {
        // A new model and dialog are built on every call, so a test can reopen after the previous
        // dialog closed.
        model = std::make_unique<BookChoiceModel>(view, prompter, windows, BookKind::Bank);
        dialog = std::make_unique<BookChoiceDialog>(*model);
        EXPECT_TRUE(showActive(dialog.get()));
        grid = dialog->findChild<QTableWidget*>(QStringLiteral("bookGrid"));
        ASSERT_NE(grid, nullptr);
    }

    QStringList shownRows() const {
        QStringList rows;
        for (int row = 0; row < grid->rowCount(); ++row) {
            rows.append(grid->item(row, 0)->text() + u'|' + grid->item(row, 1)->text());
        }
        return rows;
    }
    int selectedRow() const {
        // The result is -1 unless exactly one row is selected, so an empty or multi-row selection
        // fails the comparisons.
        const QModelIndexList rows = grid->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows[0].row() : -1;
    }
    QPoint rowCentre(int row) const {
        return grid->visualRect(grid->model()->index(row, 0)).center();
    }
    void menuAction(const char* name) {
        // Triggers the context-menu action with that object name directly, without opening the
        // menu; an unknown name fails the test.
        for (QAction* action : dialog->contextMenu()->actions()) {
            if (action->objectName() == QLatin1String(name)) {
                action->trigger();
                return;
            }
        }
        FAIL() << name;
    }
    QPushButton* button(const char* name) const {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    DialogHost windows;
    std::unique_ptr<BookChoiceModel> model;
    std::unique_ptr<BookChoiceDialog> dialog;
    QTableWidget* grid = nullptr;
};

TEST_F(BookChoiceDialogTest, ShowsTheBooksOfItsKindWithTheFirstSelected) {
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("預金帳簿選択"));
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("帳簿名"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("前年度残"));
    EXPECT_EQ(grid->columnWidth(0), 212);
    EXPECT_EQ(grid->columnWidth(1), 103);
    // The balance is shown with a yen sign and thousands commas, right-aligned.
    EXPECT_EQ(shownRows(), QStringList{QStringLiteral("みずほ銀行|¥200,000")});
    EXPECT_TRUE(grid->item(0, 1)->textAlignment() & Qt::AlignRight);
    EXPECT_EQ(selectedRow(), 0);
    QStringList menu;
    for (QAction* action : dialog->contextMenu()->actions()) {
        menu.append(action->text());
    }
    EXPECT_EQ(menu, (QStringList{QStringLiteral("新規追加"), QStringLiteral("名称・残高変更"),
                                 QStringLiteral("削　除")}));
}

TEST_F(BookChoiceDialogTest, AddsThroughTheDataDialogAndRefusesATakenName) {
    open();
    fillBookData(QStringLiteral("りそな銀行"), QStringLiteral("50000"));
    button("addButton")->click();
    EXPECT_EQ(shownRows(), (QStringList{QStringLiteral("みずほ銀行|¥200,000"),
                                        QStringLiteral("りそな銀行|¥50,000")}));
    // The new book is stored as a record holding the typed name and balance, and the workspace is
    // marked modified.
    EXPECT_EQ(ws.bankBooks().toStringList().last(), QStringLiteral("z,預金,りそな銀行,50000,"));
    EXPECT_TRUE(ws.modified);

    // A second add under a name already taken is refused with a notice and leaves both the stored
    // books and the grid unchanged.
    const QStringList books = ws.bankBooks().toStringList();
    fillBookData(QStringLiteral("みずほ銀行"), QStringLiteral("1"));
    menuAction("addAction");
    EXPECT_EQ(prompter.notices(),
              QStringList{QStringLiteral("確認してください。: 同じ名前の帳簿が存在します。")});
    EXPECT_EQ(ws.bankBooks().toStringList(), books);
    EXPECT_EQ(grid->rowCount(), 2);
}

TEST_F(BookChoiceDialogTest, TheMenuRenamesAndDeletesTheClickedBook) {
    // A second bank book is added through unrecorded(), so the dialog opens with two rows.
    unrecorded(ws).bankBooks().add(QStringLiteral("z,預金,りそな銀行,0,"));
    open();
    // Clicking row 1 moves both the model's selection and the grid's, and the menu actions then
    // act on that book.
    click(grid->viewport(), rowCentre(1));
    EXPECT_EQ(model->selection(), 1);
    EXPECT_EQ(selectedRow(), 1);

    fillBookData(QStringLiteral("埼玉りそな"), QStringLiteral("300"));
    menuAction("changeAction");
    EXPECT_EQ(shownRows().last(), QStringLiteral("埼玉りそな|¥300"));

    // The Yes answer is set before the delete asks for confirmation. After the delete the
    // selection falls back to row 0 and the dialog stays open.
    prompter.answer(DialogResult::Yes);
    menuAction("deleteAction");
    EXPECT_EQ(prompter.records().back().text, QStringLiteral("埼玉りそなを削除していいですか？"));
    EXPECT_EQ(shownRows(), QStringList{QStringLiteral("みずほ銀行|¥200,000")});
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(BookChoiceDialogTest, DoubleClickChoosesAndCancelChoosesNothing) {
    unrecorded(ws).bankBooks().add(QStringLiteral("z,預金,りそな銀行,0,"));
    open();
    // A double click makes row 1 the result and closes the dialog. The reopened dialog has a new
    // model, whose result stays empty after cancel.
    doubleClick(grid->viewport(), rowCentre(1));
    EXPECT_EQ(model->result(), 1);
    EXPECT_FALSE(dialog->isVisible());

    open();
    button("cancelButton")->click();
    EXPECT_FALSE(model->result().has_value());
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(BookChoiceDialogTest, EnterChoosesTheSelectedBookAsADoubleClick) {
    unrecorded(ws).bankBooks().add(QStringLiteral("z,預金,りそな銀行,0,"));
    open();
    grid->setFocus();
    // Down moves the selection from row 0 to row 1, and Return then chooses it as a double click
    // would.
    key(grid, Qt::Key_Down);
    ASSERT_EQ(selectedRow(), 1);
    key(grid, Qt::Key_Return);
    EXPECT_EQ(model->result(), 1);
    EXPECT_FALSE(dialog->isVisible());
}

class BookDataDialogTest : public ::testing::Test {
protected:
    void open(const QString& name, Amount balance) {
        model = std::make_unique<BookDataModel>(prompter, name, balance);
        dialog = std::make_unique<BookDataDialog>(*model);
        dialog->show();
        nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("name"));
        balanceEdit = dialog->findChild<NumericEdit*>(QStringLiteral("balance"));
        ASSERT_NE(nameEdit, nullptr);
        ASSERT_NE(balanceEdit, nullptr);
    }

    ScriptedPrompter prompter;
    std::unique_ptr<BookDataModel> model;
    std::unique_ptr<BookDataDialog> dialog;
    QLineEdit* nameEdit = nullptr;
    NumericEdit* balanceEdit = nullptr;
};

// The title in a title bar's bold font, with room for the frame's icon and buttons.
int titleBarWidth(const QWidget& dialog) {
    QFont bold = dialog.font();
    bold.setBold(true);
    // Each dialog below must be at least this wide.
    return QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 100;
}

TEST_F(BookChoiceDialogTest, TheWholeTitleFitsTheTitleBar) {
    open();
    EXPECT_GE(dialog->width(), titleBarWidth(*dialog));
}

TEST_F(BookDataDialogTest, TheWholeTitleFitsTheTitleBar) {
    open(QString(), Amount());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tallyrix6-Tallyrix Version6"));
    EXPECT_GE(dialog->width(), titleBarWidth(*dialog));
}

TEST_F(BookDataDialogTest, NameAndBalanceAreCutAsTheyAreTyped) {
    open(QString(), Amount());
    // Eleven characters are typed, but the edit keeps ten and the cursor stops at 10, with the
    // model following the text.
    typeText(nameEdit, QStringLiteral("あいうえおかきくけこさ"));
    EXPECT_EQ(nameEdit->text(), QStringLiteral("あいうえおかきくけこ"));
    EXPECT_EQ(model->name(), nameEdit->text());
    EXPECT_EQ(nameEdit->cursorPosition(), 10);

    // Ten digits are cut to nine, so 1234567890 becomes 123456789, shown with thousands commas.
    typeText(balanceEdit, QStringLiteral("1234567890"));
    EXPECT_EQ(balanceEdit->text(), QStringLiteral("123,456,789"));
    EXPECT_EQ(model->balance(), Amount::fromYen(123456789));

    dialog->findChild<QPushButton*>(QStringLiteral("executeButton"))->click();
    EXPECT_TRUE(model->stored());
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(BookDataDialogTest, ARefusedNameStaysForCorrection) {
    open(QStringLiteral("営業部"), Amount::fromYen(5000));
    EXPECT_EQ(nameEdit->text(), QStringLiteral("営業部"));
    EXPECT_EQ(balanceEdit->text(), QStringLiteral("5,000"));
    // Without selectAll the typed text is appended, giving 営業部,1. The comma is refused with a
    // notice, and the dialog stays open with the text kept for correction.
    typeText(nameEdit, QStringLiteral(",1"));
    dialog->findChild<QPushButton*>(QStringLiteral("executeButton"))->click();
    EXPECT_EQ(
        prompter.notices(),
        QStringList{QStringLiteral("確認してください。: 帳簿名に「,」や「\"」は使えません。")});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(nameEdit->text(), QStringLiteral("営業部,1"));

    // Cancel closes the dialog without storing anything.
    dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    EXPECT_FALSE(model->stored());
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
