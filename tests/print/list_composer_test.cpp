/*
 * Checks three composers that fill a style template in place: history listings, tax summaries and
 * the difference texts of a cash count sheet. The history and tax tests size a page with a
 * #maxline directive. Each call fills one page, leaves the counter at the page number while rows
 * remain and sets it to 0 on the last page. Results are read back as style field 20 of the filled
 * lines.
 */
#include "print/list_composer.h"

#include <gtest/gtest.h>

#include "tests/print/print_fixture.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// A page of three rows: the row placeholders of slots 1..3 and the page number.
StyleTemplate threeRows() {
    StyleTemplate page{QStringLiteral("header;Ver1.1;0;0;9;1;0;100;0;0;0;0;0;;"),
                       dataItem(QStringLiteral("#maxline=3")),
                       dataItem(QStringLiteral("p#pg #FN"))};
    // Each slot gets four items, so slot s's #hw, #hk, #hc and #hd lines start at page[3 + (s - 1)
    // * 4]. The tests index by this layout.
    for (int slot = 1; slot <= 3; ++slot) {
        for (const char* prefix : {"#hw_", "#hk_", "#hc_", "#hd_"}) {
            page.append(dataItem(QString::fromLatin1(prefix) + QStringLiteral("0%1").arg(slot)));
        }
    }
    return page;
}

TEST(HistoryComposer, RowsFillThePagesInTurnAndTheLastPageEndsTheCount) {
    QStringList rows;
    for (int i = 1; i <= 7; ++i) {
        // The fields are a time, the kind of change, the book, the changed item's label and the
        // detail. The label is what #hc shows.
        rows.append(QStringLiteral("2016/04/%1 10:00:00;訂正;現金 現金出納帳;row%1;摘要: a → b;")
                        .arg(i, 2, 10, QLatin1Char('0')));
    }
    const struct {
        int page;
        QStringList whats;  // "#hc_01" .. "#hc_03"
        int counterAfter;
    } pages[] = {{1, {"row01", "row02", "row03"}, 1},
                 {2, {"row04", "row05", "row06"}, 2},
                 {3, {"row07", "", ""}, 0}};
    // Seven rows on three-row pages give 3, 3 and 1 rows. The last page leaves slots 2 and 3 empty
    // and ends the count.
    for (const auto& p : pages) {
        StyleTemplate page = threeRows();
        int counter = p.page;
        // #FN prints the second value of this argument, "x.csv".
        composeHistoryPage(page, rows, counter, {QDate(2016, 5, 1), QStringLiteral("x.csv"), {}});
        EXPECT_EQ(styleField(page[2], 20), QStringLiteral("p%1 x.csv").arg(p.page));
        QStringList whats;
        for (int slot = 0; slot < 3; ++slot) {
            whats.append(styleField(page[3 + slot * 4 + 2], 20).trimmed());
        }
        EXPECT_EQ(whats, p.whats) << p.page;
        // #hk_01 is at page[4], and it holds the kind of change of the page's first row.
        EXPECT_EQ(styleField(page[3 + 1], 20), QStringLiteral("訂正")) << p.page;
        EXPECT_EQ(counter, p.counterAfter) << p.page;
    }
}

TEST(HistoryComposer, NoRowsIsOnePageAndATemplateWithoutRowsShowsNone) {
    StyleTemplate page = threeRows();
    int counter = 1;
    // No rows still make one page, and that page is the last.
    composeHistoryPage(page, {}, counter, {});
    EXPECT_EQ(counter, 0);
    StyleTemplate bare{QStringLiteral("header;Ver1.1;0;0;9;1;0;100;0;0;0;0;0;;"),
                       dataItem(QStringLiteral("#hc_01"))};
    counter = 1;
    // Without #maxline no slot is filled: #hc_01 stays as written and the counter ends at 0.
    composeHistoryPage(bare, {QStringLiteral("a;b;c;d;e;")}, counter, {});
    EXPECT_EQ(styleField(bare[1], 20), QStringLiteral("#hc_01"));
    EXPECT_EQ(counter, 0);
}

