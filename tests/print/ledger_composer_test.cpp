#include <gtest/gtest.h>

#include "core/text_helpers.h"
#include "print/ledger_composer.h"
#include "tests/print/print_fixture.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// A template of M row slots: line 1 the row count, then one description item
// per slot ("#ic_01" ..), then the items of the page.
StyleTemplate slotTemplate(int slotCount, const QStringList& pageItems = {}) {
    // page[0] is the header and page[1] the directive, which is why slotText reads page[s + 1] and
    // why the page items follow at page[slotCount + 2].
    StyleTemplate lines{QStringLiteral("header;Ver1.1;0;0;0;0;401;100;")};
    lines.append(dataItem(QStringLiteral("#maxline=%1").arg(slotCount)));
    for (int s = 1; s <= slotCount; ++s) {
        // The slot number is padded to two digits, so slot 3 gives "#ic_03", the form the
        // composer's row placeholders use.
        lines.append(dataItem(QStringLiteral("#ic_%1").arg(s, 2, 10, QChar(u'0'))));
    }
    for (const QString& text : pageItems) {
        lines.append(dataItem(text));
    }
    return lines;
}

QStringList rows(int count) {
    QStringList list;
    for (int i = 1; i <= count; ++i) {
        // Row i has a date whose day is i % 28 + 1, the description "row<i>", an income of 1,000,
        // no expense and the balance "<i>,000", so row 24 carries "24,000". Because each balance
        // is distinct, a test can tell which row a carried balance came from.
        list.append(QStringLiteral("04月%1日(水);売上;row%2;1,000;;%3,000;")
                        .arg(i % 28 + 1, 2, 10, QChar(u'0'))
                        .arg(i)
                        .arg(i));
    }
    return list;
}

// These are fixed cash-book values with usage type 1, so title words and period texts start from a
// known state. Tests copy them and change single fields.
LedgerPrintValues cashBook() {
    LedgerPrintValues v;
    v.bookKind = BookKind::Cash;
    v.bookName = QStringLiteral("現金出納帳");
    v.mainTitle = QStringLiteral("現金出納帳");
    v.usageType = 1;
    v.startYear = 2015;
    v.shownYear = QStringLiteral("2015");
    v.shownMonth = QStringLiteral("4");
    v.currentMonth = 4;
    v.companyName = QStringLiteral("オルベル商店");
    v.today = QDate(2016, 5, 1);
    return v;
}

// The description printed in slot s (1-based) of a slotTemplate page.
QString slotText(const StyleTemplate& page, int s) {
    return styleField(page[s + 1], 20);
}

QString composedText(const QString& text, const LedgerPrintValues& values,
                     const QStringList& list = rows(3)) {
    // The text goes after 25 slots, so it is the page's last line and is read back with
    // page.last().
    StyleTemplate page = slotTemplate(25, {text});
    int counter = 1;
    // This composes sheet 1. With the default rows(3) every row fits, so slot 1 holds row1.
    composeLedgerPage(page, list, counter, values);
    return page.last();
}

// With 25 slots a lone sheet takes up to 25 rows. When more follow, the first sheet prints 24 rows
// and turns slot 25 into the carry-forward row, a middle sheet prints 23 rows between two carry
// rows, and the last sheet prints up to 24 after the carried row. For example, 49 rows put rows
// 1–24 on sheet 1 and rows 25–47 plus a carry on sheet 2, so the counter stays 2.
TEST(LedgerComposer, RowSlotsOfOnePage) {
    const struct {
        int rows;
        int page;
        QString slot1, slot2, slot24, slot25;
        int counterAfter;
    } cases[] = {
        {24, 1, "row1", "row2", "row24", "", 0},
        {25, 1, "row1", "row2", "row24", "row25", 0},
        {26, 1, "row1", "row2", "row24", "   次頁へ繰越", 1},
        // The second sheet starts with what the first carried.
        {26, 2, "   前頁より繰越", "row25", "", "", 0},
        {48, 2, "   前頁より繰越", "row25", "row47", "row48", 0},
        {49, 2, "   前頁より繰越", "row25", "row47", "   次頁へ繰越", 2},
    };
    for (const auto& c : cases) {
        StyleTemplate page = slotTemplate(25);
        int counter = c.page;
        composeLedgerPage(page, rows(c.rows), counter, cashBook());
        const QString trace = QStringLiteral("%1 rows, page %2").arg(c.rows).arg(c.page);
        EXPECT_EQ(slotText(page, 1), c.slot1) << trace.toStdString();
        EXPECT_EQ(slotText(page, 2), c.slot2) << trace.toStdString();
        EXPECT_EQ(slotText(page, 24), c.slot24) << trace.toStdString();
        EXPECT_EQ(slotText(page, 25), c.slot25) << trace.toStdString();
        EXPECT_EQ(counter, c.counterAfter) << trace.toStdString();
        // The directive never prints.
        EXPECT_EQ(styleField(page[1], 20), QString()) << c.rows;
    }
}

