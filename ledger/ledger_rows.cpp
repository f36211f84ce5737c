#include "ledger/ledger_rows.h"

#include "ledger/periods.h"
#include "yearfile/entry_facts.h"

namespace tallyrix {
namespace {

// "#,##0" of an amount field; a field that is no number is shown as it stands.
QString displayOfField(const QString& field, Amount* value = nullptr) {
    Amount amount;
    if (!tryParseMoney(field, amount)) {
        return field;
    }
    if (value) {
        *value = amount;
    }
    return amount.toDisplayString();
}

QString markerOf(Amount balance) {
    return balance.isNegative() ? QStringLiteral("-") : QStringLiteral("+");
}

QString blankIfZero(const QString& text) {
    return text == QLatin1String("0") ? QString() : text;
}

// The rows of one refresh, built line by line.
class RowBuilder {
public:
    RowBuilder(const Workspace& ws, const ViewState& state, const BalanceValues& balances)
        : m_ws(ws),
          m_state(state),
          m_balances(balances),
          m_currentBook(ws.currentBook ? ws.entries().bookId(*ws.currentBook) : -1),
          m_counterparty(percentEncoded(state.ranges.counterparty).toLatin1()) {}

    LedgerRows build();

private:
    void appendCarryIn();
    bool takes(const Entry& entry, bool& isOwn) const;
    bool inRanges(const Entry& entry, bool straight) const;
    void appendEntry(int index);
    void markTransfer(const Entry& entry, LedgerRow& row) const;
    void appendTotalAndEnd();

