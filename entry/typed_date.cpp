/*
 * Turns text typed into the entry dialog into a date within the fiscal span, or into a message for
 * the user. readTypedDate trims the text and applies NFKC normalisation, then numbersOf cuts it
 * into one to three numbers. The number of parts selects the reading: a full date, a month and day
 * placed by the span, or a day in the shown month. Each failure returns an empty date together
 * with its message.
 */
#include "entry/typed_date.h"

#include <QList>
#include <QStringList>

#include "core/format_settings.h"

namespace tallyrix {
namespace {

QString quoted(const QString& text) {
    return u'「' + text + u'」';
}

TypedDate unreadable(const QString& text) {
    return {{},
            quoted(text) +
                QStringLiteral("は日付として読めません。年/月/日（2015/4/10）、月/日（4/10）、"
                               "月日4桁（0410）、日（10）のどれかで入力して下さい")};
}

TypedDate noSuchDay(const QString& text) {
    return {{}, quoted(text) + QStringLiteral("という日付はありません")};
}

TypedDate outsideTheYear(const QString& text, const DateSpan& year) {
    return {{},
            quoted(text) + QStringLiteral("は会計年度（") + formatDate(year.first) + u'～' +
                formatDate(year.last) +
                QStringLiteral("）の日付ではありません。年度内の日付を入力して下さい")};
}

bool allDigits(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// The numbers of the typed text: split at slashes, or cut from a run of digits.
QList<int> numbersOf(const QString& text) {
    QStringList parts;
    if (text.contains(u'/')) {
        // Split keeps empty parts, so "4//10" gives an empty middle part, which allDigits later
        // refuses.
        parts = text.split(u'/');
    } else if (text.size() == 8) {
        parts = {text.left(4), text.mid(4, 2), text.mid(6)};
    } else if (text.size() == 4) {
        parts = {text.left(2), text.mid(2)};
    } else if (text.size() <= 2) {
        parts = {text};
    } else {
        return {};
    }
    if (parts.size() > 3) {
        return {};
    }
    // A year has four digits, a month and a day one or two.
    const QList<int> widest = parts.size() == 3 ? QList<int>{4, 2, 2} : QList<int>{2, 2};
    QList<int> numbers;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const bool isYear = parts.size() == 3 && i == 0;
        // "2015/4/10" passes with widths 4, 1 and 2. "15/4/10" fails the four-digit year check,
        // and "4/10/2015" fails because its first part is not four digits.
        if (!allDigits(part) || part.size() > widest.value(i, 2) || (isYear && part.size() != 4)) {
            return {};
        }
        numbers.append(part.toInt());
    }
    return numbers;
}

bool inside(const QDate& date, const DateSpan& year) {
    return date.isValid() && date >= year.first && date <= year.last;
}

}  // namespace

TypedDate readTypedDate(const QString& text, const QDate& shown, const DateSpan& year) {
    const QString typed = text.trimmed();
    // NFKC maps full-width digits and the full-width slash to ASCII, so numbersOf sees only ASCII.
    const QString plain = typed.normalized(QString::NormalizationForm_KC);
    const QList<int> numbers = numbersOf(plain);
    if (numbers.isEmpty()) {
        return unreadable(typed);
    }
    QDate date;
    if (numbers.size() == 3) {
        // An impossible combination yields an invalid QDate, which is caught further down as no
        // such day.
        date = QDate(numbers[0], numbers[1], numbers[2]);
    } else if (numbers.size() == 2) {
        // When 2/29 passes here but no year in the span is a leap year, the loop finds nothing and
        // the message reports a date outside the year.
        if (!QDate::isValid(2000, numbers[0], numbers[1])) {  // a leap year: 2/29 is a day
            return noSuchDay(typed);
        }
        // The calendar year that puts the day inside the fiscal year; a year
        // holds each month and day once at most.
        for (int y = year.first.year(); y <= year.last.year(); ++y) {
            // For a span of 2015/4/1 to 2016/3/31 and the input "3/10", 2015/3/10 lies before the
            // start, and 2016/3/10 is returned.
            if (const QDate candidate(y, numbers[0], numbers[1]); inside(candidate, year)) {
                return {candidate, {}};
            }
        }
        return outsideTheYear(typed, year);
    } else {
        // A lone day takes the year and month of shown. Day 31 in a 30-day month gives an invalid
        // date, which reports no such day.
        date = QDate(shown.year(), shown.month(), numbers[0]);
    }
    if (!date.isValid()) {
        return noSuchDay(typed);
    }
    if (!inside(date, year)) {
        return outsideTheYear(typed, year);
    }
    return {date, {}};
}

}  // namespace tallyrix
