#include "analysis/consumption_tax.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/line_store.h"
#include "tests/analysis/analysis_fixture.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// The shipped table: the rates of the purchase dates the fixture holds.
TaxCreditTable shippedCredits() {
    LineStore lines;
    lines.loadFromFile(QStringLiteral(TALLYRIX_TEST_DATA "/../../assets/cldata/tax_credit.dat"));
    return TaxCreditTable::parse(lines.toStringList(), QStringLiteral("tax_credit.dat"));
}

Amount yen(std::int64_t value) {
    return Amount::fromYen(value);
}

const TaxSheetLine* lineNamed(const ConsumptionTaxSheet& sheet, const QString& label) {
    for (const TaxSheetLine& line : sheet.lines) {
        if (line.label == label) {
            return &line;
        }
    }
    return nullptr;
}

// The fixture year of every tax class and deduction class, both rates, a sale
// of each business class and purchases before and after 2026/10/01, under each
// method. The figures are those worked out by hand from the return's formulas.
TEST(ConsumptionTax, TheFiguresOfEachMethodFollowTheReturnsFormulas) {
    const Workspace ws = analysisYear(QStringLiteral("consumption_tax_2026.exv"));
    struct Case {
        YearTax tax;
        std::int64_t deduction, net, local, payable;
    };
    const Case cases[] = {
        // 2,340 + 1,248 + 546 + 624 + 93 + 0 + 312
        {{TaxMethod::Standard, 5}, 5163, 26000, 7300, 33300},
        // 31,200 × Σ(class tax × rate) / Σ class tax = 31,200 × 64.75 %
        {{TaxMethod::Simplified, 5}, 20202, 10900, 3000, 13900},
        {{TaxMethod::TwentyPercent, 5}, 24960, 6200, 1700, 7900},
    };
    for (const Case& c : cases) {
        const ConsumptionTaxSheet sheet = computeConsumptionTax(ws, c.tax, shippedCredits());
        SCOPED_TRACE(taxMethodWords(c.tax.method).toStdString());
        EXPECT_EQ(sheet.taxOnSales, yen(31200));  // 360,000 × 7.8 % + 50,000 × 6.24 %
        EXPECT_EQ(sheet.deduction, yen(c.deduction));
        EXPECT_EQ(sheet.netTax, yen(c.net));
        EXPECT_EQ(sheet.localTax, yen(c.local));
        EXPECT_EQ(sheet.payable, yen(c.payable));
        const TaxSheetLine* unsetSales = lineNamed(sheet, QStringLiteral("売上（税区分なし）"));
        ASSERT_NE(unsetSales, nullptr);
        EXPECT_EQ(unsetSales->count, 1);
        EXPECT_EQ(unsetSales->included, yen(7000));
    }
}

// Every line that names entries names exactly those it summed: the ledger
// searched with its filter finds as many entries, of the same total.
TEST(ConsumptionTax, EachLineNamesTheEntriesBehindIt) {
    const Workspace ws = analysisYear(QStringLiteral("consumption_tax_2026.exv"));
    for (const TaxMethod method :
         {TaxMethod::Standard, TaxMethod::Simplified, TaxMethod::TwentyPercent}) {
        const ConsumptionTaxSheet sheet =
            computeConsumptionTax(ws, YearTax{method, 5}, shippedCredits());
        for (const TaxSheetLine& line : sheet.lines) {
            if (!line.count) {
                continue;
            }
            ASSERT_TRUE(line.entries) << line.label.toStdString();
            int count = 0;
            Amount total;
            for (int i = 0; i < ws.entries().count(); ++i) {
                const Entry& entry = ws.entries().at(i);
                if (line.entries->matches(entry)) {
                    ++count;
                    total += line.entries->side == TaxClassFilter::Side::Sales ? entry.income()
                                                                                : entry.expense();
                }
            }
            EXPECT_EQ(count, *line.count) << line.label.toStdString();
            EXPECT_EQ(total, *line.included) << line.label.toStdString();
        }
    }
}

