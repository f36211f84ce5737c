#pragma once

#include "app/model_dialog.h"

#include <QList>

#include "ledger/next_year_carry.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tallyrix {

// The carry dialog: every book with the next year's opening balance and the
// open year's closing balance, and what "はい" does with it.
class NextYearCarryDialog : public ModelDialog {
    Q_OBJECT

public:
    NextYearCarryDialog(NextYearCarryModel& model, QWidget* parent = nullptr);

    void refresh() override;
    // "キャンセル", Esc and the window frame.
    void reject() override;

private:
    bool modelClosed() const override { return m_model.closed(); }
    Prompter& prompter() const override { return m_model.prompter(); }
    void fillGrid();

    NextYearCarryModel& m_model;
    QLabel* m_heading;
    QLabel* m_explanation;
    QTableWidget* m_grid;
    QPushButton* m_yes;
    QPushButton* m_cancel;
    // The check box of each row; none where the row has no choice.
    QList<QCheckBox*> m_addBoxes;
};

}  // namespace tallyrix
