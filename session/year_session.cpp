#include "session/year_session.h"

#include <QFileInfo>
#include <vector>

#include "core/prompter.h"
#include "ledger/periods.h"
#include "print/print_list.h"
#include "print/print_page_model.h"
#include "print/report_composer.h"

namespace tallyrix {

// Empties the analysis pages' summary before a year arrives, and hands the
// rest to the window's listener when there is one.
class YearSession::LedgerListener : public LedgerView {
public:
    explicit LedgerListener(YearSession& session) : m_session(session) {}
    void setOuter(LedgerView* view) { m_outer = view ? view : &m_silent; }

    void beep() override { m_outer->beep(); }
    void showLedgerPage() override { m_outer->showLedgerPage(); }
    void calendarShows(const QDate& date) override { m_outer->calendarShows(date); }
    void toggleHoliday(const QDate& date) override { m_outer->toggleHoliday(date); }
    void yearArrived() override { m_outer->yearArrived(); }
    void analysisCleared() override {
        m_session.m_table.resetSummary(m_session.m_clock().date().year());
        m_outer->analysisCleared();
    }
    void ledgerRefreshed() override { m_outer->ledgerRefreshed(); }
    void repaintNow() override { m_outer->repaintNow(); }

private:
    YearSession& m_session;
    LedgerView m_silent;
    LedgerView* m_outer = &m_silent;
};

YearSession::YearSession(Prompter& prompter, Folders folders, QString settingsFile, Clock clock,
                         FileCommands::Locking locking)
    : m_prompter(prompter),
      m_folders(std::move(folders)),
      m_settingsFile(std::move(settingsFile)),
      m_clock(std::move(clock)),
      m_listener(std::make_unique<LedgerListener>(*this)),
      m_ledger(m_ws, prompter, [this] { return m_clock().date(); }),
      m_search(m_ledger, prompter),
      m_files(m_ws, prompter, m_ledger, m_folders, m_settings, m_settingsFile, m_clock, locking),
      m_table(m_ws, prompter),
      m_printSources(m_ledger, m_settings, &m_table),
      m_recovery(m_ws, m_files, prompter, m_folders.dataFile(QStringLiteral("recovery"))),
      m_taxSummary(m_ws, m_folders, m_settings, prompter) {
    m_ledger.setListener(m_listener.get());
}

YearSession::~YearSession() {
    m_ledger.setListener(nullptr);
}

void YearSession::setLedgerView(LedgerView* view) {
    m_listener->setOuter(view);
}

void YearSession::startEmptyYear() {
    {
        // The empty year the window starts with: nothing to record.
        YearEdit start(m_ws, YearEdit::Record::None);
        PeriodTable& periods = start.periods();
        periods.usageType = kBusinessUsage;
        periods.startMonth = 1;
        periods.asRead = {};
        periods.startYear = m_clock().date().year();
        applyCalendarDefaults(periods, periods.startYear);
    }
    m_ws.currentBook = m_ws.mainBook();
    const BookWords words = wordsOf(m_ws.currentBook);
    m_ledger.status().bookKind = words.kind;
    m_ledger.status().bookName = words.name;
    m_files.backupMenu().lastFileName.clear();
    m_ws.markSaved();
}

void YearSession::readSettings(bool atStart) {
    m_settings = readProgramSettings(m_settingsFile);
    m_ledger.state().redNegatives = m_settings.negativeInRed;
    // The file holds the last file name of the last save or close; the year open
    // now may have come later (from the command line, say), and it stays the last.
    const QString lastFileName = m_files.backupMenu().lastFileName;
    m_files.loadBackupList();
    if (!atStart) {
        m_files.backupMenu().lastFileName = lastFileName;
    }
}

void YearSession::openStartYear(const QString& file) {
    if (!file.isEmpty()) {
        m_files.openYearFile(file);
        return;
    }
    const bool startDataFile = m_settings.startOption == ProgramSettings::OpenStartDataFile;
    const QString remembered =
        startDataFile ? m_settings.startFile() : m_files.backupMenu().lastFileName;
    if (QFileInfo(remembered).isFile()) {
        m_files.openYearFile(remembered);
    } else if (!remembered.isEmpty()) {
        // An empty year in place of the one expected, without a word, looks
        // like a year that lost its entries.
        m_prompter.showNotice(
            QStringLiteral("確認"),
            (startDataFile ? QStringLiteral("開始時に開くファイルが見つかりません。\r\n")
                           : QStringLiteral("前回のファイルが見つかりません。\r\n")) +
                remembered +
                QStringLiteral("\r\nファイルを移動したか、名前を変えた場合は、"
                               "「ファイルを開く」で開いてください。"));
    }
}

Report YearSession::ledgerReport() const {
    const LedgerPrintValues v = m_printSources.ledgerValues();
    return ledgerReportOf(v.bookKind, !v.accountFilter.isEmpty());
}

QString YearSession::showLedger(const ReportRequest& request) {
    // The reports of the monthly table page take their book from the page's chooser.
    if (request.book && reportSpec(request.report).rows != RowSource::Table) {
        if (!booksInPanelOrder(m_ws).contains(*request.book)) {
            return QStringLiteral("no book %1 in %2")
                .arg(request.book->text(), m_ws.currentFilePath);
        }
        m_ledger.showBook(*request.book);
    }
    if (request.titleSearch) {
        m_ledger.state().accountFilter = *request.titleSearch;
    }
    return {};
}

QString YearSession::showTable(const ReportRequest& request) {
    if (!request.freshTable) {
        return {};
    }
    m_table.enterPage();
    if (request.book) {
        const std::vector<TableBookItem>& items = m_table.books();
        bool found = false;
        for (size_t i = 1; i < items.size() && !found; ++i) {
            if (items[i].book == request.book) {
                m_table.chooseBook(static_cast<int>(i));
                found = true;
            }
        }
        if (!found) {
            return QStringLiteral("no book %1 in %2")
                .arg(request.book->text(), m_ws.currentFilePath);
        }
    }
    if (reportSpec(request.report).tableLevel == TableLevel::Descriptions) {
        m_table.openTitle(request.tableTitle);
    }
    return {};
}

ReportRefusal YearSession::prepareReport(const ReportRequest& request) {
    if (QString error = showLedger(request); !error.isEmpty()) {
        return {error};
    }
    if (request.month) {
        // The whole year is for searches; otherwise the ledger says so and
        // stays on the month it showed.
        const ViewState& state = m_ledger.state();
        const bool told = *request.month == PeriodTable::kAllMonths &&
                          state.accountFilter.isEmpty() && !state.anyRange();
        m_ledger.showPeriod(*request.month);
        if (told) {
            return {{}, true};
        }
    }
    if (QString error = showTable(request); !error.isEmpty()) {
        return {error};
    }
    if (!request.refusal.isEmpty()) {
        return {request.refusal};
    }
    const RowSource rows = reportSpec(request.report).rows;
    if (rows == RowSource::History && request.historyRows) {
        m_printSources.setHistory(*request.historyRows, request.historyFile);
    } else if (rows == RowSource::CashCount && request.till) {
        m_printSources.setCashCountSheet(*request.till);
    } else if (rows == RowSource::TaxSummary) {
        if (request.taxSummaryRows) {
            m_printSources.setTaxSummaryRows(*request.taxSummaryRows);
        } else if (m_taxSummary.sum()) {
            m_printSources.setTaxSummaryRows(m_taxSummary.summary().printRows());
        } else {
            return {{}, true};
        }
    } else if (rows == RowSource::ConsumptionTax) {
        if (!request.consumptionTaxRows) {
            return {QStringLiteral("消費税集計の行がありません。")};
        }
        m_printSources.setConsumptionTaxRows(*request.consumptionTaxRows);
    }
    return {};
}

ReportRefusal YearSession::openReport(const ReportRequest& request, PrintPageModel& page) {
    if (ReportRefusal refusal = prepareReport(request)) {
        return refusal;
    }
    const ReportSpec& spec = reportSpec(request.report);
    if (spec.isLedger()) {
        page.printLedger();
    } else if (spec.isTable()) {
        page.printTable(*spec.tableLevel);
    } else {
        page.printReportOf(request.report);
    }
    if (page.state().report != request.report) {
        return {QStringLiteral("the ledger shown prints as report %1, not %2")
                    .arg(reportNumber(page.state().report))
                    .arg(reportNumber(request.report))};
    }
    return {};
}

ReportRefusal YearSession::composeReport(const ReportRequest& request, StyleTemplate& lines,
                                         int& pageCounter, const ComposeChoices& choices,
                                         Prompter& prompter) {
    if (ReportRefusal refusal = prepareReport(request)) {
        return refusal;
    }
    const ReportSpec& spec = reportSpec(request.report);
    QStringList list;
    if (spec.isLedger()) {
        list = ledgerPrintList(m_ledger.rows());
    } else if (spec.isTable()) {
        list = tablePrintList(analysisFigures(m_table).grid);
    }
    composeReportPage(lines, request.report, list, pageCounter, m_printSources, choices, prompter);
    return {};
}

namespace {

// Passes everything on and keeps the first notice: a print without a window
// stops at what its page would have told the user.
class NoticeWatch : public Prompter {
public:
    explicit NoticeWatch(Prompter& prompter) : m_prompter(prompter) {}

