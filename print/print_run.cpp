/*
 * Prints the report that a page holds, and walks the sheets a print run would print so the preview
 * can show them. PrintRunSheets composes pages one counter at a time through PrintRunPage, month
 * by month on a ledger, and passes each page to a callback that can stop the walk. ReportPrintRun
 * drives these walks onto PrinterService and opens the document only at the first sheet it draws.
 * Its Guard holds the page's printing flag for the run, which makes the page limit throw instead
 * of just ending the walk, and it abandons any document still open if the run leaves on an
 * exception.
 */
#include "print/print_run.h"

#include "core/prompter.h"
#include "ledger/periods.h"
#include "print/print_sources.h"
#include "print/printer_service.h"

namespace tallyrix {
namespace {

// A print run whose output file was not chosen.
struct RunCancelled {};

// A print run that reached kMaxPagesPerRun before its last page.
struct PageLimitReached {};

}  // namespace

// Sheets are numbered over the whole run, so with filter 2 a run of five sheets passes only 2 and
// 4. Any filter other than 1 or 2 passes every sheet.
bool sheetPassesFilter(int filter, int sheet) {
    switch (filter) {
        case 1:
            return sheet % 2 == 1;
        case 2:
            return sheet % 2 == 0;
        default:
            return true;
    }
}

// --- The sheets of a run ----------------------------------------------------

PrintRunSheets::PrintRunSheets(PrintRunPage& page, const PrintSources& sources,
                               const std::array<bool, 12>& monthTicked)
    : m_page(page), m_sources(sources), m_monthTicked(monthTicked) {}

PrintRunSheets::End PrintRunSheets::forEachPage(const std::function<bool()>& onPage) {
    int counter = 0;
    int pages = 0;
    do {
        ++counter;
        if (!m_page.composePage(counter)) {
            return End::Cancelled;
        }
        if (!onPage()) {
            return End::Stopped;
        }
        // Each call counts its own pages from 1, so on a ledger the limit applies to each month
        // separately. Only a print run throws here; run() then tells the user and the Guard
        // abandons any document already begun. The preview's walk, with printing off, simply ends
        // here as Exhausted.
        if (++pages >= kMaxPagesPerRun && !m_page.lastPageComposed()) {
            // The first pages alone would pass for the whole report on paper.
            if (m_page.printing()) {
                throw PageLimitReached{};
            }
            break;
        }
    } while (!m_page.lastPageComposed());
    return End::Exhausted;
}

PrintRunSheets::End PrintRunSheets::forEachPageOfMonths(const std::function<bool()>& onPage,
                                                        int& months) {
    months = 0;
    m_page.setSheetsBefore(0);
    // A ledger showing the whole year prints its composed pages as they stand, and months stays 0,
    // so the one-month notice in runMonths never applies to it.
    if (m_sources.currentMonth() == PeriodTable::kAllMonths) {
        return forEachPage(onPage);
    }
    const PeriodTable& periods = m_sources.periods();
    int sheets = 0;
    for (int k = 0; k < 12; ++k) {
        if (!m_monthTicked[static_cast<size_t>(k)]) {
            continue;
        }
        ++months;
        // sheets carries the count over from earlier months, so after three sheets this month's
        // first sheet is the run's fourth, an even one.
        m_page.setSheetsBefore(sheets);
        m_page.showMonth(periods.periodAtPosition(k + 1));
        const End end = forEachPage([&] {
            ++sheets;
            return onPage();
        });
        if (end != End::Exhausted) {
            return end;
        }
    }
    return End::Exhausted;
}

// Example: after 2 with filter 1 skips sheets 1 and 2 and stops on sheet 3, which stays composed
// in the page. The result is also true when composing was cancelled; it is false only when every
// sheet was walked past.
bool PrintRunSheets::showSheetAfter(int after, int filter) {
    int sheet = 1;
    int months = 0;
    const End end = forEachPageOfMonths(
        [&] {
            if (sheet > after && sheetPassesFilter(filter, sheet)) {
                return false;  // the page holds it now
            }
            ++sheet;
            return true;
        },
        months);
    return end == End::Stopped || end == End::Cancelled;
}

// --- The run ------------------------------------------------------------------

// Marks a print run: no printer set-up while it composes, the document ended
// (or abandoned, after an error) whatever happens.
class ReportPrintRun::Guard {
public:
    // Both flags start false for each run, so an earlier run on this object leaves no document
    // taken as open and no file taken as chosen.
    explicit Guard(ReportPrintRun& run) : m_run(run) {
        m_run.m_page.setPrinting(true);
        m_run.m_documentOpen = false;
        m_run.m_outputChosen = false;
    }
    ~Guard() {
        if (m_run.m_documentOpen) {
            // The document is still open only when the run left before endDocument, so here it is
            // abandoned instead of ended.
            try {
                m_run.m_printer.abortDocument();
            } catch (...) {
                // Already leaving on an error; the printer's own one is secondary.
            }
            m_run.m_documentOpen = false;
        }
        m_run.m_page.setPrinting(false);
        m_run.m_page.showBanner(false);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    ReportPrintRun& m_run;
};

ReportPrintRun::ReportPrintRun(PrintRunPage& page, const PrintSources& sources,
                               PrinterService& printer, Prompter& prompter,
                               const PrintRunChoices& choices)
    : m_page(page),
      m_sources(sources),
      m_printer(printer),
      m_prompter(prompter),
      m_choices(choices) {}

void ReportPrintRun::run() {
    try {
        // The Guard lives inside the try, so it is destroyed before any handler runs. Printing is
        // therefore off and the banner hidden when the notice shows, and showFirstPrintedSheet
        // walks as the preview does instead of throwing at the limit again.
        Guard guard(*this);
        m_page.refreshGeometry();
        switch (m_choices.run) {
            case PrintRun::Months:
                runMonths();
                break;
            case PrintRun::Current:
                runCurrent();
                break;
            case PrintRun::SinglePage:
                runSinglePage();
                break;
        }
    } catch (const RunCancelled&) {
        // The output file was not chosen: nothing was printed.
    } catch (const PageLimitReached&) {
        m_prompter.showNotice(
            QStringLiteral("確認"),
            QStringLiteral("印刷するページが%1ページを超えるため、印刷を中止しました。\r\n"
                           "月や帳簿を分けて印刷してください。")
                .arg(kMaxPagesPerRun));
        m_page.showFirstPrintedSheet();
    } catch (...) {
        // A run that failed half-way leaves the preview as it was before it.
        try {
            m_page.showFirstPrintedSheet();
        } catch (...) {
        }
        m_page.changed();
        throw;
    }
    m_page.changed();
}

void ReportPrintRun::beginDocumentIfNeeded() {
    if (m_documentOpen) {
        return;
    }
    // The file is asked for once per run. A refused or empty name throws RunCancelled before any
    // document is begun, so the Guard has nothing to abandon.
    if (m_printer.printsToFile() && !m_outputChosen) {
        FileDialogRequest request;
        request.title = QStringLiteral("PDFファイルに印刷");
        request.filter = QStringLiteral("PDFファイル|*.pdf");
        request.defaultExt = QStringLiteral("pdf");
        request.overwritePrompt = true;
        const std::optional<QString> path = m_prompter.saveFileName(request);
        if (!path || path->isEmpty()) {
            throw RunCancelled{};
        }
        m_printer.setOutputFile(*path);
        m_outputChosen = true;
    }
    m_printer.setDocumentName(m_page.printJobName());
    m_printer.beginDocument();
    m_documentOpen = true;
    // The document's page follows the printer's settings as they are now.
    m_page.refreshGeometry();
}

void ReportPrintRun::drawOnPrinter() {
    m_page.drawOnPrinter(m_printer.pageSurface());
}

void ReportPrintRun::endDocument() {
    if (m_documentOpen) {
        m_documentOpen = false;
        m_printer.endDocument();
    }
}

void ReportPrintRun::runMonths() {
    m_page.showBanner(true);
    PrintRunSheets sheets(m_page, m_sources, m_choices.monthTicked);
    const int filter = m_choices.pageFilter;
    int sheet = 1;
    int counted = 0;
    int composed = 0;
    int months = 0;
    // This first pass composes every sheet to count those the filter passes. The printing pass
    // then knows which sheet is last, and no blank page follows it.
    const PrintRunSheets::End counting = sheets.forEachPageOfMonths(
        [&] {
            ++composed;
            if (sheetPassesFilter(filter, sheet)) {
                ++counted;
            }
            ++sheet;
            return true;
        },
        months);
    if (counting == PrintRunSheets::End::Cancelled) {
        return;
    }
    // A single ticked month of one sheet with the even filter has nothing to print, so a notice is
    // shown instead of an empty document.
    if (months == 1 && composed == 1 && filter == 2) {
        m_page.showBanner(false);
        m_prompter.showNotice(
            QStringLiteral("確認"),
            QStringLiteral("偶数ページには印刷ページはありません。\r\n"
                           "印　刷(現金出納帳)設定で全てのページにチェックを入れてください。"));
        return;
    }
    if (counted > 0) {
        sheet = 1;
        int printed = 0;
        // This second pass composes the sheets again. The document opens at the first passing
        // sheet, and newPage comes only between printed sheets. Example: five sheets with filter 2
        // give counted 2. Sheet 2 prints, then a new page, then sheet 4 prints and ends the
        // document, and sheet 5 is never composed.
        const PrintRunSheets::End printing = sheets.forEachPageOfMonths(
            [&] {
                if (sheetPassesFilter(filter, sheet)) {
                    beginDocumentIfNeeded();
                    drawOnPrinter();
                    if (++printed == counted) {
                        endDocument();
                        return false;
                    }
                    m_printer.newPage();
                }
                ++sheet;
                return true;
            },
            months);
        // A cancelled compose returns with the document still open, and the Guard abandons it.
        if (printing == PrintRunSheets::End::Cancelled) {
            return;
        }
    }
    endDocument();
    m_page.showBanner(false);
    // The preview shows again what it showed: the first sheet of the run.
    m_page.showFirstPrintedSheet();
}

void ReportPrintRun::runCurrent() {
    // Prints every page of the composition from page 1, with newPage after each except the
    // report's last page. Because printing is on, passing the page limit throws.
    PrintRunSheets(m_page, m_sources, m_choices.monthTicked).forEachPage([&] {
        beginDocumentIfNeeded();
        drawOnPrinter();
        if (!m_page.lastPageComposed()) {
            m_printer.newPage();
        }
        return true;
    });
    endDocument();
}

void ReportPrintRun::runSinglePage() {
    beginDocumentIfNeeded();
    drawOnPrinter();
    endDocument();
}

}  // namespace tallyrix
