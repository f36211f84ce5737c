#include "analysis/consumption_tax.h"

#include <array>

#include "core/format_settings.h"
#include "yearfile/entry_facts.h"
#include "yearfile/workspace.h"

namespace tallyrix {
namespace {

// The products of the formulas need more than 64 bits before they are divided.
using Wide = __int128;

constexpr Wide kUnitsPerYen = Amount::kScale;

// A figure in whole yen, cut toward zero, from units times num / den.
Amount cutToYen(Wide units, Wide num, Wide den) {
    return Amount::fromYen(static_cast<std::int64_t>(units * num / (den * kUnitsPerYen)));
}

Amount cutTo(Amount amount, std::int64_t step) {
    const std::int64_t yen = amount.units() / kUnitsPerYen;
    return Amount::fromYen(yen / step * step);
}

// The two rates of the tax, as the return takes them apart: the share of a
// tax-included amount that is the base, the national tax on the base, and the
// national tax in a tax-included amount.
struct RateTerms {
    QByteArray value;  // the entry facts' word
    QString words;
    Wide baseDen;            // base = included × 100 / baseDen
    Wide taxNum, taxDen;     // national tax = base × taxNum / taxDen
    QString taxWords;        // "7.8%"
    Wide inNum, inDen;       // national tax in an included amount
    Wide shareOf9900;        // the same as a share of 1/9900, for the class weights
};

const std::array<RateTerms, 2>& rates() {
    static const std::array<RateTerms, 2> kRates{
        RateTerms{"10", QStringLiteral("10%"), 110, 78, 1000, QStringLiteral("7.8%"), 78, 1100,
                  702},
        RateTerms{"8", QStringLiteral("8%"), 108, 624, 10000, QStringLiteral("6.24%"), 624, 10800,
                  572}};
    return kRates;
}

struct Sum {
    Amount amount;
    int count = 0;
    void add(Amount a) {
        amount += a;
        ++count;
    }
};

const QByteArray kOtherTaxes[] = {"export", "exempt", "outside"};
const QByteArray kDeductions[] = {"invoice", "transitional", "small", "bookonly", "none"};

// The purchases of one rate and deduction class that the credit table gives
// one share, or none (`row` null) when no row of the table holds their date.
struct PurchaseGroup {
    int rate = 0;
    int deduction = 0;
    const TaxCreditTable::Row* row = nullptr;
    Sum sum;
    QDate first, last;
};

struct Totals {
    std::array<Sum, 2> sales;                           // by rate
    std::array<std::array<Sum, 2>, 7> salesByClass;     // by business class 1..6, then rate
    std::array<Sum, 3> otherSales;                      // by kOtherTaxes
    Sum unsetSales;
    std::vector<PurchaseGroup> purchases;               // 本則課税
    std::array<Sum, 2> purchasesByRate;                 // the other methods
    std::array<Sum, 2> noDeduction;                     // 本則課税, by rate
    std::array<Sum, 3> otherPurchases;
    Sum unsetPurchases;
};

int rateIndex(QByteArrayView tax) {
    for (size_t r = 0; r < rates().size(); ++r) {
        if (tax == rates()[r].value) {
            return static_cast<int>(r);
        }
    }
    return -1;
}

int otherIndex(QByteArrayView tax) {
    for (int i = 0; i < 3; ++i) {
        if (tax == kOtherTaxes[i]) {
            return i;
        }
    }
    return -1;
}

int deductionIndex(QByteArrayView ded) {
    for (int i = 0; i < 5; ++i) {
        if (ded == kDeductions[i]) {
            return i;
        }
    }
    return -1;
}

Totals sumYear(const Workspace& ws, const YearTax& tax, const TaxCreditTable& credits) {
    Totals t;
    std::array<QString, 5> deductionNames;
    for (size_t d = 0; d < deductionNames.size(); ++d) {
        deductionNames[d] = QString::fromLatin1(kDeductions[d]);
    }
    const EntryList& entries = ws.entries();
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& entry = entries.at(i);
        if (entry.ownBook() != entry.counterBook()) {
            continue;  // money moved between books
        }
        const QByteArrayView rest = entry.restBytes();
        const TaxFacts facts = rest.isEmpty() ? TaxFacts() : taxFactsOf(rest);
        const int rate = rateIndex(facts.tax);
        const int other = rate < 0 ? otherIndex(facts.tax) : -1;
        if (!entry.income().isZero()) {
            if (rate >= 0) {
                t.sales[static_cast<size_t>(rate)].add(entry.income());
                const int business = facts.business.isEmpty()
                                         ? tax.mainBusiness
                                         : facts.business.front() - '0';  // read as 1..6
                t.salesByClass[static_cast<size_t>(business)][static_cast<size_t>(rate)].add(
                    entry.income());
            } else if (other >= 0) {
                t.otherSales[static_cast<size_t>(other)].add(entry.income());
            } else {
                t.unsetSales.add(entry.income());
            }
        }
        if (entry.expense().isZero()) {
            continue;
        }
        if (rate < 0) {
            (other >= 0 ? t.otherPurchases[static_cast<size_t>(other)] : t.unsetPurchases)
                .add(entry.expense());
            continue;
        }
        if (tax.method != TaxMethod::Standard) {
            t.purchasesByRate[static_cast<size_t>(rate)].add(entry.expense());
            continue;
        }
        const int deduction = deductionIndex(facts.deduction);
        if (deduction < 0) {
            t.noDeduction[static_cast<size_t>(rate)].add(entry.expense());
            continue;
        }
        const QDate day = entry.date();
        const TaxCreditTable::Row* row =
            credits.rowOn(deductionNames[static_cast<size_t>(deduction)], day);
        PurchaseGroup* group = nullptr;
        for (PurchaseGroup& g : t.purchases) {
            if (g.rate == rate && g.deduction == deduction && g.row == row) {
                group = &g;
                break;
            }
        }
        if (group == nullptr) {
            group = &t.purchases.emplace_back(PurchaseGroup{rate, deduction, row, {}, day, day});
        }
        group->sum.add(entry.expense());
        group->first = std::min(group->first, day);
        group->last = std::max(group->last, day);
    }
    std::sort(t.purchases.begin(), t.purchases.end(),
              [](const PurchaseGroup& a, const PurchaseGroup& b) {
                  if (a.rate != b.rate || a.deduction != b.deduction) {
                      return std::pair(a.rate, a.deduction) < std::pair(b.rate, b.deduction);
                  }
                  return a.first < b.first;
              });
    return t;
}

// The sales or purchases of the tax values; the line that takes it names it.
TaxClassFilter filterOf(TaxClassFilter::Side side, QByteArrayList taxes) {
    TaxClassFilter filter;
    filter.side = side;
    filter.taxes = std::move(taxes);
    return filter;
}

QString percentWords(int percent) {
    return QString::number(percent) + u'%';
}

class SheetBuilder {
public:
    SheetBuilder(ConsumptionTaxSheet& sheet) : m_sheet(sheet) {}