// What a month of many rows prints: every sheet read alone.
TEST(LedgerComposer, EverySheetStandsAlone) {
    const QStringList list = rows(70);
    // This appends 25 balance items after the slots. The header, the directive and 25 slots make
    // 27 lines, so slot s's balance is at page[26 + s], index 27 for slot 1.
    StyleTemplate shape = slotTemplate(25);
    for (int s = 1; s <= 25; ++s) {
        shape.append(dataItem(QStringLiteral("#if_%1").arg(s, 2, 10, QChar(u'0'))));
    }
    QStringList printed;
    QString carried;
    int sheets = 0;
    // The sheets < 10 bound stops the loop if the composer never reports a last sheet.
    for (int counter = 1; counter != 0 && sheets < 10; ++counter) {
        StyleTemplate page = shape;
        // The sheet number is saved before the call, because the composer overwrites the counter
        // with 0 on the last sheet.
        const int sheet = counter;
        composeLedgerPage(page, list, counter, cashBook());
        ++sheets;
        const auto balanceOfSlot = [&](int s) { return styleField(page[26 + s], 20); };
        if (sheet > 1) {
            EXPECT_EQ(slotText(page, 1), QStringLiteral("   前頁より繰越")) << sheet;
            EXPECT_EQ(balanceOfSlot(1), carried) << sheet;
        }
        for (int s = 1; s <= 25; ++s) {
            const QString text = slotText(page, s);
            if (text.startsWith(QLatin1String("row"))) {
                printed.append(text);
            }
            if (text == QStringLiteral("   次頁へ繰越")) {
                // The balance of the row above it.
                EXPECT_EQ(balanceOfSlot(s), balanceOfSlot(s - 1)) << sheet;
                // The balance is kept for the next sheet, whose carried row in slot 1 must show
                // the same amount.
                carried = balanceOfSlot(s);
            }
        }
        // This break is needed: on the last sheet the loop's ++counter would turn 0 back into 1
        // and start again at sheet 1.
        if (counter == 0) {
            break;
        }
    }
    // 70 rows take three sheets: 24 on sheet 1, 23 on sheet 2 (rows 25–47), and the remaining 23
    // after the carried row, which fill 24 of sheet 3's 25 slots.
    EXPECT_EQ(sheets, 3);
    QStringList expected;
    for (int i = 1; i <= 70; ++i) {
        expected.append(QStringLiteral("row%1").arg(i));
    }
    EXPECT_EQ(printed, expected);  // every row exactly once, in order
}

TEST(LedgerComposer, CarriedRowsHoldTheBalanceAndNoOtherAmount) {
    // Three slots, with slot 3's date, income and balance placeholders and two of their c-forms at
    // page[5..9].
    StyleTemplate page = slotTemplate(3, {"#ia_03", "#id_03", "#if_03", "#cf_03", "#ca_03"});
    int counter = 1;
    composeLedgerPage(page, rows(5), counter, cashBook());
    EXPECT_EQ(slotText(page, 3), QStringLiteral("   次頁へ繰越"));
    // Slot 3 is the carry row after rows 1 and 2. Only the two balance forms hold a value, row 2's
    // "2,000", while the date, the income and the #ca form stay empty.
    const QStringList values{"", "", "2,000", "2,000", ""};
    for (int i = 5; i < page.size(); ++i) {
        EXPECT_EQ(styleField(page[i], 20), values.value(i - 5)) << page[i];
    }
    // With 5 rows on 3 slots, sheet 1 is not the last, so the counter stays 1.
    EXPECT_EQ(counter, 1);
    // A style of two slots has no room for a carried row at the top.
    StyleTemplate two = slotTemplate(2);
    counter = 2;
    composeLedgerPage(two, rows(5), counter, cashBook());
    // Sheet 2 starts with row2 itself in slot 1 rather than with a carried row.
    EXPECT_EQ(slotText(two, 1), QStringLiteral("row2"));
}