TEST(TaxSummaryComposer, EachRowFillsItsLineAmountAndTitlesAndTheHeadTakesTheYear) {
    StyleTemplate page{QStringLiteral("header;Ver1.1;0;0;9;1;0;100;0;0;0;0;0;;"),
                       dataItem(QStringLiteral("#maxline=2")),
                       dataItem(QStringLiteral("集計期間　#range #OF")),
                       dataItem(QStringLiteral("#tl_01")),
                       dataItem(QStringLiteral("#ta_01")),
                       dataItem(QStringLiteral("#tt_01")),
                       dataItem(QStringLiteral("#tl_02")),
                       dataItem(QStringLiteral("#ta_02")),
                       dataItem(QStringLiteral("#tt_02"))};
    // A title holding the style line's separator stays whole, its ";" full-width.
    const QStringList rows{QStringLiteral("売上(収入)金額\t1,200,000\t売上;雑収入"),
                           QStringLiteral("未割当\t\t会費（収入 0・支出 5,000）"),
                           QStringLiteral("third\t1\tx")};
    // Each row splits at tabs into the line name, the amount and the titles. The second row's
    // empty amount leaves #ta_02 empty, and the third row does not fit the two slots.
    int counter = 1;
    composeTaxSummaryPage(page, rows, counter,
                          {QDate(2016, 5, 1), QStringLiteral("2015/04/01～2016/03/31"),
                           QStringLiteral("オルベル商店")});
    QStringList filled;
    for (qsizetype k = 2; k < page.size(); ++k) {
        filled.append(styleField(page[k], 20).trimmed());
    }
    EXPECT_EQ(filled, (QStringList{"集計期間　2015/04/01～2016/03/31 オルベル商店",
                                   "売上(収入)金額", "1,200,000", "売上；雑収入", "未割当", "",
                                   "会費（収入 0・支出 5,000）"}));
    EXPECT_EQ(counter, 1);  // the third row is on the next page
}

}  // namespace

namespace {

// The difference of a till stands as its other amounts do: the word on the
// left, the size alone right-aligned; the whole sentence stays for older styles.
TEST(CashCountComposer, TheDifferenceIsAWordAndAnAmount) {
    const struct {
        qint64 thousands;  // pieces of 1,000 yen against a balance of 5,000
        const char* word;
        const char* size;
        const char* sentence;
    } cases[] = {{8, "過剰", "3,000", "過剰 3,000円"},
                 {2, "不足", "3,000", "不足 3,000円"},
                 {5, "一致", "0", "一致"}};
    for (const auto& c : cases) {
        CashCountSheet sheet;
        sheet.count.pieces[3] = c.thousands;  // the 1,000-yen row
        // Eight pieces give 8,000 against 5,000, an excess of 3,000. Two give 2,000, a shortfall
        // of 3,000. Five match, so the amount prints as 0.
        sheet.balance = Amount::fromYen(5000);
        StyleTemplate page{QStringLiteral("header;Ver1.1;0;0;9;1;0;100;0;0;0;0;0;;"),
                           dataItem(QStringLiteral("#CW")), dataItem(QStringLiteral("#CA")),
                           dataItem(QStringLiteral("#CS"))};
        int counter = 1;
        composeCashCountPage(page, sheet, counter, QDate(2015, 4, 10), QString());
        EXPECT_EQ(styleField(page[1], 20), QString::fromUtf8(c.word));
        EXPECT_EQ(styleField(page[2], 20), QString::fromUtf8(c.size));
        // #CS keeps the whole sentence; when the amounts match it prints only the word.
        EXPECT_EQ(styleField(page[3], 20), QString::fromUtf8(c.sentence));
    }
}

}  // namespace