// 簡易課税 with two classes: the 75 % rule gives the dominant class's rate to
// all sales when that is more favourable, and the standard formula otherwise.
TEST(ConsumptionTax, SimplifiedTakesTheMoreFavourableOfTheFormulaAndTheRule) {
    struct Case {
        const char* first;  // the business class of the 330,000 yen sale
        const char* second; // that of the 11,000 yen sale
        std::int64_t standard, deduction;
        const char* rule;
    };
    const Case cases[] = {
        // tax 23,400 + 780 = 24,180; (23,400×90 + 780×50) / 24,180 = 88.7 %
        {"1", "5", 21450, 21762, "75%ルール（第1種）"},
        // one class's rule gives 50 % to all (12,090); the two classes' rule
        // comes to the formula's 51.2 %
        {"5", "1", 12402, 12402, "75%ルール（第1種・第5種）"},
    };
    for (const Case& c : cases) {
        const Workspace ws = yearOfLines(
            {cashLine(5, QStringLiteral("売上"), QStringLiteral("a"), QStringLiteral("330000"),
                      QStringLiteral("0")) +
                 QStringLiteral("x:tax=10;biz=") + QString::fromLatin1(c.first) + u',',
             cashLine(6, QStringLiteral("売上"), QStringLiteral("b"), QStringLiteral("11000"),
                      QStringLiteral("0")) +
                 QStringLiteral("x:tax=10;biz=") + QString::fromLatin1(c.second) + u','});
        const ConsumptionTaxSheet sheet =
            computeConsumptionTax(ws, YearTax{TaxMethod::Simplified, 5}, TaxCreditTable());
        SCOPED_TRACE(c.first);
        EXPECT_EQ(sheet.taxOnSales, yen(24180));  // 310,000 × 7.8 %
        const TaxSheetLine* standard = lineNamed(sheet, QStringLiteral("原則計算"));
        ASSERT_NE(standard, nullptr);
        EXPECT_EQ(standard->amount, yen(c.standard));
        EXPECT_NE(lineNamed(sheet, QString::fromUtf8(c.rule)), nullptr);
        EXPECT_EQ(sheet.deduction, yen(c.deduction));
    }
}

// A purchase no row of the table holds is deducted at nothing and says so; a
// refund is not cut to the hundred yen.
TEST(ConsumptionTax, APurchaseOutsideTheTableIsDeductedAtNothingAndARefundIsNotCut) {
    const Workspace ws = yearOfLines(
        {cashLine(5, QStringLiteral("仕入"), QStringLiteral("a"), QStringLiteral("0"),
                  QStringLiteral("110000")) +
             QStringLiteral("x:tax=10;ded=invoice,"),
         cashLine(6, QStringLiteral("仕入"), QStringLiteral("b"), QStringLiteral("0"),
                  QStringLiteral("11000")) +
             QStringLiteral("x:tax=10;ded=small,")});
    const TaxCreditTable credits = TaxCreditTable::parse(
        {QStringLiteral("invoice,,,100"), QStringLiteral("small,2016/01/01,,100")},
        QStringLiteral("t.dat"));
    const ConsumptionTaxSheet sheet =
        computeConsumptionTax(ws, YearTax{TaxMethod::Standard, 5}, credits);
    const TaxSheetLine* outside =
        lineNamed(sheet, QStringLiteral("課税仕入 10% 少額特例（控除割合の表にない日付）"));
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->amount, yen(0));
    EXPECT_EQ(outside->rate, QStringLiteral("0%"));
    EXPECT_EQ(sheet.deduction, yen(7800));
    EXPECT_EQ(sheet.netTax, yen(-7800));
    EXPECT_EQ(sheet.localTax, yen(-2200));  // 7,800 × 22/78
}

TEST(ConsumptionTax, ACreditTableLineThatDoesNotReadIsToldByItsNumber) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"invoice,,100", "t.dat の 2 行目: 「控除区分,開始日,終了日,割合」の形ではありません。"},
        {"cheap,,,100", "t.dat の 2 行目: 「cheap」は控除区分"},
        {"small,2026/13/01,,100", "t.dat の 2 行目: 「2026/13/01」は日付"},
        {"small,2026/10/01,2026/09/30,100", "t.dat の 2 行目: 終了日が開始日より前です。"},
        {"small,,,101", "t.dat の 2 行目: 割合「101」は 0 から 100 の整数ではありません。"},
    };
    for (const Case& c : cases) {
        try {
            TaxCreditTable::parse({QStringLiteral("# comment"), QString::fromUtf8(c.line)},
                                  QStringLiteral("t.dat"));
            ADD_FAILURE() << c.line;
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.message)))
                << error.message().toStdString();
        }
    }
    // The first row whose dates hold the day wins; an open end holds every day.
    const TaxCreditTable table = shippedCredits();
    EXPECT_EQ(table.percentOn(QStringLiteral("transitional"), QDate(2026, 9, 30)), 80);
    EXPECT_EQ(table.percentOn(QStringLiteral("transitional"), QDate(2026, 10, 1)), 70);
    EXPECT_EQ(table.percentOn(QStringLiteral("transitional"), QDate(2031, 10, 1)), std::nullopt);
    EXPECT_EQ(table.percentOn(QStringLiteral("invoice"), QDate(1999, 1, 1)), 100);
}

}  // namespace