TEST(LedgerComposer, TheFirstRowOfASheetShowsItsDate) {
    // Three entries of 10 April: the ledger shows the date on the first only.
    const QStringList list{"04月09日(木);売上;a;1,000;;1,000;", "04月10日(金);売上;b;1,000;;2,000;",
                           ";売上;c;1,000;;3,000;", ";売上;d;1,000;;4,000;"};
    // #ia_02 is slot 2's date, which the test reads back through page.last().
    StyleTemplate page = slotTemplate(3, {"#ia_02"});
    int counter = 2;  // sheet 2: the carried balance, then entry c
    composeLedgerPage(page, list, counter, cashBook());
    EXPECT_EQ(slotText(page, 2), QStringLiteral("c"));
    // Entry c has no date of its own. Slot 2 therefore shows the date of the nearest dated row
    // above it, b's, cut before the weekday in parentheses.
    EXPECT_EQ(styleField(page.last(), 20), QStringLiteral("04月10日"));
    // A total row that opens a sheet stays without a date.
    const QStringList totals{"04月10日(金);売上;b;1,000;;2,000;", ";売上;c;1,000;;3,000;",
                             ";;【当月合計】;2,000;;;", ";;□次月繰越;;;3,000;"};
    page = slotTemplate(3, {"#ia_02"});
    counter = 2;
    composeLedgerPage(page, totals, counter, cashBook());
    EXPECT_EQ(slotText(page, 2), QStringLiteral("【当月合計】"));
    // The total row has an empty date field just as c has, yet it gets no borrowed date.
    EXPECT_EQ(styleField(page.last(), 20), QString());
}

TEST(LedgerComposer, ThePeriodOfTheSheet) {
    LedgerPrintValues v = cashBook();
    v.periodRange = QStringLiteral("2015年03月21日～2015年04月20日");
    // #PY takes shownYear, #PM takes shownMonth and #PR takes periodRange, all replaced on one
    // line.
    EXPECT_EQ(styleField(composedText(QStringLiteral("#PY年#PM月分　#PR"), v), 20),
              QStringLiteral("2015年4月分　2015年03月21日～2015年04月20日"));
}

// Each case checks one placeholder of a given slot. The i-forms print the row's fields as they
// stand. #ca and #cb print the date's digits, #cg prints its day, and with cashBook()'s paper
// choice the c-forms of amounts keep their separators and sign.
TEST(LedgerComposer, RowPlaceholdersTakeTheirFields) {
    const QStringList list{QStringLiteral("04月15日;消耗品費;文具;1,500;2,000;-12,345;")};
    const struct {
        const char* placeholder;
        const char* value;
    } cases[] = {
        {"#ia_01", "04月15日"},
        {"#ib_01", "消耗品費"},
        {"#ic_01", "文具"},
        {"#id_01", "1,500"},
        {"#ie_01", "2,000"},
        {"#if_01", "-12,345"},
        {"#ca_01", "0415"},
        {"#cb_01", "0415"},
        {"#cd_01", "1,500"},
        {"#ce_01", "2,000"},
        {"#cf_01", "-12,345"},
        {"#cg_01", "15"},
        // An empty slot gives empty values.
        {"#ic_02", ""},
        {"#if_02", ""},
        // The date is cut at a parenthesis.
        {"#ia_03", "04月16日"},
    };
    for (const auto& c : cases) {
        StyleTemplate page{QStringLiteral("header;Ver1.1;0;0;0;0;401;100;"),
                           dataItem(QStringLiteral("#maxline=3")),
                           dataItem(QStringLiteral("[") + c.placeholder + u']')};
        int counter = 1;
        // Slot 1 is the full row, slot 2 an all-empty row, and slot 3 a row that holds only a date
        // with its weekday.
        composeLedgerPage(page, list + QStringList{";;;;;;", "04月16日(木);;;;;;"}, counter,
                          cashBook());
        // The brackets around the placeholder survive, which shows that only the placeholder
        // itself is replaced.
        EXPECT_EQ(styleField(page[2], 20), QStringLiteral("[%1]").arg(QString::fromUtf8(c.value)))
            << c.placeholder;
    }
}

