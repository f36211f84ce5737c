/*
 * Lays one line edit per entry column over the ledger row that the GridEntryModel is editing, with
 * a drop-down of the model's choices under the column that has the keyboard. What the user types
 * goes to the model through setText and redraws the drop-down. Clicks on a choice, the guard's
 * Enter and Esc go through the run callback, so the caller can show what changed. refresh copies
 * the model's texts and visibility into the edits, then scrolls to the row, places the edits and
 * gives the keyboard to the current column. place and refreshDropDown read the grid's geometry on
 * every call and run again whenever the grid scrolls or a column is resized.
 */
#include "app/grid_entry_row.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "app/input_method_switch.h"
#include "app/preedit_guard.h"
#include "widgets/ledger_grid.h"

namespace tallyrix {
namespace {

// The most choices the drop-down shows before it scrolls: with 20 choices it is 8 rows tall, with
// 3 it is 3.
constexpr int kDropDownRows = 8;

// A line edit tells the input method it takes text whatever its attribute
// says, and fcitx5 asks it that: the digits of a date or an amount would wait
// in the input method for an Enter, and that Enter would not register the row.
class RowEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    using QLineEdit::inputMethodQuery;
    // Answers ImEnabled with false for an edit whose input method attribute is off, so keys go
    // straight to the edit; every other query is QLineEdit's own answer.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query == Qt::ImEnabled && !testAttribute(Qt::WA_InputMethodEnabled)) {
            return false;
        }
        return QLineEdit::inputMethodQuery(query);
    }
};

// The ledger column of a row column is the row column's index counted on from the ledger's Date
// column, so both must keep the same order, with Date first.
int gridColumn(GridEntryModel::Column column) {
    return LedgerGridModel::Date + static_cast<int>(column);
}

}  // namespace

// The edits and the drop-down are children of the grid's viewport, so their geometry is in
// viewport coordinates and they are deleted with the grid; the row itself is parented to the grid.
GridEntryRow::GridEntryRow(GridEntryModel& model, LedgerGrid* grid,
                           std::function<void(const std::function<void()>&)> run)
    : QObject(grid),
      m_model(model),
      m_grid(grid),
      m_run(std::move(run)),
      m_guard(new PreeditGuard(this)),
      m_dropDown(new QListWidget(grid->viewport())) {
    // Object names indexed by Column value; the loop below reads one name for each of the
    // ColumnCount columns.
    static const char* const kNames[] = {"gridDate", "gridTitle", "gridDescription", "gridIncome",
                                         "gridExpense"};
    for (int i = 0; i < GridEntryModel::ColumnCount; ++i) {
        const auto column = static_cast<Column>(i);
        auto* edit = new RowEdit(grid->viewport());
        edit->setObjectName(QLatin1String(kNames[i]));
        edit->hide();
        const bool amount = column == Column::Income || column == Column::Expense;
        if (amount) {
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        // Descriptions are typed in Japanese, the input method switched on as
        // the column gets the keyboard; titles by code or romaji, switched off
        // (kana when the user switches it on); dates and amounts take digits
        // without the input method.
        const bool japanese = column == Column::Description || column == Column::Title;
        edit->setAttribute(Qt::WA_InputMethodEnabled, japanese);
        edit->setInputMethodHints(column == Column::Description ? Qt::ImhNone
                                  : column == Column::Title     ? Qt::ImhPreferLatin
                                                                : Qt::ImhPreferNumbers);
        if (japanese) {
            // The switch reacts to each FocusIn on the edit and asks the desktop input method to
            // turn on for descriptions and off for titles.
            InputMethodSwitch::desktop().watch(edit, column == Column::Description
                                                         ? InputMethodSwitch::Mode::On
                                                         : InputMethodSwitch::Mode::Off);
        }
        // The guard's composing() tells eventFilter when to leave keys to the input method, and
        // its enterPressed signal is what enters the row.
        m_guard->watch(edit);
        edit->installEventFilter(this);
        // textEdited fires only for the user's edits, not for refresh's setText, so refresh never
        // writes the model's own text back into it.
        connect(edit, &QLineEdit::textEdited, this, [this, column](const QString& text) {
            m_model.setText(column, text);
            refreshDropDown();
        });
        m_edits[static_cast<size_t>(i)] = edit;
    }
    m_dropDown->setObjectName(QStringLiteral("gridChoices"));
    // With no focus of its own, the list can be shown and clicked while the keyboard stays in the
    // edit.
    m_dropDown->setFocusPolicy(Qt::NoFocus);
    m_dropDown->hide();
    // Highlighting the clicked row and entering it run as one command through run, so the caller
    // shows the result once.
    connect(m_dropDown, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_dropDown->row(item);
        m_run([this, row] {
            m_model.highlight(row);
            m_model.enter();
        });
    });
    connect(m_guard, &PreeditGuard::enterPressed, this,
            [this] { m_run([this] { m_model.enter(); }); });
    // The row follows its place in the list.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    // Resizing a column moves and widens the edits, so they are placed again, just as after
    // scrolling.
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { place(); });
}

