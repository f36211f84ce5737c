/*
 * Keeps the print page's state in m_state (the report, the paper and style choices, the offsets,
 * the month ticks and the page counter), together with the chosen printer and the composed
 * StyleTemplate, in step with one another. openPrintPage sets all of these up for a report. The
 * choose, set and page-leafing methods change one part of the state and mostly end in
 * loadAndCompose, which loads the style file (asking for one when it is missing), composes the
 * page from the print list and the sources, reads the header and the remembered printer, and tells
 * the view through changed. Printing and PDF saving hand a RunPage to ReportPrintRun or
 * PrintRunSheets, which call back into the model to compose each page and draw it. While a PDF is
 * saved, m_pdfRun points at its run so that geometry comes from the PDF sheet.
 */
#include "print/print_page_model.h"

#include <QDir>
#include <QFileInfo>

#include "core/app_title.h"
#include "core/atomic_file.h"
#include "core/errors.h"
#include "core/private_files.h"
#include "core/prompter.h"
#include "ledger/periods.h"
#include "print/ledger_composer.h"
#include "print/pdf_printer.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print/print_sources.h"
#include "print/report_catalogue.h"
#include "print/report_composer.h"
#include "print/report_settings.h"
#include "print/style_header.h"
#include "print/style_page.h"

namespace tallyrix {

// Lets a print run drive the model: each call forwards to the model's state or methods, so a run
// composes its pages through the same loadAndCompose as the preview. A pageCounter of 0 is read as
// the last page having been composed.
class PrintPageModel::RunPage final : public PrintRunPage {
public:
    explicit RunPage(PrintPageModel& model) : m_model(model) {}

