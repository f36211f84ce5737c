#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "analysis/monthly_table_model.h"
#include "core/program_settings.h"
#include "ledger/cash_count.h"
#include "ledger/ledger_model.h"
#include "print/balance_composer.h"
#include "print/ledger_composer.h"
#include "print/summary_composer.h"
#include "print/table_composer.h"

namespace tallyrix {

// The monthly account table as the print reads it: the grid (each row the
// marker and the cells of columns 1 to 14, row 0 the heading row), the side
// caption, the book chosen and the summary figures of its last computation.
struct AnalysisFigures {
    std::vector<QStringList> grid;
    QString sideCaption;
    QString bookName;
    SummaryPrintFigures summary;
};

// The table page as it stands after its last computation.
AnalysisFigures analysisFigures(const MonthlyTableModel& table);

// Where the print page takes the values of its reports from: the ledger and
// its book panel, the settings, the monthly table and the summary.
class PrintSources {
public:
    virtual ~PrintSources() = default;

    virtual const PeriodTable& periods() const = 0;
    virtual int currentMonth() const = 0;
    virtual QDate today() const = 0;
    virtual bool negativeInRed() const = 0;

    // The current ledger rows as the print list holds them.
    virtual QStringList ledgerPrintRows() = 0;
    // The ledger shows period m (13: all months) for the month selection.
    virtual void showLedgerMonth(int month) = 0;
    // Everything but the paper and the minus option, which the print page adds.
    virtual LedgerPrintValues ledgerValues() const = 0;
    virtual BalancePrintValues balanceValues() const = 0;

    virtual AnalysisFigures analysis() const = 0;
    virtual QString companyName() const = 0;
    // The rows of the history of changes to print, each "when;kind;book;what;changes;",
    // and the history file they come from.
    virtual QStringList historyRows() const { return {}; }
    virtual QString historyFile() const { return {}; }
    // The rows of the summary by tax-return line, each "line<TAB>amount<TAB>titles".
    virtual QStringList taxSummaryRows() const { return {}; }
    // The till counted last by 金種計算.
    virtual CashCountSheet cashCountSheet() const { return {}; }
    // The rows of the consumption-tax worksheet, each
    // "section<TAB>item<TAB>count<TAB>included<TAB>rate<TAB>figure".
    virtual QStringList consumptionTaxRows() const { return {}; }
    // Where the year file lies (empty for a year without a file): where its
    // reports are saved as PDF files.
    virtual QString yearFileFolder() const { return {}; }
};

// The sources of the main window and of the command line: a ledger model, the
// settings, and the monthly table page when there is one.
class LedgerPrintSources : public PrintSources {
public:
    LedgerPrintSources(LedgerModel& ledger, const ProgramSettings& settings,
                       const MonthlyTableModel* table = nullptr);
    void setTable(const MonthlyTableModel* table) { m_table = table; }

    const PeriodTable& periods() const override { return m_ledger.workspace().periods(); }
    QString yearFileFolder() const override;
    int currentMonth() const override { return m_ledger.state().currentMonth; }
    QDate today() const override { return m_ledger.today(); }
    bool negativeInRed() const override { return m_settings.negativeInRed; }

    QStringList ledgerPrintRows() override;
    void showLedgerMonth(int month) override;
    LedgerPrintValues ledgerValues() const override;
    BalancePrintValues balanceValues() const override;
    AnalysisFigures analysis() const override;
    QString companyName() const override { return m_settings.company(); }
    QStringList historyRows() const override { return m_historyRows; }
    QString historyFile() const override { return m_historyFile; }
    // The history list the 変更履歴 page showed, for its print.
    void setHistory(QStringList rows, QString file) {
        m_historyRows = std::move(rows);
        m_historyFile = std::move(file);
    }
    QStringList taxSummaryRows() const override { return m_taxSummaryRows; }
    // The summary the 収支内訳 page shows, for its print.
    void setTaxSummaryRows(QStringList rows) { m_taxSummaryRows = std::move(rows); }
    CashCountSheet cashCountSheet() const override { return m_cashCountSheet; }
    QStringList consumptionTaxRows() const override { return m_consumptionTaxRows; }
    void setConsumptionTaxRows(QStringList rows) { m_consumptionTaxRows = std::move(rows); }
    void setCashCountSheet(CashCountSheet sheet) { m_cashCountSheet = std::move(sheet); }

private:
    LedgerModel& m_ledger;
    const ProgramSettings& m_settings;
    const MonthlyTableModel* m_table;
    QStringList m_historyRows;
    QString m_historyFile;
    QStringList m_taxSummaryRows;
    CashCountSheet m_cashCountSheet;
    QStringList m_consumptionTaxRows;
};

}  // namespace tallyrix
