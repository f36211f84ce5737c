/*
 * Shows the monthly account table read-only, with the table's first row as the column header and
 * the yearly total column pinned at the right edge while the months scroll. MonthlyGridModel
 * copies the table's texts in setTable, with model row r standing for table row r + 1, and
 * MonthlyCellDelegate paints the cells from them. MonthlyGrid owns the model plus a second
 * QTableView on the same model and selection model that shows only the totals column. The two
 * views keep vertical scroll and totals width in step, and placeTotals moves, shows or hides the
 * second view after resizes, layout changes and new tables.
 */
#include "widgets/monthly_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "analysis/monthly_table.h"
#include "widgets/grid_look.h"

namespace tallyrix {
namespace {

constexpr int kTextTop = 2;
constexpr int kTextRight = 5;

// Draws the cells as the table wants them, whatever the style would do.
class MonthlyCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The marker column takes the fixed colour and never shows as selected. Other cells of the
        // selected row take the palette highlight, and the rest are white.
        const bool fixed = index.column() == MonthlyTable::kMarkerColumn;
        const bool current = !fixed && option.state.testFlag(QStyle::State_Selected);
        painter->save();
        painter->fillRect(option.rect, fixed     ? MonthlyGrid::fixedColor()
                                       : current ? option.palette.color(QPalette::Highlight)
                                                 : QColor(Qt::white));
        const QBrush foreground = index.data(Qt::ForegroundRole).value<QBrush>();
        const QColor text =
            current ? option.palette.color(QPalette::HighlightedText) : QColor(Qt::black);
        // A brush from the model, which is red for negatives when asked, wins over both black and
        // the highlighted text colour, so a negative stays red on the current row.
        painter->setPen(foreground.style() == Qt::NoBrush ? text : foreground.color());
        painter->setFont(option.font);
        const QRect area = option.rect.adjusted(0, kTextTop, -kTextRight, 0);
        // The model's TextAlignmentRole is not read here. Marker cells are centred and all other
        // cells right-aligned, both at the top of the inset area.
        const int alignment =
            fixed ? int(Qt::AlignHCenter | Qt::AlignTop) : int(Qt::AlignRight | Qt::AlignTop);
        painter->drawText(area, alignment, index.data().toString());
        // The view's grid is turned off, so each cell draws its own bottom and right edges in
        // light grey, and together these form the lines.
        painter->setPen(QColor(192, 192, 192));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

// The heading row of a view in the fixed colour.
void styleHeader(QHeaderView* header) {
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(128,128,192); color: black;"
                       " border: none; border-right: 1px solid rgb(96,96,160);"
                       " border-bottom: 1px solid rgb(96,96,160); padding: 0px 4px; }"));
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setFixedHeight(MonthlyGrid::kRowHeight + 2);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
}

constexpr int kTotals = MonthlyTable::kYearColumn;

}  // namespace

// Table row 0 becomes the heading and rows 1 onward become model rows, so a table of 13 rows gives
// 12 model rows.
void MonthlyGridModel::setTable(const MonthlyTable& table, bool redNegatives) {
    beginResetModel();
    m_heading = table.rowTexts(0);
    m_rows.clear();
    for (int row = 1; row < table.rowCount(); ++row) {
        m_rows.push_back(table.rowTexts(row));
    }
    m_redNegatives = redNegatives;
    endResetModel();
}

// Row 0 is the heading. A row past the end or below 0 gives an empty string, and so does a column
// past a row's length, through QStringList::value.
QString MonthlyGridModel::tableCell(int tableRow, int column) const {
    if (tableRow == 0) {
        return m_heading.value(column);
    }
    if (tableRow < 1 || tableRow > static_cast<int>(m_rows.size())) {
        return {};
    }
    return m_rows[static_cast<size_t>(tableRow - 1)].value(column);
}

int MonthlyGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int MonthlyGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : MonthlyTable::kColumns;
}

QVariant MonthlyGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const QString text = tableCell(index.row() + 1, index.column());
    switch (role) {
        case Qt::DisplayRole:
            return text;
        case Qt::ToolTipRole:
            // A long title or description is cut at the left of its cell.
            return index.column() == MonthlyTable::kTitleColumn && !text.isEmpty() ? text
                                                                                   : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignTop));
        case Qt::ForegroundRole:
            // Unlike the ledger, any cell except the marker turns red when its text contains a
            // minus sign.
            if (m_redNegatives && index.column() != MonthlyTable::kMarkerColumn &&
                text.contains(u'-')) {
                return QBrush(QColor(Qt::red));
            }
            return {};
        default:
            return {};
    }
}

QVariant MonthlyGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return m_heading.value(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

MonthlyGrid::MonthlyGrid(QWidget* parent) : FocusFramedGrid(parent), m_model(this) {
    setModel(&m_model);
    applyGridLook(*this, kRowHeight);
    setShowGrid(false);
    setItemDelegate(new MonthlyCellDelegate(this));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The heading row is a fixed row in the fixed colour.
    styleHeader(horizontalHeader());
    for (int c = 0; c < MonthlyTable::kColumns; ++c) {
        // For example, column 0 gets 30 px and every other column 100 px. The sectionResized
        // connection below is not made yet, so no width signal goes out.
        setColumnWidth(c, c == 0 ? 30 : 100);
    }
    m_totals = createTotals();

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                // A width change of the totals column, whether from the user or from
                // setColumnWidths, is copied to the pinned view, which is then placed again.
                if (column == kTotals) {
                    m_totals->setColumnWidth(kTotals, width);
                    placeTotals();
                }
                // The flag is set only while setColumnWidths applies widths, so restored widths
                // are not reported back, while the pinned view is still kept in step.
                if (!m_settingWidths) {
                    emit columnWidthChanged(column, width);
                }
            });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowOpened(index.row() + 1); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { reportMenu(this, pos); });
}