    void section(const QString& name) { m_section = name; }
    // A sum of entries, with a figure computed from it or none.
    void sum(const QString& label, const Sum& sum, const TaxClassFilter& entries,
             const QString& rate = {}, std::optional<Amount> amount = std::nullopt) {
        TaxClassFilter filter = entries;
        filter.caption = label;
        m_sheet.lines.push_back({m_section, label, sum.count, sum.amount, rate, amount, filter});
    }
    // The same for a class most years do not have: left out when no entry has it.
    void sumIfAny(const QString& label, const Sum& sum, const TaxClassFilter& entries) {
        if (sum.count > 0) {
            this->sum(label, sum, entries);
        }
    }
    void figure(const QString& label, const QString& rate, Amount amount,
                std::optional<TaxClassFilter> entries = std::nullopt) {
        if (entries) {
            entries->caption = label;
        }
        m_sheet.lines.push_back(
            {m_section, label, std::nullopt, std::nullopt, rate, amount, std::move(entries)});
    }

private:
    ConsumptionTaxSheet& m_sheet;
    QString m_section;
};

const QString kSales = QStringLiteral("売上");
const QString kPurchases = QStringLiteral("仕入");

QString otherSaleWords(int i) {
    static const char16_t* const kWords[] = {u"免税売上（輸出）", u"非課税売上", u"不課税売上"};
    return QString::fromUtf16(kWords[i]);
}

QString otherPurchaseWords(int i) {
    static const char16_t* const kWords[] = {u"免税仕入", u"非課税仕入", u"不課税仕入"};
    return QString::fromUtf16(kWords[i]);
}

// The national tax in the sales of each business class, in 1/9900 yen units.
struct ClassTax {
    std::array<Wide, 7> tax{};
    std::array<Wide, 7> excluded{};  // the sales without tax, in 1/2970 units
    Wide total = 0;
    Wide excludedTotal = 0;
};

ClassTax classTaxOf(const Totals& t) {
    ClassTax c;
    for (int b = 1; b <= 6; ++b) {
        const auto& byRate = t.salesByClass[static_cast<size_t>(b)];
        c.tax[static_cast<size_t>(b)] = Wide(byRate[0].amount.units()) * rates()[0].shareOf9900 +
                                        Wide(byRate[1].amount.units()) * rates()[1].shareOf9900;
        c.excluded[static_cast<size_t>(b)] =
            Wide(byRate[0].amount.units()) * 2700 + Wide(byRate[1].amount.units()) * 2750;
        c.total += c.tax[static_cast<size_t>(b)];
        c.excludedTotal += c.excluded[static_cast<size_t>(b)];
    }
    return c;
}

// 簡易課税: the deemed deduction by the standard formula and by the best 75 %
// rule that applies, each with its name.
struct DeemedDeduction {
    Amount standard;
    QString standardRate;
    std::optional<Amount> special;
    QString specialName;
};

DeemedDeduction deemedDeduction(Amount taxOnSales, const ClassTax& c) {
    DeemedDeduction d;
    if (c.total == 0) {
        return d;
    }
    const Wide tax = Wide(taxOnSales.units());
    Wide weighted = 0;
    for (int b = 1; b <= 6; ++b) {
        weighted += c.tax[static_cast<size_t>(b)] * deemedPurchaseRate(b);
    }
    d.standard = cutToYen(tax * weighted, 1, c.total * 100);
    // The rate the formula comes to, to one decimal, as the worksheet shows it.
    const Wide permille = weighted * 10 / c.total;
    d.standardRate = QStringLiteral("%1.%2%").arg(static_cast<int>(permille / 10)).arg(
        static_cast<int>(permille % 10));
    const auto atLeast75 = [&](Wide excluded) { return excluded * 4 >= c.excludedTotal * 3; };
    for (int b = 1; b <= 6; ++b) {
        if (c.tax[static_cast<size_t>(b)] == 0) {
            continue;
        }
        // One class of three quarters of the sales: its rate for all of them.
        if (atLeast75(c.excluded[static_cast<size_t>(b)])) {
            const Amount all = cutToYen(tax * deemedPurchaseRate(b), 1, 100);
            if (!d.special || *d.special < all) {
                d.special = all;
                d.specialName = QStringLiteral("75%ルール（第%1種）").arg(b);
            }
        }
        // Two classes of three quarters: the higher rate for its own class,
        // the lower for all the others.
        for (int low = b + 1; low <= 6; ++low) {
            if (c.tax[static_cast<size_t>(low)] == 0 ||
                !atLeast75(c.excluded[static_cast<size_t>(b)] +
                           c.excluded[static_cast<size_t>(low)])) {
                continue;
            }
            const Wide pair = c.tax[static_cast<size_t>(b)] * deemedPurchaseRate(b) +
                              (c.total - c.tax[static_cast<size_t>(b)]) * deemedPurchaseRate(low);
            const Amount two = cutToYen(tax * pair, 1, c.total * 100);
            if (!d.special || *d.special < two) {
                d.special = two;
                d.specialName = QStringLiteral("75%ルール（第%1種・第%2種）").arg(b).arg(low);
            }
        }
    }
    return d;
}

void addSales(SheetBuilder& b, const Totals& t, ConsumptionTaxSheet& sheet) {
    using Side = TaxClassFilter::Side;
    b.section(kSales);
    for (size_t r = 0; r < rates().size(); ++r) {
        b.sum(QStringLiteral("課税売上 ") + rates()[r].words, t.sales[r],
              filterOf(Side::Sales, {rates()[r].value}));
    }
    for (int i = 0; i < 3; ++i) {
        b.sumIfAny(otherSaleWords(i), t.otherSales[static_cast<size_t>(i)],
                   filterOf(Side::Sales, {kOtherTaxes[i]}));
    }
    b.section(QStringLiteral("課税標準"));
    std::array<Amount, 2> bases;
    for (size_t r = 0; r < rates().size(); ++r) {
        const RateTerms& terms = rates()[r];
        bases[r] = cutTo(cutToYen(t.sales[r].amount.units(), 100, terms.baseDen), 1000);
        b.figure(QStringLiteral("課税標準額 ") + terms.words,
                 QStringLiteral("100/%1").arg(static_cast<int>(terms.baseDen)), bases[r],
                 filterOf(Side::Sales, {terms.value}));
    }
    for (size_t r = 0; r < rates().size(); ++r) {
        const RateTerms& terms = rates()[r];
        const Amount tax = cutToYen(bases[r].units(), terms.taxNum, terms.taxDen);
        sheet.taxOnSales += tax;
        b.figure(QStringLiteral("消費税額 ") + terms.words, terms.taxWords, tax,
                 filterOf(Side::Sales, {terms.value}));
    }
    b.figure(QStringLiteral("消費税額 計"), QString(), sheet.taxOnSales);
}

QString creditRowWords(const TaxCreditTable::Row& row) {
    if (!row.from.isValid() && !row.until.isValid()) {
        return QString();
    }
    return QStringLiteral(" %1～%2").arg(row.from.isValid() ? formatDate(row.from) : QString(),
                                        row.until.isValid() ? formatDate(row.until) : QString());
}

void addStandardPurchases(SheetBuilder& b, const Totals& t, ConsumptionTaxSheet& sheet) {
    using Side = TaxClassFilter::Side;
    b.section(kPurchases);
    for (const PurchaseGroup& g : t.purchases) {
        const RateTerms& terms = rates()[static_cast<size_t>(g.rate)];
        const QByteArray& ded = kDeductions[g.deduction];
        TaxClassFilter filter = filterOf(Side::Purchases, {terms.value});
        filter.deductions = {ded};
        QString label = QStringLiteral("課税仕入 %1 %2")
                            .arg(terms.words, factWords(u"ded", QString::fromLatin1(ded)));
        int percent = 0;
        if (g.row != nullptr) {
            percent = g.row->percent;
            label += creditRowWords(*g.row);
            filter.from = g.row->from;
            filter.to = g.row->until;
        } else {
            // No row of the table holds these dates: nothing is deducted, and
            // the line says why.
            label += QStringLiteral("（控除割合の表にない日付）");
            filter.from = g.first;
            filter.to = g.last;
        }
        const Amount credit =
            cutToYen(Wide(g.sum.amount.units()) * terms.inNum * percent, 1, terms.inDen * 100);
        sheet.deduction += credit;
        b.sum(label, g.sum, filter, percentWords(percent), credit);
    }
    for (int i = 0; i < 3; ++i) {
        b.sumIfAny(otherPurchaseWords(i), t.otherPurchases[static_cast<size_t>(i)],
                   filterOf(Side::Purchases, {kOtherTaxes[i]}));
    }
}

void addDeduction(SheetBuilder& b, const Totals& t, ConsumptionTaxSheet& sheet,
                  const YearTax& tax) {
    b.section(QStringLiteral("控除"));
    switch (tax.method) {
        case TaxMethod::Standard:
            b.figure(QStringLiteral("控除対象仕入税額"), QString(), sheet.deduction);
            break;
        case TaxMethod::Simplified: {
            const ClassTax classes = classTaxOf(t);
            for (int c = 1; c <= 6; ++c) {
                const auto& byRate = t.salesByClass[static_cast<size_t>(c)];
                Sum sum{byRate[0].amount + byRate[1].amount, byRate[0].count + byRate[1].count};
                if (sum.count == 0) {
                    continue;
                }
                TaxClassFilter filter =
                    filterOf(TaxClassFilter::Side::Sales, {rates()[0].value, rates()[1].value});
                filter.businesses = {QByteArray::number(c)};
                if (c == tax.mainBusiness) {
                    filter.businesses.append(QByteArray());
                }
                b.sum(QStringLiteral("課税売上 ") + businessClassWords(c), sum, filter,
                      percentWords(deemedPurchaseRate(c)),
                      cutToYen(classes.tax[static_cast<size_t>(c)], 1, 9900));
            }
            const DeemedDeduction d = deemedDeduction(sheet.taxOnSales, classes);
            b.figure(QStringLiteral("原則計算"), d.standardRate, d.standard);
            sheet.deduction = d.standard;
            if (d.special) {
                b.figure(d.specialName, QString(), *d.special);
                sheet.deduction = std::max(d.standard, *d.special);
            }
            b.figure(QStringLiteral("控除対象仕入税額（有利な方）"), QString(), sheet.deduction);
            break;
        }
        case TaxMethod::TwentyPercent:
            sheet.deduction = cutToYen(sheet.taxOnSales.units(), 80, 100);
            b.figure(QStringLiteral("特別控除税額（2割特例）"), QStringLiteral("80%"),
                     sheet.deduction);
            break;
        case TaxMethod::Exempt:
            break;
    }
}

void addPayable(SheetBuilder& b, ConsumptionTaxSheet& sheet) {
    b.section(QStringLiteral("納付"));
    const Amount net = sheet.taxOnSales - sheet.deduction;
    // A refund is not cut to the hundred yen.
    sheet.netTax = net.isNegative() ? net : cutTo(net, 100);
    const Amount local = cutToYen(sheet.netTax.units(), 22, 78);
    sheet.localTax = sheet.netTax.isNegative() ? local : cutTo(local, 100);
    sheet.payable = sheet.netTax + sheet.localTax;
    b.figure(QStringLiteral("差引税額"), QString(), sheet.netTax);
    b.figure(QStringLiteral("地方消費税"), QStringLiteral("22/78"), sheet.localTax);
    b.figure(QStringLiteral("納付税額"), QString(), sheet.payable);
}

void addUnset(SheetBuilder& b, const Totals& t, const YearTax& tax) {
    using Side = TaxClassFilter::Side;
    b.section(QStringLiteral("未設定"));
    b.sum(QStringLiteral("売上（税区分なし）"), t.unsetSales, filterOf(Side::Sales, {""}));
    b.sum(QStringLiteral("仕入（税区分なし）"), t.unsetPurchases, filterOf(Side::Purchases, {""}));
    if (tax.method != TaxMethod::Standard) {
        return;
    }
    for (size_t r = 0; r < rates().size(); ++r) {
        TaxClassFilter filter = filterOf(Side::Purchases, {rates()[r].value});
        filter.deductions = {QByteArray()};
        b.sumIfAny(QStringLiteral("課税仕入 %1（控除区分なし）").arg(rates()[r].words),
                   t.noDeduction[r], filter);
    }
}

QString optionalAmount(const std::optional<Amount>& amount, bool display) {
    return amount ? (display ? amount->toDisplayString() : amount->toPlainString()) : QString();
}

}  // namespace