    const std::optional<QString>& firstNotice() const { return m_first; }

    void showNotice(const QString& heading, const QString& text) override {
        if (!m_first) {
            m_first = text;
        }
        m_prompter.showNotice(heading, text);
    }
    void showMessage(const QString& text) override { m_prompter.showMessage(text); }
    DialogResult taskMessage(const QString& title, const QString& heading, TaskButtons buttons,
                             TaskIcon icon, const QString& text) override {
        return m_prompter.taskMessage(title, heading, buttons, icon, text);
    }
    DialogResult askYesNoCancel(const QString& text, const QString& yesCaption,
                                const QString& noCaption, const QString& cancelCaption) override {
        return m_prompter.askYesNoCancel(text, yesCaption, noCaption, cancelCaption);
    }
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& value) override {
        return m_prompter.inputBox(caption, prompt, value);
    }
    std::optional<QString> openFileName(const FileDialogRequest& request) override {
        return m_prompter.openFileName(request);
    }
    std::optional<QString> saveFileName(const FileDialogRequest& request) override {
        return m_prompter.saveFileName(request);
    }

private:
    Prompter& m_prompter;
    std::optional<QString> m_first;
};

}  // namespace

ReportRefusal YearSession::printReport(const ReportRequest& request, const PageChoices& choices,
                                       PrinterService& printer, Prompter& prompter,
                                       const Folders& folders) {
    NoticeWatch watch(prompter);
    PrintPageModel page(m_printSources, printer, watch, folders);
    // The printer is the caller's: the one the window remembers is not asked for.
    page.setCommandLineRun(true);
    if (ReportRefusal refusal = openReport(request, page)) {
        return refusal;
    }
    page.choosePaper(choices.paper);
    page.chooseFont(choices.font);
    page.chooseColumn(choices.column);
    page.chooseColour(choices.colour);
    page.choosePageFilter(choices.filter);
    page.setCheckSheet(choices.checkSheet);
    page.chooseMinusOption(choices.negative);
    for (int position = 0; position < 12 && choices.everyMonth; ++position) {
        page.setMonthTicked(position, true);
    }
    // A form without its style is told and the page stays on the paper before.
    if (watch.firstNotice()) {
        return {*watch.firstNotice()};
    }
    // A style the data folder lacks would be asked for: without a window it is missing.
    const QString wanted = page.styleFolder() + u'/' +
                           styleFileName(request.report, {choices.paper, choices.font,
                                                          choices.column, choices.colour});
    if (!QFileInfo(wanted).isFile() || page.state().stylePath != wanted) {
        return {QStringLiteral("no style file %1").arg(wanted)};
    }
    // The balances print the month shown; every month is a run a month.
    std::vector<int> months{0};
    if (choices.everyMonth && reportSpec(request.report).composer == Composer::Balances) {
        months.clear();
        for (int position = 1; position <= 12; ++position) {
            months.push_back(m_ws.periods().periodAtPosition(position));
        }
    }
    for (const int month : months) {
        if (month != 0) {
            page.selectPrintMonth(month);
        }
        page.printReport();
        if (watch.firstNotice()) {
            return {*watch.firstNotice()};
        }
    }
    return {};
}

}  // namespace tallyrix
