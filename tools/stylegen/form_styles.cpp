#include <algorithm>

#include "tools/stylegen/form_parts.h"
#include "tools/stylegen/style_set.h"

namespace tallyrix::stylegen {

namespace {

// The pre-printed ledger forms: B5 loose-leaf sheets whose rules, headings and
// titles are printed on them already. Their styles print the values only; the
// form's boxes are drawn for the preview (and for a check sheet), never on a
// normal print.
//
// Every position below is measured on a blank sheet of the form with a ruler,
// in millimetres from the sheet's edges:
// - front side (odd sheet) up, binding holes on the left: `oddLeft` is the
//   distance from the sheet's left edge to the table's left rule;
// - back side (even sheet) up, binding holes on the right: `evenLeft`, the same;
// - `headTop`: from the top edge to the rule above the column headings;
// - `firstLine`: from the top edge to the rule above the first writing line;
// - `pitch`: from that rule to the rule under the last line, divided by `lines`;
// - `lines`: the writing lines of one side;
// - `width` of a column: between its two rules, from the left.
// The sheet's top edge is the same on both sides, so only x differs.
//
// Printers cannot print to the edge: style positions start at the printable
// area, taken here as kPrinterEdge in from the sheet's edges. The print page's
// offsets for odd and even sheets make up whatever a printer and the real
// sheets differ from these values (print a check sheet to see how much).
constexpr double kPrinterEdge = 4;

enum class FormCell { Date, Day, Title, Description, Income, Expense, Balance, Unused };

struct FormColumn {
    FormCell cell;
    QString heading;  // as the form prints it
    double width;
};

struct FormGeometry {
    QString title;        // as the form prints it
    QString bookCaption;  // the box above the table that takes the book's name
    double oddLeft;
    double evenLeft;
    double headTop;
    double firstLine;
    double pitch;
    int lines;
    std::vector<FormColumn> columns;
};

// コクヨ 金銭出納帳 リ-101: cash and petty-cash books.
FormGeometry cashLedger101() {
    return {.title = QStringLiteral("金　銭　出　納　帳"),
            .bookCaption = QStringLiteral("帳簿名"),
            .oddLeft = 20,
            .evenLeft = 10,
            .headTop = 24,
            .firstLine = 32,
            .pitch = 6.5,
            .lines = 30,
            .columns = {{FormCell::Date, QStringLiteral("月"), 7},
                        {FormCell::Day, QStringLiteral("日"), 7},
                        {FormCell::Title, QStringLiteral("勘定科目"), 24},
                        {FormCell::Description, QStringLiteral("摘　　要"), 50},
                        {FormCell::Income, QStringLiteral("収入金額"), 20},
                        {FormCell::Expense, QStringLiteral("支払金額"), 20},
                        {FormCell::Balance, QStringLiteral("差引残高"), 22}}};
}

// コクヨ 銀行勘定帳 リ-108: bank books. The cheque-number column stays empty.
FormGeometry bankLedger108() {
    return {.title = QStringLiteral("銀　行　勘　定　帳"),
            .bookCaption = QStringLiteral("銀行名"),
            .oddLeft = 20,
            .evenLeft = 10,
            .headTop = 24,
            .firstLine = 32,
            .pitch = 6.5,
            .lines = 30,
            .columns = {{FormCell::Date, QStringLiteral("月"), 7},
                        {FormCell::Day, QStringLiteral("日"), 7},
                        {FormCell::Title, QStringLiteral("勘定科目"), 22},
                        {FormCell::Description, QStringLiteral("摘　　要"), 40},
                        {FormCell::Unused, QStringLiteral("小切手No."), 14},
                        {FormCell::Income, QStringLiteral("預入金額"), 19},
                        {FormCell::Expense, QStringLiteral("引出金額"), 19},
                        {FormCell::Balance, QStringLiteral("差引残高"), 22}}};
}

// コクヨ 経費明細帳 リ-113: any ledger, on narrower lines.
FormGeometry expenseLedger113() {
    return {.title = QStringLiteral("経　費　明　細　帳"),
            .bookCaption = QStringLiteral("帳簿名"),
            .oddLeft = 20,
            .evenLeft = 10,
            .headTop = 24,
            .firstLine = 32,
            .pitch = 6,
            .lines = 33,
            .columns = {{FormCell::Date, QStringLiteral("月"), 7},
                        {FormCell::Day, QStringLiteral("日"), 7},
                        {FormCell::Title, QStringLiteral("勘定科目"), 26},
                        {FormCell::Description, QStringLiteral("摘　　要"), 48},
                        {FormCell::Income, QStringLiteral("入金金額"), 20},
                        {FormCell::Expense, QStringLiteral("支払金額"), 20},
                        {FormCell::Balance, QStringLiteral("差引残高"), 22}}};
}

// The boxes of the form in the light colour of a ledger form's print.
constexpr Colour kFormColour = rgb(96, 160, 140);
constexpr Pen kFormPen{1, kFormColour};
constexpr Pen kFormHeavyPen{2, kFormColour};

constexpr int kTextSize = 10;
// Amounts without separators, right-aligned: ten digits and a minus sign fit
// the narrowest amount column.
constexpr double kAmountPitch = 1.7;
constexpr double kPadding = 1.2;
// The boxes above the table: their height, the width of the year and month
// box and of the sheet number box, and where the year's "年" stands.
constexpr double kInfoHeight = 7;
constexpr double kPeriodBox = 52;
constexpr double kNumberBox = 20;
constexpr double kYearLabel = 11;

double tableWidth(const FormGeometry& form) {
    double width = 0;
    for (const FormColumn& column : form.columns) {
        width += column.width;
    }
    return width;
}

QString placeholderOf(FormCell cell) {
    switch (cell) {
        case FormCell::Date:
            return QStringLiteral("#ca_");
        case FormCell::Title:
            return QStringLiteral("#ib_");
        case FormCell::Description:
            return QStringLiteral("#ic_");
        case FormCell::Income:
            return QStringLiteral("#cd_");
        case FormCell::Expense:
            return QStringLiteral("#ce_");
        case FormCell::Balance:
            return QStringLiteral("#cf_");
        case FormCell::Day:
        case FormCell::Unused:
            break;
    }
    return {};
}

// The form as printed on it: title, the boxes above the table, the column
// headings and the ruled lines. Preview only.
void addFormBoxes(StyleSheet& sheet, const FormGeometry& form, double left, double top) {
    const double right = left + tableWidth(form);
    const double headTop = form.headTop - kPrinterEdge;
    const double bottom = top + form.lines * form.pitch;
    sheet.setShapesPreviewOnly(true);
    const auto label = [&](double x, double y, const QString& text, int size) {
        sheet.text({.x = x,
                    .y = y,
                    .text = text,
                    .size = size,
                    .colour = kFormColour,
                    .previewOnly = true});
    };
    constexpr int titleSize = 14;
    label(centredX((left + right) / 2, emWidth(form.title), titleSize), 6, form.title, titleSize);
    // Book name at the left, the year and the sheet number at the right.
    const double infoTop = headTop - kInfoHeight - 2;
    constexpr int labelSize = 8;
    sheet.frame(left, infoTop, left + 62, infoTop + kInfoHeight, kFormPen);
    label(left + 1, textTop(infoTop, kInfoHeight, labelSize), form.bookCaption, labelSize);
    sheet.frame(right - kPeriodBox, infoTop, right - kNumberBox - 2, infoTop + kInfoHeight,
                kFormPen);
    label(right - kPeriodBox + kYearLabel, textTop(infoTop, kInfoHeight, labelSize),
          QStringLiteral("年"), labelSize);
    sheet.frame(right - kNumberBox, infoTop, right, infoTop + kInfoHeight, kFormPen);
    label(right - kNumberBox + 1, textTop(infoTop, kInfoHeight, labelSize), QStringLiteral("No."),
          labelSize);

    double x = left;
    for (const FormColumn& column : form.columns) {
        label(centredX(x + column.width / 2, emWidth(column.heading), labelSize),
              textTop(headTop, top - headTop, labelSize), column.heading, labelSize);
        x += column.width;
        if (x < right) {
            sheet.vertical(x, headTop, bottom, kFormPen);
        }
    }
    for (int line = 1; line < form.lines; ++line) {
        sheet.horizontal(left, right, top + line * form.pitch, kFormPen);
    }
    sheet.horizontal(left, right, top, kFormHeavyPen);
    sheet.frame(left, headTop, right, bottom, kFormHeavyPen);
    sheet.setShapesPreviewOnly(false);
}

void addHeadValues(StyleSheet& sheet, const FormGeometry& form, double left) {
    const double right = left + tableWidth(form);
    const double infoTop = form.headTop - kPrinterEdge - kInfoHeight - 2;
    constexpr int size = 10;
    const double y = textTop(infoTop, kInfoHeight, size);
    const double nameLeft = left + 1 + emWidth(form.bookCaption) * emOf(8) + 2;
    sheet.text({.x = nameLeft,
                .y = y,
                .text = QStringLiteral("#NS"),
                .size = size,
                .maxWidth = widthLimit(left + 62 - kPadding - nameLeft, size)});
    // "#PY" is the shown year, or the business year of an account search over
    // the year; the month goes with it unless the whole year is shown.
    sheet.text({.x = right - kPeriodBox + 2, .y = y, .text = QStringLiteral("#PY"), .size = size});
    sheet.text({.x = right - kPeriodBox + kYearLabel + emOf(8) + 2,
                .y = y,
                .text = QStringLiteral("#PM月分"),
                .size = size});
    sheet.text({.x = right - kPadding,
                .y = y,
                .text = QStringLiteral("#pg"),
                .size = size,
                .pitch = -emOf(size) / 2});
}

void addRows(StyleSheet& sheet, const FormGeometry& form, double left, double top) {
    for (int slot = 1; slot <= form.lines; ++slot) {
        const double y = textTop(top + (slot - 1) * form.pitch, form.pitch, kTextSize);
        double x = left;
        for (std::size_t i = 0; i < form.columns.size(); ++i) {
            const FormColumn& column = form.columns[i];
            const QString placeholder = placeholderOf(column.cell);
            if (!placeholder.isEmpty()) {
                Text cell{.y = y, .text = placeholder + twoDigits(slot), .size = kTextSize};
                switch (column.cell) {
                    case FormCell::Date: {
                        // "0415": the month's two digits in the month column and
                        // the day's in the day column, one step a half column.
                        const double step = column.width / 2;
                        cell.pitch = step;
                        cell.x = x + (step - emOf(kTextSize) / 2) / 2;
                        break;
                    }
                    case FormCell::Income:
                    case FormCell::Expense:
                    case FormCell::Balance:
                        cell.x = x + column.width - kPadding;
                        cell.pitch = -kAmountPitch;
                        cell.maxWidth = amountWidthLimit(column.width - kPadding, kTextSize);
                        break;
                    default:
                        cell.x = x + kPadding;
                        cell.maxWidth = widthLimit(column.width - 2 * kPadding, kTextSize);
                        break;
                }
                sheet.text(cell);
            }
            x += column.width;
        }
    }
}

StyleSheet formStyle(const FormGeometry& form) {
    StyleSheet sheet(QString::fromUtf16(kMincho), Paper::B5, Orientation::Portrait);
    const double left = form.oddLeft - kPrinterEdge;
    const double top = form.firstLine - kPrinterEdge;
    sheet.setEvenSheetOffset(form.evenLeft - form.oddLeft, 0);
    addRowCount(sheet, form.lines, left, top + form.lines * form.pitch + 2);
    addFormBoxes(sheet, form, left, top);
    addHeadValues(sheet, form, left);
    addRows(sheet, form, left, top);
    return sheet;
}

}  // namespace

StyleSheet formLedgerStyle(Report report, int paper) {
    if (paper == 2) {
        return formStyle(expenseLedger113());
    }
    const bool bank = report == Report::Bank || report == Report::BankFiltered;
    return formStyle(bank ? bankLedger108() : cashLedger101());
}

}  // namespace tallyrix::stylegen
