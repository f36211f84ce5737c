#include "session/main_window_model.h"

#include <QDir>
#include <QFileInfo>
#include <QRect>
#include <QScopedValueRollback>

#include "core/app_title.h"
#include "core/errors.h"
#include "core/format_settings.h"
#include "core/prompter.h"
#include "core/version.h"
#include "entry/counterparties.h"
#include "entry/counterparty_lookup.h"
#include "entry/title_readings.h"
#include "ledger/balances.h"
#include "ledger/periods.h"
#include "print/report_catalogue.h"
#include "yearfile/backup_menu.h"
#include "yearfile/entry_facts.h"

namespace tallyrix {

// Hands everything a part asks of the window to the window, once there is one.
class MainWindowModel::Listener : public MainWindowView, public MonthlyTableView {
public:
    explicit Listener(MainWindowModel& model) : m_model(model) {}
    MainWindowView* w() const { return m_model.m_window; }

    void beep() override {
        if (w()) {
            w()->beep();
        }
    }
    void showLedgerPage() override {
        m_model.m_workPage = WorkPage::Ledger;
        m_model.m_sidePage = SidePage::Accounts;
        // The ledger never shows under a grey edit menu or the table's tool tab.
        m_model.m_editMenuEnabled = true;
        if (m_model.m_toolTab == ToolTab::MonthlyTable) {
            m_model.m_toolTab = ToolTab::CashBook;
        }
        if (w()) {
            w()->showLedgerPage();
        }
    }
    void calendarShows(const QDate& date) override {
        m_model.m_calendar.selectDate(date);
        if (w()) {
            w()->calendarShows(date);
        }
    }
    void toggleHoliday(const QDate& date) override {
        m_model.m_holidays.toggle(date.month(), date.day());
    }
    void yearArrived() override { m_model.loadAccountTitles(); }
    void tableComputed() override {
        m_model.m_workPage = WorkPage::MonthlyTable;
        m_model.m_sidePage = SidePage::Accounts;
        m_model.m_editMenuEnabled = false;
    }
    void ledgerRefreshed() override {
        // Each entry registered while the dialog stays open for the next one
        // shows at once, in the table too; other commands end in followYear.
        if (m_entryDialogOpen) {
            m_model.followYear();
        } else {
            m_model.m_recovery.follow();
        }
        if (w()) {
            w()->ledgerRefreshed();
        }
    }
    void repaintNow() override {
        if (w()) {
            w()->repaintNow();
        }
    }
    void showEntryDialog(EntryDialogModel& dialog) override {
        if (w()) {
            const QScopedValueRollback<bool> open(m_entryDialogOpen, true);
            w()->showEntryDialog(dialog);
        }
    }
    void showBookChoice(BookChoiceModel& dialog) override {
        show(&MainWindowView::showBookChoice, dialog);
    }
    void showBookData(BookDataModel& dialog) override {
        show(&MainWindowView::showBookData, dialog);
    }
    void showTitleEditor(TitleEditorModel& editor) override {
        show(&MainWindowView::showTitleEditor, editor);
    }
    void showTitleMaster(TitleMasterModel& dialog) override {
        show(&MainWindowView::showTitleMaster, dialog);
    }
    void showSettingsDialog(SettingsDialogModel& dialog) override {
        show(&MainWindowView::showSettingsDialog, dialog);
    }
    void showNextYearCarry(NextYearCarryModel& dialog) override {
        show(&MainWindowView::showNextYearCarry, dialog);
    }

private:
    // A dialog of a part, shown by the window when there is one.
    template <class View, class Dialog>
    void show(void (View::*shows)(Dialog&), Dialog& dialog) {
        if (w()) {
            (w()->*shows)(dialog);
        }
    }

