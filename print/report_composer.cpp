#include "print/report_composer.h"

#include "print/list_composer.h"
#include "print/page_placeholders.h"
#include "print/print_sources.h"

namespace tallyrix {

void composeReportPage(StyleTemplate& lines, Report report, const QStringList& printList,
                       int& pageCounter, const PrintSources& sources, const ComposeChoices& choices,
                       Prompter& prompter) {
    const Composer composer = reportSpec(report).composer;
    if (composer == Composer::Ledger) {
        LedgerPrintValues v = sources.ledgerValues();
        v.paperChoice = choices.paper;
        v.minusOption = choices.minusOption;
        composeLedgerPage(lines, printList, pageCounter, v);
        return;
    }
    const AnalysisFigures figures = sources.analysis();
    if (composer == Composer::Table) {
        TablePrintValues v;
        v.b4Paper = choices.paper == 1;
        v.negativeInRed = sources.negativeInRed();
        v.companyName = sources.companyName();
        v.fiscalYear = fiscalYearText(sources.periods());
        v.sideCaption = figures.sideCaption;
        v.bookName = figures.bookName;
        v.today = sources.today();
        composeTablePage(lines, printList, pageCounter, v, prompter);
        return;
    }
    ReportTexts texts;
    texts.today = sources.today();
    texts.sideCaption = figures.sideCaption;
    texts.bookName = figures.bookName;
    texts.fiscalYear = fiscalYearText(sources.periods());
    texts.companyName = sources.companyName();
    texts.negativeInRed = sources.negativeInRed();
    switch (composer) {
        case Composer::Summary:
            composeSummaryPage(lines, figures.summary, texts, pageCounter);
            break;
        case Composer::Balances:
            composeBalancePage(lines, sources.balanceValues(), texts, pageCounter);
            break;
        case Composer::Graph:
            composeGraphPage(lines, figures.summary, texts, pageCounter);
            break;
        case Composer::History:
            composeHistoryPage(lines, sources.historyRows(), pageCounter,
                               {texts.today, sources.historyFile(), texts.companyName});
            break;
        case Composer::TaxSummary:
            composeTaxSummaryPage(lines, sources.taxSummaryRows(), pageCounter,
                                  {texts.today, texts.fiscalYear, texts.companyName});
            break;
        case Composer::ConsumptionTax:
            composeConsumptionTaxPage(lines, sources.consumptionTaxRows(), pageCounter,
                                      {texts.today, texts.fiscalYear, texts.companyName});
            break;
        case Composer::CashCount:
            composeCashCountPage(lines, sources.cashCountSheet(), pageCounter, texts.today,
                                 texts.companyName);
            break;
        case Composer::Ledger:
        case Composer::Table:
            break;
    }
}

}  // namespace tallyrix
