#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "analysis/tax_credit_table.h"
#include "core/amount.h"
#include "core/folders.h"
#include "ledger/tax_class_filter.h"
#include "yearfile/year_tax.h"

namespace tallyrix {

struct Workspace;

// One line of the consumption-tax worksheet: a sum of entries (how many, what
// they came to tax included) or a figure computed from the lines above it,
// with the rate it was computed at.
struct TaxSheetLine {
    QString section;  // 売上, 課税標準, 仕入, 控除, 納付, 未設定
    QString label;
    std::optional<int> count;        // the entries behind it; none for a figure
    std::optional<Amount> included;  // their amounts, tax included
    QString rate;                    // e.g. "100/110", "7.8%", "80%"
    std::optional<Amount> amount;    // the figure
    std::optional<TaxClassFilter> entries;  // the entries, for the ledger to search
};

// The year's consumption tax as the return computes it under tax-included
// bookkeeping (割戻し): the taxable sales by rate and their tax, the deduction
// of the year's method, and what is payable. Entries of a taxable year that
// lack a tax class (or, under 本則課税, a purchase's deduction class) are listed
// as 未設定 with their totals and counted in no figure.
struct ConsumptionTaxSheet {
    QString heading;  // "2026年度 消費税集計（本則課税）　会社名"
    TaxMethod method = TaxMethod::Standard;
    std::vector<TaxSheetLine> lines;
    Amount taxOnSales;  // 消費税額
    Amount deduction;   // 控除対象仕入税額 (or the deemed or special one)
    Amount netTax;      // 差引税額
    Amount localTax;    // 地方消費税
    Amount payable;     // 納付税額

    // The cells of each line as its page shows them: section, label, count,
    // tax included, rate, figure ("#,##0"; empty where the line has none).
    std::vector<QStringList> pageRows() const;
    // The same cells tab-separated, a row a line.
    QStringList rows() const;
    // The rows as printed: the method first, then rows().
    QStringList printRows() const;
    // The CSV file: the heading, a row of column names, the rows in plain figures.
    QStringList csvLines() const;
};

// The worksheet of a year under a method other than 免税事業者; `mainBusiness`
// is 簡易課税's class of a sale that names none.
ConsumptionTaxSheet computeConsumptionTax(const Workspace& ws, const YearTax& tax,
                                          const TaxCreditTable& credits,
                                          const QString& companyName = {});
// The same with the credit table of the data folder (which raises a FileError
// when it does not read).
ConsumptionTaxSheet consumptionTaxOfYear(const Workspace& ws, const YearTax& tax,
                                         const Folders& folders, const QString& companyName);

}  // namespace tallyrix
