/*
 * Shows ledger rows in a read-only grid and reports what the user does with them as model row
 * numbers. LedgerGridModel keeps the rows as given and answers display, alignment, colour and
 * header queries from their texts. LedgerGrid owns that model and keeps its LineIndex column
 * hidden. setRows replaces all rows through a model reset and then restores the selected row and
 * scroll position. Entry keys and tool tips are handled before the base table view sees them.
 */
#include "widgets/ledger_grid.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <array>
#include <optional>

#include "widgets/grid_look.h"

namespace tallyrix {

namespace {

// Starting widths in pixels for the eight columns, in Column order. The last entry belongs to
// LineIndex, which setColumnWidths never applies.
const std::array<int, LedgerGridModel::ColumnCount> kInitialWidths = {30,  115, 254, 169,
                                                                      121, 106, 123, 133};

}  // namespace

// The rows are moved in. The reset makes attached views drop their selection and reread every row
// and column.
void LedgerGridModel::setRows(std::vector<LedgerRow> rows, bool redNegatives) {
    beginResetModel();
    m_rows = std::move(rows);
    m_redNegatives = redNegatives;
    endResetModel();
}

QString LedgerGridModel::headerText(int column) {
    switch (column) {
        case Date:
            return QStringLiteral("日　付");
        case Title:
            return QStringLiteral("科　目");
        case Description:
            return QStringLiteral("摘　要");
        case Income:
            return QStringLiteral("収　入");
        case Expense:
            return QStringLiteral("支　出");
        case Balance:
            return QStringLiteral("差引残高");
        default:
            return QString();
    }
}

QString LedgerGridModel::cellText(const LedgerRow& row, int column) {
    switch (column) {
        case Marker:
            return row.marker;
        case Date:
            return row.date;
        case Title:
            return row.title;
        case Description:
            return row.description;
        case Income:
            return row.income;
        case Expense:
            return row.expense;
        case Balance:
            return row.balance;
        case LineIndex:
            return row.lineIndex;
        default:
            return QString();
    }
}

int LedgerGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int LedgerGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LedgerGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount) {
        return {};
    }
    const LedgerRow& row = m_rows[static_cast<size_t>(index.row())];
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return cellText(row, column);
        case Qt::TextAlignmentRole:
            // Income, Expense and Balance are right-aligned and all other columns left-aligned,
            // all centred vertically. The range test relies on those three money columns being
            // adjacent in the enum.
            return QVariant::fromValue(Qt::Alignment(
                (column >= Income && column <= Balance ? Qt::AlignRight : Qt::AlignLeft) |
                Qt::AlignVCenter));
        case Qt::ForegroundRole:
            // Only the Balance cell turns red, and only when negatives are asked for and its text
            // contains a minus sign anywhere.
            if (column == Balance && m_redNegatives && row.balance.contains(u'-')) {
                return QBrush(QColor(Qt::red));
            }
            return {};
        case Qt::BackgroundRole:
            // The marker column is a fixed column and looks like the header.
            if (column == Marker) {
                return QGuiApplication::palette().brush(QPalette::Button);
            }
            return {};
        default:
            return {};
    }
}

QVariant LedgerGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return headerText(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

LedgerGrid::LedgerGrid(QWidget* parent) : FocusFramedGrid(parent), m_model(this) {
    setModel(&m_model);
    applyGridLook(*this, RowHeight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setColumnHidden(LedgerGridModel::LineIndex, true);
    setColumnWidths(initialColumnWidths());

    setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in viewport coordinates, as for every scroll area.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // Below the last row indexAt gives an invalid index, whose row() is -1, so the signal
        // carries -1 there.
        emit contextMenuRequested(indexAt(pos).row(), viewport()->mapToGlobal(pos));
    });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowDoubleClicked(index.row()); });
}

