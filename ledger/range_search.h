#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace tallyrix {

class LedgerModel;
class LedgerSearch;
class Prompter;

// "範囲を指定して検索": a date range and income and expense ranges, each end
// optional, with the other searches of the ledger (all must hold), over the
// month shown or the whole year, in the book shown or in all books.
class RangeSearchModel {
public:
    struct Fields {
        QString dateFrom, dateTo;  // yyyy/MM/dd
        QString incomeFrom, incomeTo;
        QString expenseFrom, expenseTo;
        bool wholeYear = false;
        bool allBooks = false;
        QString counterparty = {};  // a counterparty's code or name
    };
    // Finds the code of a counterparty typed as its code or its name; none
    // when the list has no such counterparty. Without it the text is the code.
    using CounterpartyCode = std::function<std::optional<QString>(const QString&)>;

    RangeSearchModel(LedgerModel& view, LedgerSearch& search, Prompter& prompter,
                     CounterpartyCode counterpartyCode = {});

    // What the dialog starts with: the ranges of the search shown.
    Fields& fields() { return m_fields; }
    // The hints in the empty date fields: the first and last day of the period
    // shown, of the whole year while every month is shown, in the open year.
    QString dateFromHint() const;
    QString dateToHint() const;
    // Runs the search. A field that is no date or amount, or a range whose
    // start lies after its end, is told and nothing changes: false.
    bool apply();
    bool applied() const { return m_applied; }
    // "キャンセル": the search shown stays.
    void cancel() { m_cancelled = true; }
    bool closed() const { return m_applied || m_cancelled; }
    Prompter& prompter() const { return m_prompter; }

private:
    bool refuse(const QString& text);

    LedgerModel& m_view;
    LedgerSearch& m_search;
    Prompter& m_prompter;
    Fields m_fields;
    CounterpartyCode m_counterpartyCode;
    bool m_applied = false;
    bool m_cancelled = false;
};

}  // namespace tallyrix