    MainWindowModel& m_model;
    bool m_entryDialogOpen = false;
};

namespace {

// The search dialog of the account titles, for the account search.
class TitleSearch : public TitlePicker {
public:
    TitleSearch(const Workspace& ws, const Folders& folders, Prompter& prompter,
                MainWindowView& window)
        : m_ws(ws), m_folders(folders), m_prompter(prompter), m_window(window) {}
    std::optional<QString> pickTitle() override {
        TitleMasterModel dialog(TitleMasterMode::Search, m_ws.usageType(), m_folders, m_prompter,
                                m_window);
        m_window.showTitleMaster(dialog);
        return dialog.accountFilter();
    }

private:
    const Workspace& m_ws;
    const Folders& m_folders;
    Prompter& m_prompter;
    MainWindowView& m_window;
};

QString settingsFileOf(const Folders& folders) {
    return folders.data.isEmpty() ? QString() : folders.dataFile(QStringLiteral("tallyrix.conf"));
}

}  // namespace

MainWindowModel::MainWindowModel(Prompter& prompter, Folders folders, QStringList arguments,
                                 Clock clock, FileCommands::Locking locking)
    : m_prompter(prompter),
      m_session(prompter, folders, settingsFileOf(folders), clock, locking),
      m_folders(m_session.folders()),
      m_arguments(std::move(arguments)),
      m_clock(std::move(clock)),
      m_listener(std::make_unique<Listener>(*this)),
      m_ws(m_session.workspace()),
      m_settings(m_session.settings()),
      m_ledger(m_session.ledger()),
      m_search(m_session.search()),
      m_files(m_session.files()),
      m_table(m_session.table()),
      m_recovery(m_session.recovery()),
      m_taxSummary(m_session.taxSummary()),
      m_consumptionTax(m_ws, m_folders, m_settings, prompter),
      m_newYear(m_files),
      m_holidays(prompter, m_folders),
      m_calendar(
          m_holidays, CalendarMonth::Range::MainWindow, [this] { m_listener->beep(); },
          [this] { return m_clock().date(); }),
      m_chooser(m_ledger, prompter, *m_listener),
      m_datain(m_ledger, prompter, m_folders, m_holidays, *m_listener),
      m_entry(m_ledger, m_search, prompter, m_datain, *m_listener),
      m_gridEntry(m_entry, m_datain, m_ledger, prompter, m_folders),
      m_cashCount(m_ledger, m_search, m_datain, prompter, m_folders),
      m_csv(prompter),
      m_journal(prompter) {
    m_session.setLedgerView(m_listener.get());
    m_table.setView(m_listener.get());
    m_ledger.setBookChooser(&m_chooser);
}

MainWindowModel::~MainWindowModel() {
    m_session.setLedgerView(nullptr);
    m_table.setView(nullptr);
    m_ledger.setBookChooser(nullptr);
}

void MainWindowModel::setWindow(MainWindowView* window) {
    m_window = window;
}

void MainWindowModel::initWorkspace() {
    fixFormatSettings();
    // The first argument after the program itself names a year file to open.
    m_commandLineFile = m_arguments.size() > 1 ? m_arguments[1] : QString();
    ensureDataFolder(m_folders);
    if (const auto notice = makeDataFolderPrivate(m_folders)) {
        m_prompter.showNotice(QStringLiteral("確認"), *notice);
    }
}

void MainWindowModel::loadAccountTitles() {
    m_accountTitles = tallyrix::loadAccountTitles(m_folders, m_ws.usageType());
    m_datain.setAccountTitles(m_accountTitles,
                              loadTitleReadings(m_folders, m_ws.usageType(), m_accountTitles));
}

void MainWindowModel::loadStartSettings(bool startUp) {
    m_session.readSettings(startUp);
    if (startUp) {
        m_session.openStartYear(m_commandLineFile);
    }
}

void MainWindowModel::prepareMainWindow() {
    m_session.startEmptyYear();

    loadStartSettings(true);
    loadLayoutIntoWindow();
    if (QFileInfo::exists(m_holidays.fileName())) {
        m_holidays.load();
    }
    const QDate today = m_clock().date();
    m_calendar.selectDate(today);
    m_ledger.state().selectedDate = today;
    m_ledger.state().currentMonth = today.month();
    m_ledger.state().accountFilter.clear();
    loadAccountTitles();
    if (m_ws.currentFilePath.isEmpty()) {
        m_newYear.prepareEmptyYear();
    }
    m_table.loadColumnWidths(m_folders);
    m_workPage = WorkPage::Ledger;
    m_sidePage = SidePage::Accounts;
    m_ledger.switchBook(LedgerModel::MainBookTarget);
    // The tab of today's month is the one selected; the calendar shows today.
    m_ledger.showPeriod(today.month());
    m_ledger.selectDate(today);
}

void MainWindowModel::offerRecovery() {
    if (m_recovery.offerAndArm()) {
        // As after the start: the day taken for a new entry is today.
        m_ledger.selectDate(m_clock().date());
    }
}

void MainWindowModel::followYear() {
    if (m_workPage == WorkPage::TaxSummary) {
        m_taxSummary.follow();
    }
    if (m_workPage == WorkPage::ConsumptionTax) {
        m_consumptionTax.follow();
    }
    if (m_workPage == WorkPage::MonthlyTable || m_workPage == WorkPage::Graph) {
        // The page shown stays: computing the table brings its own page forward.
        const WorkPage shown = m_workPage;
        m_table.followYear();
        m_workPage = shown;
    }
    m_recovery.follow();
}

bool MainWindowModel::confirmClose(const QRect& geometry) {
    // A save that was cancelled or failed keeps the window and the changes.
    const bool close = m_files.askToSaveChanges();
    if (close) {
        // Saved, or the user chose to let the changes go.
        m_recovery.stop();
        m_files.closeFile();
    }
    try {
        WindowPlace::save(m_folders, geometry);
    } catch (const TallyError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
    }
    m_files.saveBackupList();
    m_table.saveColumnWidths(m_folders);
    return close;
}

void MainWindowModel::toolTabChanged(ToolTab tab) {
    m_toolTab = tab;
    if (tab == ToolTab::CashBook) {
        m_workPage = WorkPage::Ledger;
        m_sidePage = SidePage::Accounts;
        m_editMenuEnabled = true;
    } else if (tab == ToolTab::MonthlyTable) {
        showMonthlyTable();
    }
}

void MainWindowModel::showMonthlyTable() {
    m_workPage = WorkPage::MonthlyTable;
    m_editMenuEnabled = false;
    m_table.enterPage();
}

void MainWindowModel::computeTable() {
    m_workPage = WorkPage::MonthlyTable;
    m_editMenuEnabled = false;
    m_table.sum();
}

void MainWindowModel::tableBack() {
    m_table.back(m_workPage == WorkPage::PrintPreview);
}

void MainWindowModel::showGraph() {
    m_workPage = WorkPage::Graph;
    m_editMenuEnabled = false;
}

void MainWindowModel::backToLedger() {
    if (m_workPage == WorkPage::MonthlyTable && m_table.level() == TableLevel::Descriptions) {
        m_table.back(false);
    } else if (m_workPage != WorkPage::Ledger) {
        toolTabChanged(ToolTab::CashBook);
    }
}

void MainWindowModel::showTaxSummary() {
    if (!m_taxSummary.sum()) {
        return;
    }
    m_workPage = WorkPage::TaxSummary;
    m_editMenuEnabled = false;
}

void MainWindowModel::showConsumptionTax() {
    if (!m_consumptionTax.sum()) {
        return;
    }
    m_workPage = WorkPage::ConsumptionTax;
    m_editMenuEnabled = false;
}

void MainWindowModel::consumptionTaxLineChosen(int row) {
    if (m_workPage == WorkPage::ConsumptionTax && m_consumptionTax.showEntries(row, m_search)) {
        toolTabChanged(ToolTab::CashBook);
    }
}

void MainWindowModel::exportCsv() {
    // The encoding is asked with the file, offering the last one chosen.
    m_csv.setEncoding(m_settings.csvUtf8 ? CsvEncoding::Utf8Bom : CsvEncoding::Cp932, true);
    if (m_workPage == WorkPage::TaxSummary) {
        m_csv.exportLines(m_taxSummary.summary().csvLines(), m_files.dialogFolder());
    } else if (m_workPage == WorkPage::ConsumptionTax) {
        m_csv.exportLines(m_consumptionTax.sheet().csvLines(), m_files.dialogFolder());
    } else if (m_workPage == WorkPage::MonthlyTable) {
        m_csv.exportTable(m_table.table(), m_files.dialogFolder());
    } else {
        m_csv.exportLedger(m_ws.entries(), m_ws.currentBook, m_ledger.state(),
                           m_files.dialogFolder());
    }
    rememberCsvEncoding(m_csv.encoding() == CsvEncoding::Utf8Bom);
}

void MainWindowModel::rememberCsvEncoding(bool utf8) {
    if (utf8 == m_settings.csvUtf8) {
        return;
    }
    m_settings.csvUtf8 = utf8;
    // Read anew so that only this line of the file changes.
    try {
        ProgramSettings onFile = readProgramSettings(settingsFile());
        onFile.csvUtf8 = utf8;
        writeProgramSettings(settingsFile(), onFile);
    } catch (const FileError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
    }
}

void MainWindowModel::exportJournal() {
    m_journal.run(m_ws, m_ws.currentBook, m_folders, m_files.dialogFolder());
}

void MainWindowModel::setPrinter(PrinterService& printer) {
    m_print =
        std::make_unique<PrintPageModel>(m_session.printSources(), printer, m_prompter, m_folders);
}

void MainWindowModel::showPrintPages() {
    m_workPage = WorkPage::PrintPreview;
    m_sidePage = SidePage::Print;
    m_editMenuEnabled = false;
}

void MainWindowModel::printReport(const ReportRequest& request) {
    if (m_print) {
        showPrintPages();
        // Every request of the window names what the window shows: nothing is refused.
        m_session.openReport(request, *m_print);
    }
}

void MainWindowModel::printLedger() {
    printReport(ReportRequest(m_session.ledgerReport()));
}

void MainWindowModel::printBalances() {
    printReport(ReportRequest(Report::Balances));
}

void MainWindowModel::printTable() {
    printReport(ReportRequest(tableReportOf(m_table.level())));
}

void MainWindowModel::printSummary() {
    printReport(ReportRequest(Report::Summary));
}

void MainWindowModel::printGraph() {
    printReport(ReportRequest(Report::Graph));
}

void MainWindowModel::printTaxSummary() {
    if (m_print && m_taxSummary.sum()) {
        ReportRequest request(Report::TaxSummary);
        request.taxSummaryRows = m_taxSummary.summary().printRows();
        printReport(request);
    }
}

void MainWindowModel::printConsumptionTax() {
    if (m_print && m_consumptionTax.sum()) {
        ReportRequest request(Report::ConsumptionTax);
        request.consumptionTaxRows = m_consumptionTax.sheet().printRows();
        printReport(request);
    }
}

void MainWindowModel::calendarPrevious() {
    m_calendar.previousMonth();
    m_ledger.selectDate(m_calendar.selectedDate());
}

void MainWindowModel::calendarNext() {
    m_calendar.nextMonth();
    m_ledger.selectDate(m_calendar.selectedDate());
}

void MainWindowModel::searchByTitle() {
    if (!m_window) {
        return;
    }
    TitleSearch picker(m_ws, m_folders, m_prompter, *m_listener);
    m_search.searchByTitle(picker);
}

void MainWindowModel::accountListClick(int index) {
    if (index >= 0 && index < m_accountTitles.size()) {
        m_search.accountListClick(m_accountTitles[index]);
    }
}

void MainWindowModel::editTitleMaster() {
    {
        TitleMasterModel dialog(TitleMasterMode::Setup, m_ws.usageType(), m_folders, m_prompter,
                                *m_listener);
        m_listener->showTitleMaster(dialog);
    }
    loadAccountTitles();
}

void MainWindowModel::editCounterparties() {
    if (m_folders.data.isEmpty()) {
        return;
    }
    std::optional<CounterpartyListModel> dialog;
    try {
        dialog.emplace(m_folders, m_prompter);
    } catch (const FileError& error) {
        // A window over a list it could not read would write over the rest of it.
        m_prompter.showNotice(QStringLiteral("確認"),
                              QStringLiteral("取引先の一覧が読めないので開けません。"
                                             "ファイルを直してからもう一度開いてください。\r\n") +
                                  error.message());
        return;
    }
    if (m_window) {
        m_window->showCounterparties(*dialog);
    }
}

void MainWindowModel::updateNextYearCarry() {
    NextYearCarryModel carry(m_files, *m_listener);
    carry.run();
}

void MainWindowModel::loadLayoutIntoWindow() {
    // Only the keys the file holds change a width; without a file the widths
    // the user dragged stay.
    if (m_window) {
        m_layout = m_window->currentLayout();
    }
    try {
        loadLayout(m_folders, m_layout);
    } catch (const TallyError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
    }
    if (m_window) {
        clampToScreen(m_layout, m_window->screenWidth());
        m_window->applyLayout(m_layout);
    }
}

void MainWindowModel::undo() {
    if (m_entry.undo()) {
        loadAccountTitles();
    }
}

void MainWindowModel::redo() {
    if (m_entry.redo()) {
        loadAccountTitles();
    }
}

namespace {

// The code of a counterparty typed by its code or its name, as the list says;
// a code the list has not but an entry carries is taken too (entries may come
// from another machine's list). A list that does not read raises its FileError.
std::optional<QString> counterpartyCodeOf(const Workspace& ws, const Folders& folders,
                                          const QString& typed) {
    const CounterpartyList list =
        folders.data.isEmpty() ? CounterpartyList() : readCounterparties(folders);
    if (list.find(typed) != nullptr) {
        return typed;
    }
    if (const Counterparty* named = counterpartyByName(list, typed)) {
        return named->code;
    }
    const QByteArray code = percentEncoded(typed).toLatin1();
    for (int i = 0; i < ws.entries().count(); ++i) {
        const QByteArrayView rest = ws.entries().at(i).restBytes();
        if (!rest.isEmpty() && taxFactsOf(rest).counterparty == QByteArrayView(code)) {
            return typed;
        }
    }
    return std::nullopt;
}

}  // namespace

void MainWindowModel::searchByRanges() {
    RangeSearchModel dialog(m_ledger, m_search, m_prompter, [this](const QString& typed) {
        return counterpartyCodeOf(m_ws, m_folders, typed);
    });
    if (m_window) {
        m_window->showRangeSearch(dialog);
    }
}

void MainWindowModel::showHistory() {
    ChangeHistoryModel dialog(m_ws.currentFilePath, m_prompter, m_files.dialogFolder());
    const PeriodTable& t = m_ws.periods();
    dialog.setDateHints(t[t.firstPeriod()].start, t[t.lastPeriod()].end);
    if (!dialog.load() || !m_window) {
        return;
    }
    m_window->showHistory(dialog);
    if (dialog.printRequested()) {
        ReportRequest request(Report::History);
        request.historyRows = dialog.printRows();
        request.historyFile = QDir::toNativeSeparators(dialog.historyPath());
        printReport(request);
    }
}

bool MainWindowModel::gridTyped(const QString& text) {
    // Only the empty rows at the end take typing; elsewhere it is the list's own.
    return gridEntryOn() && m_ledger.selectedRow() >= m_gridEntry.endRow() &&
           m_gridEntry.startNew(text);
}

bool MainWindowModel::gridEnter() {
    if (!gridEntryOn()) {
        return false;
    }
    // Enter edits an entry's row, starts one on the empty rows at the end, and
    // on the carry and total rows does what it always did.
    const LedgerRow* row = m_ledger.selectedLedgerRow();
    if (row != nullptr && row->isEntry()) {
        return m_gridEntry.startEdit();
    }
    if (m_ledger.selectedRow() < m_gridEntry.endRow() || !m_gridEntry.startNew()) {
        return false;
    }
    // Enter takes the date shown, the selected date: the title is next.
    m_gridEntry.setColumn(GridEntryModel::Column::Title);
    return true;
}

void MainWindowModel::showSettings() {
    m_gridEntry.cancel();
    if (!runSettingsDialog(m_ws, m_ledger.state().accountFilter, m_folders, m_prompter,
                           *m_listener)) {
        return;
    }
    loadStartSettings(false);
    loadLayoutIntoWindow();
    {
        // The month keys the settings rewrote undo with them, as the names do.
        YearEdit keys(m_ws, YearEdit::Record::Amend);
        reassignMonthKeys(keys);
    }
    computeShownBalances(m_ws, m_ledger.state().currentMonth);
    loadAccountTitles();
    m_ledger.showPeriod(m_clock().date().month());
    m_ledger.switchBook(LedgerModel::MainBookTarget);
}

void MainWindowModel::saveScreenLayout() {
    if (m_window) {
        m_layout = m_window->currentLayout();
    }
    saveLayout(m_folders, m_layout, m_prompter);
}

void MainWindowModel::exit() {
    if (m_window) {
        m_window->closeWindow();
    }
}

void MainWindowModel::startCalculator() {
    if (m_window) {
        m_window->startProgram(QStringLiteral("calculator"));
    }
}

void MainWindowModel::startDenominationCalculator() {
    m_cashCount.open(m_ledger.state().selectedDate, m_accountTitles);
    if (m_window) {
        m_window->showCashCount(m_cashCount);
    }
    if (m_cashCount.printRequested()) {
        ReportRequest request(Report::CashCount);
        request.till = m_cashCount.sheet();
        printReport(request);
    }
}

void MainWindowModel::openManual() {
    const QString manual = m_folders.installFile(QStringLiteral("help/index.html"));
    if (!QFileInfo(manual).isFile()) {
        m_prompter.showNotice(QStringLiteral("確認"),
                              QStringLiteral("マニュアルが見つかりません。\r\n") + manual);
        return;
    }
    if (m_window) {
        m_window->showManual(manual);
    }
}

void MainWindowModel::showReleaseVersion() {
    m_prompter.taskMessage(
        QStringLiteral("バージョン情報"), QString(), TaskButtons::Ok, TaskIcon::Information,
        QStringLiteral("ReleaseVersion 20180701A\r\nTallyrix6 %1 for Linux (Qt %2)")
            .arg(QLatin1String(kProgramVersion), QLatin1String(qVersion())));
}

void MainWindowModel::calendarDayClicked(int cell, bool shift) {
    // The holiday toggle runs inside the calendar's click, so the ledger gets the
    // plain day.
    if (const auto date = m_calendar.clickDay(cell, shift)) {
        m_ledger.chooseDay(*date, false);
    }
}

StatusPanels MainWindowModel::statusPanels() const {
    const LedgerStatus& ledger = m_ledger.status();
    return {ledger.bookKind, ledger.bookName,      ledger.tabMonth, m_files.fileStatus(),
            ledger.progress, m_settings.company(), ledger.year,     ledger.month};
}

QStringList StatusPanels::inOrder() const {
    return {bookKind, bookName, tabMonth, filePath, progress, companyName, year, month};
}

}  // namespace tallyrix