    bool composePage(int counter) override {
        m_model.m_state.pageCounter = counter;
        return m_model.loadAndCompose(m_model.m_state.stylePath);
    }
    bool lastPageComposed() const override { return m_model.m_state.pageCounter == 0; }
    void showMonth(int month) override { m_model.selectPrintMonth(month); }
    void setSheetsBefore(int sheets) override { m_model.m_sheetsBefore = sheets; }
    void showFirstPrintedSheet() override { m_model.showFirstPrintedSheet(); }
    void changed() override { m_model.changed(); }
    bool printing() const override { return m_model.m_state.printing; }
    void setPrinting(bool on) override { m_model.m_state.printing = on; }
    void showBanner(bool shown) override { m_model.m_view->showBanner(shown); }
    void refreshGeometry() override { m_model.refreshGeometry(); }
    void drawOnPrinter(DrawingSurface& surface) override {
        renderStylePage(m_model.m_page, m_model.printerContext(surface));
    }
    QString printJobName() const override { return m_model.printJobName(); }

private:
    PrintPageModel& m_model;
};

PrintPageModel::PrintPageModel(PrintSources& sources, PrinterService& printer, Prompter& prompter,
                               Folders folders)
    : m_sources(sources), m_printer(printer), m_prompter(prompter), m_folders(std::move(folders)) {
    // Until a report is opened and composed, the page is the bare new-style header.
    m_page = StyleTemplate{QString::fromUtf16(kNewStyleHeader)};
}

// The rows and the current month are taken before opening, because openPrintPage ticks the
// remembered month; the report also depends on whether an account filter is set.
void PrintPageModel::printLedger() {
    m_printList = m_sources.ledgerPrintRows();
    m_rememberedMonth = m_sources.currentMonth();
    const LedgerPrintValues v = m_sources.ledgerValues();
    openPrintPage(ledgerReportOf(v.bookKind, !v.accountFilter.isEmpty()));
}

void PrintPageModel::printTable(TableLevel level) {
    m_printList = tablePrintList(m_sources.analysis().grid);
    m_rememberedMonth = m_sources.currentMonth();
    openPrintPage(tableReportOf(level));
}

void PrintPageModel::printReportOf(Report report) {
    openPrintPage(report);
}

// Order matters: the captions and tabs come first, then the default printer, the report's settings
// file, the controls and the printer settings, then a blank template with the print job applied.
// After that, either the style of the current choices or the report's single style file is loaded.
void PrintPageModel::openPrintPage(Report report) {
    PrintPageState& s = m_state;
    s.report = report;
    const ReportSpec& spec = reportSpec(report);
    s.copies = 1;
    s.paperChoices = spec.paperChoices;
    const PeriodTable& periods = m_sources.periods();
    s.monthCaptions.clear();
    // The captions are the period numbers at positions 1 to 12, so both the tabs and the ticks are
    // indexed by position, not by calendar month.
    for (int k = 1; k <= 12; ++k) {
        s.monthCaptions.append(QString::number(periods.periodAtPosition(k)));
    }
    if (spec.isLedger()) {
        s.previewTabs.clear();
        for (const QString& month : s.monthCaptions) {
            s.previewTabs.append(month + u'月');
        }
        const int current = m_sources.currentMonth();
        // The tab is the zero-based position of the current month, or -1 when the current month is
        // not 1 to 12.
        s.previewTab = current >= 1 && current <= 12 ? periods.positionOfPeriod(current) - 1 : -1;
    } else {
        s.previewTabs = QStringList{QStringLiteral("印刷")};
        s.previewTab = 0;
    }
    // The default printer is selected first, so readPrinterSettings reads its device mode unless a
    // remembered printer replaces it later.
    m_printer.selectPrinter(m_printer.defaultPrinter());
    readReportSettingsFile();
    resetControls();
    s.stylePath.clear();
    // The printer of the report before must not carry over to this one.
    s.printerIndex = -1;
    readPrinterSettings();
    s.pageCounter = 1;
    s.sheetSelector = 0;
    m_page = StyleTemplate{QString::fromUtf16(kNewStyleHeader)};
    applyPrintJob();
    refreshGeometry();
    changed();

    s.pageButtonsVisible = true;
    // A report prints the months ticked for it: those another report printed
    // would go into this one's run unseen.
    s.monthTicked.fill(false);
    m_sheetsBefore = 0;
    m_shownSheet = 1;
    // A remembered month outside 1 to 12 switches the month list off; otherwise its position is
    // ticked, e.g. position 3 ticks index 2.
    if (m_rememberedMonth < 1 || m_rememberedMonth > 12) {
        s.monthListEnabled = false;
    } else if (spec.hasStyleChoices()) {
        s.monthTicked[static_cast<size_t>(periods.positionOfPeriod(m_rememberedMonth) - 1)] = true;
    }
    s.opened = true;
    s.previewHeading = spec.previewHeading;
    if (spec.hasStyleChoices()) {
        if (spec.isTable()) {
            s.columnEnabled = false;
        }
        // When the call fails on plain paper, the style dialog was cancelled, and the page keeps
        // the bare header.
        if (!chooseStyleByKind() && spec.isForm(s.paper)) {
            // The form of the last print is gone: plain paper instead.
            s.paper = 0;
            chooseStyleByKind();
        }
        return;
    }
    // Reports with one style have none of the choice controls and load a style named by the report
    // alone.
    s.minusOptionEnabled = false;
    s.columnEnabled = false;
    s.fontEnabled = false;
    s.pageFilterEnabled = false;
    s.colourEnabled = false;
    s.monthListEnabled = false;
    // A report of several pages printed as they stand is leafed through.
    s.pageButtonsVisible = spec.run == PrintRun::Current;
    s.pageCounter = 1;
    loadAndCompose(styleFolder() + u'/' + styleFileName(report, {}));
}

void PrintPageModel::resetControls() {
    PrintPageState& s = m_state;
    s.monthListEnabled = true;
    s.pageFilterEnabled = true;
    s.colourEnabled = true;
    s.columnEnabled = true;
    s.fontEnabled = true;
    s.minusOptionEnabled = false;
    s.oddRowCaption = QStringLiteral("全体位置調整");
    s.evenRowVisible = false;
    // Tables print without a month list or page filter.
    if (reportSpec(s.report).isTable()) {
        s.monthListEnabled = false;
        s.pageFilterEnabled = false;
    }
}

// Paper choices 1 and 2 are the forms: they get separate odd and even offset rows and the minus
// option, and lose the column, font and colour choices.
void PrintPageModel::applyPaperControls() {
    PrintPageState& s = m_state;
    const bool form = s.paper == 1 || s.paper == 2;
    s.columnEnabled = !form;
    s.fontEnabled = !form;
    s.colourEnabled = !form;
    s.evenRowVisible = form;
    s.minusOptionEnabled = form;
    s.oddRowCaption = form ? QStringLiteral("奇数ページ") : QStringLiteral("全体位置調整");
}

void PrintPageModel::readReportSettingsFile() {
    PrintPageState& s = m_state;
    // Paper and colour are the report's own: another report's choice would name
    // a style this report may not have (B4 of the table is a form of the ledger).
    ReportSettings r{0, s.font, s.column, 0, s.zoom, kMinusUnsigned};
    readReportSettings(m_folders.dataFile(reportSpec(s.report).settingsFile), r);
    s.minusOption = r.minus >= kMinusUnsigned && r.minus <= kMinusTriangle ? r.minus : 0;
    s.paper = r.paper >= 0 && r.paper < s.paperChoices.size() ? r.paper : 0;
    s.font = r.font == 1 ? 1 : 0;
    s.column = r.column == 1 ? 1 : 0;
    s.colour = r.colour >= 0 && r.colour <= 3 ? r.colour : 0;
    s.zoom = std::clamp(r.zoom, 5, 200);
}

void PrintPageModel::writeReportSettingsFile() {
    const PrintPageState& s = m_state;
    const QString file = m_folders.dataFile(reportSpec(s.report).settingsFile);
    // The data folder may not exist yet when settings are first written.
    makeFolder(QFileInfo(file).path());
    writeReportSettings(file, {s.paper, s.font, s.column, s.colour, s.zoom, s.minusOption});
}

// The style file is named by the report and the four choices. A missing form is first copied from
// the installed styles; if it is still missing, a notice is shown and false is returned without
// asking. Any other missing style is asked for by loadAndCompose.
bool PrintPageModel::chooseStyleByKind() {
    const PrintPageState& s = m_state;
    const QString name = styleFileName(s.report, {s.paper, s.font, s.column, s.colour});
    const ReportSpec& spec = reportSpec(s.report);
    m_state.pageCounter = 1;
    if (spec.isLedger()) {
        applyPaperControls();
    }
    const QString path = styleFolder() + u'/' + name;
    if (spec.isForm(s.paper) && !QFileInfo(path).isFile()) {
        // A data folder made before the forms were shipped gets the one asked for.
        const QString shipped = m_folders.installFile(QStringLiteral("style/") + name);
        if (QFileInfo(shipped).isFile() && makeFolder(styleFolder())) {
            copyFileAtomically(shipped, path);
        }
    }
    if (spec.isForm(s.paper) && !QFileInfo(path).isFile()) {
        // A form's values printed in another layout would land beside its
        // boxes: say what is missing instead of asking for any style.
        m_prompter.showNotice(
            QStringLiteral("確認"),
            QStringLiteral("用紙「%1」の印刷スタイルが見つかりません。\r\n探した場所: %2")
                .arg(s.paperChoices.value(s.paper), QDir::toNativeSeparators(path)));
        return false;
    }
    return loadAndCompose(path);
}

// Returns false when the dialog is cancelled or returns an empty name. The default extension is
// the spec's extension without its first character.
bool PrintPageModel::askForStyle(QString& path) {
    const ReportSpec& spec = reportSpec(m_state.report);
    FileDialogRequest request;
    if (spec.isLedger()) {
        request.title = QStringLiteral("出納帳スタイルを指定して下さい");
        request.filter = QStringLiteral("出納帳スタイル|*.sle|すべてのファイル|*.*");
    } else if (spec.isTable()) {
        request.title = QStringLiteral("一覧表スタイルを指定して下さい");
        request.filter = QStringLiteral("一覧表スタイル|*.slf|すべてのファイル|*.*");
    } else {
        request.title = QStringLiteral("印刷スタイルを指定して下さい");
        request.filter = QStringLiteral("印刷スタイル|*.sle|すべてのファイル|*.*");
    }
    request.defaultExt = spec.extension.mid(1);
    request.initialDir = styleFolder();
    const std::optional<QString> chosen = m_prompter.openFileName(request);
    if (!chosen || chosen->isEmpty()) {
        return false;
    }
    path = *chosen;
    // A style chosen by hand starts again with its odd-page offsets.
    m_state.sheetSelector = 0;
    return true;
}

// A path that is not a file is treated as no path, which brings up the style dialog. Returns false
// only when that dialog gives nothing.
bool PrintPageModel::loadAndCompose(const QString& stylePath) {
    QString path = stylePath;
    if (!path.isEmpty() && !QFileInfo(path).isFile()) {
        path.clear();
    }
    if (path.isEmpty() && !askForStyle(path)) {
        return false;
    }
    PrintPageState& s = m_state;
    if (s.pageCounter == 1) {
        // A month's first sheet follows the sheets of the run before it: the
        // sheets of a two-sided run go through the printer one after another.
        const bool evenStart = s.startEven != (m_sheetsBefore % 2 == 1);
        s.sheetSelector = evenStart ? 0 : 1;
    }
    s.sheetSelector ^= 1;
    // The sheet number across the whole run, used by nextPage to find the sheet after it.
    m_shownSheet = m_sheetsBefore + s.pageCounter;
    m_page = loadStyleTemplate(path);
    // A new page may report a preview error once more.
    m_previewErrorShown = false;
    // Older files get their second text point before the composer numbers fields.
    upgradeStyleTemplate(m_page);
    s.stylePath = path;
    s.shownPage = s.pageCounter;
    try {
        composePage();
        applyHeader();
    } catch (...) {
        changed();  // the page shows as far as it was filled
        throw;
    }
    // During a run the device mode and geometry are left as the run set them.
    if (!s.printing) {
        applyPrintJob();
        refreshGeometry();
    }
    changed();
    return true;
}

void PrintPageModel::composePage() {
    PrintPageState& s = m_state;
    // Only reports with style choices compose from the print list; the others read the sources
    // alone.
    const QStringList list = reportSpec(s.report).hasStyleChoices() ? m_printList : QStringList();
    composeReportPage(m_page, s.report, list, s.pageCounter, m_sources, {s.paper, s.minusOption},
                      m_prompter);
}

void PrintPageModel::applyHeader() {
    // The offsets in the style's header are read into the state before the remembered printer is
    // looked up.
    m_offsets.readHeader(m_page, m_state);
    applyRememberedPrinter();
    if (!m_state.printing) {
        applyPrintJob();
    }
}

void PrintPageModel::applyRememberedPrinter() {
    PrintPageState& s = m_state;
    // An index of -1 leaves the printer as it is; runs from the command line ignore remembered
    // printers.
    s.printerIndex = -1;
    if (m_commandLine) {
        return;
    }
    const RememberedPrinter remembered =
        readRememberedPrinter(m_folders.dataFile(printerSettingsFile(s.report, s.paper)));
    if (remembered.name.isEmpty()) {
        // A file written before printers were remembered by name.
        s.printerIndex = remembered.index.value_or(-1);
        return;
    }
    // The name, not the place in the list: adding a printer must not send the
    // report to another one.
    s.printerIndex = static_cast<int>(m_printer.printers().indexOf(remembered.name));
    // Each missing printer name is told of once for the life of the model.
    if (s.printerIndex < 0 && !m_missingPrintersTold.contains(remembered.name)) {
        m_missingPrintersTold.insert(remembered.name);
        m_prompter.showNotice(
            QStringLiteral("確認"),
            QStringLiteral("このレポートに設定したプリンター「%1」が見つかりません。"
                           "通常使うプリンターで印刷します。")
                .arg(remembered.name));
    }
}

void PrintPageModel::writeHeader() {
    StyleOffsets::writeHeader(m_page, m_state, m_printer.currentPrinter());
}

void PrintPageModel::applyPrintJob() {
    const PrintPageState& s = m_state;
    if (s.printerIndex >= 0 && s.printerIndex < m_printer.printers().size()) {
        m_printer.selectPrinter(s.printerIndex);
    }
    // Starting from the driver's default mode, only paper size, paper source, copies and
    // orientation are taken from the page.
    DeviceMode mode = m_printer.defaultDeviceMode();
    mode.paperSize = s.paperSize;
    mode.paperSource = s.paperSource;
    mode.copies = s.copies;
    mode.orientation = s.orientation == 1 ? 1 : 0;
    m_printer.setDeviceMode(mode);
}

void PrintPageModel::readPrinterSettings() {
    const DeviceMode mode = m_printer.deviceMode();
    // Paper codes outside 1 to 41 are stored as 0.
    m_state.paperSize = mode.paperSize >= 1 && mode.paperSize <= 41 ? mode.paperSize : 0;
    m_state.copies = mode.copies;
    m_state.paperSource = mode.paperSource;
    m_state.orientation = mode.orientation == 1 ? 1 : 0;
}

void PrintPageModel::refreshGeometry() {
    // While a PDF is saved, the geometry is that of the PDF sheet, not of the selected printer.
    m_geometry = (m_pdfRun ? m_pdfRun->printer() : m_printer).geometry();
}

void PrintPageModel::changed() {
    m_view->printPageChanged();
}

void PrintPageModel::reloadFromFirstPage() {
    if (!m_state.opened) {
        return;
    }
    m_state.pageCounter = 1;
    loadAndCompose(m_state.stylePath);
}

// before holds the choices as they were before the caller changed one of them.
void PrintPageModel::restyle(const StyleChoices& before) {
    // The clicks do nothing before the page was opened, and for the reports of one style.
    if (!m_state.opened || !reportSpec(m_state.report).hasStyleChoices()) {
        return;
    }
    if (chooseStyleByKind()) {
        return;
    }
    // No style for the choice: the page stays as it was, and so do the
    // choices it was composed with.
    m_state.paper = before.paper;
    m_state.font = before.font;
    m_state.column = before.column;
    m_state.colour = before.colour;
    if (reportSpec(m_state.report).isLedger()) {
        applyPaperControls();
    }
    changed();
}

StyleChoices PrintPageModel::choices() const {
    return {m_state.paper, m_state.font, m_state.column, m_state.colour};
}

void PrintPageModel::choosePaper(int index) {
    const StyleChoices before = choices();
    // An index outside the paper choices falls back to 0, and likewise for the font, column and
    // colour below.
    m_state.paper = index >= 0 && index < m_state.paperChoices.size() ? index : 0;
    restyle(before);
}

void PrintPageModel::chooseFont(int index) {
    const StyleChoices before = choices();
    m_state.font = index == 1 ? 1 : 0;
    restyle(before);
}

void PrintPageModel::chooseColumn(int index) {
    const StyleChoices before = choices();
    m_state.column = index == 1 ? 1 : 0;
    restyle(before);
}

void PrintPageModel::chooseColour(int index) {
    const StyleChoices before = choices();
    m_state.colour = index >= 0 && index <= 3 ? index : 0;
    restyle(before);
}

void PrintPageModel::chooseMinusOption(int index) {
    // The page is recomposed from its first page, since every amount may print differently.
    m_state.minusOption = index >= kMinusUnsigned && index <= kMinusTriangle ? index : 0;
    // Kept with the report at once: a black-only printer needs it every time.
    if (m_state.opened && !m_commandLine) {
        writeReportSettingsFile();
    }
    reloadFromFirstPage();
}

void PrintPageModel::proposeTriangleForBlackPrinter() {
    const PrintPageState& s = m_state;
    // Asked only when the minus option applies (form paper), it is still unsigned and the printer
    // prints without colour. A Yes takes effect when the caller next recomposes.
    if (!s.minusOptionEnabled || s.minusOption != kMinusUnsigned || m_printer.printsInColour()) {
        return;
    }
    const DialogResult answer = m_prompter.taskMessage(
        applicationTitle(), QStringLiteral("確認"), TaskButtons::YesNo, TaskIcon::Question,
        QStringLiteral("選んだプリンターは白黒で印刷します。赤で印刷するマイナスの残高が、"
                       "プラスの残高と同じに見えます。\r\n"
                       "コクヨ用紙の残高を「△1234」の形（△での表示）で印刷しますか？"));
    if (answer == DialogResult::Yes) {
        m_state.minusOption = kMinusTriangle;
    }
}

void PrintPageModel::choosePageFilter(int index) {
    m_state.pageFilter = index >= 0 && index <= 2 ? index : 0;
    showFirstPrintedSheet();
}

void PrintPageModel::setCheckSheet(bool on) {
    m_state.checkSheet = on;
    changed();
}

void PrintPageModel::setStartEven(bool on) {
    m_state.startEven = on;
    showFirstPrintedSheet();
}

void PrintPageModel::setMonthTicked(int position, bool ticked) {
    if (position >= 0 && position < 12) {
        m_state.monthTicked[static_cast<size_t>(position)] = ticked;
        showFirstPrintedSheet();
    }
}

// The offsets are not composed into the page; withPageSettings passes them at drawing time, so a
// redraw is enough.
void PrintPageModel::setOffsets(Decimal4 oddX, Decimal4 oddY, Decimal4 evenX, Decimal4 evenY) {
    m_state.oddX = oddX;
    m_state.oddY = oddY;
    m_state.evenX = evenX;
    m_state.evenY = evenY;
    m_offsets.keepTyped(m_state);
    changed();
}

// For month runs, shows the first sheet the run would print. If the ticks and the page filter
// leave none, it falls back to the first ticked month, or else to the preview tab. For example, a
// tick only at index 4 selects the period at position 5.
void PrintPageModel::showFirstPrintedSheet() {
    if (!m_state.opened) {
        return;
    }
    if (reportSpec(m_state.report).run != PrintRun::Months) {
        reloadFromFirstPage();
        return;
    }
    if (showPrintedSheetAfter(0)) {
        return;
    }
    // Nothing would print: the month of the preview's tab, from its first page.
    const int tab = std::max(m_state.previewTab, 0);
    const auto first = std::find(m_state.monthTicked.begin(), m_state.monthTicked.end(), true);
    const int position = first != m_state.monthTicked.end()
                             ? static_cast<int>(first - m_state.monthTicked.begin())
                             : tab;
    m_sheetsBefore = 0;
    // When all months are shown, the current ledger is kept and only recomposed.
    if (m_sources.currentMonth() == PeriodTable::kAllMonths) {
        reloadFromFirstPage();
    } else {
        selectPrintMonth(m_sources.periods().periodAtPosition(position + 1));
    }
}

// True when a sheet numbered after `after` exists for the ticked months and page filter and was
// shown.
bool PrintPageModel::showPrintedSheetAfter(int after) {
    RunPage page(*this);
    return PrintRunSheets(page, m_sources, m_state.monthTicked)
        .showSheetAfter(after, m_state.pageFilter);
}

void PrintPageModel::setPaperSize(int code) {
    // A code outside the known paper sizes becomes 0.
    m_state.paperSize = code >= 0 && code < kPaperSizeCount ? code : 0;
    applyPrintJob();
    refreshGeometry();
    changed();
}

void PrintPageModel::setOrientation(int orientation) {
    m_state.orientation = orientation == 1 ? 1 : 0;
    applyPrintJob();
    refreshGeometry();
    changed();
}

// Writes the header into the style and recomposes from the first page, so the odd and even sides
// are worked out again.
void PrintPageModel::saveHeaderToStyle() {
    m_offsets.saveHeader(m_page, m_state, m_printer.currentPrinter());
    m_state.pageCounter = 1;
    m_state.sheetSelector = 0;
    loadAndCompose(m_state.stylePath);
}

void PrintPageModel::confirm() {
    if (!m_state.stylePath.isEmpty()) {
        saveHeaderToStyle();
    }
}

// Only the loaded template's header changes; the page is redrawn, not recomposed.
void PrintPageModel::oddOffsetEntered() {
    if (!m_state.stylePath.isEmpty()) {
        writeHeader();
        changed();
    }
}

void PrintPageModel::printerDialog() {
    PrintPageState& s = m_state;
    // The dialog opens on the report's remembered printer when it is still in the list.
    if (s.printerIndex >= 0 && s.printerIndex < m_printer.printers().size()) {
        m_printer.selectPrinter(s.printerIndex);
    }
    const int printerBefore = m_printer.currentPrinter();
    const int paperBefore = s.paperSize;
    if (m_printer.setupDialog()) {
        s.printerIndex = m_printer.currentPrinter();
        const QString file = m_folders.dataFile(printerSettingsFile(s.report, s.paper));
        makeFolder(QFileInfo(file).path());
        // Remembered for this report and paper, by name and by index.
        writeRememberedPrinter(file, {m_printer.printers().value(s.printerIndex), s.printerIndex});
        readPrinterSettings();
        // Another printer comes with its driver's paper (Letter for many):
        // that is no choice of the user's, and the style keeps its own.
        const bool driversPaper = s.printerIndex != printerBefore &&
                                  s.paperSize == m_printer.defaultDeviceMode().paperSize;
        if (paperBefore > 0 && s.paperSize != paperBefore && driversPaper) {
            s.paperSize = paperBefore;
            applyPrintJob();
        }
        proposeTriangleForBlackPrinter();
        refreshGeometry();
        if (s.stylePath.isEmpty()) {
            changed();
            return;
        }
        saveHeaderToStyle();
    }
    // The report's settings are written whether or not the dialog was accepted.
    writeReportSettingsFile();
}

void PrintPageModel::setZoom(int percent) {
    m_state.zoom = std::clamp(percent, 5, 200);
    changed();
}

void PrintPageModel::firstPage() {
    if (reportSpec(m_state.report).run == PrintRun::Months) {
        showFirstPrintedSheet();
        return;
    }
    m_state.pageCounter = 1;
    loadAndCompose(m_state.stylePath);
}

// Other reports step the counter and let the composer fill the next page.
void PrintPageModel::nextPage() {
    // The sheets of a month run as it prints them: the page filter and the
    // months ticked decide, and after the last comes the first again.
    if (reportSpec(m_state.report).run == PrintRun::Months && m_state.opened) {
        if (!showPrintedSheetAfter(m_shownSheet)) {
            showFirstPrintedSheet();
        }
        return;
    }
    ++m_state.pageCounter;
    loadAndCompose(m_state.stylePath);
}

void PrintPageModel::previewTabChosen(int tab) {
    // A tab ticks its month alone, so the preview and the print run show the same month.
    if (reportSpec(m_state.report).isLedger() && tab >= 0 && tab < 12) {
        m_state.monthTicked.fill(false);
        m_state.monthTicked[static_cast<size_t>(tab)] = true;
        m_state.previewTab = tab;
        showFirstPrintedSheet();
    }
}

void PrintPageModel::selectPrintMonth(int month) {
    // Thaw unfreezes the sheet on every way out, including a throw from loadAndCompose.
    m_view->freezeSheet(true);
    struct Thaw {
        PrintPageView* view;
        ~Thaw() { view->freezeSheet(false); }
    } thaw{m_view};
    m_sources.showLedgerMonth(month);
    // The ledger rows are read again only after the month is shown, since they are the rows of
    // that month.
    m_printList = m_sources.ledgerPrintRows();
    const PeriodTable& periods = m_sources.periods();
    m_state.previewTab = month >= 1 && month <= 12 ? periods.positionOfPeriod(month) - 1 : -1;
    m_state.pageCounter = 1;
    m_state.sheetSelector = 0;
    loadAndCompose(m_state.stylePath);
}

RenderContext PrintPageModel::previewContext(DrawingSurface& surface) const {
    // The preview scales the printer's resolution to the screen at the page's zoom.
    return withPageSettings(RenderContext::preview(surface, m_screen.width(), m_screen.height(),
                                                   m_state.zoom, m_geometry.resolutionX,
                                                   m_geometry.resolutionY));
}

RenderContext PrintPageModel::printerContext(DrawingSurface& surface) const {
    RenderContext c = withPageSettings(
        RenderContext::printerPage(surface, m_geometry.resolutionX, m_geometry.resolutionY,
                                   m_screen.width(), m_screen.height(), m_state.zoom));
    // The check sheet is drawn only on form paper.
    c.checkSheet = m_state.checkSheet && reportSpec(m_state.report).isForm(m_state.paper);
    return c;
}

RenderContext PrintPageModel::withPageSettings(RenderContext c) const {
    c.offsets = {
        {m_state.oddX, m_state.oddY}, {m_state.evenX, m_state.evenY}, m_state.sheetSelector == 1};
    c.report = m_state.report;
    c.paperChoice = m_state.paper;
    return c;
}

// --- Print runs -------------------------------------------------------------

void PrintPageModel::printReport() {
    if (!m_state.opened) {
        return;
    }
    // The run calls back through page to compose and draw each sheet on the selected printer.
    RunPage page(*this);
    ReportPrintRun(page, m_sources, m_printer, m_prompter, runChoices()).run();
}

PrintRunChoices PrintPageModel::runChoices() const {
    return {reportSpec(m_state.report).run, m_state.monthTicked, m_state.pageFilter};
}

// A ledger name is the book title followed by the business year when all months are shown or when
// all or none are ticked; otherwise it is the year and month of the single ticked month, or of the
// first and last ticked months joined by a wave dash. Other reports use the caption or heading,
// the book name (left out for balances) and the business year. The parts are joined by
// underscores.
QString PrintPageModel::proposedPdfName() const {
    const ReportSpec& spec = reportSpec(m_state.report);
    const PeriodTable& periods = m_sources.periods();
    const QString businessYear = QString::number(periods.startYear) + QStringLiteral("年度");
    QStringList parts;
    if (spec.isLedger()) {
        parts.append(ledgerBookTitle(m_sources.ledgerValues()));
        const auto monthText = [&](int position) {
            const int month = periods.periodAtPosition(position + 1);
            return QString::number(calendarYearOfPeriod(periods, month)) + u'年' +
                   QString::number(month) + u'月';
        };
        QList<int> ticked;
        for (int k = 0; k < 12; ++k) {
            if (m_state.monthTicked[static_cast<size_t>(k)]) {
                ticked.append(k);
            }
        }
        if (m_sources.currentMonth() == PeriodTable::kAllMonths || ticked.size() == 12 ||
            ticked.isEmpty()) {
            parts.append(businessYear);
        } else if (ticked.size() == 1) {
            parts.append(monthText(ticked.first()));
        } else {
            parts.append(monthText(ticked.first()) + u'～' + monthText(ticked.last()));
        }
    } else {
        parts.append(spec.isTable() ? m_sources.analysis().sideCaption : spec.previewHeading);
        const QString book =
            m_state.report == Report::Balances ? QString() : m_sources.analysis().bookName;
        if (!book.isEmpty()) {
            parts.append(book);
        }
        parts.append(businessYear);
    }
    QString name = parts.join(u'_');
    // A name the file system can take: no folder separators, no control characters.
    for (QChar& c : name) {
        // Slashes, backslashes and control characters each become an underscore.
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) {
            c = u'_';
        }
    }
    return name + QStringLiteral(".pdf");
}

