/*
 * Turns the summary figures into the texts the summary and graph prints fill in, and composes
 * those two pages into a loaded template. summaryPrintFigures copies each slot's display texts
 * into a month. Both composers run every line holding "#" through fillReportTexts and fillMonths,
 * which tries each figure name for each of the twelve months. The graph page then gets two bars a
 * month appended, their tops computed by graphBarTop against the shared scale maximum.
 */
#include "print/summary_composer.h"

#include "core/format_settings.h"
#include "core/text_helpers.h"
#include "print/decimal4.h"
#include "print/page_placeholders.h"
#include "print/style_line.h"

namespace tallyrix {
namespace {

// Fills a placeholder the way its figure needs: long amounts smaller, or
// negative ones red.
enum class Fill { Fitted, Signed };

// A placeholder name without its month number, the member of SummaryPrintMonth that fills it, and
// how it is filled.
struct Figure {
    const char16_t* name;
    QString SummaryPrintMonth::*value;
    Fill fill;
};

// The cumulative names come first: "#income01" is also part of "#rincome01".
const Figure kSummaryFigures[] = {
    {u"#rincome", &SummaryPrintMonth::cumulativeIncome, Fill::Fitted},
    {u"#income", &SummaryPrintMonth::income, Fill::Fitted},
    {u"#rexpense", &SummaryPrintMonth::cumulativeExpense, Fill::Fitted},
    {u"#expense", &SummaryPrintMonth::expense, Fill::Fitted},
    {u"#rsagaku", &SummaryPrintMonth::cumulativeDifference, Fill::Signed},
    {u"#sagaku", &SummaryPrintMonth::difference, Fill::Signed},
};

// The graph's shorter names, kept cumulative first for the same reason.
const Figure kGraphFigures[] = {
    {u"#rinc", &SummaryPrintMonth::cumulativeIncome, Fill::Fitted},
    {u"#inc", &SummaryPrintMonth::income, Fill::Fitted},
    {u"#rexp", &SummaryPrintMonth::cumulativeExpense, Fill::Fitted},
    {u"#exp", &SummaryPrintMonth::expense, Fill::Fitted},
    {u"#rsag", &SummaryPrintMonth::cumulativeDifference, Fill::Signed},
    {u"#sag", &SummaryPrintMonth::difference, Fill::Signed},
};

QString fillFigure(const QString& line, const QString& placeholder, const QString& value, Fill fill,
                   bool red) {
    return fill == Fill::Fitted ? fillFitted(line, placeholder, value, false)
                                : fillSigned(line, placeholder, value, red, false);
}

template <size_t N>
QString fillMonths(QString s, const Figure (&figures)[N], const SummaryPrintFigures& f, bool red) {
    // Month p tries every figure name followed by slotNumber(p). A name absent from the line
    // leaves it unchanged.
    for (int p = 1; p <= 12; ++p) {
        const SummaryPrintMonth& m = f.months[static_cast<size_t>(p - 1)];
        const QString nn = slotNumber(p);
        for (const Figure& figure : figures) {
            s = fillFigure(s, QString::fromUtf16(figure.name) + nn, m.*figure.value, figure.fill,
                           red);
        }
        // Year and month come from the first day of the calendar month, as a four-digit year and a
        // two-digit month.
        s = fillText(s, QStringLiteral("#y") + nn, m.month.toString(u"yyyy"), false);
        s = fillText(s, QStringLiteral("#m") + nn, m.month.toString(u"MM"), false);
    }
    return s;
}

}  // namespace

SummaryPrintFigures summaryPrintFigures(const SummaryFigures& summary) {
    SummaryPrintFigures f;
    // Slot p goes to months[p - 1]. Each member takes the slot's display text, and the month takes
    // its monthStart.
    for (int p = 1; p <= SummaryFigures::kSlots; ++p) {
        const SummarySlot& slot = summary.slot(p);
        f.months[static_cast<size_t>(p - 1)] = {
            slot.tincome.text, slot.rincome.text, slot.texpenses.text, slot.rexpenses.text,
            slot.sagaku.text,  slot.rsagaku.text, slot.monthStart,
        };
    }
    f.range = summary.range();
    f.scaleMaximum = summary.scaleMaximum();
    return f;
}

QString fillReportTexts(const QString& line, Report report, const ReportTexts& texts, int page,
                        const QString& range) {
    const QString today = formatDate(texts.today);
    // fillText replaces only the first occurrence, so "#date" is filled here and once more below:
    // a line holding it twice gets both.
    QString s = fillText(line, QStringLiteral("#date"), today, false);
    s = fillToday(s, texts.today);
    if (report == Report::Graph) {
        s = fillText(s, QStringLiteral("#PY"), texts.fiscalYear, false);
    }
    s = fillText(s, QStringLiteral("#pg"), QString::number(page), false);
    s = fillText(s, QStringLiteral("#TL"), texts.sideCaption, false);
    s = fillText(s, QStringLiteral("#date"), today, false);
    s = fillText(s, QStringLiteral("#range"), range, false);
    s = fillText(s, QStringLiteral("#OF"), texts.companyName, false);
    // The two reports name the book placeholder differently, and each fills only its own.
    if (report == Report::Summary) {
        s = fillText(s, QStringLiteral("#notesname"), texts.bookName, false);
    } else if (report == Report::Graph) {
        s = fillText(s, QStringLiteral("#notename"), texts.bookName, false);
    }
    return s;
}

void composeSummaryPage(StyleTemplate& lines, const SummaryPrintFigures& f,
                        const ReportTexts& texts, int pageCounter) {
    // The last fiscal month's cumulative figures are the year totals, so they fill column 13 under
    // both the monthly and the cumulative names.
    const SummaryPrintMonth& year = f.months[11];
    const bool red = texts.negativeInRed;
    for (QString& line : lines) {
        // Lines without "#" stay as they are: filling would turn an empty line into four spaces,
        // and an empty line ends the page.
        if (!line.contains(u'#')) {
            continue;
        }
        QString s = fillReportTexts(line, Report::Summary, texts, pageCounter, f.range);
        s = fillMonths(s, kSummaryFigures, f, red);
        // "#rincome13" is filled before "#income13", since the second is part of the first.
        s = fillFitted(s, QStringLiteral("#rincome13"), year.cumulativeIncome, false);
        s = fillFitted(s, QStringLiteral("#income13"), year.cumulativeIncome, false);
        s = fillFitted(s, QStringLiteral("#rexpense13"), year.cumulativeExpense, false);
        s = fillFitted(s, QStringLiteral("#expense13"), year.cumulativeExpense, false);
        s = fillSigned(s, QStringLiteral("#rsagaku13"), year.cumulativeDifference, red, false);
        s = fillSigned(s, QStringLiteral("#sagaku13"), year.cumulativeDifference, red, false);
        line = s;
    }
}

QString graphBarTop(const QString& figure, Amount scaleMaximum) {
    const Amount value = parseMoney(stripCommas(figure));
    // A zero maximum is taken as 1, so the division is never by zero.
    const double maximum = scaleMaximum.isZero() ? 1.0 : scaleMaximum.toDouble();
    Decimal4 top = Decimal4::fromInt(155);
    if (!value.isZero()) {
        // Example: 500,000 on a maximum of 1,000,000 gives 155 - 62.5 = 92.5 mm.
        top = Decimal4::fromDouble(155.0 - value.toDouble() * 125.0 / maximum);
    }
    // A top of 154 or more is raised to 153, a bar 2 mm high, for any figure other than the text
    // "0". This covers tiny, zero-valued and negative figures.
    if (top >= Decimal4::fromInt(154) && figure != u"0") {
        top = Decimal4::fromInt(153);
    }
    return top.toString();
}

QString graphScaleLabel(Amount scaleMaximum, int quarter) {
    if (scaleMaximum.isZero()) {
        return {};
    }
    // Example: a maximum of 1,000,000 gives 250,000 for quarter 1 and 1,000,000 for quarter 4.
    return Amount::fromYen(scaleMaximum.roundedYen() * quarter / 4).toDisplayString();
}

void composeGraphPage(StyleTemplate& lines, const SummaryPrintFigures& f, const ReportTexts& texts,
                      int pageCounter) {
    for (QString& line : lines) {
        if (line.contains(u'#')) {
            QString s = fillReportTexts(line, Report::Graph, texts, pageCounter, f.range);
            s = fillMonths(s, kGraphFigures, f, texts.negativeInRed);
            for (int quarter = 1; quarter <= 4; ++quarter) {
                s = fillText(s, QStringLiteral("#scale%1").arg(25 * quarter),
                             graphScaleLabel(f.scaleMaximum, quarter), false);
            }
            line = s;
        }
    }
    // Income solid, expense hatched, each outlined in its colour: the bars
    // stay apart on a black-and-white printer too.
    int x = 20;
    // Each month takes 22 mm from x = 20: income spans x + 2 to x + 10 and expense x + 12 to x +
    // 20. Month 1 draws 22..30 and 32..40; month 12 (x = 262) draws 264..272 and 274..282. After
    // "rrect" come left x, base 155, right x and top.
    for (const SummaryPrintMonth& m : f.months) {
        lines.append(
            QStringLiteral("0;0;0;0;rrect;%1;155;%2;%3;0;0;0;実線;12615808;塗潰;12615808;0;")
                .arg(x + 2)
                .arg(x + 10)
                .arg(graphBarTop(m.income, f.scaleMaximum)));
        lines.append(
            QStringLiteral("0;0;0;0;rrect;%1;155;%2;%3;0;0;0;実線;8421440;右斜線;8421440;0;")
                .arg(x + 12)
                .arg(x + 20)
                .arg(graphBarTop(m.expense, f.scaleMaximum)));
        x += 22;
    }
}

}  // namespace tallyrix
