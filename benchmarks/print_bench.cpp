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

// One page of the main cash book's April on plain paper, as the print page
// takes it for the preview and for every page of a print run: the style file
// loaded, page 1 composed from the month's print list by the ledger composer,
// then drawn at the printer's resolution. The page is drawn onto a recording
// surface, so the figure is the composing and the drawing calls, not the
// writing of a PDF file. The print page is opened as `tallyrix6-cli print
// --report 2 --month 4` opens it: the style folder of a data folder set up
// from the shipped files, the ledger's rows written to the print list.
void BM_ComposeLedgerPage(benchmark::State& state) {
    Workspace ws = makeYear(static_cast<int>(state.range(0)), kTitles);
    ScriptedPrompter prompter;
    prompter.setCancelWhenUnscripted(true);
    LedgerModel view(ws, prompter, [] { return QDate(2015, 7, 10); });
    view.showPeriod(4);

    QTemporaryDir data;
    const Folders folders{QStringLiteral(TALLYRIX6_ASSETS_DIR),
                          data.filePath(QStringLiteral("data"))};
    ensureDataFolder(folders);
    ensureStyleFolder(folders);
    const ProgramSettings settings;
    LedgerPrintSources sources(view, settings);
    RecordingPrinter printer;
    PrintPageModel model(sources, printer, prompter, folders);
    model.printLedger();
    model.choosePaper(0);
    if (!model.state().opened || model.state().stylePath.isEmpty() || !prompter.records().empty()) {
        state.SkipWithError("the print page did not open the ledger's plain-paper style");
        return;
    }

    const PrinterGeometry& geometry = model.printerGeometry();
    RecordingSurface surface(QSize(geometry.resolutionX, geometry.resolutionY));
    for (auto _ : state) {
        surface.clear();
        model.firstPage();
        renderStylePage(model.page(), model.printerContext(surface));
        benchmark::DoNotOptimize(surface.calls().size());
    }
    state.counters["rows"] = static_cast<double>(view.rows().size());
    state.counters["calls"] = static_cast<double>(surface.calls().size());
}
BENCHMARK(BM_ComposeLedgerPage)->Arg(100000)->Unit(benchmark::kMillisecond);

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
