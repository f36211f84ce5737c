#pragma once

#include <QDate>
#include <QString>

namespace tallyrix {

// The days a typed date may name: the open fiscal year.
struct DateSpan {
    QDate first;
    QDate last;
};

// What a date typed into the entry dialog names: a day of the year, or why it
// names none (a message for the user).
struct TypedDate {
    QDate date;
    QString problem;
};

// Reads "2015/4/10" (also "2015/04/10" or "20150410"), "4/10" or "0410", and
// "10". Full-width digits and slashes count as their ASCII forms. A month and
// day without a year take the year that puts them inside the span, so 3/10 in
// an April-to-March year is the March of its second calendar year; a lone day
// is in the month of `shown`. A day outside the span is refused.
TypedDate readTypedDate(const QString& text, const QDate& shown, const DateSpan& year);

}  // namespace tallyrix
