#include "yearfile/year_tax.h"

#include "yearfile/entry_facts.h"
#include "yearfile/period_table.h"

namespace tallyrix {
namespace {

constexpr char16_t kMethodKey[] = u"method";
constexpr char16_t kBusinessKey[] = u"biz";

struct MethodNames {
    TaxMethod method;
    const char16_t* fileWord;  // empty for the year that says nothing
    const char16_t* words;
    const char16_t* option;
};

constexpr MethodNames kMethods[] = {
    {TaxMethod::Exempt, u"", u"免税事業者", u""},
    {TaxMethod::Standard, u"standard", u"本則課税", u"standard"},
    {TaxMethod::Simplified, u"simplified", u"簡易課税", u"simplified"},
    {TaxMethod::TwentyPercent, u"twenty", u"2割特例", u"twenty-percent"},
};

const MethodNames& namesOf(TaxMethod method) {
    for (const MethodNames& names : kMethods) {
        if (names.method == method) {
            return names;
        }
    }
    return kMethods[0];
}

}  // namespace

QString taxMethodWords(TaxMethod method) {
    return QString::fromUtf16(namesOf(method).words);
}

QStringList taxMethodChoices() {
    QStringList choices;
    for (const MethodNames& names : kMethods) {
        choices.append(QString::fromUtf16(names.words));
    }
    return choices;
}

QString businessClassWords(int businessClass) {
    static const char16_t* const kTrades[] = {u"卸売業",   u"小売業",   u"製造業等",
                                              u"その他", u"サービス業等", u"不動産業"};
    if (businessClass < 1 || businessClass > 6) {
        return QString();
    }
    return QStringLiteral("第%1種（%2）")
        .arg(businessClass)
        .arg(QString::fromUtf16(kTrades[businessClass - 1]));
}

int deemedPurchaseRate(int businessClass) {
    return businessClass >= 1 && businessClass <= 6 ? 100 - 10 * businessClass : 0;
}

std::optional<TaxMethod> taxMethodOfOption(const QString& word) {
    for (const MethodNames& names : kMethods) {
        if (names.method != TaxMethod::Exempt && word == QString::fromUtf16(names.option)) {
            return names.method;
        }
    }
    return std::nullopt;
}

YearTaxReading readYearTax(const QString& headerFacts) {
    YearTaxReading reading;
    if (headerFacts.isEmpty()) {
        return reading;
    }
    const FactsReading facts = readEntryFacts(headerFacts);
    if (!facts.ok()) {
        reading.problem = facts.problem;
        return reading;
    }
    if (const auto business = facts.facts.value(kBusinessKey)) {
        reading.tax.mainBusiness = business->toInt();  // the facts reader checked 1..6
    }
    const std::optional<QString> method = facts.facts.value(kMethodKey);
    if (!method) {
        return reading;
    }
    for (const MethodNames& names : kMethods) {
        if (names.method != TaxMethod::Exempt && *method == QString::fromUtf16(names.fileWord)) {
            reading.tax.method = names.method;
            return reading;
        }
    }
    reading.tax = {};
    reading.problem = QStringLiteral("method の値「%1」は使えません").arg(*method);
    return reading;
}

YearTax yearTaxOf(const PeriodTable& periods) {
    return readYearTax(periods.headerFacts).tax;
}

void setYearTax(PeriodTable& periods, const YearTax& tax) {
    // Facts the program does not know stay; a field that did not read is
    // replaced, as the user has just said what the year is.
    const FactsReading reading = readEntryFacts(periods.headerFacts);
    EntryFacts facts = reading.ok() ? reading.facts : EntryFacts();
    if (tax.method == TaxMethod::Exempt) {
        facts.remove(kMethodKey);
    } else {
        facts.set(QString::fromUtf16(kMethodKey), QString::fromUtf16(namesOf(tax.method).fileWord));
    }
    if (tax.method == TaxMethod::Simplified) {
        facts.set(QString::fromUtf16(kBusinessKey), QString::number(tax.mainBusiness));
    } else {
        facts.remove(kBusinessKey);
    }
    periods.headerFacts = facts.field();
}

}  // namespace tallyrix