ConsumptionTaxSheet computeConsumptionTax(const Workspace& ws, const YearTax& tax,
                                          const TaxCreditTable& credits,
                                          const QString& companyName) {
    ConsumptionTaxSheet sheet;
    sheet.method = tax.method;
    sheet.heading = QStringLiteral("%1年度 消費税集計（%2）")
                        .arg(ws.periods().startYear)
                        .arg(taxMethodWords(tax.method));
    if (!companyName.trimmed().isEmpty()) {
        sheet.heading += QStringLiteral("　") + companyName.trimmed();
    }
    const Totals totals = sumYear(ws, tax, credits);
    SheetBuilder builder(sheet);
    addSales(builder, totals, sheet);
    if (tax.method == TaxMethod::Standard) {
        addStandardPurchases(builder, totals, sheet);
    } else {
        builder.section(kPurchases);
        for (size_t r = 0; r < rates().size(); ++r) {
            builder.sum(QStringLiteral("課税仕入 ") + rates()[r].words, totals.purchasesByRate[r],
                        filterOf(TaxClassFilter::Side::Purchases, {rates()[r].value}));
        }
    }
    addDeduction(builder, totals, sheet, tax);
    addPayable(builder, sheet);
    addUnset(builder, totals, tax);
    return sheet;
}

