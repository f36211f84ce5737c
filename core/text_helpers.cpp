/*
 * Small text routines for the year files and the lists a user may edit: cutting fields at a
 * separator, replacing, trimming, reading month and day labels, quoting text in messages and
 * reading plain decimals. listLines and throwListLineError work as a pair: the first keeps each
 * line's number as it stands in the file, blank and comment lines counted, and the second puts
 * that number into the FileError message.
 */
#include "core/text_helpers.h"

#include "core/errors.h"

#include "core/format_settings.h"

namespace tallyrix {

// Piece i ends at the i-th separator, so a last piece with no separator after it is never
// returned; an n of zero or below never matches and gives empty.
QString fieldAt(const QString& text, const QString& separator, int n) {
    if (separator.isEmpty()) {
        return {};
    }
    qsizetype start = 0;
    int i = 0;
    for (qsizetype pos = text.indexOf(separator); pos >= 0; pos = text.indexOf(separator, start)) {
        ++i;
        if (i == n) {
            return text.mid(start, pos - start);
        }
        start = pos + separator.size();
    }
    return {};
}

QString replaceAll(const QString& text, const QString& find, const QString& replacement) {
    // An empty find would match at every position without advancing, so the text comes back
    // unchanged.
    if (find.isEmpty()) {
        return text;
    }
    QString result;
    qsizetype start = 0;
    for (qsizetype pos = text.indexOf(find); pos >= 0; pos = text.indexOf(find, start)) {
        result += QStringView(text).mid(start, pos - start);
        result += replacement;
        start = pos + find.size();
    }
    result += QStringView(text).mid(start);
    return result;
}

QString cutAtParen(const QString& text) {
    const qsizetype pos = text.indexOf(u'(');
    return pos < 0 ? text : text.left(pos);
}

namespace {

// Only the first occurrence goes, wherever it stands, not only at the end.
QString removeFirst(const QString& text, QChar c) {
    const qsizetype pos = text.indexOf(c);
    return pos < 0 ? text : text.left(pos) + text.mid(pos + 1);
}

}  // namespace

QString monthDayNumber(const QString& label) {
    // "12月" gives "12"; "月" alone gives an empty text, which becomes "0" and then passes the "日"
    // step unchanged.
    QString text = removeFirst(label, u'月');
    if (text.isEmpty()) {
        text = QStringLiteral("0");
    }
    text = removeFirst(text, u'日');
    if (text.isEmpty()) {
        text = QStringLiteral("0");
    }
    return text;
}

QString dayOfLabel(const QString& label) {
    // With no "月", indexOf gives -1 and mid(0) takes the whole label, so "15日" also gives "15".
    const qsizetype pos = label.indexOf(u'月');
    return removeFirst(label.mid(pos + 1), u'日');
}

QString stripCommas(const QString& text) {
    QString result = text;
    result.remove(u',');
    return result.isEmpty() ? QStringLiteral("0") : result;
}

QString quotedForMessage(QStringView text) {
    constexpr qsizetype kShown = 40;
    if (text.size() <= kShown) {
        return u'\'' + text.toString() + u'\'';
    }
    // A 100-character text shows its first 40 characters, then "…' (100文字)".
    return u'\'' + text.left(kShown).toString() + QStringLiteral("…' (%1文字)").arg(text.size());
}

QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Unlike QString::trimmed, only code units up to U+0020 count as blanks, so U+3000 stays.
    while (first < last && text[first].unicode() <= 0x20) {
        ++first;
    }
    while (last > first && text[last - 1].unicode() <= 0x20) {
        --last;
    }
    return text.mid(first, last - first);
}

double parseFloatOr(const QString& text, double defaultValue) {
    const QString s = text.trimmed();
    if (s.isEmpty()) {
        return defaultValue;
    }
    // Plain decimal numbers only: no hex, no "inf"/"nan", no thousands separators.
    for (QChar c : s) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u'-' && c != u'+' && c != u'.' &&
            c != u'e' && c != u'E') {
            return defaultValue;
        }
    }
    bool ok = false;
    const double value = s.toDouble(&ok);
    return ok ? value : defaultValue;
}

std::vector<ListLine> listLines(const QStringList& lines) {
    std::vector<ListLine> result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // The line number i + 1 is taken before this skip, so skipped lines still count.
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        QStringList fields = line.split(u',');
        for (QString& field : fields) {
            field = field.trimmed();
        }
        // Split gives an empty last field after a trailing comma; it is dropped only when another
        // field stays, so a line of "," keeps one empty field.
        if (fields.size() > 1 && line.endsWith(u',')) {
            fields.removeLast();
        }
        result.push_back({static_cast<int>(i + 1), fields});
    }
    return result;
}

void throwListLineError(const QString& fileName, int number, const QString& what) {
    throw FileError(QStringLiteral("%1 の %2 行目: %3").arg(fileName).arg(number).arg(what));
}

}  // namespace tallyrix