    const Workspace& m_ws;
    const ViewState& m_state;
    const BalanceValues& m_balances;
    // The current book's number, -1 when no line names it.
    const int m_currentBook;
    // The code searched as the entries' facts write it.
    const QByteArray m_counterparty;
    LedgerRows m_out;
    QString m_lastDate;
    Amount m_runningSum;
};

LedgerRows RowBuilder::build() {
    const int month = m_state.currentMonth;
    const bool allMonths = month == PeriodTable::kAllMonths;
    const bool plainView = !m_state.anyFilter() && !m_state.dayMode && !m_state.allBooksMode;
    if (plainView && !allMonths) {
        appendCarryIn();
    }
    const int count = m_ws.entries().count();
    const QString key = monthKey(month);
    for (int i = allMonths ? 0 : firstLineOfPeriod(m_ws, month); i < count; ++i) {
        m_out.lastLineExamined = i;
        if (!allMonths && !m_ws.entries().at(i).fieldIs(MonthKeyField, key)) {
            break;
        }
        appendEntry(i);
    }
    appendTotalAndEnd();
    return std::move(m_out);
}

void RowBuilder::appendCarryIn() {
    const PeriodTable& t = m_ws.periods();
    const int month = m_state.currentMonth;
    LedgerRow row;
    Amount balance;
    if (month == t.firstPeriod()) {
        row.description = QStringLiteral("■前年度繰越");
        balance = m_balances.opening;
    } else {
        row.description = QStringLiteral("■前月繰越");
        balance = m_balances.monthEnd[static_cast<size_t>(month == 1 ? 12 : month - 1)];
    }
    row.marker = markerOf(balance);
    row.balance = balance.toDisplayString();
    m_out.rows.push_back(row);
}

// The day, the book and the four filters of the view.
bool RowBuilder::takes(const Entry& entry, bool& isOwn) const {
    const ViewState& s = m_state;
    if (s.dayMode && entry.date() != s.selectedDate) {
        return false;
    }
    // Books by number: the list gave every book named one.
    isOwn = m_currentBook >= 0 && entry.ownBook() == m_currentBook;
    const bool isCounter = m_currentBook >= 0 && entry.counterBook() == m_currentBook;
    const bool sameKind = m_ws.entries().sameKind(entry.ownBook(), entry.counterBook());
    if (!isOwn && !isCounter && !(s.allBooksMode && sameKind)) {
        return false;
    }
    if (!s.accountFilter.isEmpty() && !entry.fieldIs(TitleField, s.accountFilter)) {
        return false;
    }
    if (!s.descriptionFilter.isEmpty() &&
        !entry.field(DescriptionField).contains(s.descriptionFilter)) {
        return false;
    }
    if (!s.incomeFilter.isEmpty() && !entry.fieldIs(IncomeField, s.incomeFilter)) {
        return false;
    }
    if (!s.expenseFilter.isEmpty() && !entry.fieldIs(ExpenseField, s.expenseFilter)) {
        return false;
    }
    if (s.taxClass && !s.taxClass->matches(entry)) {
        return false;
    }
    return !s.anyRange() || inRanges(entry, s.allBooksMode || isOwn);
}

bool RowBuilder::inRanges(const Entry& entry, bool straight) const {
    const SearchRanges& s = m_state.ranges;
    const QDate date = entry.date();
    if ((s.dateFrom.isValid() && date < s.dateFrom) || (s.dateTo.isValid() && date > s.dateTo)) {
        return false;
    }
    if (!m_counterparty.isEmpty() &&
        (entry.restBytes().isEmpty() ||
         taxFactsOf(entry.restBytes()).counterparty != QByteArrayView(m_counterparty))) {
        return false;
    }
    const auto within = [](Amount amount, const std::optional<Amount>& from,
                           const std::optional<Amount>& to) {
        return (!from || !(amount < *from)) && (!to || !(*to < amount));
    };
    // Seen from the counterpart, income and expense change places.
    const Amount income = straight ? entry.income() : entry.expense();
    const Amount expense = straight ? entry.expense() : entry.income();
    return within(income, s.incomeFrom, s.incomeTo) && within(expense, s.expenseFrom, s.expenseTo);
}

void RowBuilder::appendEntry(int index) {
    const Entry& entry = m_ws.entries().at(index);
    bool isOwn = false;
    if (!takes(entry, isOwn)) {
        return;
    }
    LedgerRow row;
    const QString dateField = entry.field(DateField);
    row.date = dateField != m_lastDate ? monthDayText(entry.date()) : QString();
    m_lastDate = dateField;
    row.title = entry.field(TitleField);
    row.description = entry.field(DescriptionField);

    // Seen from the counterpart, income and expense change places.
    const bool straight = m_state.allBooksMode || isOwn;
    const Amount income = straight ? entry.income() : entry.expense();
    const Amount expense = straight ? entry.expense() : entry.income();
    row.income = blankIfZero(income.toDisplayString());
    row.expense = blankIfZero(expense.toDisplayString());
    m_out.income += income;
    m_out.expense += expense;

    if (!m_state.allBooksMode) {
        markTransfer(entry, row);
    }
    if (!m_state.accountFilter.isEmpty()) {
        m_runningSum += income - expense;
        row.balance = m_runningSum.toDisplayString();
        row.marker = markerOf(m_runningSum);
    } else {
        Amount balance;
        row.balance = displayOfField(m_ws.entries().field(index, BalanceField), &balance);
        row.marker = markerOf(balance);
    }
    row.lineIndex = QString::number(index);
    m_out.rows.push_back(row);
}

// A transfer names the other book after its description; between books of
// different kinds the title column names the other kind.
void RowBuilder::markTransfer(const Entry& entry, LedgerRow& row) const {
    // The words of the line, against those of the book shown.
    const QString ownKind = entry.field(KindField), ownName = entry.field(NameField);
    const QString counterKind = entry.field(CounterKindField);
    const QString counterName = entry.field(CounterNameField);
    const auto [currentKind, currentName] = wordsOf(m_ws.currentBook);
    const QString d = row.description;
    const QString mark = QStringLiteral("　《%1》");
    if (ownKind != counterKind && ownKind == currentKind) {
        row.description = d + mark.arg(counterName);
        row.title = counterKind;
    } else if (ownKind != counterKind && counterKind == currentKind) {
        row.description = d + mark.arg(ownName);
        row.title = ownKind;
    } else if (ownKind == counterKind && counterName != currentName) {
        row.description = d + mark.arg(counterName);
    } else if (ownKind == counterKind && ownName != currentName) {
        row.description = d + mark.arg(ownName);
    }
}

void RowBuilder::appendTotalAndEnd() {
    const bool filtered = m_state.dayMode || m_state.anyFilter();
    if (!m_out.rows.empty()) {
        LedgerRow total;
        total.marker = QStringLiteral("+");
        total.description =
            filtered ? QStringLiteral("【合  計】") : QStringLiteral("【当月合計】");
        total.income = m_out.income.toDisplayString();
        total.expense = m_out.expense.toDisplayString();
        m_out.rows.push_back(total);
        m_out.hasTotal = true;
        if (!filtered) {
            const Amount closing = m_balances.monthEnd[static_cast<size_t>(m_state.currentMonth)];
            LedgerRow carryOut;
            carryOut.marker = closing.isNegative() ? QStringLiteral("*") : QStringLiteral("=");
            carryOut.description = QStringLiteral("□次月繰越");
            carryOut.balance = closing.toDisplayString();
            m_out.rows.push_back(carryOut);
        }
    }
    if (filtered) {
        LedgerRow end;
        end.marker = QStringLiteral("=");
        m_out.rows.push_back(end);
    }
}

}  // namespace

LedgerRows buildLedgerRows(const Workspace& ws, const ViewState& state,
                           const BalanceValues& balances) {
    return RowBuilder(ws, state, balances).build();
}

int firstLineOfPeriod(const Workspace& ws, int period) {
    // Only the month key field counts: a description that happens to hold
    // "d05=" must not start the scan early.
    const QString key = monthKey(period);
    const int count = ws.entries().count();
    for (int i = 0; i < count; ++i) {
        if (ws.entries().at(i).fieldIs(MonthKeyField, key)) {
            return i;
        }
    }
    return count;
}

QString monthDayText(const QDate& date) {
    return date.toString(QStringLiteral("MM'月'dd'日'"));
}

QString longDayText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy'年'MM'月'dd'日'"));
}

}  // namespace tallyrix
