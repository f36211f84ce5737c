/*
 * Edits the ";"-separated fields of style lines and puts values in place of their placeholders.
 * Every placeholder fill goes through fill, which replaces the first occurrence and reports
 * whether it was found. fillSigned and fillFitted change the line's colour or type fields only
 * when it was, through setStyleField, which rebuilds the line as exactly 22 fields.
 */
#include "print/style_line.h"

#include <cmath>

#include "core/text_helpers.h"

namespace tallyrix {

// Text after the last ";" is never a piece, and a text without ";" gives empty: for "a;b;c;" n = 2
// gives "b" and n = 0 gives "c".
QString lastFieldUpTo(const QString& text, int n) {
    QString last;
    qsizetype start = 0;
    int taken = 0;
    for (qsizetype pos = text.indexOf(u';'); pos >= 0 && (n <= 0 || taken < n);
         pos = text.indexOf(u';', start)) {
        last = text.mid(start, pos - start);
        start = pos + 1;
        ++taken;
    }
    return last;
}

QString setStyleField(const QString& line, const QString& value, int n) {
    static const QString kSemicolon = QStringLiteral(";");
    QString result;
    for (int i = 1; i <= kStyleFieldCount; ++i) {
        result += (i == n) ? value : fieldAt(line, kSemicolon, i);
        result += u';';
    }
    return result;
}

QString setAmountType(const QString& line, const QString& size, const QString& pitch) {
    static const QString kSemicolon = QStringLiteral(";");
    QString result = setStyleField(setStyleField(line, size, 15), pitch, 18);
    const int limit = fieldAt(line, kSemicolon, 22).toInt();
    const int from = fieldAt(line, kSemicolon, 15).toInt();
    const int to = size.toInt();
    // Field 15 is read from the original line, so from is the old size. Example: limit 10 and size
    // 12 to 9 give ceil(10 * 12 / 9) = 14. A zero or non-numeric value, or an unchanged size,
    // leaves the limit as it was.
    if (limit > 0 && from > 0 && to > 0 && from != to) {
        const auto scaled = static_cast<int>(std::ceil(static_cast<double>(limit) * from / to));
        result = setStyleField(result, QString::number(scaled), 22);
    }
    return result;
}

namespace {

struct Filled {
    QString line;
    bool found;
};

Filled fill(const QString& line, const QString& placeholder, const QString& value, bool zeroBlank) {
    QString shown = (zeroBlank && value == QLatin1String("0")) ? QString() : value;
    // The line's fields are separated by ";": a value's own ";" would end its
    // text and shift every field after it.
    shown.replace(u';', u'；');
    // An empty placeholder matches nothing, so the line comes back unchanged apart from the
    // four-space rule.
    const qsizetype pos = placeholder.isEmpty() ? -1 : line.indexOf(placeholder);
    QString result = line;
    if (pos >= 0) {
        result.replace(pos, placeholder.size(), shown);
    }
    if (result.isEmpty()) {
        result = QStringLiteral("    ");
    }
    return {result, pos >= 0};
}

}  // namespace

QString fillText(const QString& line, const QString& placeholder, const QString& value,
                 bool zeroBlank) {
    return fill(line, placeholder, value, zeroBlank).line;
}

QString fillSigned(const QString& line, const QString& placeholder, const QString& value, bool red,
                   bool zeroBlank) {
    Filled filled = fill(line, placeholder, value, zeroBlank);
    if (red && filled.found && value.contains(u'-')) {
        filled.line = setStyleField(filled.line, QStringLiteral("255"), 19);
    }
    return filled.line;
}

QString fillFitted(const QString& line, const QString& placeholder, const QString& value,
                   bool zeroBlank) {
    Filled filled = fill(line, placeholder, value, zeroBlank);
    QString digits = value;
    digits.remove(u',');
    // The length counts the commas: "12,345,678,901" has 14 characters and gets the smaller type.
    // The digits without commas only decide that the amount is positive.
    if (filled.found && parseFloatOr(digits, 0) > 0 && value.size() >= 11 && value.size() <= 15) {
        filled.line = setAmountType(filled.line, QStringLiteral("9"), QStringLiteral("-1.6"));
    }
    return filled.line;
}

}  // namespace tallyrix
