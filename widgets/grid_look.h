#pragma once

class QAbstractItemView;
class QTableView;

namespace tallyrix {

// The look both text grids share: fixed row height, one line per cell drawn in
// full, a single whole-row selection that shows as well when the grid has no
// focus, and no row numbers.
void applyGridLook(QTableView& view, int rowHeight);

// A frame in the highlight colour round the viewport of a grid that has the
// keyboard focus, so the user sees where the keys go. Drawn after the cells.
void drawFocusFrame(QAbstractItemView& view);

}  // namespace tallyrix
