#include "cli/report_commands.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <vector>

#include "analysis/consumption_tax.h"
#include "analysis/tax_summary.h"
#include "cli/opened_year.h"
#include "cli/option_values.h"
#include "cli/program_folders.h"
#include "cli/year_reports.h"
#include "core/folders.h"
#include "core/scripted_prompter.h"
#include "ledger/periods.h"
#include "print/pdf_printer.h"
#include "print/report_catalogue.h"
#include "print/report_composer.h"
#include "print/style_fonts.h"
#include "print/style_header.h"
#include "print/style_template.h"
#include "yearfile/change_history.h"

namespace tallyrix {
namespace {

struct ReportOptions {
    QString path;
    Report report = Report::CashBook;
    QString style;
    QString pdf;
    int page = 1;
    QString month;
    std::optional<BookRef> book;
    QString account;
    QString title;
    // The print page's choices; a form's negative balances: unsigned, "-", "△".
    PageChoices choices;
};

// Reads the options; false with `error` set when they make no sense together.
bool readOptions(const CommandLine& line, ReportOptions& o, QString& error) {
    o.path = line.argument(0);
    o.report = *reportNamed(line.value(u"--report"));
    o.style = line.value(u"--style");
    o.pdf = line.value(u"--pdf");
    o.page = line.number(u"--page", 1);
    o.month = line.value(u"--month");
    o.book = bookOfOptions(line);
    o.account = line.value(u"--account");
    o.choices.paper = line.number(u"--paper", 0);
    o.title = line.value(u"--title");
    // The choices are declared in the order of the print page's.
    o.choices.font = line.choice(u"--font");
    o.choices.colour = line.choice(u"--colour");
    o.choices.column = line.choice(u"--column");
    o.choices.filter = line.choice(u"--filter");
    o.choices.checkSheet = line.has(u"--check-sheet");
    o.choices.negative = line.choice(u"--negative");
    const qsizetype papers = reportSpec(o.report).paperChoices.size();
    if (o.choices.paper >= papers) {
        error = QStringLiteral("--paper takes 0 to %1 for report %2")
                    .arg(papers - 1)
                    .arg(reportNumber(o.report));
        return false;
    }
    if (o.choices.checkSheet && !reportSpec(o.report).isForm(o.choices.paper)) {
        error = QStringLiteral("--check-sheet prints the boxes of a form: give --paper 1 or 2");
        return false;
    }
    if (line.has(u"--negative") && !reportSpec(o.report).isForm(o.choices.paper)) {
        error = QStringLiteral("--negative is how a form prints its balances: give --paper 1 or 2");
        return false;
    }
    return true;
}

// The request of the options: the ledger shown as the window would show it
// when the print command runs (the book, the month and the title search of
// the options), the table page computed as the print command finds it (the
// book chosen in its chooser and, for the description level, the title
// opened), and the rows of a list. `everyMonth`: the whole year is printed
// month by month, from the start month.
ReportRequest requestOfOptions(const ReportOptions& o, const PeriodTable& periods,
                               bool everyMonth) {
    int month = periodOfOption(o.month, periods.startMonth);
    if (month == PeriodTable::kAllMonths && everyMonth && o.account.isEmpty()) {
        month = periods.startMonth;
    }
    ReportRequest request(o.report);
    request.book = o.book;
    request.month = month;
    request.titleSearch = o.account;
    request.freshTable = true;
    request.tableTitle = o.title;
    return request;
}

// Why the options cannot print their report once the session made it ready:
// the table of descriptions prints one title's, which --title names.
QString refuseTitleless(const ReportOptions& o) {
    if (reportSpec(o.report).tableLevel == TableLevel::Descriptions && o.title.isEmpty()) {
        return QStringLiteral("report %1 prints the descriptions of a title: give --title T")
            .arg(reportNumber(o.report));
    }
    return {};
}

// Why the request of the options is refused: its message, or the last notice
// the year told.
QString refusalText(const ReportRefusal& refusal, const OpenedYear& year) {
    return refusal.told ? year.notices().value(year.notices().size() - 1) : refusal.message;
}

// The print runs of one command into one document: the first run begins it,
// every later one goes on with a new page, and finish() ends it.
class OneDocumentPrinter : public PrinterService {
public:
    explicit OneDocumentPrinter(PrinterService& printer) : m_printer(printer) {}

