#pragma once

#include <array>

#include "app/model_dialog.h"
#include "entry/counterparty_list_model.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace tallyrix {

// "取引先設定": the table of the counterparties, the fields of the selected
// one under it, 新規, 追加, 変更, 削除, CSV書出し, CSV読込, OK and キャンセル.
// Every field and button has its Alt key; Delete in the table is 削除.
class CounterpartyDialog : public ModelDialog {
public:
    CounterpartyDialog(CounterpartyListModel& model, QWidget* parent = nullptr);
    void refresh() override;
    void reject() override;

protected:
    bool modelClosed() const override { return m_model.closed(); }
    Prompter& prompter() const override { return m_model.prompter(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Field = CounterpartyListModel::Field;
    QLineEdit* lineEdit(Field field);
    QComboBox* choiceBox(Field field);
    void refreshTable();
    void refreshFields();

    CounterpartyListModel& m_model;
    QTableWidget* m_table;
    std::array<QLineEdit*, CounterpartyListModel::kFieldCount> m_edits{};
    QComboBox* m_tax = nullptr;
    QComboBox* m_deduction = nullptr;
    bool m_refreshing = false;
};

}  // namespace tallyrix