void LedgerGrid::setRows(std::vector<LedgerRow> rows, bool redNegatives) {
    // A refresh rebuilds every row; like a plain grid, the list keeps its
    // cursor row and scroll position as long as they still exist.
    const int keep = selectedRow();
    const int scroll = verticalScrollBar()->value();
    m_model.setRows(std::move(rows), redNegatives);
    // For example, with row 5 selected, a new list of 8 rows reselects row 5, while a list of 4
    // leaves nothing selected. The current index goes to the Date column of that row.
    if (keep >= 0 && keep < m_model.rowCount()) {
        selectionModel()->setCurrentIndex(
            m_model.index(keep, LedgerGridModel::Date),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // This is set after the reselection so the list keeps its old position even if selecting
    // scrolled it. The scroll bar clamps a value beyond a shorter list's maximum.
    verticalScrollBar()->setValue(scroll);
}

int LedgerGrid::selectedRow() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void LedgerGrid::selectRowAt(int row) {
    // Out of range, including -1, clears the selection instead of failing, so a caller can pass
    // selectedRow() back unchanged.
    if (row < 0 || row >= m_model.rowCount()) {
        clearSelection();
        return;
    }
    const QModelIndex index = m_model.index(row, LedgerGridModel::Date);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void LedgerGrid::scrollToRow(int row) {
    if (row >= 0 && row < m_model.rowCount()) {
        // PositionAtTop puts the row first under the header where the list can scroll that far. A
        // row out of range is ignored and the selection is left as it is.
        scrollTo(m_model.index(row, LedgerGridModel::Date), QAbstractItemView::PositionAtTop);
    }
}

int LedgerGrid::visibleRowCount() const {
    return viewport()->height() / RowHeight;
}

QList<int> LedgerGrid::initialColumnWidths() {
    return QList<int>(kInitialWidths.begin(), kInitialWidths.end());
}

void LedgerGrid::setColumnWidths(const QList<int>& widths) {
    // At most seven widths are applied, Marker through Balance. Extra entries, including the
    // LineIndex width that columnWidths() returns, are ignored, and a shorter list leaves the
    // remaining columns unchanged.
    const int count = std::min<int>(static_cast<int>(widths.size()), LedgerGridModel::LineIndex);
    for (int column = 0; column < count; ++column) {
        setColumnWidth(column, std::max(0, widths[column]));
    }
    // The line index is data, never something to look at.
    setColumnHidden(LedgerGridModel::LineIndex, true);
}

QString LedgerGrid::cutOffTextAt(const QPoint& viewportPos) const {
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid()) {
        return {};
    }
    const QString text = m_model.data(index, Qt::DisplayRole).toString();
    // The style's margins on both sides of a cell's text.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // For example, with a focus frame margin of 1 the allowance is 2 × (1 + 1) = 4 px, so text 97
    // px wide counts as cut off in any cell narrower than 101 px.
    const bool cutOff = fontMetrics().horizontalAdvance(text) + margin > visualRect(index).width();
    return cutOff ? text : QString();
}

bool LedgerGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = cutOffTextAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, viewport(),
                               visualRect(indexAt(help->pos())));
        }
        // Returning true in both branches keeps the base viewportEvent from handling the tool tip
        // itself.
        return true;
    }
    return FocusFramedGrid::viewportEvent(event);
}

void LedgerGrid::keyPressEvent(QKeyEvent* event) {
    // Shift and keypad state are ignored, so Shift with a letter or the keypad Enter still count
    // as plain. Ctrl, Alt or Meta send the key straight to the base view.
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    std::optional<EntryKey> key;
    switch (event->key()) {
        case Qt::Key_Insert:
            key = EntryKey::Insert;
            break;
        case Qt::Key_F2:
            key = EntryKey::Edit;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            key = EntryKey::Enter;
            break;
        case Qt::Key_Delete:
            key = EntryKey::Delete;
            break;
        default: {
            const QString text = event->text();
            // Any other key counts as typed text when its first character is printable and not a
            // space, so Space and control keys stay with the table.
            if (!text.isEmpty() && text.front().isPrint() && !text.front().isSpace()) {
                key = EntryKey::Text;
            }
        }
    }
    // The handler decides from the key and the event text. If no handler is set, or it returns
    // false, the key goes on to QTableView.
    if (plain && key && m_entryKeys && m_entryKeys(*key, event->text())) {
        event->accept();
        return;
    }
    FocusFramedGrid::keyPressEvent(event);
}

QList<int> LedgerGrid::columnWidths() const {
    QList<int> widths;
    for (int column = 0; column < LedgerGridModel::ColumnCount; ++column) {
        // LineIndex reports 0, so the list has eight entries. Passed back to setColumnWidths, it
        // restores the seven visible columns.
        widths.append(column == LedgerGridModel::LineIndex ? 0 : columnWidth(column));
    }
    return widths;
}

}  // namespace tallyrix
