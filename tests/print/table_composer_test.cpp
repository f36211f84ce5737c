/*
 * Checks composeTablePage, which fills one page of a month-by-month table from a print list of
 * semicolon-separated rows, and the list builders. The style's #maxline item sets how many rows a
 * page holds. The counter comes in as the page number and goes back as that page while rows remain
 * after it, or as 0 when the list ends there. #k placeholders take the cell named by their letter,
 * a for the title through n for the yearly total, from the row named by their number, 00 being the
 * heading. Amounts get a size, pitch and colour that fit their box. ledgerPrintList and
 * tablePrintList build such lists, replacing a ";" inside a text.
 */
#include <gtest/gtest.h>

#include "core/scripted_prompter.h"
#include "core/text_helpers.h"
#include "print/print_list.h"
#include "print/table_composer.h"
#include "tests/print/print_fixture.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// A heading has an empty title cell, twelve months from 4月度 ((k + 3) % 12 + 1 is 4 for k = 0) and
// the yearly heading: 14 cells, each ended by ";".
QString headingLine() {
    QString line = QStringLiteral(";");
    for (int k = 0; k < 12; ++k) {
        line += QStringLiteral("%1月度;").arg((k + 3) % 12 + 1);
    }
    return line + QStringLiteral("科目年間計;");
}

// The heading row and `rows` title rows "title1", "title2", ...
QStringList tableList(int rows) {
    QStringList list{headingLine()};
    for (int r = 1; r <= rows; ++r) {
        // Each row has 1,000 in the first month and in the yearly column, with the eleven months
        // between them empty.
        list.append(QStringLiteral("title%1;1,000;;;;;;;;;;;;1,000;").arg(r));
    }
    return list;
}

StyleTemplate tableTemplate(int rowsPerPage, const QStringList& items) {
    StyleTemplate lines{QStringLiteral("header;Ver1.1;0;0;0;0;401;100;")};
    lines.append(dataItem(QStringLiteral("#maxline=%1").arg(rowsPerPage)));
    for (const QString& text : items) {
        lines.append(dataItem(text));
    }
    return lines;
}

TablePrintValues values() {
    TablePrintValues v;
    v.companyName = QStringLiteral("オルベル商店");
    v.fiscalYear = QStringLiteral("2015/03/21～2016/03/20");
    v.sideCaption = QStringLiteral("月別科目一覧表");
    v.bookName = QStringLiteral("営業部");
    v.today = QDate(2016, 5, 1);
    return v;
}

struct Composed {
    StyleTemplate page;
    int counter;
};

// A style that has #maxline needs no question, so the prompter must stay unused.
Composed compose(StyleTemplate page, const QStringList& list, int counter,
                 const TablePrintValues& v = values()) {
    ScriptedPrompter prompter;
    composeTablePage(page, list, counter, v, prompter);
    EXPECT_TRUE(prompter.records().empty());
    return {page, counter};
}

// At 30 rows a page, page 2 holds title31 to title45, so #ka_15 shows title45 and #ka_16 and
// #ka_30 stay empty. Exactly 30 rows end the run on page 1, while a 31st keeps the counter at 1.
TEST(TableComposer, ThirtyRowsAPage) {
    const QStringList items{"#ka_00", "#ka_01", "#ka_15", "#ka_16", "#ka_30"};
    const QStringList list = tableList(45);
    const Composed first = compose(tableTemplate(30, items), list, 1);
    EXPECT_EQ(styleField(first.page[2], 20), QString());  // the heading's title cell is empty
    EXPECT_EQ(styleField(first.page[3], 20), QStringLiteral("title1"));
    EXPECT_EQ(styleField(first.page[6], 20), QStringLiteral("title30"));
    EXPECT_EQ(first.counter, 1);
    const Composed second = compose(tableTemplate(30, items), list, 2);
    EXPECT_EQ(styleField(second.page[3], 20), QStringLiteral("title31"));
    EXPECT_EQ(styleField(second.page[4], 20), QStringLiteral("title45"));
    EXPECT_EQ(styleField(second.page[5], 20), QString());
    EXPECT_EQ(styleField(second.page[6], 20), QString());
    EXPECT_EQ(second.counter, 0);
    // A list that ends with the last row of page 1.
    EXPECT_EQ(compose(tableTemplate(30, items), tableList(30), 1).counter, 0);
    EXPECT_EQ(compose(tableTemplate(30, items), tableList(31), 1).counter, 1);
}

