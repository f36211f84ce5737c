#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tallyrix {

// The n-th piece (1-based) of the text cut at the separator, but only when a
// separator follows it; otherwise empty. fieldAt("a,b,c,", ",", 3) is "c",
// fieldAt("a,b,c", ",", 3) is empty.
QString fieldAt(const QString& text, const QString& separator, int n);

// Every occurrence, left to right; replaced text is not scanned again.
QString replaceAll(const QString& text, const QString& find, const QString& replacement);

// Everything from the first "(" on removed.
QString cutAtParen(const QString& text);

// "12月" -> "12", "5日" -> "5"; an empty remainder reads "0".
QString monthDayNumber(const QString& label);

// "7月15日" -> "15".
QString dayOfLabel(const QString& label);

// Every "," removed; an empty result reads "0".
QString stripCommas(const QString& text);

// Blanks and control characters (up to U+0020) removed at both ends; a
// full-width space is text and stays.
QString trimBlanks(const QString& text);

// A text quoted in a message: whole when short, else its first characters and
// how long it is, so that a huge field of a broken file cannot fill a window.
QString quotedForMessage(QStringView text);

// The text as a decimal number, or the default when it is not one.
double parseFloatOr(const QString& text, double defaultValue);

// A line of a list the user may edit: comma-separated fields, each trimmed;
// a "," at the end adds no field. `number` counts from 1 in the file.
struct ListLine {
    int number = 0;
    QStringList fields;
};
// The lines of such a list without blank lines and comments ("#" first).
std::vector<ListLine> listLines(const QStringList& lines);
// Raises the FileError of a list line that does not read:
// "<file> の <number> 行目: <what>".
[[noreturn]] void throwListLineError(const QString& fileName, int number, const QString& what);

}  // namespace tallyrix
