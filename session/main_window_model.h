#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "analysis/csv_export.h"
#include "analysis/journal_export.h"
#include "analysis/monthly_table_model.h"
#include "analysis/tax_summary.h"
#include "core/bracket_keys.h"
#include "core/folders.h"
#include "core/program_settings.h"
#include "entry/book_choice_model.h"
#include "entry/cash_count_model.h"
#include "entry/counterparty_list_model.h"
#include "entry/entry_commands.h"
#include "entry/entry_dialog_model.h"
#include "entry/grid_entry_model.h"
#include "entry/title_master_model.h"
#include "ledger/calendar_month.h"
#include "ledger/holidays.h"
#include "ledger/ledger_model.h"
#include "ledger/ledger_search.h"
#include "ledger/next_year_carry.h"
#include "ledger/range_search.h"
#include "print/print_page_model.h"
#include "print/print_sources.h"
#include "session/consumption_tax_page.h"
#include "session/recovery_follower.h"
#include "session/tax_summary_page.h"
#include "session/window_place.h"
#include "session/year_session.h"
#include "settings/layout.h"
#include "settings/settings_dialog_model.h"
#include "yearfile/change_history.h"
#include "yearfile/file_commands.h"
#include "yearfile/new_year.h"
#include "yearfile/workspace.h"

namespace tallyrix {

class Prompter;

// The eight panels of the main window's status line.
struct StatusPanels {
    QString bookKind;
    QString bookName;
    QString tabMonth;
    QString filePath;
    QString progress;
    QString companyName;
    QString year;
    QString month;
    QStringList inOrder() const;
};

// The main window as its model sees it: what only a window can do.
class MainWindowView : public LedgerView,
                       public EntryDialogView,
                       public BookChoiceView,
                       public TitleMasterView,
                       public SettingsDialogView,
                       public NextYearCarryView {
public:
    // One beep for the ledger, the calendars and the dialogs.
    void beep() override = 0;
    // Shows the account-title dialog modally until it closes.
    virtual void showTitleMaster(TitleMasterModel& dialog) = 0;
    // The widths of the side pane and the grids, as shown and to be shown.
    virtual Layout currentLayout() const { return {}; }
    virtual void applyLayout(const Layout& layout) { (void)layout; }
    // Closes the window as its frame would.
    virtual void closeWindow() {}
    // Starts a program; nothing is reported back.
    virtual void startProgram(const QString& program) { (void)program; }
    // The width of the screen the window shows on, for the layout it takes.
    virtual int screenWidth() const { return 1920; }
    // Shows the manual (an HTML file) in the program's own help window.
    virtual void showManual(const QString& path) { (void)path; }
    // Show these dialogs modally until they close.
    virtual void showRangeSearch(RangeSearchModel& dialog) { (void)dialog; }
    virtual void showHistory(ChangeHistoryModel& dialog) { (void)dialog; }
    virtual void showCashCount(CashCountModel& dialog) { (void)dialog; }
    virtual void showCounterparties(CounterpartyListModel& dialog) { (void)dialog; }
};

// The model of the main window: the start-up sequence, the close guard, the
// tool tabs and pages, and every command, each handed to the model that owns it.
class MainWindowModel {
public:
    using Clock = YearSession::Clock;
    enum class ToolTab { DataFile = 0, CashBook = 1, MonthlyTable = 2, Other = 3 };
    enum class WorkPage { Ledger, MonthlyTable, PrintPreview, Graph, TaxSummary, ConsumptionTax };
    enum class SidePage { Accounts, Print };
    using WindowPlace = tallyrix::WindowPlace;
    static constexpr int kMinimumWidth = WindowPlace::kMinimumWidth;
    static constexpr int kMinimumHeight = WindowPlace::kMinimumHeight;

