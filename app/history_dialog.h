#pragma once

#include "app/model_dialog.h"
#include "yearfile/change_history.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tallyrix {

// "変更履歴": the history of the year file, newest first, filtered by kind and
// by the dates of the changes, with "CSV出力" and "印刷".
class HistoryDialog : public ModelDialog {
public:
    HistoryDialog(ChangeHistoryModel& model, QWidget* parent = nullptr);
    void refresh() override;

protected:
    bool modelClosed() const override { return m_model.closed(); }
    Prompter& prompter() const override { return m_model.prompter(); }

private:
    void takeDates();

    ChangeHistoryModel& m_model;
    QLabel* m_file;
    QComboBox* m_kind;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QTableWidget* m_grid;
};

}  // namespace tallyrix