// In an item holding two cell placeholders, only #ka_03 is filled here; #W gives the weekday of
// today, #Y/#M/#D its date, and #PY the fiscal year.
TEST(TableComposer, CellsAndPageTexts) {
    const QStringList list = tableList(3);
    const Composed c =
        compose(tableTemplate(30, {"#kb_00", "#km_00", "#kn_00", "#ka_03 #kb_03", "#kn_01",
                                   "#Y/#M/#D #W", "#OF #PY p#pg #TL", "帳簿　#notesname"}),
                list, 1);
    EXPECT_EQ(styleField(c.page[2], 20), QStringLiteral("4月度"));
    EXPECT_EQ(styleField(c.page[3], 20), QStringLiteral("3月度"));
    EXPECT_EQ(styleField(c.page[4], 20), QStringLiteral("科目年間計"));
    EXPECT_EQ(styleField(c.page[5], 20), QStringLiteral("title3 #kb_03"));
    EXPECT_EQ(styleField(c.page[6], 20), QStringLiteral("1,000"));
    EXPECT_EQ(styleField(c.page[7], 20), QStringLiteral("2016/05/01 日"));
    EXPECT_EQ(styleField(c.page[8], 20),
              QStringLiteral("オルベル商店 2015/03/21～2016/03/20 p1 月別科目一覧表"));
    // A table of one book names it.
    EXPECT_EQ(styleField(c.page[9], 20), QStringLiteral("帳簿　営業部"));
}

// Without a fitting rule an amount keeps the style's size 10 and pitch 0. Longer amounts in #kb,
// #kc and #kd get a smaller size or a tighter pitch, depending on the letter, their length and B4
// paper, while a 17-character amount keeps the style's type. #kn only turns red, and only when the
// amount is negative and negativeInRed is set.
TEST(TableComposer, AmountsFitTheirBoxes) {
    const struct {
        const char* amount;
        const char* placeholder;
        bool b4;
        bool red;
        const char* size;
        const char* pitch;
        const char* colour;
    } cases[] = {
        {"-12,345,678", "#kb_01", false, true, "9", "-1.5", "255"},
        {"-12,345,678", "#kb_01", false, false, "9", "-1.5", "0"},
        {"1,234", "#kb_01", false, true, "10", "0", "0"},
        {"12,345,678", "#kc_01", false, false, "9", "-1.7", "0"},
        {"12,345,678", "#kc_01", true, false, "10", "-2.1", "0"},
        {"-12,345,678", "#kc_01", true, false, "10", "-2", "0"},
        {"1,234,567,890", "#kd_01", false, false, "8", "-1.3", "0"},
        {"-123,456,789", "#kd_01", true, false, "10", "-1.7", "0"},
        {"1,234,567,890,123", "#kd_01", false, false, "10", "0", "0"},
        // The yearly total keeps the style's type, only turns red.
        {"1,234,567,890", "#kn_01", false, true, "10", "0", "0"},
        {"-123,456,789", "#kn_01", false, true, "10", "0", "255"},
    };
    for (const auto& c : cases) {
        const QString amount = QString::fromUtf8(c.amount);
        // Fourteen cells, title first; joining them and adding a trailing ";" gives the list's row
        // form.
        QStringList cells(14);
        cells[0] = QStringLiteral("title");
        const QString placeholder = QString::fromUtf8(c.placeholder);
        // The third character picks the cell: "b" gives cells[1] and "n" gives cells[13].
        cells[placeholder[2].unicode() - u'a'] = amount;
        const QStringList list{headingLine(), cells.join(u';') + u';'};
        TablePrintValues v = values();
        v.b4Paper = c.b4;
        v.negativeInRed = c.red;
        const Composed composed = compose(tableTemplate(30, {placeholder}), list, 1, v);
        const QString& line = composed.page[2];
        EXPECT_EQ(styleField(line, 20), amount) << c.amount;
        EXPECT_EQ(styleField(line, 15), QString::fromUtf8(c.size)) << c.amount << c.b4;
        EXPECT_EQ(styleField(line, 18), QString::fromUtf8(c.pitch)) << c.amount << c.b4;
        EXPECT_EQ(styleField(line, 19), QString::fromUtf8(c.colour)) << c.amount << c.red;
    }
}

// A month cell of the A4 table with its width limit: 11 widths of "1" at 9
// points, 17.2 mm on a 600 dpi printer. The composer's type for 12 and 13
// characters prints as chosen; 14 characters, for which it has none, shrink
// to the cell on the page.
TEST(TableComposer, LongAmountsStayInTheirCellOnPaper) {
    const struct {
        const char* amount;
        const char* font;
    } cases[] = {
        {"12,345,678", "9pt"},
        {"1,234,567,890", "8pt"},
        {"12,345,678,901", "6.5pt"},
        {"-12,345,678,901", "6pt"},
    };
    for (const auto& c : cases) {
        TextFields cell;
        cell.kind = QStringLiteral("data");
        cell.x = QStringLiteral("100");
        cell.size = QStringLiteral("9");
        cell.pitch = QStringLiteral("-1.7");
        cell.maxDigits = QStringLiteral("11");
        cell.text = QStringLiteral("#kd_01");
        StyleTemplate page = tableTemplate(30, {});
        page.append(textLine(cell));
        QStringList cells(14);
        cells[3] = QString::fromUtf8(c.amount);
        // The filled page replaces the template so that it can be rendered.
        compose(page, {headingLine(), cells.join(u';') + u';'}, 1).page.swap(page);

        RecordingSurface surface(QSize(600, 600));
        // The header line is left out, so that only the items are rendered.
        record(page.mid(1), printerOn(surface), surface);
        EXPECT_EQ(surface.callsStartingWith("font ").last(),
                  QStringLiteral("font ＭＳ 明朝 %1 600dpi").arg(QString::fromUtf8(c.font)))
            << c.amount;
        const QStringList chars = surface.callsStartingWith("textOut");
        // Each character is output on its own, so the first call's x is the text's left edge.
        ASSERT_EQ(chars.size(), QString::fromUtf8(c.amount).size());
        const int left = chars.first().section(u' ', 1, 1).section(u',', 0, 0).toInt();
        // x = 100 mm is 2362 pixels at 600 dpi, and 11 widths of 37 pixels are 407, so the text
        // must not start left of 1955.
        EXPECT_GE(left, static_cast<int>(100 * 600 / 25.4) - 11 * 37) << c.amount;
    }
}