    // Without a data folder (`folders.data` empty) nothing is read from or
    // written to one; the command line opens years so, and without locks.
    MainWindowModel(Prompter& prompter, Folders folders, QStringList arguments,
                    Clock clock = &QDateTime::currentDateTime,
                    FileCommands::Locking locking = FileCommands::Locking::On);
    ~MainWindowModel();

    // The window that shows this model; set before the start-up sequence.
    void setWindow(MainWindowView* window);

    // When the window is created: formats, command-line file, data folder and placement.
    void initWorkspace();
    // Where the window stands when it opens (see WindowPlace::load).
    WindowPlace initialGeometry(const QRect& available) const {
        return WindowPlace::load(m_folders, available);
    }
    // When the window is first shown: settings, files, holidays, titles, the first view.
    void prepareMainWindow();
    // Once the first view shows: what a copy that ended without saving left
    // behind is offered, and from then on the recovery copy follows the year.
    void offerRecovery();
    // Reads "tallyrix.conf" and "ini/backup.conf"; at start-up also opens the start file.
    void loadStartSettings(bool startUp);
    // Keeps the CSV export's choice of encoding in tallyrix.conf for the next time.
    void rememberCsvEncoding(bool utf8);
    // The close guard; false keeps the window open. The placement and the backup
    // list are written in any case.
    bool confirmClose(const QRect& geometry);

    // After every change of the year and every command: the table and graph
    // pages, while shown, show the year as it is now, and the recovery copy
    // follows.
    void followYear();
    // Writes the recovery copy of the changes not yet written (the timer's work).
    void writeRecovery() { m_recovery.write(); }
    RecoveryFile& recovery() { return m_recovery.file(); }
    static constexpr int kRecoveryDelayMs = RecoveryFollower::kDelayMs;
    // The main window's caption.
    QString windowTitle() const { return m_files.windowTitle(); }

    // Tool tabs and pages. Choosing the tab that is already chosen counts too.
    void toolTabChanged(ToolTab tab);
    // "月別科目一覧表" (Ctrl+E): the monthly table, from whichever tool tab: its
    // book chooser filled anew and the account level of all books computed.
    void showMonthlyTable();
    ToolTab toolTab() const { return m_toolTab; }
    WorkPage workPage() const { return m_workPage; }
    SidePage sidePage() const { return m_sidePage; }
    bool sidePanelVisible() const {
        return m_workPage == WorkPage::Ledger || m_workPage == WorkPage::PrintPreview;
    }
    bool editMenuEnabled() const { return m_editMenuEnabled; }

