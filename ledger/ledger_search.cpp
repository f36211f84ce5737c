#include "ledger/ledger_search.h"

#include "core/app_title.h"
#include "core/format_settings.h"
#include "core/prompter.h"
#include "ledger/balances.h"

namespace tallyrix {

void LedgerSearch::searchByTitle(TitlePicker& picker) {
    if (const auto title = picker.pickTitle()) {
        m_view.state().accountFilter = *title;
    } else {
        m_view.state().dayMode = false;
    }
    m_view.refresh();
}

void LedgerSearch::accountListClick(const QString& title) {
    m_view.state().accountFilter = title;
    m_view.refresh();
}

bool LedgerSearch::editFilter(QString& filter, const QString& prompt) {
    const auto text = m_prompter.inputBox(applicationTitle(), prompt, filter);
    if (!text) {
        return false;
    }
    filter = *text;
    m_view.refresh();
    return true;
}

void LedgerSearch::searchByDescription() {
    ViewState& s = m_view.state();
    const LedgerRow* row = m_view.selectedLedgerRow();
    if (row && row->isEntry() && row->line() < m_view.workspace().entries().count()) {
        s.descriptionFilter = m_view.workspace().entries().at(row->line()).field(DescriptionField);
    }
    editFilter(s.descriptionFilter, QStringLiteral("摘要を入力してください。"));
}

void LedgerSearch::searchByIncome() {
    editFilter(m_view.state().incomeFilter, QStringLiteral("収入金額を入力してください。"));
}

void LedgerSearch::searchByExpense() {
    editFilter(m_view.state().expenseFilter, QStringLiteral("支出金額を入力してください。"));
}

void LedgerSearch::searchByRanges(const SearchRanges& ranges, bool wholeYear, bool allBooks) {
    ViewState& s = m_view.state();
    s.ranges = ranges;
    s.allBooksMode = allBooks;
    if (wholeYear && s.anyFilter()) {
        s.currentMonth = PeriodTable::kAllMonths;
    } else if (s.currentMonth == PeriodTable::kAllMonths && s.accountFilter.isEmpty()) {
        s.currentMonth = s.periodBeforeSearch;
    }
    runSearch();
}

namespace {

QString rangeText(const QString& from, const QString& to) {
    return from.isEmpty() && to.isEmpty() ? QString() : from + QStringLiteral("～") + to;
}

QString amountRange(const std::optional<Amount>& from, const std::optional<Amount>& to) {
    return rangeText(from ? from->toDisplayString() : QString(),
                     to ? to->toDisplayString() : QString());
}

}  // namespace

namespace {

// The conditions beyond the classic ones, told only when they are set.
QString extraConditions(const ViewState& s) {
    QString text;
    if (!s.ranges.counterparty.isEmpty()) {
        text += QStringLiteral("\r\n取引先:") + s.ranges.counterparty;
    }
    if (s.taxClass) {
        text += QStringLiteral("\r\n消費税集計:") + s.taxClass->caption;
    }
    return text;
}

}  // namespace

void LedgerSearch::showSearchConditions() {
    const ViewState& s = m_view.state();
    const SearchRanges& r = s.ranges;
    const QString dates = rangeText(r.dateFrom.isValid() ? formatDate(r.dateFrom) : QString(),
                                    r.dateTo.isValid() ? formatDate(r.dateTo) : QString());
    m_prompter.showNotice(
        QStringLiteral("確認"),
        QStringLiteral(
            "現在の検索条件は下記です。\r\n----------------------------------------------------\r\n"
            "科  目:") +
            s.accountFilter + QStringLiteral("\r\n摘  要:") + s.descriptionFilter +
            QStringLiteral("\r\n収入金額:") + s.incomeFilter + QStringLiteral("\r\n支出金額:") +
            s.expenseFilter + QStringLiteral("\r\n日付範囲:") + dates +
            QStringLiteral("\r\n収入範囲:") + amountRange(r.incomeFrom, r.incomeTo) +
            QStringLiteral("\r\n支出範囲:") + amountRange(r.expenseFrom, r.expenseTo) +
            extraConditions(s));
}

void LedgerSearch::clear(int kind) {
    ViewState& s = m_view.state();
    switch (kind) {
        case ClearDescription:
            s.descriptionFilter.clear();
            break;
        case ClearAccount:
            break;
        case ClearIncome:
            s.incomeFilter.clear();
            break;
        case ClearExpense:
            s.expenseFilter.clear();
            break;
        default:
            s.descriptionFilter.clear();
            s.incomeFilter.clear();
            s.expenseFilter.clear();
            break;
    }
    // Every clear ends the account and range searches too.
    s.accountFilter.clear();
    s.clearRanges();
    s.dayMode = false;
    s.allBooksMode = false;
    m_view.returnToSavedBook();
    s.currentMonth = s.periodBeforeSearch;
    m_view.refresh();
}

void LedgerSearch::searchByTaxClass(const TaxClassFilter& filter) {
    ViewState& s = m_view.state();
    s.accountFilter.clear();
    s.descriptionFilter.clear();
    s.incomeFilter.clear();
    s.expenseFilter.clear();
    s.clearRanges();
    s.taxClass = filter;
    s.dayMode = false;
    s.allBooksMode = true;
    s.currentMonth = PeriodTable::kAllMonths;
    runSearch();
}

void LedgerSearch::runSearch() {
    const int line = m_view.selectedLine();
    if (m_view.state().allBooksMode) {
        m_view.switchBook(LedgerModel::AllBooksTarget);
    } else {
        m_view.returnToSavedBook();
        m_view.refresh();
    }
    m_view.selectEntryShown(line);
}

}  // namespace tallyrix
