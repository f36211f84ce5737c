#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "analysis/monthly_table_model.h"
#include "core/folders.h"
#include "core/program_settings.h"
#include "ledger/cash_count.h"
#include "ledger/ledger_model.h"
#include "ledger/ledger_search.h"
#include "print/print_sources.h"
#include "print/report_catalogue.h"
#include "print/style_template.h"
#include "session/recovery_follower.h"
#include "session/tax_summary_page.h"
#include "yearfile/book.h"
#include "yearfile/file_commands.h"
#include "yearfile/workspace.h"

namespace tallyrix {

class PrintPageModel;
class PrinterService;
class Prompter;
struct ComposeChoices;

// One report as a print command asks for it. What is not named is taken as
// the window shows it: the ledger's book, period and title search, the table
// page as last computed.
struct ReportRequest {
    explicit ReportRequest(Report of) : report(of) {}

    Report report;
    // The ledger's book for the reports of the ledger, and the book chosen in
    // the table page's chooser.
    std::optional<BookRef> book;
    // The ledger's period (PeriodTable::kAllMonths: the whole year).
    std::optional<int> month;
    // The ledger's title search (an empty text: none).
    std::optional<QString> titleSearch;
    // The table page is entered afresh, its book chosen and, for the table of
    // descriptions, `tableTitle` opened, as "月別科目一覧表" shows it. Who asks
    // for the table of descriptions names its title.
    bool freshTable = false;
    QString tableTitle;
    // The rows of the reports that list what neither the ledger nor the table
    // shows: the history of changes (each "when;kind;book;what;changes;") and
    // its file, the till counted, the summary by tax-return line (without
    // them the session sums the year itself).
    std::optional<QStringList> historyRows;
    QString historyFile;
    std::optional<CashCountSheet> till;
    std::optional<QStringList> taxSummaryRows;
    std::optional<QStringList> consumptionTaxRows;
    // Why the caller cannot have the report (the rows of its list could not
    // be had, the title of the table of descriptions is not named): told once
    // the ledger and the table are as asked, after what they refuse.
    QString refusal;
};

// The choices of the print page a print without a window makes, whatever the
// page kept from the window: the indexes of its paper, font, column, colour,
// page filter and negative-balance lists, and its check sheet.
struct PageChoices {
    int paper = 0;
    int font = 0;
    int column = 0;
    int colour = 0;
    int filter = 0;
    bool checkSheet = false;
    int negative = 0;
    // Every month of the year from its start month: the ledger's months
    // ticked, the balances printed a month at a time.
    bool everyMonth = false;
};

// Why a report is not ready: a message, or the user was told already.
struct ReportRefusal {
    QString message;
    bool told = false;
    explicit operator bool() const { return told || !message.isEmpty(); }
};

// A year as the program holds it open, without a window: the workspace, its
// file commands and recovery copy, the ledger and its searches, the monthly
// table, the summary by tax-return line and the sources every report prints
// from. The main window and the command line each open years through one.
class YearSession {
public:
    using Clock = std::function<QDateTime()>;

    // Without a data folder (`folders.data` empty) nothing is read from or
    // written to one; `settingsFile` ("tallyrix.conf") may be empty likewise.
    YearSession(Prompter& prompter, Folders folders, QString settingsFile,
                Clock clock = &QDateTime::currentDateTime,
                FileCommands::Locking locking = FileCommands::Locking::On);
    ~YearSession();
    YearSession(const YearSession&) = delete;
    YearSession& operator=(const YearSession&) = delete;

    // Who is told what the ledger asks of a window (none: nobody).
    void setLedgerView(LedgerView* view);

    Workspace& workspace() { return m_ws; }
    const Workspace& workspace() const { return m_ws; }
    ProgramSettings& settings() { return m_settings; }
    const ProgramSettings& settings() const { return m_settings; }
    const Folders& folders() const { return m_folders; }
    const QString& settingsFile() const { return m_settingsFile; }
    Prompter& prompter() { return m_prompter; }
    QDateTime now() const { return m_clock(); }
    LedgerModel& ledger() { return m_ledger; }
    const LedgerModel& ledger() const { return m_ledger; }
    LedgerSearch& search() { return m_search; }
    FileCommands& files() { return m_files; }
    const FileCommands& files() const { return m_files; }
    MonthlyTableModel& table() { return m_table; }
    const MonthlyTableModel& table() const { return m_table; }
    RecoveryFollower& recovery() { return m_recovery; }
    TaxSummaryPage& taxSummary() { return m_taxSummary; }
    const TaxSummaryPage& taxSummary() const { return m_taxSummary; }
    LedgerPrintSources& printSources() { return m_printSources; }

    // The empty year the program starts with: this calendar year, the main
    // cash book of a business, nothing to save.
    void startEmptyYear();
    // The program settings and the backup list read from their files. The
    // last file name the backup list holds stays the one of this run unless
    // `atStart`.
    void readSettings(bool atStart);
    // At start: `file` opened when one is given, else the start file or the
    // file of the last run as the settings say; a remembered file that is gone
    // is told, and the empty year stays.
    void openStartYear(const QString& file);

    // The report the ledger prints as it is shown: of its book, with or
    // without its title search.
    Report ledgerReport() const;

    // Makes ready what the report of `request` prints from: the ledger and
    // the table page as asked, and the rows of a list. Nothing when it is
    // ready; otherwise why not.
    ReportRefusal prepareReport(const ReportRequest& request);
    // The print page opened for the report of `request`, made ready first.
    ReportRefusal openReport(const ReportRequest& request, PrintPageModel& page);
    // Page `pageCounter` of the report of `request` composed into `lines`, the
    // style freshly loaded there; the counter becomes 0 on the last page.
    ReportRefusal composeReport(const ReportRequest& request, StyleTemplate& lines,
                                int& pageCounter, const ComposeChoices& choices,
                                Prompter& prompter);
    // The report of `request` printed without a window through `printer`, as
    // the print page of the data folder of `folders` prints it with
    // `choices`. The page's messages go to `prompter`; the first notice it
    // is told refuses the print, with its text. The printer is not ended:
    // the caller ends its document, or aborts it on a refusal.
    ReportRefusal printReport(const ReportRequest& request, const PageChoices& choices,
                              PrinterService& printer, Prompter& prompter, const Folders& folders);

private:
    class LedgerListener;
    QString showLedger(const ReportRequest& request);
    QString showTable(const ReportRequest& request);

    Prompter& m_prompter;
    Folders m_folders;
    QString m_settingsFile;
    Clock m_clock;
    std::unique_ptr<LedgerListener> m_listener;

    Workspace m_ws;
    ProgramSettings m_settings;
    LedgerModel m_ledger;
    LedgerSearch m_search;
    FileCommands m_files;
    MonthlyTableModel m_table;
    LedgerPrintSources m_printSources;
    RecoveryFollower m_recovery;
    TaxSummaryPage m_taxSummary;
};

}  // namespace tallyrix