// Without #maxline the composer asks once, with the title 確認; it fills the heading row but leaves
// row placeholders such as #ka_01 as written.
TEST(TableComposer, StyleWithoutRowCountIsReportedAndPrintsTheHeadingOnly) {
    StyleTemplate page{QStringLiteral("header;Ver1.1;0;0;0;0;401;100;"), dataItem("#kb_00"),
                       dataItem("#ka_01")};
    ScriptedPrompter prompter;
    int counter = 1;
    composeTablePage(page, tableList(45), counter, values(), prompter);
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].title, QStringLiteral("確認"));
    EXPECT_EQ(prompter.records()[0].text,
              QStringLiteral("このスタイルには最大行数が指定されていません"));
    EXPECT_EQ(styleField(page[1], 20), QStringLiteral("4月度"));
    EXPECT_EQ(styleField(page[2], 20), QStringLiteral("#ka_01"));
    EXPECT_EQ(counter, 0);  // one page, so that a print run ends
}

// A ";" of a title or a description is the list's separator: it becomes the
// full-width one and the amounts stay in their columns.
TEST(PrintList, ASemicolonOfATextKeepsTheColumnsInPlace) {
    LedgerRow row;
    row.marker = QStringLiteral("+");
    row.date = QStringLiteral("04月01日");
    row.title = QStringLiteral("売;上");
    row.description = QStringLiteral("現金;売上");
    row.income = QStringLiteral("50,000");
    row.expense = QStringLiteral("0");
    row.balance = QStringLiteral("150,000");
    // A ledger row becomes date, title, description, income, expense, balance and the day again,
    // each followed by ";"; the marker is not printed.
    EXPECT_EQ(ledgerPrintList({row}),
              QStringList{"04月01日;売；上;現金；売上;50,000;0;150,000;04月01日;"});
    // A table row's first element is not printed: the title and 13 amount cells follow, and the
    // empty ones are padded out.
    EXPECT_EQ(tablePrintList({{"", "会;費", "1,000"}}), QStringList{"会；費;1,000;;;;;;;;;;;;;"});
}

// A day's rows after its first show no date; each names its day after its
// amounts, so that a sheet that begins within the day can show it at once.
TEST(PrintList, EveryRowNamesItsDay) {
    // Row 1 has no date, so it takes row 0's day in field 6.
    std::vector<LedgerRow> rows(3);
    rows[0].date = QStringLiteral("04月01日");
    rows[2].date = QStringLiteral("04月02日");
    QStringList days;
    for (const QString& line : ledgerPrintList(rows)) {
        days.append(line.section(u';', 6, 6));
    }
    EXPECT_EQ(days, (QStringList{"04月01日", "04月01日", "04月02日"}));
}

// The first column of the grid is a marker. The list keeps the rows up to and including the "="
// row, five here, and drops "after". ASCII blanks around an amount are trimmed, so " 1,000 "
// becomes 1,000.
TEST(TablePrintList, TakesTheRowsUpToTheBalanceRow) {
    std::vector<QStringList> grid;
    grid.push_back(QStringList{"", ""} + headingLine().split(u';').mid(1, 13));
    grid.push_back({"-", "■収入の部"});
    grid.push_back({"", "売上", " 1,000 ", "0"});
    grid.push_back({"", "　[合　計]", "1,000"});
    grid.push_back({"=", "【収　支　計】", "1,000"});
    grid.push_back({"", "after"});
    const QStringList list = tablePrintList(grid);
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list[2], QStringLiteral("売上;1,000;0;;;;;;;;;;;;"));
    // A full-width blank is part of the caption.
    EXPECT_EQ(styleField(list[3], 1), QStringLiteral("　[合　計]"));
    // A row with only a title is still padded to 14 fields.
    EXPECT_EQ(list[1].count(u';'), 14);
}

}  // namespace
