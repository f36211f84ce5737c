#pragma once

#include <QObject>
#include <array>
#include <functional>

#include "entry/grid_entry_model.h"

class QLineEdit;
class QListWidget;

namespace tallyrix {

class LedgerGrid;
class PreeditGuard;

// The row being typed into the ledger: one edit per column laid over the
// ledger's row, and under the column with the keyboard a drop-down of what
// it offers (matching titles and books, the title's descriptions). It shows
// its model and forwards what the user does.
class GridEntryRow : public QObject {
    Q_OBJECT

public:
    using Column = GridEntryModel::Column;
    // `run` runs a command of the model and shows what it changed.
    GridEntryRow(GridEntryModel& model, LedgerGrid* grid,
                 std::function<void(const std::function<void()>&)> run);

    // Shown over its row while the model edits one, the current column with
    // the keyboard; hidden otherwise, the keyboard back with the ledger.
    void refresh();
    // The keyboard to the current column when a row is open; false when none is.
    bool takeFocus();

    QLineEdit* edit(Column column) const { return m_edits[static_cast<size_t>(column)]; }
    QListWidget* dropDown() const { return m_dropDown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Column columnOf(const QObject* edit) const;
    void place();
    void refreshDropDown();
    void moveColumn(int step);

    GridEntryModel& m_model;
    LedgerGrid* m_grid;
    std::function<void(const std::function<void()>&)> m_run;
    PreeditGuard* m_guard;
    std::array<QLineEdit*, GridEntryModel::ColumnCount> m_edits{};
    QListWidget* m_dropDown;
    bool m_refreshing = false;
};

}  // namespace tallyrix