// Anything that is none of the edits falls back to Date.
GridEntryRow::Column GridEntryRow::columnOf(const QObject* edit) const {
    for (size_t i = 0; i < m_edits.size(); ++i) {
        if (m_edits[i] == edit) {
            return static_cast<Column>(i);
        }
    }
    return Column::Date;
}

void GridEntryRow::refresh() {
    // Set while refresh moves the keyboard itself, so that eventFilter does not take the resulting
    // FocusIn for a click that moves the model's column.
    m_refreshing = true;
    const bool active = m_model.active();
    bool hadFocus = false;
    for (size_t i = 0; i < m_edits.size(); ++i) {
        QLineEdit* edit = m_edits[i];
        // Remembers whether any edit had the keyboard, so that closing the row hands it back to
        // the grid rather than leaving it on a hidden edit.
        hadFocus = hadFocus || edit->hasFocus();
        const QString& text = m_model.text(static_cast<Column>(i));
        // Setting the same text again would throw away the caret and the undo steps.
        if (edit->text() != text) {
            edit->setText(text);
        }
        edit->setVisible(active);
    }
    if (active) {
        const QModelIndex index = m_grid->gridModel().index(m_model.row(), LedgerGridModel::Date);
        // Without a valid ledger index for the model's row there is nothing to scroll to; the
        // edits are still placed.
        if (index.isValid()) {
            m_grid->scrollTo(index);
        }
        place();
        takeFocus();
    } else if (hadFocus) {
        m_grid->setFocus(Qt::OtherFocusReason);
    }
    refreshDropDown();
    m_refreshing = false;
}

bool GridEntryRow::takeFocus() {
    if (!m_model.active()) {
        return false;
    }
    QLineEdit* current = edit(m_model.column());
    // An edit that already has the keyboard is left alone, so repeated refreshes keep its caret
    // and selection.
    if (!current->hasFocus()) {
        current->setFocus(Qt::OtherFocusReason);
        // What the row shows is typed over; what was typed goes on.
        if (m_model.columnTyped()) {
            current->deselect();
            current->end(false);
        } else {
            current->selectAll();
        }
    }
    return true;
}

void GridEntryRow::place() {
    if (!m_model.active()) {
        return;
    }
    // The row's top and height come from its Date cell; each edit takes its own column's left edge
    // and width.
    const QModelIndex first = m_grid->gridModel().index(m_model.row(), LedgerGridModel::Date);
    const QRect rowRect = m_grid->visualRect(first);
    for (size_t i = 0; i < m_edits.size(); ++i) {
        const int column = gridColumn(static_cast<Column>(i));
        const int left = m_grid->columnViewportPosition(column);
        const int width = m_grid->columnWidth(column);
        // A little taller than the row, so that an edit's frame and text both fit.
        m_edits[i]->setGeometry(left, rowRect.top() - 2, width, rowRect.height() + 4);
    }
    refreshDropDown();
}

