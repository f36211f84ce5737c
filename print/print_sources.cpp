/*
 * Gathers what the reports print from the ledger, the program settings and an optional monthly
 * table. LedgerPrintSources reads the ledger's state and status when asked. Two of its calls also
 * set the ledger's tab month, one before building the print rows and one before showing a period.
 */
#include "print/print_sources.h"

#include <QFileInfo>

#include "print/print_list.h"

namespace tallyrix {

AnalysisFigures analysisFigures(const MonthlyTableModel& model) {
    AnalysisFigures f;
    const MonthlyTable& table = model.table();
    // Each table row becomes one grid row holding that row's texts.
    for (int row = 0; row < table.rowCount(); ++row) {
        f.grid.push_back(table.rowTexts(row));
    }
    f.sideCaption = model.sideCaption();
    f.bookName = model.bookName();
    f.summary = summaryPrintFigures(model.summary());
    return f;
}

LedgerPrintSources::LedgerPrintSources(LedgerModel& ledger, const ProgramSettings& settings,
                                       const MonthlyTableModel* table)
    : m_ledger(ledger), m_settings(settings), m_table(table) {}

QStringList LedgerPrintSources::ledgerPrintRows() {
    const QDate shown = m_ledger.state().selectedDate;
    // With a valid selected date, the tab month becomes its two-digit month, so June gives "06",
    // before the print list is built from the rows.
    if (shown.isValid()) {
        m_ledger.status().tabMonth = shown.toString(u"MM");
    }
    return ledgerPrintList(m_ledger.rows());
}

void LedgerPrintSources::showLedgerMonth(int month) {
    // The month is written without padding, so month 6 gives "6", and then the ledger shows that
    // period.
    m_ledger.status().tabMonth = QString::number(month);
    m_ledger.showPeriod(month);
}

QString LedgerPrintSources::yearFileFolder() const {
    const QString& path = m_ledger.workspace().currentFilePath;
    // Empty when no year file is open.
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

LedgerPrintValues LedgerPrintSources::ledgerValues() const {
    const Workspace& ws = m_ledger.workspace();
    const ViewState& s = m_ledger.state();
    const LedgerStatus& status = m_ledger.status();
    LedgerPrintValues v;
    // No book kind when no book is current.
    v.bookKind = ws.currentBook ? std::optional<BookKind>(ws.currentBook->kind) : std::nullopt;
    v.bookName = status.bookName;
    v.allBooksMode = s.allBooksMode;
    v.accountFilter = s.accountFilter;
    v.usageType = ws.usageType();
    v.mainTitle = ws.mainTitle();
    v.startYear = ws.periods().startYear;
    v.shownYear = status.year;
    v.shownMonth = status.month;
    v.currentMonth = s.currentMonth;
    v.companyName = m_settings.company();
    v.negativeInRed = m_settings.negativeInRed;
    v.today = m_ledger.today();
    v.periodRange = balanceRangeText(ws.periods(), s.currentMonth);
    return v;
}

BalancePrintValues LedgerPrintSources::balanceValues() const {
    BalancePrintValues v;
    for (const BookPanelRow& row : m_ledger.bookPanel()) {
        v.books.push_back({row.caption(), row.balanceText()});
    }
    v.titleLabel = m_ledger.titleLabel();
    v.range = balanceRangeText(periods(), currentMonth());
    v.totals = m_ledger.totalTexts();
    return v;
}

AnalysisFigures LedgerPrintSources::analysis() const {
    // Without a monthly table the figures are empty.
    return m_table ? analysisFigures(*m_table) : AnalysisFigures{};
}

}  // namespace tallyrix
