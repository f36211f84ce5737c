#include "session/consumption_tax_page.h"

#include "core/errors.h"
#include "core/program_settings.h"
#include "core/prompter.h"
#include "ledger/ledger_search.h"
#include "yearfile/workspace.h"

namespace tallyrix {

ConsumptionTaxPage::ConsumptionTaxPage(const Workspace& ws, const Folders& folders,
                                       const ProgramSettings& settings, Prompter& prompter)
    : m_ws(ws), m_folders(folders), m_settings(settings), m_prompter(prompter) {}

ConsumptionTaxSheet ConsumptionTaxPage::ofYear() const {
    return consumptionTaxOfYear(m_ws, yearTaxOf(m_ws.periods()), m_folders, m_settings.company());
}

bool ConsumptionTaxPage::sum() {
    if (m_ws.periods().usageType != kBusinessUsage) {
        m_prompter.showNotice(QStringLiteral("確認"),
                              QStringLiteral("消費税集計は現金出納帳（事業用）の集計です。"));
        return false;
    }
    if (!yearTaxOf(m_ws.periods()).taxable()) {
        m_prompter.showNotice(
            QStringLiteral("確認"),
            QStringLiteral("この年度は免税事業者になっています。消費税を納める年度は、"
                           "環境設定の「消費税」で課税方式を選んでください。"));
        return false;
    }
    try {
        m_sheet = ofYear();
    } catch (const TallyError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
        return false;
    }
    return true;
}

void ConsumptionTaxPage::follow() {
    if (!yearTaxOf(m_ws.periods()).taxable() || m_ws.periods().usageType != kBusinessUsage) {
        return;
    }
    try {
        m_sheet = ofYear();
    } catch (const TallyError&) {
    }
}

bool ConsumptionTaxPage::showEntries(int row, LedgerSearch& search) const {
    if (row < 0 || row >= static_cast<int>(m_sheet.lines.size())) {
        return false;
    }
    const TaxSheetLine& line = m_sheet.lines[static_cast<size_t>(row)];
    if (!line.entries) {
        return false;
    }
    search.searchByTaxClass(*line.entries);
    return true;
}

}  // namespace tallyrix