void GridEntryRow::refreshDropDown() {
    const QStringList choices = m_model.choices();
    // Hidden when no row is open or the current column offers nothing.
    if (!m_model.active() || choices.isEmpty()) {
        m_dropDown->hide();
        return;
    }
    QStringList shown;
    for (int i = 0; i < m_dropDown->count(); ++i) {
        shown.append(m_dropDown->item(i)->text());
    }
    // Refilling only when the texts differ keeps the list's scroll position while the highlight
    // moves.
    if (shown != choices) {
        m_dropDown->clear();
        m_dropDown->addItems(choices);
    }
    m_dropDown->setCurrentRow(m_model.highlighted());
    // A highlight of -1 leaves no current row, and the selection is cleared as well, so that no
    // choice looks picked.
    if (m_model.highlighted() < 0) {
        m_dropDown->clearSelection();
    }
    const QLineEdit* under = edit(m_model.column());
    // 20 pixels when the list reports no row height.
    const int rowHeight = m_dropDown->sizeHintForRow(0) > 0 ? m_dropDown->sizeHintForRow(0) : 20;
    const int rows = std::min(kDropDownRows, static_cast<int>(choices.size()));
    // 3 choices of 20 pixels with a 1-pixel frame give 3*20+2 = 62 pixels; 12 choices stop at 8
    // rows, 162 pixels.
    const int height = rows * rowHeight + 2 * m_dropDown->frameWidth();
    // Never narrower than 220 pixels, however narrow the column.
    const int width = std::max(under->width(), 220);
    QPoint at = under->geometry().bottomLeft() + QPoint(0, 1);
    // Above the row when the list has no room below it.
    if (at.y() + height > m_grid->viewport()->height()) {
        // Clamped at 0, so that the list never starts above the viewport's top even if it then
        // covers the row.
        at.setY(std::max(0, under->geometry().top() - height - 1));
    }
    m_dropDown->setGeometry(at.x(), at.y(), width, height);
    m_dropDown->show();
    // Raised above the row's edits, its siblings in the viewport.
    m_dropDown->raise();
}

void GridEntryRow::moveColumn(int step) {
    // Wraps around: with five columns, Tab from index 4 gives (4+1+5)%5 = 0 and Backtab from 0
    // gives (0-1+5)%5 = 4; adding ColumnCount keeps the sum non-negative for a step of -1.
    const int next = (static_cast<int>(m_model.column()) + step + GridEntryModel::ColumnCount) %
                     GridEntryModel::ColumnCount;
    m_model.setColumn(static_cast<Column>(next));
    takeFocus();
    refreshDropDown();
}

bool GridEntryRow::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Events for other objects, and every event while no row is open, pass through untouched.
    if (edit == nullptr || !m_model.active()) {
        return QObject::eventFilter(watched, event);
    }
    // A FocusIn that refresh did not cause moves the model's column to the edit that got the
    // keyboard, and the drop-down follows it there.
    if (event->type() == QEvent::FocusIn && !m_refreshing) {
        // A click in another column moves there.
        const Column column = columnOf(edit);
        if (column != m_model.column()) {
            m_model.setColumn(column);
            refreshDropDown();
        }
    }
    const bool rowKey =
        event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    // Accepting the ShortcutOverride for Esc makes Qt deliver it to the edit as a KeyPress, which
    // the switch below turns into cancel; while composing, Esc stays with the input method.
    if (rowKey && event->type() == QEvent::ShortcutOverride && !m_guard->composing(edit)) {
        // Esc ends the row, not whatever the window binds it to.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    // While composing, every key, Enter included, goes on to the edit and the input method.
    if (event->type() != QEvent::KeyPress || m_guard->composing(edit)) {
        return QObject::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Tab and Backtab are taken here so the keyboard moves within the row instead of along the
    // window's focus chain; Up and Down move the model's highlight, not the caret; Enter is left
    // to the guard.
    switch (key->key()) {
        case Qt::Key_Escape:
            // Run as a command so that the caller refreshes, which hides the row once the model is
            // no longer active.
            m_run([this] { m_model.cancel(); });
            return true;
        case Qt::Key_Tab:
            moveColumn(1);
            return true;
        case Qt::Key_Backtab:
            moveColumn(-1);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
            m_model.moveHighlight(key->key() == Qt::Key_Down ? 1 : -1);
            refreshDropDown();
            return true;
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace tallyrix
