#pragma once

#include <array>

#include "app/model_dialog.h"
#include "entry/cash_count_model.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tallyrix {

// "金種計算": a count box for each denomination with its amount and the total,
// the book and day it is held against with the book's balance and the
// difference, the titles a difference is booked under, "差額を登録", "印刷"
// and "閉じる". Enter and Tab move down the count boxes.
class CashCountDialog : public ModelDialog {
public:
    CashCountDialog(CashCountModel& model, QWidget* parent = nullptr);
    void refresh() override;
    void reject() override;

protected:
    bool modelClosed() const override { return m_model.closed(); }
    Prompter& prompter() const override { return m_model.prompter(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CashCountModel& m_model;
    QComboBox* m_book;
    QLineEdit* m_day;
    std::array<QLineEdit*, kDenominations.size()> m_pieces{};
    std::array<QLabel*, kDenominations.size()> m_amounts{};
    QLabel* m_total;
    QLabel* m_balance;
    QLabel* m_difference;
    QComboBox* m_excessTitle;
    QComboBox* m_shortageTitle;
    QPushButton* m_bookButton = nullptr;
};

}  // namespace tallyrix