TEST(LedgerComposer, OneRowValuePerLineInSlotOrder) {
    const QStringList list = rows(3);
    // Only #ib_01 is filled. The composer takes the line's first match in its own search order,
    // and the rest of the line stays as written, including #ic_01 of the same slot.
    EXPECT_EQ(styleField(composedText("#ic_02 #ic_01 #ib_01", cashBook(), list), 20),
              QStringLiteral("#ic_02 #ic_01 売上"));
    // The clean-up removes the last slot's placeholders left on a line.
    EXPECT_EQ(styleField(composedText("#ic_01 #ia_25 #cb_25", cashBook(), list), 20),
              QStringLiteral("row1  #cb_25"));
}

TEST(LedgerComposer, LongBalancesShrinkAndNegativeOnesTurnRed) {
    const QString twelve = QStringLiteral("-123,456,789");  // 12 characters
    const QStringList list{QStringLiteral("04月15日;売上;A;;;") + twelve + u';'};
    const struct {
        bool red;
        const char* size;
        const char* pitch;
        const char* colour;
    } cases[] = {{false, "9", "-1.6", "0"}, {true, "9", "-1.6", "255"}};
    for (const auto& c : cases) {
        LedgerPrintValues v = cashBook();
        v.negativeInRed = c.red;
        const QString line = composedText("#if_01", v, list);
        // At twelve characters the item switches to size 9 and pitch -1.6. The red option changes
        // only field 19, the colour, which is 255 for a negative balance when red is on.
        EXPECT_EQ(styleField(line, 15), QString::fromUtf8(c.size));
        EXPECT_EQ(styleField(line, 18), QString::fromUtf8(c.pitch));
        EXPECT_EQ(styleField(line, 19), QString::fromUtf8(c.colour));
        EXPECT_EQ(styleField(line, 20), twelve);
        // The rewritten line still has 22 separators, so changing the size, pitch and colour adds
        // no fields.
        EXPECT_EQ(line.count(u';'), 22);
    }
    // Ten characters keep the style's type.
    const QString line =
        composedText("#if_01", cashBook(), {QStringLiteral("04月15日;売上;A;;;12,345,678;")});
    // A ten-character balance keeps the item's size of 10 and its pitch of 0.
    EXPECT_EQ(styleField(line, 15), QStringLiteral("10"));
    EXPECT_EQ(styleField(line, 18), QStringLiteral("0"));
}

// An income or an expense as long as the longest balance stays within its
// column's rules as the balance does: smaller type, closer steps.
TEST(LedgerComposer, LongIncomesAndExpensesShrinkAsLongBalancesDo) {
    // Fifteen characters. At this length the income, expense and balance columns each get size 9
    // and pitch -1.6.
    const QString fifteen = QStringLiteral("-99,999,999,999");
    const struct {
        const char* placeholder;
        QString row;
    } cases[] = {
        {"#id_01", QStringLiteral("04月15日;売上;A;") + fifteen + QStringLiteral(";;1;")},
        {"#ie_01", QStringLiteral("04月15日;売上;A;;") + fifteen + QStringLiteral(";1;")},
        {"#if_01", QStringLiteral("04月15日;売上;A;;;") + fifteen + u';'},
    };
    for (const auto& c : cases) {
        const QString line = composedText(QString::fromUtf8(c.placeholder), cashBook(), {c.row});
        EXPECT_EQ(styleField(line, 15), QStringLiteral("9")) << c.placeholder;
        EXPECT_EQ(styleField(line, 18), QStringLiteral("-1.6")) << c.placeholder;
        EXPECT_EQ(styleField(line, 20), fifteen) << c.placeholder;
    }
    const QString line =
        composedText("#id_01", cashBook(), {QStringLiteral("04月15日;売上;A;12,345,678;;1;")});
    // A ten-character income keeps size 10, as a balance of that length does.
    EXPECT_EQ(styleField(line, 15), QStringLiteral("10"));
}

