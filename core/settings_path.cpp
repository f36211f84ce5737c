/*
 * Turns a path into text that the CP932 settings file can hold, and back again. Every surrogate
 * pair, and every other character that CP932 cannot encode, is written as "&#x" plus uppercase hex
 * plus ";". A "&" is escaped only when it begins a well-formed escape of a character that would
 * need one. Reading undoes exactly the escapes that needsEscape accepts and leaves any other
 * "&#x...;" as literal text, so a path holding "&#x41;" comes back unchanged.
 */
#include "core/settings_path.h"

#include <cctype>

#include "core/cp932.h"

namespace tallyrix {
namespace {

constexpr QStringView kEscapeStart = u"&#x";

// The code point of an escape at `from`, and its length; 0 when there is none.
char32_t escapeAt(QStringView text, qsizetype from, qsizetype& length) {
    // On failure the function returns 0 and leaves length untouched; 0 also means "no escape",
    // because needsEscape(0) is false.
    if (!text.mid(from).startsWith(kEscapeStart)) {
        return 0;
    }
    const qsizetype digits = from + kEscapeStart.size();
    const qsizetype end = text.indexOf(u';', digits);
    // At most six hex digits: U+10FFFF.
    if (end <= digits || end - digits > 6) {
        return 0;
    }
    for (qsizetype i = digits; i < end; ++i) {
        // Every character must be an ASCII hex digit; toLatin1 gives 0 for a character outside
        // Latin-1, which fails this test.
        if (!std::isxdigit(static_cast<unsigned char>(text[i].toLatin1()))) {
            return 0;
        }
    }
    bool ok = false;
    const uint code = text.mid(digits, end - digits).toUInt(&ok, 16);
    // Surrogate halves and values above U+10FFFF are not characters, so such text stays literal.
    if (!ok || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    // For "&#x1F600;" starting at 0: digits is 3, end is 8, and length is 9, which covers the ";".
    length = end + 1 - from;
    return code;
}

QString escaped(char32_t code) {
    // For example, 0x1F600 gives "&#x1F600;".
    return kEscapeStart.toString() + QString::number(static_cast<uint>(code), 16).toUpper() + u';';
}

// Whether the character is one that an escape stands for.
bool needsEscape(char32_t code) {
    if (code == 0) {
        return false;
    }
    // "&" always counts, so that reading undoes the "&#x26;" written for an ampersand that would
    // be ambiguous.
    return code == u'&' || !isCp932Encodable(QString::fromUcs4(&code, 1));
}

}  // namespace

QString pathToSettingsText(const QString& path) {
    QString out;
    out.reserve(path.size());
    for (qsizetype i = 0; i < path.size();) {
        const QChar c = path[i];
        // A pair is escaped as one code point without a CP932 check.
        if (c.isHighSurrogate() && i + 1 < path.size() && path[i + 1].isLowSurrogate()) {
            out += escaped(QChar::surrogateToUcs4(c, path[i + 1]));
            i += 2;
            continue;
        }
        qsizetype length = 0;
        // Only a "&" that reading would take for an escape needs one itself.
        const bool startsEscape = c == u'&' && needsEscape(escapeAt(path, i, length));
        if (startsEscape || (c != u'&' && !isCp932Encodable(QString(c)))) {
            out += escaped(c.unicode());
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

QString pathFromSettingsText(const QString& text) {
    // Text without "&#x" has nothing to undo and is returned as it is.
    if (!text.contains(kEscapeStart)) {
        return text;
    }
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = 0;
        const char32_t code = escapeAt(text, i, length);
        // An escape of a character that needs none stays literal, matching what writing leaves
        // unescaped.
        if (code != 0 && needsEscape(code)) {
            out += QString::fromUcs4(&code, 1);
            i += length;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

}  // namespace tallyrix
