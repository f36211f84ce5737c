#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tallyrix {

struct PeriodTable;

// How the business pays consumption tax in the year. A year that says nothing
// is 免税事業者: the tax fields stay out of sight, as they always were.
enum class TaxMethod { Exempt, Standard, Simplified, TwentyPercent };

struct YearTax {
    TaxMethod method = TaxMethod::Exempt;
    // 簡易課税's main business class (1..6): the class of a sale that names none.
    int mainBusiness = 5;

    bool taxable() const { return method != TaxMethod::Exempt; }
    friend bool operator==(const YearTax&, const YearTax&) = default;
};

// 免税事業者, 本則課税, 簡易課税, 2割特例.
QString taxMethodWords(TaxMethod method);
// The four in that order, as the settings dialog offers them.
QStringList taxMethodChoices();
// "第1種（卸売業）" .. "第6種（不動産業）"; the deemed purchase rate of a class in percent.
QString businessClassWords(int businessClass);
int deemedPurchaseRate(int businessClass);

// The command line's words: standard, simplified, twenty-percent; none for others.
std::optional<TaxMethod> taxMethodOfOption(const QString& word);

// The year's setting kept with the header values: read from the facts after the
// header's start year, written back there with the other facts kept. A field
// that does not read counts as 免税事業者 and is told at open.
struct YearTaxReading {
    YearTax tax;
    QString problem;  // empty when the field reads
};
YearTaxReading readYearTax(const QString& headerFacts);
YearTax yearTaxOf(const PeriodTable& periods);
void setYearTax(PeriodTable& periods, const YearTax& tax);

}  // namespace tallyrix
