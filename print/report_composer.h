#pragma once

#include <QStringList>

#include "print/report_catalogue.h"
#include "print/style_template.h"

namespace tallyrix {

class Prompter;
class PrintSources;

// The choices of the print page that a composer reads.
struct ComposeChoices {
    int paper = 0;        // the paper choice of the report
    int minusOption = 0;  // on the forms: the kMinus… values of the ledger composer
};

// Composes page `pageCounter` of a report into the freshly loaded template with
// the report's composer: the ledgers and the monthly table from the print
// list, the summary, the book balances and the graph from the sources. Sets
// the counter to 0 on the last page.
void composeReportPage(StyleTemplate& lines, Report report, const QStringList& printList,
                       int& pageCounter, const PrintSources& sources, const ComposeChoices& choices,
                       Prompter& prompter);

}  // namespace tallyrix