    // Commands of the cash book.
    void showMainBook() { m_ledger.switchBook(LedgerModel::MainBookTarget); }
    void showPettyCashBook() { m_ledger.switchBook(LedgerModel::PettyCashTarget); }
    void showBankBook() { m_ledger.switchBook(LedgerModel::BankTarget); }
    void newEntry() { m_entry.newEntry(); }
    void editEntry() { m_entry.editEntry(); }
    void moveEntryDown() { m_entry.moveEntryDown(); }
    // Entry typed into the ledger's rows, when the settings have it on: then
    // Insert, typing on the empty row at the end, F2, Enter and Delete on the
    // ledger are its keys; off, the ledger's keys stay as they always were.
    bool gridEntryOn() const { return m_settings.gridEntry; }
    GridEntryModel& gridEntry() { return m_gridEntry; }
    // The keys of the ledger with grid entry on; false when the key is not taken.
    bool gridInsert() { return gridEntryOn() && m_gridEntry.startNew(); }
    bool gridTyped(const QString& text);
    bool gridEnter();
    bool gridEdit() { return gridEntryOn() && m_gridEntry.startEdit(); }
    bool gridDelete() { return gridEntryOn() && m_gridEntry.deleteSelected(); }
    // "元に戻す" (Ctrl+Z) and "やり直し" (Ctrl+Y): every change of the open year,
    // step by step; a step of the settings brings its titles back with it.
    void undo();
    void redo();
    bool canUndo() const { return m_ws.changes.canUndo(); }
    // "範囲を指定して検索".
    void searchByRanges();
    // "変更履歴": the history of the year file shown.
    void showHistory();
    bool canRedo() const { return m_ws.changes.canRedo(); }
    void selectFirstRow() { m_ledger.selectFirstRow(); }
    void selectLastRow() { m_ledger.selectLastRow(); }
    // "日付指定": takes effect at the next refresh.
    void toggleDayMode() { m_ledger.state().dayMode = !m_ledger.state().dayMode; }
    bool dayMode() const { return m_ledger.state().dayMode; }
    void searchByTitle();
    void accountListClick(int index);
    // Commands of the year file.
    void editTitleMaster();
    // "取引先設定": the list of counterparties of the data folder.
    void editCounterparties();
    void newBusinessYear() { m_newYear.newBusinessYear(); }
    void newPocketMoneyYear() { m_newYear.newPocketMoneyYear(); }
    void makeNextYear() { m_newYear.makeNextYear(); }
    // "次年度の繰越を更新": the next year's file takes the closing balances of this one.
    void updateNextYearCarry();
    void openFile() { m_files.openChosenFile(); }
    void save() { m_files.saveCurrentFile(); }
    void saveAs() { m_files.saveAs(); }
    void restoreBackup(int n) { m_files.restoreBackup(n); }
    // Other commands.
    // "日付再計算": month keys that change are a change of the year, to save and to undo.
    void recomputeDates() {
        if (!m_ws.mayChange()) {
            return;
        }
        m_ledger.recomputeDates();
    }
    void recomputeBalances() { m_ledger.recomputeBalances(); }
    void startCalculator();
    // "金種計算": the till counted against a cash book; its sheet is printed
    // when the window asks for it.
    void startDenominationCalculator();
    // "マニュアル(&H)": the manual in the program's help window, on any desktop;
    // a manual missing from the install folder is told.
    void openManual();
    void showReleaseVersion();
    // "環境設定": the dialog, then the settings, layout, periods and balances anew.
    void showSettings();
    // "現在の画面デザインを保存する".
    void saveScreenLayout();
    // "終了(&X)": the window closes through its close guard.
    void exit();
    // "集計": the account level of the book chosen on the table page.
    void computeTable();
    // "Back": from the descriptions of a title back to the account titles.
    void tableBack();
    // "入出金グラフ": the graph page as last computed.
    void showGraph();
    // "出納帳に戻る" (Esc, Alt+Left): one step back towards the ledger; from a
    // title's descriptions to the account titles, from any other page to the
    // ledger, as the tool tab "現金出納帳" does.
    void backToLedger();
    // "収支内訳": the year's totals by line of the white-return statement, as a
    // page beside the monthly table; a business's only.
    void showTaxSummary();
    const TaxSummary& taxSummary() const { return m_taxSummary.summary(); }
    // "CSV出力": the table while its page is shown, else the ledger.
    void exportCsv();
    // "仕訳出力": the year as journal lines for the accountant's program.
    void exportJournal();
    // The table page's book chooser, a double-click on its grid, a column dragged.
    void chooseTableBook(int index) { m_table.chooseBook(index); }
    void openTableRow(int row) { m_table.openRow(row); }
    void setTableColumnWidth(int column, int width) { m_table.setColumnWidth(column, width); }
    // The print commands: the preview and the print page come to the front,
    // the edit menu turns grey, and the print page opens for the report.
    // "出納帳印刷": the ledger as shown, the report of its book.
    void printLedger();
    // "帳簿残高印刷".
    void printBalances();
    // "印刷" of the table page (its level), "入出金集計表印刷", "入出金グラフ印刷".
    void printTable();
    void printSummary();
    void printGraph();
    // "消費税集計": the year's consumption-tax worksheet under its method.
    void showConsumptionTax();
    const ConsumptionTaxSheet& consumptionTax() const { return m_consumptionTax.sheet(); }
    // A line of the worksheet chosen: the ledger shows the entries behind it.
    void consumptionTaxLineChosen(int row);
    // "消費税集計印刷": the worksheet of the year as it stands.
    void printConsumptionTax();
    // "収支内訳印刷": the summary by tax-return line of the year as it stands.
    void printTaxSummary();
    // The printers the print page prints on; until the window gives them the
    // print commands do nothing.
    void setPrinter(PrinterService& printer);
    PrintPageModel* printPage() { return m_print.get(); }
    // The side pane was dragged; it never closes completely.
    int splitterMoved(int leftWidth) const { return std::max(leftWidth, 1); }

