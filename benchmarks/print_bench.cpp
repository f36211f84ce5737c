#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "benchmarks/bench_year.h"
#include "core/folders.h"
#include "core/program_settings.h"
#include "core/scripted_prompter.h"
#include "ledger/ledger_model.h"
#include "print/print_page_model.h"
#include "print/print_sources.h"
#include "print/recording_printer.h"
#include "print/recording_surface.h"
#include "print/style_fonts.h"
#include "print/style_page.h"

using namespace tallyrix;
using tallyrix::bench::makeYear;

namespace {

constexpr int kTitles = 40;

// The print page of the main cash book's April on plain paper, opened as
// `tallyrix6-cli print --report 2 --month 4` opens it: the style folder of a
// data folder set up from the shipped files, the ledger's rows taken by the
// print page.
struct AprilPrintPage {
    AprilPrintPage(Workspace year, PrinterService& printer)
        : ws(std::move(year)),
          view(ws, prompter, [] { return QDate(2015, 7, 10); }),
          folders{QStringLiteral(TALLYRIX6_ASSETS_DIR), data.filePath(QStringLiteral("data"))},
          sources(view, settings),
          model(sources, printer, prompter, folders) {
        prompter.setCancelWhenUnscripted(true);
        view.showPeriod(4);
        ensureDataFolder(folders);
        ensureStyleFolder(folders);
        model.printLedger();
        model.choosePaper(0);
    }
    // Why the page cannot be measured, or empty when it can.
    std::string fault() const {
        if (!model.state().opened || model.state().stylePath.isEmpty()) {
            return "the print page did not open the ledger's plain-paper style";
        }
        return prompter.records().empty() ? std::string()
                                          : prompter.records().front().text.toStdString();
    }

    Workspace ws;
    ScriptedPrompter prompter;
    LedgerModel view;
    QTemporaryDir data;
    Folders folders;
    const ProgramSettings settings;
    LedgerPrintSources sources;
    PrintPageModel model;
};

// One page of April, as the print page takes it for the preview and for every
// page of a print run: the style file loaded, page 1 composed from the month's
// rows by the ledger composer, then drawn at the printer's resolution. The
// page is drawn onto a recording surface, so the figure is the composing and
// the drawing calls, not the writing of a PDF file.
void BM_ComposeLedgerPage(benchmark::State& state) {
    RecordingPrinter printer;
    AprilPrintPage april(makeYear(static_cast<int>(state.range(0)), kTitles), printer);
    if (const std::string fault = april.fault(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    const PrinterGeometry& geometry = april.model.printerGeometry();
    RecordingSurface surface(QSize(geometry.resolutionX, geometry.resolutionY));
    for (auto _ : state) {
        surface.clear();
        april.model.firstPage();
        renderStylePage(april.model.page(), april.model.printerContext(surface));
        benchmark::DoNotOptimize(surface.calls().size());
    }
    state.counters["rows"] = static_cast<double>(april.view.rows().size());
    state.counters["calls"] = static_cast<double>(surface.calls().size());
}
BENCHMARK(BM_ComposeLedgerPage)->Arg(100000)->Unit(benchmark::kMillisecond);

// A year whose April holds `entries` entries of the main cash book alone, a
// few thousand a day: one month of thousands of pages.
Workspace makeCrowdedApril(int entries) {
    Workspace ws = makeYear(0);
    YearEdit year(ws, YearEdit::Record::None);
    const BookRef book = ws.mainBook();
    const QDate first(2015, 4, 1);
    for (int i = 0; i < entries; ++i) {
        const QDate date = first.addDays(static_cast<qint64>(i) * 30 / entries);
        year.entries().append(QStringLiteral("d04=,%1,%2,売上高,摘要%3,%4,%5,,%6,%7,%6,%7,")
                                  .arg(formatDate(date))
                                  .arg(i)
                                  .arg(i % 200)
                                  .arg(i % 3 == 0 ? 1000 + i % 7 : 0)
                                  .arg(i % 3 == 0 ? 0 : 500 + i % 11)
                                  .arg(kindWord(book.kind), book.name));
    }
    return ws;
}

// A printer that draws every page onto one recording surface, cleared at
// each new page, and keeps nothing: the figure is the run, not the output.
class DiscardingPrinter : public PrinterService {
public:
    QStringList printers() const override { return {QStringLiteral("Discard")}; }
    int currentPrinter() const override { return 0; }
    int defaultPrinter() const override { return 0; }
    void selectPrinter(int) override {}
    DeviceMode deviceMode() const override { return m_mode; }
    void setDeviceMode(const DeviceMode& mode) override { m_mode = mode; }
    PrinterGeometry geometry() const override { return referenceA4Printer(); }
    void beginDocument() override { m_surface.clear(); }
    DrawingSurface& pageSurface() override { return m_surface; }
    void newPage() override {
        m_surface.clear();
        ++m_pages;
    }
    void endDocument() override { ++m_pages; }
    int pages() const { return m_pages; }

private:
    DeviceMode m_mode;
    RecordingSurface m_surface{QSize(600, 600)};
    int m_pages = 0;
};

// "印刷実行" of a month of the main cash book on plain paper: every page of
// the month composed twice (counted, then printed) and drawn, as the print
// run of the window and of `tallyrix6-cli print --report 2 --month 4` does.
// The composing of a page must not go through the month again: the time of a
// run grows with its pages, not with their square.
void BM_PrintCrowdedMonth(benchmark::State& state) {
    DiscardingPrinter printer;
    AprilPrintPage april(makeCrowdedApril(static_cast<int>(state.range(0))), printer);
    if (const std::string fault = april.fault(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    for (auto _ : state) {
        april.model.printReport();
    }
    if (const std::string fault = april.fault(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    state.counters["rows"] = static_cast<double>(april.view.rows().size());
    state.counters["pages"] =
        static_cast<double>(printer.pages()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PrintCrowdedMonth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

// The page is drawn with the style fonts, which need a QGuiApplication;
// headless, on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    installStyleFonts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