    QStringList printers() const override { return m_printer.printers(); }
    int currentPrinter() const override { return m_printer.currentPrinter(); }
    int defaultPrinter() const override { return m_printer.defaultPrinter(); }
    void selectPrinter(int index) override { m_printer.selectPrinter(index); }
    DeviceMode deviceMode() const override { return m_printer.deviceMode(); }
    DeviceMode defaultDeviceMode() const override { return m_printer.defaultDeviceMode(); }
    void setDeviceMode(const DeviceMode& mode) override { m_printer.setDeviceMode(mode); }
    PrinterGeometry geometry() const override { return m_printer.geometry(); }
    bool printsToFile() const override { return m_printer.printsToFile(); }
    void setOutputFile(const QString& path) override { m_printer.setOutputFile(path); }
    void setDocumentName(const QString& name) override {
        if (!m_open) {
            m_printer.setDocumentName(name);
        }
    }

    void beginDocument() override {
        if (m_open) {
            m_printer.newPage();
            return;
        }
        m_printer.beginDocument();
        m_open = true;
    }
    DrawingSurface& pageSurface() override { return m_printer.pageSurface(); }
    void newPage() override { m_printer.newPage(); }
    void endDocument() override {}
    void abortDocument() override {
        if (m_open) {
            m_open = false;
            m_printer.abortDocument();
        }
    }
    void finish() {
        if (m_open) {
            m_open = false;
            m_printer.endDocument();
        }
    }

private:
    PrinterService& m_printer;
    bool m_open = false;
};

// The rows of a report that lists what neither the ledger nor the table shows,
// into the request: the whole history of changes beside the year file, newest
// first as its page lists it; the summary by tax-return line of a business's
// year; the till of --book, --date and --count. Empty, or why there are none
// (the request then holds no rows, so nothing is summed in their place).
QString listRows(const QString& path, OpenedYear& year, const CommandLine& line,
                 ReportRequest& request, ScriptedPrompter& prompter) {
    const RowSource rows = reportSpec(request.report).rows;
    if (rows == RowSource::TaxSummary) {
        request.taxSummaryRows = QStringList();
    }
    if (rows == RowSource::ConsumptionTax) {
        request.consumptionTaxRows = QStringList();
    }
    if (rows == RowSource::History) {
        ChangeHistoryModel history(path, prompter, QString());
        if (!history.load()) {
            return prompter.notices().value(0);
        }
        request.historyRows = history.printRows();
        request.historyFile = QDir::toNativeSeparators(history.historyPath());
    } else if (rows == RowSource::TaxSummary) {
        if (const QString refused = refuseTaxSummary(year, path); !refused.isEmpty()) {
            return refused;
        }
        // The printed rows carry no heading, so no company name is read for them.
        request.taxSummaryRows =
            taxSummaryOfYear(year.workspace(), preparedDataFolder(), QString()).printRows();
    } else if (rows == RowSource::ConsumptionTax) {
        if (const QString refused = refuseTaxSummary(year, path); !refused.isEmpty()) {
            return refused;
        }
        const YearTax tax = yearTaxOf(year.workspace().periods());
        if (!tax.taxable()) {
            return QStringLiteral(
                       "%1 is set as 免税事業者 (環境設定); it has no consumption-tax "
                       "worksheet")
                .arg(path);
        }
        request.consumptionTaxRows =
            consumptionTaxOfYear(year.workspace(), tax, preparedDataFolder(), QString())
                .printRows();
    } else if (rows == RowSource::CashCount) {
        CashCountSheet sheet;
        if (QString error = tillOfOptions(year, path, line, sheet); !error.isEmpty()) {
            return error;
        }
        request.till = sheet;
    }
    return {};
}

// Why the options cannot have their report, told after what the session
// refuses: the rows of a list that could not be had, a missing --title.
QString optionsRefusal(const ReportOptions& o, OpenedYear& year, const CommandLine& line,
                       ReportRequest& request, ScriptedPrompter& prompter) {
    const QString rows = listRows(o.path, year, line, request, prompter);
    return rows.isEmpty() ? refuseTitleless(o) : rows;
}

// The company name and the red-negatives option of the data folder's settings.
ProgramSettings dataFolderSettings() {
    const QString folder = dataFolder();
    return folder.isEmpty() ? ProgramSettings{}
                            : readProgramSettings(folder + u'/' + programSettingsFileName());
}

}  // namespace

int runCompose(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    ReportOptions o;
    QString error;
    if (!readOptions(line, o, error)) {
        return io.fail(error);
    }
    if (!QFileInfo(o.style).isFile()) {
        return io.fail(QStringLiteral("no style file %1").arg(o.style));
    }
    OpenedYear year(context.today);
    if (!year.open(o.path, error)) {
        return io.fail(error);
    }
    ScriptedPrompter prompter;
    prompter.setCancelWhenUnscripted(true);
    ReportRequest request = requestOfOptions(o, year.workspace().periods(), false);
    request.refusal = optionsRefusal(o, year, line, request, prompter);
    year.session().settings() = dataFolderSettings();
    StyleTemplate lines = loadStyleTemplate(o.style);
    upgradeStyleTemplate(lines);
    int counter = o.page;
    if (const ReportRefusal refusal =
            year.session().composeReport(request, lines, counter, {o.choices.paper, 0}, prompter)) {
        return io.fail(refusalText(refusal, year));
    }
    QString text;
    for (const ScriptedPrompter::Record& record : prompter.records()) {
        text += QStringLiteral("# notice: ") + record.text + u'\n';
    }
    for (const QString& line : lines) {
        text += line + u'\n';
    }
    text += QStringLiteral("# page counter %1\n").arg(counter);
    io.print(text);
    return 0;
}

int runPrint(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    ReportOptions o;
    QString error;
    if (!readOptions(line, o, error)) {
        return io.fail(error);
    }
    OpenedYear year(context.today);
    if (!year.open(o.path, error)) {
        return io.fail(error);
    }
    // A data folder the program never used is set up as its first start does.
    const Folders folders = preparedDataFolder();
    ensureStyleFolder(folders);
    if (!QFileInfo(folders.dataFile(QStringLiteral("style"))).isDir()) {
        return io.fail(QStringLiteral("no style folder in the data folder %1").arg(folders.data));
    }
    const bool everyMonth =
        o.month.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 && o.account.isEmpty();
    installStyleFonts();
    ScriptedPrompter prompter;
    prompter.setCancelWhenUnscripted(true);
    ReportRequest request = requestOfOptions(o, year.workspace().periods(), everyMonth);
    request.refusal = optionsRefusal(o, year, line, request, prompter);
    year.session().settings() = dataFolderSettings();
    PdfPrinter pdf(o.pdf);
    OneDocumentPrinter printer(pdf);
    o.choices.everyMonth = everyMonth;
    if (const ReportRefusal refusal =
            year.session().printReport(request, o.choices, printer, prompter, folders)) {
        printer.abortDocument();
        return io.fail(refusalText(refusal, year));
    }
    // Only now is the file written: a failure keeps the file that was there.
    printer.finish();
    const int pages = pdf.pagesWritten();
    io.print(QStringLiteral("%1: %2 %3\n")
                 .arg(QFileInfo(o.pdf).fileName())
                 .arg(pages)
                 .arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages")));
    return 0;
}

}  // namespace tallyrix