// With paperChoice 1 or 2, amounts lose their separators. Minus option 0 drops the sign on forms
// and leaves only the colour, option 1 keeps "-", and option 2 writes "△" in black. With
// paperChoice 0 the text stays "-1,234" and takes the red colour whatever the minus option is.
TEST(LedgerComposer, FormsPrintAmountsWithoutSeparatorsAndMinusAsTheOptionSays) {
    const QStringList list{QStringLiteral("04月15日;売上;A;1,500;;-1,234;")};
    const struct {
        int paper;
        int minusOption;
        bool red;
        const char* balance;
        const char* income;
        const char* colour;
    } cases[] = {
        {1, 0, false, "1234", "1500", "0"},
        {1, 0, true, "1234", "1500", "255"},
        {2, 1, false, "-1234", "1500", "0"},
        {0, 0, false, "-1,234", "1,500", "0"},
        // △ instead of a colour, black whatever the red option says.
        {1, 2, true, "△1234", "1500", "0"},
        {2, 2, false, "△1234", "1500", "0"},
        {0, 2, true, "-1,234", "1,500", "255"},
    };
    for (const auto& c : cases) {
        LedgerPrintValues v = cashBook();
        v.paperChoice = c.paper;
        v.minusOption = c.minusOption;
        v.negativeInRed = c.red;
        const QString balance = composedText("#cf_01", v, list);
        EXPECT_EQ(styleField(balance, 20), QString::fromUtf8(c.balance))
            << c.paper << c.minusOption;
        EXPECT_EQ(styleField(balance, 19), QString::fromUtf8(c.colour)) << c.paper << c.red;
        // The income of 1,500 is positive, so on forms only its separators change.
        EXPECT_EQ(styleField(composedText("#cd_01", v, list), 20), QString::fromUtf8(c.income));
    }
    // A form's amount is set a character a step: the wide "△" takes two.
    StyleTemplate page = slotTemplate(25);
    TextFields pitched;
    pitched.kind = QStringLiteral("data");
    // A pitch of -1.8 sets the amount one character per step. The full-width "△" fills two steps,
    // so a blank follows it and the result is "△ 1234".
    pitched.pitch = QStringLiteral("-1.8");
    pitched.text = QStringLiteral("#cf_01");
    page.append(textLine(pitched));
    LedgerPrintValues v = cashBook();
    v.paperChoice = 1;
    v.minusOption = kMinusTriangle;
    int counter = 1;
    composeLedgerPage(page, list, counter, v);
    EXPECT_EQ(styleField(page.last(), 20), QStringLiteral("△ 1234"));
}

// With usage type 2, a cash book replaces both "現金出納帳" and "科目別一覧表" by mainTitle. With usage 1,
// "科目別一覧表" becomes a word chosen by the book kind, so petty cash prints "小口現金" even though
// mainTitle is "現金出納帳". #NS prints bookName, joined to accountFilter by "－" when a filter is set,
// and #KF prints the filter.
TEST(LedgerComposer, TitleWordsFollowTheBookAndTheUsageType) {
    const struct {
        const char* kind;
        int usage;
        const char* filter;
        const char* text;
        const char* printed;
    } cases[] = {
        {"現金", 2, "", "現金出納帳", "おこづかい帳"},
        {"現金", 2, "", "科目別一覧表 #NS", "おこづかい帳 おこづかい帳"},
        {"現金", 2, "交通費", "#NS", "おこづかい帳－交通費"},
        {"現金", 1, "", "科目別一覧表", "現金出納帳"},
        {"小口", 1, "", "科目別一覧表", "小口現金"},
        {"預金", 1, "", "科目別一覧表", "銀行勘定帳"},
        {"預金", 1, "", "#NS", "みずほ銀行"},
        {"預金", 1, "支払手数料", "#KF #NS", "支払手数料 みずほ銀行－支払手数料"},
    };
    for (const auto& c : cases) {
        LedgerPrintValues v = cashBook();
        v.bookKind = kindOfWord(QString::fromUtf8(c.kind));
        v.usageType = c.usage;
        v.mainTitle = c.usage == 2 ? QStringLiteral("おこづかい帳") : QStringLiteral("現金出納帳");
        // Bank books print their bank's name as bookName, while the other kinds print mainTitle.
        v.bookName = v.bookKind == BookKind::Bank ? QStringLiteral("みずほ銀行") : v.mainTitle;
        v.accountFilter = QString::fromUtf8(c.filter);
        EXPECT_EQ(styleField(composedText(QString::fromUtf8(c.text), v), 20),
                  QString::fromUtf8(c.printed))
            << c.kind << " " << c.text;
    }
}