QString PrintPageModel::printJobName() const {
    QString name = proposedPdfName();
    name.chop(4);  // ".pdf"
    return name;
}

// Does nothing when the save dialog is cancelled or gives an empty name.
void PrintPageModel::saveAsPdf() {
    if (!m_state.opened) {
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("PDFに保存");
    request.filter = QStringLiteral("PDFファイル|*.pdf");
    request.defaultExt = QStringLiteral("pdf");
    request.fileName = proposedPdfName();
    const QString folder = m_sources.yearFileFolder();
    request.initialDir = folder.isEmpty() ? QDir::homePath() : folder;
    request.overwritePrompt = true;
    const std::optional<QString> path = m_prompter.saveFileName(request);
    if (!path || path->isEmpty()) {
        return;
    }
    // The same run as "印刷実行", into the file: the pages the preview would print.
    PdfPrinter pdf(*path);
    DeviceMode mode = pdf.deviceMode();
    mode.paperSize = m_state.paperSize;
    mode.orientation = m_state.orientation;
    pdf.setDeviceMode(mode);
    RunPage page(*this);
    ReportPrintRun run(page, m_sources, pdf, m_prompter, runChoices());
    // Set before the run, so refreshGeometry called during the run uses the PDF sheet. Restore
    // clears it and takes the printer's geometry back even when the run throws.
    m_pdfRun = &run;
    struct Restore {
        PrintPageModel& model;
        ~Restore() {
            model.m_pdfRun = nullptr;
            model.refreshGeometry();
        }
    } restore{*this};
    run.run();
    // A failed or abandoned PDF writes no pages, so no notice is shown for it.
    if (pdf.pagesWritten() > 0) {
        m_prompter.showNotice(QStringLiteral("確認"), *path + QStringLiteral("を保存しました。"));
    }
}

void PrintPageModel::previewFailed(const QString& message) {
    // One message per composed page: loadAndCompose clears the flag.
    if (!m_previewErrorShown) {
        m_previewErrorShown = true;
        m_prompter.showMessage(message);
    }
}

}  // namespace tallyrix
