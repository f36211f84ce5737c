#pragma once

#include <QString>
#include <array>
#include <functional>

#include "print/report_catalogue.h"

namespace tallyrix {

class DrawingSurface;
class PrinterService;
class PrintSources;
class Prompter;

// What a print run asks of the page it prints: the print page composes each
// sheet of the run, shows a month, and draws what it composed.
class PrintRunPage {
public:
    virtual ~PrintRunPage() = default;
    // Loads the style file afresh and composes its page `counter` (1-based).
    // False when the file was missing and the user cancelled the style dialog.
    virtual bool composePage(int counter) = 0;
    // The page composed last was the report's last one.
    virtual bool lastPageComposed() const = 0;
    // The ledger shows `month` (a period) from its first sheet.
    virtual void showMonth(int month) = 0;
    // The sheets of the run before the month composed next: the odd/even
    // sheet pairs follow the run's count.
    virtual void setSheetsBefore(int sheets) = 0;
    // The preview shows the first sheet the run prints.
    virtual void showFirstPrintedSheet() = 0;
    // The page or its controls changed.
    virtual void changed() = 0;
    // A print run is under way: no printer set-up while it composes.
    virtual bool printing() const = 0;
    virtual void setPrinting(bool on) = 0;
    // The preview gives way to the banner "印　刷　中・・・", and back.
    virtual void showBanner(bool shown) = 0;
    // The page follows the geometry of the run's printer as it is now.
    virtual void refreshGeometry() = 0;
    // The composed page on a page of the printer.
    virtual void drawOnPrinter(DrawingSurface& surface) = 0;
    // The name of the print job in the printer's queue.
    virtual QString printJobName() const = 0;
};

// A run stops here even if a composer never reported its last page.
inline constexpr int kMaxPagesPerRun = 10000;

// A sheet numbered `sheet` (1-based, over the whole run) prints with the page
// filter `filter`: 0 all sheets, 1 the odd ones, 2 the even ones.
bool sheetPassesFilter(int filter, int sheet);

// The sheets of a print run in the order it prints them: every composed page
// of the report, or on a ledger the pages of each month ticked in turn (every
// month when the ledger shows the whole year).
class PrintRunSheets {
public:
    enum class End { Exhausted, Stopped, Cancelled };

    PrintRunSheets(PrintRunPage& page, const PrintSources& sources,
                   const std::array<bool, 12>& monthTicked);

    // Every composed page in order, while onPage answers true. A print run
    // that reaches kMaxPagesPerRun before its last page is stopped (told by
    // ReportPrintRun); the preview's walk just ends there.
    End forEachPage(const std::function<bool()>& onPage);
    // The pages of each ticked month in fiscal order; `months` counts the months.
    End forEachPageOfMonths(const std::function<bool()>& onPage, int& months);
    // Composes the first sheet the run prints with `filter` after its sheet
    // `after`; false when there is none (the page then holds the last one composed).
    bool showSheetAfter(int after, int filter);

private:
    PrintRunPage& m_page;
    const PrintSources& m_sources;
    std::array<bool, 12> m_monthTicked;
};

// What a print run prints: its kind, the months ticked and the page filter.
struct PrintRunChoices {
    PrintRun run = PrintRun::Months;
    std::array<bool, 12> monthTicked{};
    int pageFilter = 0;
};

// One print run of the report the page holds, onto a printer: the ledgers
// month by month with the page filter, sheet numbers counted over the whole
// run; the other reports the pages of the composition as it stands, or their
// one page. The preview shows the run's first sheet again afterwards.
class ReportPrintRun {
public:
    ReportPrintRun(PrintRunPage& page, const PrintSources& sources, PrinterService& printer,
                   Prompter& prompter, const PrintRunChoices& choices);
    ReportPrintRun(const ReportPrintRun&) = delete;
    ReportPrintRun& operator=(const ReportPrintRun&) = delete;

    PrinterService& printer() const { return m_printer; }
    // Prints. An output file not chosen prints nothing; a run beyond the page
    // limit is told and prints nothing; a failure abandons the document and
    // leaves the preview as it was before the run.
    void run();

private:
    class Guard;

    void runMonths();
    void runCurrent();
    void runSinglePage();
    void beginDocumentIfNeeded();
    void endDocument();
    void drawOnPrinter();

    PrintRunPage& m_page;
    const PrintSources& m_sources;
    PrinterService& m_printer;
    Prompter& m_prompter;
    PrintRunChoices m_choices;
    bool m_documentOpen = false;
    bool m_outputChosen = false;
};

}  // namespace tallyrix
