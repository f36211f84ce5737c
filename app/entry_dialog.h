#pragma once

#include "app/model_dialog.h"

#include <QDialog>
#include <array>
#include <functional>

#include "entry/entry_commands.h"
#include "entry/entry_dialog_model.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tallyrix {

class CalendarWidget;
class NumericEdit;
class PreeditGuard;

// The entry dialog: the date on its calendar, the account title or book picked
// from the list pages, the description with its registered list, one amount.
// Every click and key is handed to the model; after each the dialog shows the
// model again and closes when the model has closed.
//
// The keyboard reaches everything: Tab goes title → list → 摘要 → 収入 → 支出 → 連続入力 →
// buttons → description list → calendar → 日付; Ctrl+Tab changes the page; PageUp and
// PageDown move the date a day, with Ctrl a month (in a list they scroll it). A date
// typed into 日付 (Alt+H) and taken with Enter goes on to the title field. The title
// field finds the item by code, reading or name as it is typed, the list narrowing
// to the matches; Up and Down move among them, Enter takes the highlighted one and
// goes on to 摘要. Typing in a list picks the first item starting with what was typed
// in quick succession, Enter there goes on to 摘要. Down in
// 摘要 enters the description list, where Enter or Space takes the highlighted one. Enter in 摘要
// goes on to the amount the model names, Enter in an amount registers, and Enter anywhere else
// presses nothing.
class EntryDialog : public ModelDialog {
    Q_OBJECT

public:
    // Milliseconds of a clock that never goes back: when text reached a list.
    using KeyClock = std::function<qint64()>;
    static qint64 steadyMilliseconds();

    // The model is opened (new or edit) before the dialog is shown with exec().
    EntryDialog(EntryDialogModel& model, QWidget* parent = nullptr,
                KeyClock clock = &EntryDialog::steadyMilliseconds);
    ~EntryDialog() override;

    // Shows the model's fields, lists, grid and calendar.
    void refresh() override;

    // "閉じる", Esc and the window frame.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* createDatePanel();
    QTabWidget* createPages();
    QWidget* createFields();
    QWidget* createDescriptionGrid();
    QWidget* createAmountsAndButtons();
    void connectModel();
    void connectKeys();
    void orderTabs();
    bool listKey(QListWidget* list, QKeyEvent* event);
    bool titleKey(QKeyEvent* event);
    void confirmTitle();
    bool gridKey(QKeyEvent* event);
    bool dateKey(QKeyEvent* event);
    // Hands the date field's text to the model; false when it was refused.
    bool typeDate();
    void dateLeft(Qt::FocusReason reason);
    void enterGrid();
    void takeDescription(int row, int column);
    void focusAmountAfterDescription();
    void stepPage(int by);
    QListWidget* shownList() const;
    NumericEdit* amountEdit(EntryDialogModel::AmountField field) const;
    bool modelClosed() const override { return m_model.closed(); }
    Prompter& prompter() const override { return m_model.prompter(); }
    void registerEntry();
    void enterIn(QLineEdit* edit);
    void refreshPages();
    void refreshGrid();

    EntryDialogModel& m_model;
    PreeditGuard* m_guard;
    KeyClock m_clock;
    CalendarWidget* m_calendar = nullptr;
    QLineEdit* m_date = nullptr;
    // The date last shown in the date field, to tell typed text from it.
    QString m_shownDate;
    QTabWidget* m_pages = nullptr;
    std::array<QListWidget*, 3> m_lists{};
    QLabel* m_titleLabel = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_description = nullptr;
    QTableWidget* m_grid = nullptr;
    NumericEdit* m_income = nullptr;
    NumericEdit* m_expense = nullptr;
    QCheckBox* m_continuous = nullptr;
    QPushButton* m_register = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
    // The list file the grid shows: another list starts with nothing highlighted.
    QString m_gridList;
    bool m_refreshing = false;
};

}  // namespace tallyrix
