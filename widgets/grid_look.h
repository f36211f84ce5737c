#pragma once

#include <QTableView>

namespace tallyrix {

// The look both text grids share: fixed row height, one line per cell drawn in
// full, a single whole-row selection that shows as well when the grid has no
// focus, and no row numbers.
void applyGridLook(QTableView& view, int rowHeight);

// A grid that wears a frame in the highlight colour round its cells while it
// has the keyboard focus, so the user sees where the keys go.
class FocusFramedGrid : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace tallyrix
