/*
 * Sets the shared appearance and behaviour of the table views and draws a focus frame for grids
 * that derive from FocusFramedGrid. applyGridLook configures selection, editing, the palette and
 * both headers of any QTableView. FocusFramedGrid paints the frame over its viewport after the
 * base paint and repaints the viewport on each focus change.
 */
#include "widgets/grid_look.h"

#include <QHeaderView>
#include <QPainter>
#include <QPalette>

namespace tallyrix {

void applyGridLook(QTableView& view, int rowHeight) {
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Cells show their text as given: no wrapping and no "..." in place of it.
    view.setWordWrap(false);
    view.setTextElideMode(Qt::ElideNone);
    view.setCornerButtonEnabled(false);
    view.setTabKeyNavigation(false);
    // The current row stays as plain to see while a dialog or another control
    // has the focus.
    QPalette palette = view.palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    view.setPalette(palette);

    QHeaderView* rows = view.verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(rowHeight);
    rows->setDefaultSectionSize(rowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView* columns = view.horizontalHeader();
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    // A minimum of 0 lets a column be narrowed or set to width 0 without the header raising it to
    // a larger minimum.
    columns->setMinimumSectionSize(0);
    columns->setStretchLastSection(false);
    columns->setDefaultAlignment(Qt::AlignCenter);
    // The header is one row tall plus 2 px, so rows of 20 px give a 22 px header.
    columns->setFixedHeight(rowHeight + 2);
}

void FocusFramedGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
        // This is painted after the base paint so the frame lies over the cells. A 2 px pen
        // centred on a rect inset by 1 px covers the outermost 2 px of the viewport.
        painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
    }
}

void FocusFramedGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The frame depends on hasFocus(), so the whole viewport is repainted to draw it or remove it.
    viewport()->update();
}

void FocusFramedGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

}  // namespace tallyrix
