#include "print/list_composer.h"

#include <algorithm>

#include "core/text_helpers.h"
#include "print/page_placeholders.h"
#include "print/style_line.h"

namespace tallyrix {

void composeListPage(StyleTemplate& lines, const ListReport& list, int& pageCounter) {
    const int rowsPerPage = std::max(0, takeRowCount(lines).rows);
    const int page = std::max(1, pageCounter);
    const qsizetype first = static_cast<qsizetype>(page - 1) * rowsPerPage;
    for (qsizetype k = 1; k < lines.size(); ++k) {
        QString& line = lines[k];
        if (!line.contains(u'#')) {
            continue;
        }
        line = fillToday(line, list.today);
        line = fillText(line, QStringLiteral("#pg"), QString::number(page), false);
        for (const auto& [placeholder, text] : list.texts) {
            line = fillText(line, placeholder, text, false);
        }
        if (rowsPerPage < 1) {
            continue;
        }
        if (const auto found = firstRowPlaceholder(line, list.prefixes, 1, rowsPerPage)) {
            // A row's last field may or may not end with the separator.
            const QString row = list.rows.value(first + found->row - 1) + list.separator;
            line =
                fillText(line, found->text, fieldAt(row, list.separator, found->prefix + 1), false);
        }
    }
    if (rowsPerPage < 1 || first + rowsPerPage >= list.rows.size()) {
        pageCounter = 0;
    }
}

void composeHistoryPage(StyleTemplate& lines, const QStringList& rows, int& pageCounter,
                        const HistoryPrintTexts& texts) {
    composeListPage(
        lines,
        {rows,
         QStringLiteral(";"),
         {QStringLiteral("#hw_"), QStringLiteral("#hk_"), QStringLiteral("#hb_"),
          QStringLiteral("#hc_"), QStringLiteral("#hd_")},
         texts.today,
         {{QStringLiteral("#FN"), texts.historyFile}, {QStringLiteral("#OF"), texts.companyName}}},
        pageCounter);
}

void composeTaxSummaryPage(StyleTemplate& lines, const QStringList& rows, int& pageCounter,
                           const TaxSummaryPrintTexts& texts) {
    composeListPage(lines,
                    {rows,
                     QStringLiteral("\t"),
                     {QStringLiteral("#tl_"), QStringLiteral("#ta_"), QStringLiteral("#tt_")},
                     texts.today,
                     {{QStringLiteral("#range"), texts.fiscalYear},
                      {QStringLiteral("#OF"), texts.companyName}}},
                    pageCounter);
}

void composeConsumptionTaxPage(StyleTemplate& lines, const QStringList& rows, int& pageCounter,
                               const TaxSummaryPrintTexts& texts) {
    composeListPage(lines,
                    {rows,
                     QStringLiteral("\t"),
                     {QStringLiteral("#xs_"), QStringLiteral("#xl_"), QStringLiteral("#xn_"),
                      QStringLiteral("#xi_"), QStringLiteral("#xr_"), QStringLiteral("#xa_")},
                     texts.today,
                     {{QStringLiteral("#range"), texts.fiscalYear},
                      {QStringLiteral("#OF"), texts.companyName}}},
                    pageCounter);
}

void composeCashCountPage(StyleTemplate& lines, const CashCountSheet& sheet, int& pageCounter,
                          const QDate& today, const QString& companyName) {
    const Amount total = sheet.count.total();
    const Amount difference = total - sheet.balance;
    // The difference as the other amounts stand: its word on the left, its
    // size right-aligned under theirs.
    const QString word = difference == Amount()  ? QStringLiteral("一致")
                         : difference > Amount() ? QStringLiteral("過剰")
                                                 : QStringLiteral("不足");
    const Amount size = difference > Amount() ? difference : -difference;
    composeListPage(lines,
                    {sheet.rows(),
                     QStringLiteral("\t"),
                     {QStringLiteral("#md_"), QStringLiteral("#mn_"), QStringLiteral("#ma_")},
                     today,
                     {{QStringLiteral("#CD"), sheet.day.toString(QStringLiteral("yyyy年MM月dd日"))},
                      {QStringLiteral("#CB"), sheet.book},
                      {QStringLiteral("#CT"), total.toDisplayString()},
                      {QStringLiteral("#CZ"), sheet.balance.toDisplayString()},
                      {QStringLiteral("#CS"), differenceText(difference)},
                      {QStringLiteral("#CW"), word},
                      {QStringLiteral("#CA"), size.toDisplayString()},
                      {QStringLiteral("#OF"), companyName}}},
                    pageCounter);
    pageCounter = 0;
}

}  // namespace tallyrix
