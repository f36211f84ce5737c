#include "core/comma_text.h"

namespace tallyrix {

namespace {

template <typename Char>
void split(const Char* text, qsizetype size, std::vector<FieldSpan>& spans) {
    spans.clear();
    qsizetype pos = 0;
    while (pos < size) {
        const bool quoted = text[pos] == Char('"');
        if (quoted) {
            ++pos;
        }
        const qsizetype start = pos;
        while (pos < size) {
            const Char c = text[pos];
            if (c == Char('\r') || c == Char('"') || (!quoted && c == Char(','))) {
                break;
            }
            ++pos;
        }
        spans.push_back({start, pos - start, quoted});
        // Past the stop character; a quoted item also skips the character after
        // its closing quote, which is normally the separating comma.
        pos += quoted ? 2 : 1;
    }
}

}  // namespace

void splitCommaText(QStringView text, std::vector<FieldSpan>& spans) {
    split(text.utf16(), text.size(), spans);
}

void splitCommaText(QByteArrayView bytes, std::vector<FieldSpan>& spans) {
    split(bytes.data(), bytes.size(), spans);
}

}  // namespace tallyrix
