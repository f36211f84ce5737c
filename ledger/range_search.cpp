#include "ledger/range_search.h"

#include "core/format_settings.h"
#include "core/prompter.h"
#include "ledger/ledger_model.h"
#include "ledger/ledger_search.h"

namespace tallyrix {

namespace {

QString dateText(const QDate& date) {
    return date.isValid() ? formatDate(date) : QString();
}

QString amountText(const std::optional<Amount>& amount) {
    return amount ? amount->toPlainString() : QString();
}

}  // namespace

RangeSearchModel::RangeSearchModel(LedgerModel& view, LedgerSearch& search, Prompter& prompter,
                                   CounterpartyCode counterpartyCode)
    : m_view(view),
      m_search(search),
      m_prompter(prompter),
      m_counterpartyCode(std::move(counterpartyCode)) {
    const ViewState& s = view.state();
    const SearchRanges& r = s.ranges;
    m_fields = {dateText(r.dateFrom),
                dateText(r.dateTo),
                amountText(r.incomeFrom),
                amountText(r.incomeTo),
                amountText(r.expenseFrom),
                amountText(r.expenseTo),
                s.currentMonth == PeriodTable::kAllMonths,
                s.allBooksMode,
                r.counterparty};
}

namespace {

// The period shown, or with every month shown the year's first or last one.
const Period& hintPeriod(const LedgerModel& view, bool last) {
    const PeriodTable& t = view.workspace().periods();
    const int m = view.state().currentMonth;
    if (m >= 1 && m <= 12) {
        return t[m];
    }
    return t[last ? t.lastPeriod() : t.firstPeriod()];
}

}  // namespace

QString RangeSearchModel::dateFromHint() const {
    return dateText(hintPeriod(m_view, false).start);
}

QString RangeSearchModel::dateToHint() const {
    return dateText(hintPeriod(m_view, true).end);
}

bool RangeSearchModel::refuse(const QString& text) {
    m_prompter.showNotice(QStringLiteral("確認"), text);
    return false;
}

bool RangeSearchModel::apply() {
    const Fields& f = m_fields;
    SearchRanges r;
    for (const auto& [text, date] : {std::pair{&f.dateFrom, &r.dateFrom}, {&f.dateTo, &r.dateTo}}) {
        const QString typed = text->trimmed();
        if (typed.isEmpty()) {
            continue;
        }
        const std::optional<QDate> parsed = tryParseDate(typed);
        if (!parsed) {
            return refuse(
                QStringLiteral("「%1」は日付ではありません。日付は %2 のように入力してください。")
                    .arg(typed, dateFromHint()));
        }
        *date = *parsed;
    }
    const std::pair<const QString*, std::optional<Amount>*> amounts[] = {
        {&f.incomeFrom, &r.incomeFrom},
        {&f.incomeTo, &r.incomeTo},
        {&f.expenseFrom, &r.expenseFrom},
        {&f.expenseTo, &r.expenseTo}};
    for (const auto& [text, amount] : amounts) {
        // Thousands separators are how amounts are read on screen.
        const QString typed = QString(text->trimmed()).remove(u',');
        if (typed.isEmpty()) {
            continue;
        }
        Amount parsed;
        if (!tryParseMoney(typed, parsed)) {
            return refuse(
                QStringLiteral("「%1」は金額ではありません。金額は数字で入力してください。")
                    .arg(typed));
        }
        *amount = parsed;
    }
    if (const QString typed = f.counterparty.trimmed(); !typed.isEmpty()) {
        const std::optional<QString> code =
            m_counterpartyCode ? m_counterpartyCode(typed) : std::optional<QString>(typed);
        if (!code) {
            return refuse(
                QStringLiteral("「%1」という取引先は取引先設定にありません。").arg(typed));
        }
        r.counterparty = *code;
    }
    if (r.reversed()) {
        return refuse(QStringLiteral("範囲の始めが終わりより後になっています。"));
    }
    m_search.searchByRanges(r, f.wholeYear, f.allBooks);
    m_applied = true;
    return true;
}

}  // namespace tallyrix
