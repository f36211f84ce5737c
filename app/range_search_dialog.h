#pragma once

#include "app/model_dialog.h"
#include "ledger/range_search.h"

class QCheckBox;
class QLineEdit;

namespace tallyrix {

// "範囲を指定して検索": from and to of the date, the income and the expense,
// the whole year and all books; Enter searches, Esc cancels.
class RangeSearchDialog : public ModelDialog {
public:
    RangeSearchDialog(RangeSearchModel& model, QWidget* parent = nullptr);
    void refresh() override;

protected:
    bool modelClosed() const override { return m_model.closed(); }
    Prompter& prompter() const override { return m_model.prompter(); }
    void reject() override;

private:
    void take();

    RangeSearchModel& m_model;
    QLineEdit* m_dateFrom;
    QLineEdit* m_dateTo;
    QLineEdit* m_incomeFrom;
    QLineEdit* m_incomeTo;
    QLineEdit* m_expenseFrom;
    QLineEdit* m_expenseTo;
    QLineEdit* m_counterparty;
    QCheckBox* m_wholeYear;
    QCheckBox* m_allBooks;
};

}  // namespace tallyrix