    // The calendar of the side panel.
    void calendarDayClicked(int cell, bool shift);
    // "<<" / ">>": the first day of the month before or after becomes the
    // selected date, as a day click would, but the ledger is not refreshed.
    void calendarPrevious();
    void calendarNext();
    void calendarToday() { m_ledger.showToday(); }
    // An arrow key on the calendar: as a click on the day it reaches.
    void calendarStep(int days) {
        m_ledger.chooseDay(m_calendar.selectedDate().addDays(days), false);
    }

    // The parts, for the window to show.
    YearSession& session() { return m_session; }
    Workspace& workspace() { return m_ws; }
    LedgerModel& ledger() { return m_ledger; }
    LedgerSearch& search() { return m_search; }
    FileCommands& files() { return m_files; }
    CalendarMonth& calendar() { return m_calendar; }
    Holidays& holidays() { return m_holidays; }
    EntryDialogModel& datain() { return m_datain; }
    MonthlyTableModel& table() { return m_table; }
    const MonthlyTableModel& table() const { return m_table; }
    const ProgramSettings& settings() const { return m_settings; }
    const QStringList& accountTitles() const { return m_accountTitles; }
    const Folders& folders() const { return m_folders; }
    Prompter& prompter() { return m_prompter; }
    const Layout& layout() const { return m_layout; }
    const QString& commandLineFile() const { return m_commandLineFile; }
    // The status line, left to right.
    StatusPanels statusPanels() const;

private:
    class Listener;
    void loadAccountTitles();
    void loadLayoutIntoWindow();
    void showPrintPages();
    // The print page opened for a report, in front.
    void printReport(const ReportRequest& request);
    QString settingsFile() const { return m_session.settingsFile(); }

    Prompter& m_prompter;
    // The year open, its ledger, table and print sources; the window adds
    // what only a window has.
    YearSession m_session;
    const Folders& m_folders;
    QStringList m_arguments;
    YearSession::Clock m_clock;
    MainWindowView* m_window = nullptr;
    std::unique_ptr<Listener> m_listener;

    Workspace& m_ws;
    ProgramSettings& m_settings;
    LedgerModel& m_ledger;
    LedgerSearch& m_search;
    FileCommands& m_files;
    MonthlyTableModel& m_table;
    RecoveryFollower& m_recovery;
    TaxSummaryPage& m_taxSummary;
    ConsumptionTaxPage m_consumptionTax;
    NewYearCommands m_newYear;
    Holidays m_holidays;
    CalendarMonth m_calendar;
    QStringList m_accountTitles;
    Layout m_layout;
    DialogBookChooser m_chooser;
    EntryDialogModel m_datain;
    EntryCommands m_entry;
    GridEntryModel m_gridEntry;
    CashCountModel m_cashCount;
    CsvExport m_csv;
    JournalExport m_journal;
    std::unique_ptr<PrintPageModel> m_print;

    QString m_commandLineFile;
    ToolTab m_toolTab = ToolTab::CashBook;
    WorkPage m_workPage = WorkPage::Ledger;
    SidePage m_sidePage = SidePage::Accounts;
    bool m_editMenuEnabled = true;
};

}  // namespace tallyrix