TEST(LedgerComposer, CentredTitlePrefix) {
    const struct {
        const char* title;
        QString prefix;
    } cases[] = {
        {"", ""},
        {"帳", ""},
        {"帳簿", QString(26, u' ')},
        {"現金帳", QStringLiteral("　") + QString(23, u' ')},
        {"小口現金", QStringLiteral(" 　") + QString(21, u' ')},
        {"現金出納帳", QStringLiteral("  　") + QString(19, u' ')},
        {"科目別一覧表", QString(22, u' ')},
        {"現金　帳", QStringLiteral("  　") + QString(19, u' ')},  // the blank counts twice
        {"0123456789012345678901234567", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(centredTitlePrefix(QString::fromUtf8(c.title)), c.prefix) << c.title;
    }
    // #tl prints that prefix followed by mainTitle.
    EXPECT_EQ(styleField(composedText("#tl", cashBook()), 20),
              QStringLiteral("  　") + QString(19, u' ') + QStringLiteral("現金出納帳"));
}

TEST(LedgerComposer, AllBooksPrintTheListTitle) {
    LedgerPrintValues v = cashBook();
    v.allBooksMode = true;
    v.bookKind.reset();
    v.bookName = QStringLiteral("全帳簿");
    // #NS prints nothing here, even though bookName is set.
    EXPECT_EQ(styleField(composedText("[#NS]", v), 20), QStringLiteral("[]"));
    // #tl uses the list title, preceded by its six-character prefix of 22 blanks.
    EXPECT_EQ(styleField(composedText("#tl", v), 20),
              QString(22, u' ') + QStringLiteral("科目別一覧表"));
    // The title words are left alone in the all-books view.
    EXPECT_EQ(styleField(composedText("現金出納帳", v), 20), QStringLiteral("現金出納帳"));
}

TEST(LedgerComposer, PageTexts) {
    LedgerPrintValues v = cashBook();
    // #Y, #M, #D and #W come from today, #OF from companyName, and #pg from the counter, which is
    // 1 here.
    EXPECT_EQ(styleField(composedText("#Y/#M/#D(#W) #OF p#pg", v), 20),
              QStringLiteral("2016/05/01(日) オルベル商店 p1"));
    // Without a filter, #PY and #PM print shownYear and shownMonth. With a filter and month 13,
    // #PY prints the whole year (with 年度 on plain paper, the bare year on form 1) and #PM prints
    // nothing. With a filter and month 4 on plain paper, #PY also carries the month.
    const struct {
        const char* filter;
        int month;
        int paper;
        const char* printed;
    } years[] = {
        {"", 4, 0, "2015|4月分"},
        {"", 4, 1, "2015|4月分"},
        {"交通費", 13, 0, "2015年度|"},
        {"交通費", 13, 1, "2015|"},
        {"交通費", 4, 0, "2015年4月|4月分"},
        {"交通費", 4, 2, "2015|4月分"},
    };
    for (const auto& c : years) {
        // v is reused across cases, so every field a case depends on is set anew each time.
        v.accountFilter = QString::fromUtf8(c.filter);
        v.currentMonth = c.month;
        v.paperChoice = c.paper;
        EXPECT_EQ(styleField(composedText("#PY|#PM月分", v), 20), QString::fromUtf8(c.printed))
            << c.filter << " " << c.month << " " << c.paper;
    }
}

// Without a directive, with a single slot, or with a count that does not parse, the composer fills
// no row and leaves #ic_01 as written. It still prints the incoming page number 3 and sets the
// counter to 0, even though 40 rows are given.
TEST(LedgerComposer, TemplatesWithoutUsableSlotsAreOnePage) {
    for (const QString& directive : {QStringLiteral("no directive"), QStringLiteral("#maxline=1"),
                                     QStringLiteral("#maxline=x")}) {
        StyleTemplate page{QStringLiteral("header;Ver1.1;0;0;0;0;401;100;"), dataItem(directive),
                           dataItem(QStringLiteral("#ic_01 p#pg"))};
        int counter = 3;
        composeLedgerPage(page, rows(40), counter, cashBook());
        EXPECT_EQ(counter, 0) << directive;
        EXPECT_EQ(styleField(page[2], 20), QStringLiteral("#ic_01 p3")) << directive;
    }
}

TEST(LedgerComposer, EmptyLinesStayWhereThePageEnds) {
    StyleTemplate page = slotTemplate(2, {"現金出納帳"});
    // This puts an empty line between the directive and the first slot.
    page.insert(2, QString());
    int counter = 1;
    composeLedgerPage(page, rows(1), counter, cashBook());
    // The empty line stays an empty string; it is not rewritten as a style line.
    EXPECT_EQ(page[2], QString());
}

}  // namespace