// A second view of the same cells that shows only the yearly totals, over the
// right edge of the grid; it shares the rows' scrolling and the current row.
QTableView* MonthlyGrid::createTotals() {
    auto* totals = new QTableView(this);
    totals->setObjectName(QStringLiteral("frozenTotals"));
    totals->setModel(&m_model);
    applyGridLook(*totals, kRowHeight);
    // Sharing the grid's selection model highlights the current row in both views and lets a click
    // in either view move it.
    totals->setSelectionModel(selectionModel());
    totals->setShowGrid(false);
    totals->setItemDelegate(new MonthlyCellDelegate(totals));
    styleHeader(totals->horizontalHeader());
    totals->setFocusPolicy(Qt::NoFocus);
    totals->setFrameShape(QFrame::NoFrame);
    totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < kTotals; ++c) {
        totals->setColumnHidden(c, true);
    }
    totals->setColumnWidth(kTotals, columnWidth(kTotals));
    // Each scroll bar drives the other. setValue emits only on a change, so the pair settles after
    // one round instead of looping.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, totals->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(totals->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Its header's edge sizes the column as the grid's would.
    connect(totals->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                // The check skips resizing the grid when the width already matches, so a change
                // echoed from the grid's side ends here.
                if (column == kTotals && columnWidth(kTotals) != width) {
                    setColumnWidth(kTotals, width);
                }
            });
    connect(totals, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowOpened(index.row() + 1); });
    totals->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(totals, &QWidget::customContextMenuRequested, this,
            [this, totals](const QPoint& pos) { reportMenu(totals, pos); });
    totals->hide();
    return totals;
}

void MonthlyGrid::reportMenu(QAbstractItemView* view, const QPoint& pos) {
    // pos is in the viewport of whichever view was clicked, so it is mapped through that view's
    // own viewport. No row is reported.
    emit contextMenuRequested(view->viewport()->mapToGlobal(pos));
}

// Over the grid's right edge while the columns scroll; away when they all fit,
// as the column itself then shows where it stands.
void MonthlyGrid::placeTotals() {
    const int width = columnWidth(kTotals);
    const QRect area = viewport()->geometry();
    const bool scrolls = horizontalScrollBar()->maximum() > 0;
    // The view also hides when the totals column has width 0 or would fill the whole viewport,
    // leaving no months beside it.
    if (!scrolls || width <= 0 || width >= area.width()) {
        m_totals->hide();
        return;
    }
    const int header = horizontalHeader()->height();
    // For example, a viewport spanning x 2 to 801 with a 100 px totals column puts the pinned view
    // at x 702, 100 px wide. It starts one header height above the viewport so its header covers
    // the grid's, and it is as tall as the header plus the viewport.
    m_totals->setGeometry(area.right() + 1 - width, area.top() - header, width,
                          area.height() + header);
    m_totals->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_totals->show();
}

void MonthlyGrid::setTable(const MonthlyTable& table, bool redNegatives, int currentRow) {
    m_model.setTable(table, redNegatives);
    if (m_model.rowCount() > 0) {
        // Grid rows start under the heading: table row 1 is grid row 0.
        const int row = std::clamp(currentRow - 1, 0, m_model.rowCount() - 1);
        // For example, currentRow 1 makes grid row 0 current, currentRow 40 with 12 grid rows
        // clamps to row 11, and 0 or less gives row 0. With no rows nothing is made current.
        setCurrentIndex(m_model.index(row, MonthlyTable::kTitleColumn));
        scrollTo(currentIndex());
    }
    placeTotals();
}

void MonthlyGrid::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad state is masked out so keypad Enter counts. Any other modifier, or no current row,
    // lets Enter go to the base view.
    if (enter && modifiers == Qt::NoModifier && currentIndex().isValid()) {
        emit rowOpened(currentIndex().row() + 1);
        return;
    }
    if ((event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) ||
        (event->key() == Qt::Key_Left && modifiers == Qt::AltModifier)) {
        emit backRequested();
        return;
    }
    FocusFramedGrid::keyPressEvent(event);
}

void MonthlyGrid::resizeEvent(QResizeEvent* event) {
    FocusFramedGrid::resizeEvent(event);
    placeTotals();
}

void MonthlyGrid::updateGeometries() {
    FocusFramedGrid::updateGeometries();
    if (m_totals != nullptr) {
        placeTotals();
    }
}

void MonthlyGrid::setColumnWidths(const QList<int>& widths) {
    // The flag keeps columnWidthChanged silent for these changes. At most kColumns entries are
    // used, and negative widths become 0.
    m_settingWidths = true;
    for (int c = 0; c < MonthlyTable::kColumns && c < widths.size(); ++c) {
        setColumnWidth(c, std::max(0, widths[c]));
    }
    m_settingWidths = false;
}

QList<int> MonthlyGrid::columnWidths() const {
    QList<int> widths;
    for (int c = 0; c < MonthlyTable::kColumns; ++c) {
        widths.append(columnWidth(c));
    }
    return widths;
}

}  // namespace tallyrix
