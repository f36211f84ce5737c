#include "tools/stylegen/form_parts.h"
#include "tools/stylegen/style_set.h"

#include <vector>

namespace tallyrix::stylegen {

namespace {

// These reports have no colour or font choice: Gothic with grey headings.
const Colour kBand = rgb(217, 217, 217);
// The colours of the summary page on screen: its income and expense bars
// (the graph composer draws the printed bars in them too) and its difference
// labels. The graph's row captions take them.
const Colour kIncomeColour = rgb(128, 128, 192);
const Colour kExpenseColour = rgb(64, 128, 128);
const Colour kDifferenceColour = rgb(83, 85, 108);
// The composer hatches the expense bars.
constexpr char16_t kExpenseHatch[] = u"右斜線";

constexpr double kPadding = 1.3;

// Portrait A4 reports use the ledger's 10 .. 192 mm.
constexpr double kLeft = 10;
constexpr double kRight = 192;

void title(StyleSheet& sheet, const QString& text, double centre, double top, int size) {
    sheet.text({.x = centredX(centre, emWidth(text), size),
                .y = top,
                .text = text,
                .size = size,
                .bold = true});
}

void heading(StyleSheet& sheet, const QString& text, double left, double width, double top,
             double height, int size, Colour colour = kBlack) {
    sheet.text({.x = centredX(left + width / 2, emWidth(text), size),
                .y = textTop(top, height, size),
                .text = text,
                .size = size,
                .bold = true,
                .colour = colour});
}

// An amount right-aligned in its cell from `right - width` to `right`.
void amount(StyleSheet& sheet, const QString& placeholder, double right, double width, double top,
            double height, int size, double pitch) {
    sheet.text({.x = right - kPadding,
                .y = textTop(top, height, size),
                .text = placeholder,
                .size = size,
                .pitch = -pitch,
                .maxWidth = amountWidthLimit(width - kPadding, size)});
}

// 入出金集計表: one row a fiscal month, the year below; income, expense and
// difference each with its running total beside it.
StyleSheet summary() {
    StyleSheet sheet(QString::fromUtf16(kGothic), Paper::A4, Orientation::Portrait);
    title(sheet, QStringLiteral("入出金集計表"), (kLeft + kRight) / 2, 12, 18);
    constexpr int size = 10;
    sheet.text({.x = kLeft, .y = 27, .text = QStringLiteral("集計期間　#range"), .size = size});
    sheet.text({.x = kLeft,
                .y = 33,
                .text = QStringLiteral("集計帳簿　#notesname"),
                .size = size,
                .maxWidth = widthLimit(70, size)});
    sheet.text({.x = 84,
                .y = 33,
                .text = QStringLiteral("集計元　#TL"),
                .size = size,
                .maxWidth = widthLimit(62, size)});
    addCompanyName(sheet, 116, kRight, 26);
    sheet.text({.x = 150, .y = 33, .text = QStringLiteral("作成日　#date"), .size = size});

    constexpr double top = 42, headingHeight = 10, rowHeight = 13;
    constexpr double monthWidth = 26, width = 26;
    const double headingBottom = top + headingHeight;
    const double yearTop = headingBottom + 12 * rowHeight;
    const double bottom = yearTop + rowHeight;
    const QString headings[] = {"収入金額", "収入累計", "支出金額",
                                "支出累計", "差引金額", "差引累計"};
    const QString placeholders[] = {"#income",   "#rincome", "#expense",
                                    "#rexpense", "#sagaku",  "#rsagaku"};
    sheet.fill(kLeft, top, kRight, headingBottom, kBand);
    heading(sheet, QStringLiteral("年　月"), kLeft, monthWidth, top, headingHeight, size);
    for (int c = 0; c < 6; ++c) {
        heading(sheet, headings[c], kLeft + monthWidth + c * width, width, top, headingHeight,
                size);
    }
    for (int month = 1; month <= 13; ++month) {
        const double rowTop = headingBottom + (month - 1) * rowHeight;
        const QString nn = twoDigits(month);
        if (month <= 12) {
            sheet.text({.x = centredX(kLeft + monthWidth / 2, 5, size),
                        .y = textTop(rowTop, rowHeight, size),
                        .text = QStringLiteral("#y%1年#m%1月").arg(nn),
                        .size = size});
        } else {
            heading(sheet, QStringLiteral("年間合計"), kLeft, monthWidth, rowTop, rowHeight, size);
        }
        for (int c = 0; c < 6; ++c) {
            const double right = kLeft + monthWidth + (c + 1) * width;
            // The year's running totals equal its totals: those cells are struck through.
            if (month == 13 && c % 2 == 1) {
                sheet.line(right - width, rowTop + rowHeight, right, rowTop, kThinPen);
                continue;
            }
            // 1.7 mm a character: 14 characters fit also where the composer keeps
            // this size (the differences are not fitted).
            amount(sheet, placeholders[c] + nn, right, width, rowTop, rowHeight, size, 1.7);
        }
    }
    for (int month = 1; month < 12; ++month) {
        sheet.horizontal(kLeft, kRight, headingBottom + month * rowHeight, kRowPen);
    }
    // A double rule over the year's row.
    sheet.horizontal(kLeft, kRight, yearTop - 0.4, kThinPen);
    sheet.horizontal(kLeft, kRight, yearTop + 0.4, kThinPen);
    for (int c = 0; c < 6; ++c) {
        sheet.vertical(kLeft + monthWidth + c * width, top, bottom,
                       c % 2 == 0 ? kHeadingPen : kThinPen);
    }
    sheet.horizontal(kLeft, kRight, headingBottom, kHeadingPen);
    sheet.frame(kLeft, top, kRight, bottom, kFramePen);

    // Room for remarks.
    const double notesTop = bottom + 8, notesHeading = 7, notesBottom = notesTop + 40;
    sheet.fill(kLeft, notesTop, kRight, notesTop + notesHeading, kBand);
    heading(sheet, QStringLiteral("備　考"), kLeft, kRight - kLeft, notesTop, notesHeading, size);
    sheet.horizontal(kLeft, kRight, notesTop + notesHeading, kThinPen);
    sheet.frame(kLeft, notesTop, kRight, notesBottom, kFramePen);
    return sheet;
}

// 月別帳簿別残高一覧表: the balance of every book, 56 to a page in two
// tables side by side, and the totals of the ledger as shown.
StyleSheet balances() {
    StyleSheet sheet(QString::fromUtf16(kGothic), Paper::A4, Orientation::Portrait);
    title(sheet, QStringLiteral("月別帳簿別残高一覧表"), (kLeft + kRight) / 2, 12, 18);
    constexpr int size = 10;
    sheet.text({.x = kLeft, .y = 27, .text = QStringLiteral("期　間　#range"), .size = size});
    addCompanyName(sheet, 116, kRight, 26);
    sheet.text({.x = 150, .y = 33, .text = QStringLiteral("作成日　#date"), .size = size});

    constexpr int rowsPerTable = 28;
    constexpr double top = 40, headingHeight = 7, rowHeight = 7;
    constexpr double nameWidth = 58, balanceWidth = 30, gap = 6;
    const double headingBottom = top + headingHeight;
    const double bottom = headingBottom + rowsPerTable * rowHeight;
    for (int half = 0; half < 2; ++half) {
        const double left = kLeft + half * (nameWidth + balanceWidth + gap);
        const double right = left + nameWidth + balanceWidth;
        sheet.fill(left, top, right, headingBottom, kBand);
        heading(sheet, QStringLiteral("帳　簿"), left, nameWidth, top, headingHeight, size);
        heading(sheet, QStringLiteral("残　高"), left + nameWidth, balanceWidth, top, headingHeight,
                size);
        for (int row = 1; row <= rowsPerTable; ++row) {
            const double rowTop = headingBottom + (row - 1) * rowHeight;
            const QString nn = twoDigits(half * rowsPerTable + row);
            // Kind and name as "預金|みずほ銀行".
            sheet.text({.x = left + kPadding,
                        .y = textTop(rowTop, rowHeight, size),
                        .text = QStringLiteral("#notename") + nn,
                        .size = size,
                        .maxWidth = widthLimit(nameWidth - 2 * kPadding, size)});
            amount(sheet, QStringLiteral("#notezan") + nn, right, balanceWidth, rowTop, rowHeight,
                   size, 1.8);
        }
        for (int row = 1; row < rowsPerTable; ++row) {
            sheet.horizontal(left, right, headingBottom + row * rowHeight, kRowPen);
        }
        sheet.vertical(left + nameWidth, top, bottom, kThinPen);
        sheet.horizontal(left, right, headingBottom, kHeadingPen);
        sheet.frame(left, top, right, bottom, kFramePen);
    }

    // The ledger's own totals for its period: its title, income, expense, difference.
    const double totalsTop = bottom + 7, totalsHeading = 7, totalsRow = 9;
    const double totalsBottom = totalsTop + totalsHeading + totalsRow;
    const double titleWidth = 62, width = 40;
    const QString headings[] = {"収入合計", "支出合計", "差引金額"};
    const QString placeholders[] = {"#income", "#expense", "#sagaku"};
    sheet.fill(kLeft, totalsTop, kRight, totalsTop + totalsHeading, kBand);
    heading(sheet, QStringLiteral("対象帳簿"), kLeft, titleWidth, totalsTop, totalsHeading, size);
    const double valuesTop = totalsTop + totalsHeading;
    // A short title in the text size, a long one smaller; the other is removed.
    sheet.text({.x = kLeft + kPadding,
                .y = textTop(valuesTop, totalsRow, size),
                .text = QStringLiteral("#notetitle_m"),
                .size = size,
                .maxWidth = widthLimit(titleWidth - 2 * kPadding, size)});
    sheet.text({.x = kLeft + kPadding,
                .y = textTop(valuesTop, totalsRow, 8),
                .text = QStringLiteral("#notetitle_s"),
                .size = 8,
                .maxWidth = widthLimit(titleWidth - 2 * kPadding, 8)});
    for (int c = 0; c < 3; ++c) {
        const double left = kLeft + titleWidth + c * width;
        heading(sheet, headings[c], left, width, totalsTop, totalsHeading, size);
        amount(sheet, placeholders[c], left + width, width, valuesTop, totalsRow, size, 1.8);
        sheet.vertical(left, totalsTop, totalsBottom, kThinPen);
    }
    sheet.horizontal(kLeft, kRight, valuesTop, kHeadingPen);
    sheet.frame(kLeft, totalsTop, kRight, totalsBottom, kFramePen);
    addFooter(sheet, kLeft, kRight, totalsBottom + 4, 9, PrintDate::Elsewhere);
    return sheet;
}

// 入出金集計グラフ on landscape A4. The graph composer appends the bars: month p
// from x = 20 + 22 (p - 1), income 2 .. 10 mm and expense 12 .. 20 mm into
// the slot, standing on y = 155 and reaching y = 30 for the largest figure.
// The figures of every month are tabled under the bars in the same slots.
StyleSheet graph() {
    StyleSheet sheet(QString::fromUtf16(kGothic), Paper::A4, Orientation::Landscape);
    constexpr double left = 20, slot = 22, right = left + 12 * slot;
    constexpr double base = 155, full = 125;
    constexpr double tableLeft = 2;  // the figures' captions and the scale labels start here
    title(sheet, QStringLiteral("入出金集計グラフ"), (left + right) / 2, 4, 16);
    constexpr int size = 9;
    sheet.text({.x = left, .y = 13, .text = QStringLiteral("集計期間　#range"), .size = size});
    sheet.text({.x = 112,
                .y = 13,
                .text = QStringLiteral("集計帳簿　#notename"),
                .size = size,
                .maxWidth = widthLimit(70, size)});
    addCompanyName(sheet, 196, right, 12.5);
    sheet.text({.x = left,
                .y = 19.5,
                .text = QStringLiteral("集計元　#TL"),
                .size = size,
                .maxWidth = widthLimit(85, size)});
    sheet.text({.x = 220, .y = 19.5, .text = QStringLiteral("作成日　#date"), .size = size});

    // Legend: the bars as the composer draws them, income solid and expense
    // hatched, so that they read apart also in black and white.
    constexpr int small = 8;
    const double legendTop = 20;
    sheet.fill(112, legendTop, 118, legendTop + 3, kIncomeColour);
    sheet.text({.x = 119.5,
                .y = legendTop + 1.5 - emOf(small) / 2,
                .text = QStringLiteral("収入"),
                .size = small});
    sheet.hatched(130, legendTop, 136, legendTop + 3, kExpenseColour, kExpenseHatch);
    sheet.text({.x = 137.5,
                .y = legendTop + 1.5 - emOf(small) / 2,
                .text = QStringLiteral("支出"),
                .size = small});
    sheet.text({.x = 150,
                .y = legendTop + 1.5 - emOf(small) / 2,
                .text = QStringLiteral("（単位：円）"),
                .size = small,
                .colour = kNoteColour});

    // The scale: quarters of the largest figure, in yen as the composer fills them.
    // A month of a trillion yen and more has a label of 17 characters: the
    // labels may reach almost to the printable area's edge.
    const Pen grid{1, rgb(150, 150, 150), u"点線"};
    constexpr int scaleSize = 7;
    constexpr double scaleLeft = 0;
    for (int quarter = 1; quarter <= 4; ++quarter) {
        const double y = base - full * quarter / 4;
        sheet.horizontal(left, right, y, grid);
        sheet.text({.x = left - 1,
                    .y = y - emOf(scaleSize) / 2,
                    .text = QStringLiteral("#scale%1").arg(25 * quarter),
                    .size = scaleSize,
                    .pitch = -1.2,
                    .colour = kNoteColour,
                    .maxWidth = amountWidthLimit(left - 1 - scaleLeft, scaleSize)});
    }
    sheet.text({.x = left - 1,
                .y = base - emOf(7) / 2,
                .text = QStringLiteral("0"),
                .size = 7,
                .pitch = -1.2,
                .colour = kNoteColour});
    sheet.frame(left, base - full - 3, right, base, kThinPen);

    // The figures: a month row and six rows of amounts.
    constexpr double tableTop = base + 1.5, rowHeight = 5.3;
    const struct {
        const char16_t* label;
        const char16_t* placeholder;
        Colour background;
    } rows[] = {
        {u"収入金額", u"#inc", kIncomeColour},     {u"収入累計", u"#rinc", kWhite},
        {u"支出金額", u"#exp", kExpenseColour},    {u"支出累計", u"#rexp", kWhite},
        {u"差引金額", u"#sag", kDifferenceColour}, {u"差引累計", u"#rsag", kWhite},
    };
    const double monthBottom = tableTop + rowHeight;
    const double tableBottom = monthBottom + 6 * rowHeight;
    sheet.fill(tableLeft, tableTop, right, monthBottom, kBand);
    heading(sheet, QStringLiteral("年　月"), tableLeft, left - tableLeft, tableTop, rowHeight,
            small);
    for (int month = 1; month <= 12; ++month) {
        const double slotLeft = left + (month - 1) * slot;
        const QString nn = twoDigits(month);
        sheet.text({.x = centredX(slotLeft + slot / 2, 5, small),
                    .y = textTop(tableTop, rowHeight, small),
                    .text = QStringLiteral("#y%1年#m%1月").arg(nn),
                    .size = small});
        for (int r = 0; r < 6; ++r) {
            // Long figures switch to 9 points at 1.6 mm as they are filled; shorter ones match.
            amount(sheet, QString::fromUtf16(rows[r].placeholder) + nn, slotLeft + slot + 0.3,
                   slot + 0.3, monthBottom + r * rowHeight, rowHeight, size, 1.6);
        }
    }
    for (int r = 0; r < 6; ++r) {
        const double rowTop = monthBottom + r * rowHeight;
        const bool coloured = rows[r].background != kWhite;
        if (coloured) {
            sheet.fill(tableLeft, rowTop, left, rowTop + rowHeight, rows[r].background);
        }
        heading(sheet, QString::fromUtf16(rows[r].label), tableLeft, left - tableLeft, rowTop,
                rowHeight, small, coloured ? kWhite : kBlack);
        if (r > 0) {
            sheet.horizontal(tableLeft, right, rowTop, kRowPen);
        }
    }
    for (int month = 0; month < 12; ++month) {
        sheet.vertical(left + month * slot, tableTop, tableBottom,
                       month == 0 ? kHeadingPen : kThinPen);
    }
    sheet.horizontal(tableLeft, right, monthBottom, kHeadingPen);
    sheet.frame(tableLeft, tableTop, right, tableBottom, kFramePen);
    // The base line the bars stand on, over the lower edge of the chart frame.
    sheet.horizontal(left, right, base, kHeadingPen);
    return sheet;
}

// A column of a list report: its heading, the placeholder prefix of its rows
// and its width; an amount column sets its rows right-aligned.
struct ListColumn {
    const char* heading;
    const char* placeholder;
    double width;
    bool amount = false;
};

// A list of `rows` rows under a band of headings from `left` to `right`, its
// row count below it; returns the bottom of the list.
double listTable(StyleSheet& sheet, const std::vector<ListColumn>& columns, double left,
                 double right, double top, int rows, double rowHeight, int size) {
    constexpr double headingHeight = 7;
    const double headingBottom = top + headingHeight;
    const double bottom = headingBottom + rows * rowHeight;
    addRowCount(sheet, rows, left, bottom + 6);
    sheet.fill(left, top, right, headingBottom, kBand);
    double x = left;
    for (const ListColumn& column : columns) {
        heading(sheet, QString::fromUtf8(column.heading), x, column.width, top, headingHeight, 10);
        for (int row = 1; row <= rows; ++row) {
            const double rowTop = headingBottom + (row - 1) * rowHeight;
            const QString placeholder = QString::fromUtf8(column.placeholder) + twoDigits(row);
            if (column.amount) {
                amount(sheet, placeholder, x + column.width, column.width, rowTop, rowHeight, size,
                       1.7);
                continue;
            }
            sheet.text({.x = x + kPadding,
                        .y = textTop(rowTop, rowHeight, size),
                        .text = placeholder,
                        .size = size,
                        .maxWidth = widthLimit(column.width - 2 * kPadding, size)});
        }
        x += column.width;
        if (x < right) {
            sheet.vertical(x, top, bottom, kThinPen);
        }
    }
    for (int row = 1; row < rows; ++row) {
        sheet.horizontal(left, right, headingBottom + row * rowHeight, kRowPen);
    }
    sheet.horizontal(left, right, headingBottom, kHeadingPen);
    sheet.frame(left, top, right, bottom, kFramePen);
    return bottom;
}

// 変更履歴 on landscape A4: the history of changes, newest first as the page
// listed it, 23 lines a sheet.
StyleSheet history() {
    StyleSheet sheet(QString::fromUtf16(kGothic), Paper::A4, Orientation::Landscape);
    constexpr double left = 10, right = 277;
    title(sheet, QStringLiteral("変　更　履　歴"), (left + right) / 2, 8, 16);
    constexpr int size = 9;
    sheet.text({.x = left,
                .y = 19,
                .text = QStringLiteral("#FN"),
                .size = size,
                .maxWidth = widthLimit(150, size)});
    addCompanyName(sheet, 180, right, 17);
    const double bottom = listTable(sheet,
                                    {{"変更日時", "#hw_", 34},
                                     {"種別", "#hk_", 14},
                                     {"帳簿", "#hb_", 36},
                                     {"内容", "#hc_", 103},
                                     {"変更箇所", "#hd_", right - left - 34 - 14 - 36 - 103}},
                                    left, right, 27, 23, 6.6, size);
    addFooter(sheet, left, right, bottom + 3, 9);
    return sheet;
}

// 収支内訳 on portrait A4: the year's totals by line of the white-return
// statement with the titles that went into each, then the titles no line
// takes; 28 lines a sheet.
StyleSheet taxSummary() {
    StyleSheet sheet(QString::fromUtf16(kGothic), Paper::A4, Orientation::Portrait);
    title(sheet, QStringLiteral("収　支　内　訳"), (kLeft + kRight) / 2, 12, 18);
    constexpr int size = 10;
    sheet.text({.x = kLeft, .y = 27, .text = QStringLiteral("集計期間　#range"), .size = size});
    addCompanyName(sheet, 116, kRight, 26);
    const double bottom = listTable(sheet,
                                    {{"収支内訳書の行", "#tl_", 40},
                                     {"金　額", "#ta_", 34, true},
                                     {"科　目", "#tt_", kRight - kLeft - 40 - 34}},
                                    kLeft, kRight, 36, 28, 8, size);
    addFooter(sheet, kLeft, kRight, bottom + 3, 9);
    return sheet;
}

// 消費税集計 on portrait A4: the consumption-tax worksheet, its method first,
// then the sales, the tax base and tax, the purchases or classes, the
// deduction, what is payable and the entries without a class; 32 lines a sheet.
StyleSheet consumptionTax() {
    StyleSheet sheet(QString::fromUtf16(kGothic), Paper::A4, Orientation::Portrait);
    title(sheet, QStringLiteral("消　費　税　集　計"), (kLeft + kRight) / 2, 12, 18);
    constexpr int size = 9;
    sheet.text({.x = kLeft, .y = 27, .text = QStringLiteral("集計期間　#range"), .size = 10});
    addCompanyName(sheet, 116, kRight, 26);
    const double bottom =
        listTable(sheet,
                  {{"区　分", "#xs_", 18},
                   {"項　目", "#xl_", 76},
                   {"件数", "#xn_", 14, true},
                   {"税込金額", "#xi_", 28, true},
                   {"割合", "#xr_", 16, true},
                   {"金　額", "#xa_", kRight - kLeft - 18 - 76 - 14 - 28 - 16, true}},
                  kLeft, kRight, 36, 32, 7, size);
    addFooter(sheet, kLeft, kRight, bottom + 3, 9);
    return sheet;
}

// 金種表 on portrait A4: the till of a book on a day counted by denomination,
// the total against the book's balance, and boxes for the seals of the one
// who counted and the one who checked.
StyleSheet cashCount() {
    StyleSheet sheet(QString::fromUtf16(kGothic), Paper::A4, Orientation::Portrait);
    title(sheet, QStringLiteral("金　種　表"), (kLeft + kRight) / 2, 12, 18);
    constexpr int size = 11;
    sheet.text({.x = kLeft, .y = 30, .text = QStringLiteral("日　付　#CD"), .size = size});
    sheet.text({.x = kLeft,
                .y = 38,
                .text = QStringLiteral("帳　簿　#CB"),
                .size = size,
                .maxWidth = widthLimit(110, size)});
    addCompanyName(sheet, kLeft, 120, 46);

    // The seal boxes: a heading band over a square for each seal.
    constexpr double sealWidth = 24, sealTop = 24, sealBand = 6, sealBottom = 52;
    const double sealLeft = kRight - 2 * sealWidth;
    sheet.fill(sealLeft, sealTop, kRight, sealTop + sealBand, kBand);
    heading(sheet, QStringLiteral("担当者"), sealLeft, sealWidth, sealTop, sealBand, 9);
    heading(sheet, QStringLiteral("確認者"), sealLeft + sealWidth, sealWidth, sealTop, sealBand, 9);
    sheet.horizontal(sealLeft, kRight, sealTop + sealBand, kThinPen);
    sheet.vertical(sealLeft + sealWidth, sealTop, sealBottom, kThinPen);
    sheet.frame(sealLeft, sealTop, kRight, sealBottom, kFramePen);

    constexpr double labelWidth = 50, piecesWidth = 50;
    constexpr double rowHeight = 11;
    const double listBottom =
        listTable(sheet,
                  {{"金　種", "#md_", labelWidth},
                   {"枚　数", "#mn_", piecesWidth, true},
                   {"金　額", "#ma_", kRight - kLeft - labelWidth - piecesWidth, true}},
                  kLeft, kRight, 60, 10, rowHeight, size);

    // 実際有高, 帳簿残高 and the difference under the amounts: the difference's
    // word (過剰, 不足, 一致) on the left, its size right-aligned as theirs.
    const double totalsTop = listBottom + 6;
    const struct {
        const char* label;
        const char* placeholder;
        const char* word;
    } totals[] = {
        {"実際有高", "#CT", nullptr}, {"帳簿残高", "#CZ", nullptr}, {"差　額", "#CA", "#CW"}};
    const double valueLeft = kLeft + labelWidth;
    constexpr double wordWidth = 16;
    double top = totalsTop;
    for (const auto& row : totals) {
        sheet.fill(kLeft, top, valueLeft, top + rowHeight, kBand);
        heading(sheet, QString::fromUtf8(row.label), kLeft, labelWidth, top, rowHeight, size);
        const double amountLeft = row.word ? valueLeft + wordWidth : valueLeft;
        if (row.word) {
            sheet.text({.x = valueLeft + kPadding,
                        .y = textTop(top, rowHeight, size),
                        .text = QString::fromUtf8(row.word),
                        .size = size,
                        .maxWidth = widthLimit(wordWidth - 2 * kPadding, size)});
        }
        amount(sheet, QString::fromUtf8(row.placeholder), kRight - 6, kRight - 6 - amountLeft, top,
               rowHeight, size, 1.9);
        sheet.text({.x = kRight - 5.5,
                    .y = textTop(top, rowHeight, size),
                    .text = QStringLiteral("円"),
                    .size = size});
        top += rowHeight;
        if (top < totalsTop + 3 * rowHeight) {
            sheet.horizontal(kLeft, kRight, top, kRowPen);
        }
    }
    sheet.vertical(valueLeft, totalsTop, top, kHeadingPen);
    sheet.frame(kLeft, totalsTop, kRight, top, kFramePen);

    // Room for remarks.
    const double notesTop = top + 8, notesHeading = 7, notesBottom = notesTop + 36;
    sheet.fill(kLeft, notesTop, kRight, notesTop + notesHeading, kBand);
    heading(sheet, QStringLiteral("備　考"), kLeft, kRight - kLeft, notesTop, notesHeading, size);
    sheet.horizontal(kLeft, kRight, notesTop + notesHeading, kThinPen);
    sheet.frame(kLeft, notesTop, kRight, notesBottom, kFramePen);
    addFooter(sheet, kLeft, kRight, notesBottom + 3, 9);
    return sheet;
}

}  // namespace

StyleSheet reportStyle(Report report) {
    switch (report) {
        case Report::Balances:
            return balances();
        case Report::History:
            return history();
        case Report::TaxSummary:
            return taxSummary();
        case Report::CashCount:
            return cashCount();
        case Report::ConsumptionTax:
            return consumptionTax();
        case Report::Graph:
            return graph();
        default:
            return summary();
    }
}

}  // namespace tallyrix::stylegen
