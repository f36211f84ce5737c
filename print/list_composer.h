#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "ledger/cash_count.h"
#include "print/style_template.h"

namespace tallyrix {

// A report that lists rows, a page after another: the template's M rows
// ("#maxline=") take the rows of page p, from row (p − 1) × M on, each row's
// fields (split by the separator) into the placeholders of the prefixes with
// the row's two-digit slot; "#pg" takes the page, "#Y" "#M" "#D" today and each
// text its placeholder. The counter becomes 0 when the page took the last row.
// A template without rows shows none.
struct ListReport {
    QStringList rows;
    QString separator;
    QStringList prefixes;  // by field
    QDate today;
    std::vector<std::pair<QString, QString>> texts;  // placeholder, text
};
void composeListPage(StyleTemplate& lines, const ListReport& page, int& pageCounter);

// What the page of the history of changes prints besides its rows.
struct HistoryPrintTexts {
    QDate today;
    QString historyFile;  // "#FN": the file name of the history
    QString companyName;  // "#OF"
};

// The history of changes (`Report::History`): each row "when;kind;book;what;changes;"
// into "#hw_", "#hk_", "#hb_", "#hc_" and "#hd_"; "#FN" and "#OF".
void composeHistoryPage(StyleTemplate& lines, const QStringList& rows, int& pageCounter,
                        const HistoryPrintTexts& texts);

// What the summary by tax-return line prints besides its rows.
struct TaxSummaryPrintTexts {
    QDate today;
    QString fiscalYear;   // "#range"
    QString companyName;  // "#OF"
};

// The summary by tax-return line (`Report::TaxSummary`): each row
// "line<TAB>amount<TAB>titles" into "#tl_", "#ta_" and "#tt_"; "#range" and "#OF".
void composeTaxSummaryPage(StyleTemplate& lines, const QStringList& rows, int& pageCounter,
                           const TaxSummaryPrintTexts& texts);

// The consumption-tax worksheet (`Report::ConsumptionTax`): each row
// "section<TAB>item<TAB>count<TAB>included<TAB>rate<TAB>figure" into "#xs_",
// "#xl_", "#xn_", "#xi_", "#xr_" and "#xa_"; "#range" and "#OF".
void composeConsumptionTaxPage(StyleTemplate& lines, const QStringList& rows, int& pageCounter,
                               const TaxSummaryPrintTexts& texts);

// The count of a till (`Report::CashCount`): each denomination's row
// "denomination<TAB>pieces<TAB>amount" into "#md_", "#mn_" and "#ma_"; "#CD"
// the day ("yyyy年MM月dd日"), "#CB" the book, "#CT" the total (実際有高),
// "#CZ" the book's balance, "#CS" the difference in words ("過剰 300円"), "#CW"
// its word alone (過剰, 不足 or 一致) and "#CA" its size, "#OF". One page.
void composeCashCountPage(StyleTemplate& lines, const CashCountSheet& sheet, int& pageCounter,
                          const QDate& today, const QString& companyName);

}  // namespace tallyrix
