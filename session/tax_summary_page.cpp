#include "session/tax_summary_page.h"

#include "core/errors.h"
#include "core/program_settings.h"
#include "core/prompter.h"
#include "yearfile/workspace.h"

namespace tallyrix {

TaxSummaryPage::TaxSummaryPage(const Workspace& ws, const Folders& folders,
                               const ProgramSettings& settings, Prompter& prompter)
    : m_ws(ws), m_folders(folders), m_settings(settings), m_prompter(prompter) {}

TaxSummary TaxSummaryPage::ofYear() const {
    return taxSummaryOfYear(m_ws, m_folders, m_settings.company());
}

bool TaxSummaryPage::sum() {
    if (m_ws.periods().usageType != kBusinessUsage) {
        m_prompter.showNotice(QStringLiteral("確認"),
                              QStringLiteral("収支内訳は現金出納帳（事業用）の集計です。"));
        return false;
    }
    try {
        m_summary = ofYear();
    } catch (const TallyError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
        return false;
    }
    return true;
}

void TaxSummaryPage::follow() {
    try {
        m_summary = ofYear();
    } catch (const TallyError&) {
    }
}

}  // namespace tallyrix
