#pragma once

#include "analysis/tax_summary.h"
#include "core/folders.h"

namespace tallyrix {

class Prompter;
struct ProgramSettings;
struct Workspace;

// The page "収支内訳" of the main window: the figures of the year by
// tax-return line, kept while the page is shown and printed from it.
class TaxSummaryPage {
public:
    TaxSummaryPage(const Workspace& ws, const Folders& folders, const ProgramSettings& settings,
                   Prompter& prompter);

    // Sums the year into the page; false, having said why, for a pocket-money
    // year or a list of lines that does not read.
    bool sum();
    // The page shown follows the year it sums; a list that no longer reads
    // keeps the figures shown until the page is chosen again.
    void follow();
    const TaxSummary& summary() const { return m_summary; }

private:
    TaxSummary ofYear() const;

    const Workspace& m_ws;
    const Folders& m_folders;
    const ProgramSettings& m_settings;
    Prompter& m_prompter;
    TaxSummary m_summary;
};

}  // namespace tallyrix
