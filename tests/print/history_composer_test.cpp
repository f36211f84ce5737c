#include "print/history_composer.h"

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
    for (const auto& p : pages) {
        StyleTemplate page = threeRows();
        int counter = p.page;
        composeHistoryPage(page, rows, counter, {QDate(2016, 5, 1), QStringLiteral("x.csv"), {}});
        EXPECT_EQ(styleField(page[2], 20), QStringLiteral("p%1 x.csv").arg(p.page));
        QStringList whats;
        for (int slot = 0; slot < 3; ++slot) {
            whats.append(styleField(page[3 + slot * 4 + 2], 20).trimmed());
        }
        EXPECT_EQ(whats, p.whats) << p.page;
        EXPECT_EQ(styleField(page[3 + 1], 20), QStringLiteral("訂正")) << p.page;
        EXPECT_EQ(counter, p.counterAfter) << p.page;
    }
}

TEST(HistoryComposer, NoRowsIsOnePageAndATemplateWithoutRowsShowsNone) {
    StyleTemplate page = threeRows();
    int counter = 1;
    composeHistoryPage(page, {}, counter, {});
    EXPECT_EQ(counter, 0);
    StyleTemplate bare{QStringLiteral("header;Ver1.1;0;0;9;1;0;100;0;0;0;0;0;;"),
                       dataItem(QStringLiteral("#hc_01"))};
    counter = 1;
    composeHistoryPage(bare, {QStringLiteral("a;b;c;d;e;")}, counter, {});
    EXPECT_EQ(styleField(bare[1], 20), QStringLiteral("#hc_01"));
    EXPECT_EQ(counter, 0);
}

}  // namespace
