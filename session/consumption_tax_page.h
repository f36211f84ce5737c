#pragma once

#include "analysis/consumption_tax.h"
#include "core/folders.h"

namespace tallyrix {

class LedgerSearch;
class Prompter;
struct ProgramSettings;
struct Workspace;

// The page "消費税集計" of the main window: the year's consumption-tax
// worksheet under the year's method, kept while the page is shown; a line of
// it opens the ledger searched to the entries behind it.
class ConsumptionTaxPage {
public:
    ConsumptionTaxPage(const Workspace& ws, const Folders& folders, const ProgramSettings& settings,
                       Prompter& prompter);

    // Sums the year into the page; false, having said why, for a household
    // year, a year of 免税事業者 or a credit table that does not read.
    bool sum();
    // The page shown follows the year it sums; a table that no longer reads
    // keeps the figures shown until the page is chosen again.
    void follow();
    const ConsumptionTaxSheet& sheet() const { return m_sheet; }

    // The entries of line `row` in the ledger: every month, every book, the
    // other searches cleared. False for a line that is a figure of no entries.
    bool showEntries(int row, LedgerSearch& search) const;

private:
    ConsumptionTaxSheet ofYear() const;

    const Workspace& m_ws;
    const Folders& m_folders;
    const ProgramSettings& m_settings;
    Prompter& m_prompter;
    ConsumptionTaxSheet m_sheet;
};

}  // namespace tallyrix