ConsumptionTaxSheet consumptionTaxOfYear(const Workspace& ws, const YearTax& tax,
                                         const Folders& folders, const QString& companyName) {
    return computeConsumptionTax(ws, tax, TaxCreditTable::read(folders), companyName);
}

std::vector<QStringList> ConsumptionTaxSheet::pageRows() const {
    std::vector<QStringList> rows;
    for (const TaxSheetLine& line : lines) {
        rows.push_back(
            {line.section, line.label, line.count ? QString::number(*line.count) : QString(),
             optionalAmount(line.included, true), line.rate, optionalAmount(line.amount, true)});
    }
    return rows;
}

QStringList ConsumptionTaxSheet::rows() const {
    QStringList rows;
    for (const QStringList& cells : pageRows()) {
        rows.append(cells.join(u'\t'));
    }
    return rows;
}

QStringList ConsumptionTaxSheet::printRows() const {
    return QStringList{QStringLiteral("方式\t") + taxMethodWords(method) +
                       QStringLiteral("\t\t\t\t")} +
           rows();
}

QStringList ConsumptionTaxSheet::csvLines() const {
    QStringList csv{heading, QStringLiteral("区分,項目,件数,税込金額,割合,金額")};
    for (const TaxSheetLine& line : lines) {
        csv.append(QStringList{line.section, line.label,
                               line.count ? QString::number(*line.count) : QString(),
                               optionalAmount(line.included, false), line.rate,
                               optionalAmount(line.amount, false)}
                       .join(u','));
    }
    return csv;
}

}  // namespace tallyrix
