#include "yearfile/entry.h"

#include <QVarLengthArray>
#include <algorithm>
#include <limits>
#include <vector>

#include "core/cp932.h"
#include "core/errors.h"
#include "core/format_settings.h"

namespace tallyrix {
namespace {

// The program never writes a comma into a field; only a quoted field of a
// damaged line holds one. Written bare, it would read back as several fields
// and move the ones after it, so it is quoted as it was read.
void appendField(QString& text, QStringView field) {
    if (field.contains(u',')) {
        text += u'"';
        text += field;
        text += u'"';
    } else {
        text += field;
    }
    text += u',';
}

void appendField(QByteArray& bytes, QByteArrayView field) {
    if (field.contains(',')) {
        bytes += '"';
        bytes += field;
        bytes += '"';
    } else {
        bytes += field;
    }
    bytes += ',';
}

// A field's text for reading a date or an amount: ASCII (nearly always) is
// widened on the stack, anything else decoded.
template <typename Read>
auto readField(QByteArrayView bytes, Read read) {
    if (isAsciiBytes(bytes.data(), bytes.size())) {
        QVarLengthArray<char16_t, 32> wide(bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            wide[i] = static_cast<char16_t>(bytes[i]);
        }
        return read(QStringView(wide.constData(), wide.size()));
    }
    return read(QStringView(decodeCp932(bytes.data(), bytes.size())));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitsValue(QByteArrayView bytes) {
    int value = 0;
    for (char c : bytes) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// The Julian day of a date field. The form the program writes ("2015/04/01")
// is read directly; any other goes the way every date of the program does.
qint64 dayOf(QByteArrayView field) {
    const char16_t wideSeparator = formatSettings().dateSeparator.unicode();
    const char separator = static_cast<char>(wideSeparator);
    if (wideSeparator < 0x80 && field.size() == 10 && field[4] == separator &&
        field[7] == separator && std::all_of(field.begin(), field.begin() + 4, isDigit) &&
        isDigit(field[5]) && isDigit(field[6]) && isDigit(field[8]) && isDigit(field[9])) {
        const QDate date(digitsValue(field.first(4)), digitsValue(field.sliced(5, 2)),
                         digitsValue(field.sliced(8, 2)));
        if (date.isValid()) {
            return date.toJulianDay();
        }
    }
    return readField(field, parseDate).toJulianDay();
}

// An amount field: whole yen in plain digits are read directly, anything else
// the way every amount of the program is.
Amount amountOf(QByteArrayView field) {
    if (field.size() <= 12 && std::all_of(field.begin(), field.end(), isDigit)) {
        qint64 yen = 0;
        for (char c : field) {
            yen = yen * 10 + (c - '0');
        }
        return Amount::fromYen(yen);
    }
    return readField(field, parseMoney);
}

}  // namespace

QString joinEntryFields(const QStringList& fields, const QString& rest) {
    QString text;
    for (const QString& field : fields) {
        appendField(text, field);
    }
    return text + rest;
}

Entry::Entry(const QString& line) {
    m_storage = LineBytes(new LineBlock(encodeCp932(line)));
    m_length = static_cast<quint32>(m_storage->bytes.size());
    read(nullptr);
}

LinePacker::~LinePacker() {
    // Lines keep their offsets, so the block may move.
    if (m_block) {
        m_block->bytes.squeeze();
    }
}

LinePacker::Placed LinePacker::add(QByteArrayView line) {
    if (line.size() > kBlockBytes / 4) {
        return {LineBytes(new LineBlock(line.toByteArray())), 0};
    }
    if (!m_block || m_block->bytes.size() + line.size() > m_block->bytes.capacity()) {
        if (m_block) {
            m_block->bytes.squeeze();
        }
        QByteArray bytes;
        bytes.reserve(kBlockBytes);
        m_block = QExplicitlySharedDataPointer<LineBlock>(new LineBlock(std::move(bytes)));
    }
    const qsizetype offset = m_block->bytes.size();
    m_block->bytes.append(line);
    return {LineBytes(m_block.data()), offset};
}

Entry::Entry(const QString& line, LinePacker& packer) {
    const QByteArray bytes = encodeCp932(line);
    LinePacker::Placed placed = packer.add(bytes);
    m_storage = std::move(placed.storage);
    m_offset = static_cast<quint32>(placed.offset);
    m_length = static_cast<quint32>(bytes.size());
    read(nullptr);
}

Entry::Entry(LineBytes storage, qsizetype offset, qsizetype length, BookFields* books,
             QByteArrayView* rest)
    : m_storage(std::move(storage)),
      m_offset(static_cast<quint32>(offset)),
      m_length(static_cast<quint32>(length)) {
    read(books, rest);
}

Entry::Split Entry::split() const {
    // The comma rule of splitCommaText, in one pass over the bytes with no
    // list to fill: items end at ",", CR or a double quote; a quoted item ends
    // at the next quote and the character after it is skipped.
    Split out;
    const char* const line = bytes().data();
    const qsizetype size = m_length;
    qsizetype pos = 0;
    while (pos < size) {
        const bool quoted = line[pos] == '"';
        if (quoted) {
            ++pos;
        }
        const qsizetype start = pos;
        if (quoted) {
            while (pos < size && line[pos] != '"' && line[pos] != '\r') {
                ++pos;
            }
        } else {
            while (pos < size && line[pos] != ',' && line[pos] != '"' && line[pos] != '\r') {
                ++pos;
            }
        }
        if (out.count < kEntryFieldCount) {
            out.spans[static_cast<size_t>(out.count)] = {start, pos - start, quoted};
        }
        ++out.count;
        pos += quoted ? 2 : 1;
    }
    return out;
}

void Entry::read(BookFields* books, QByteArrayView* rest) {
    const Split fields = split();
    m_fieldCount = static_cast<quint8>(std::min(fields.count, 255));
    m_startsKept = m_length <= std::numeric_limits<quint8>::max();
    m_quoted = 0;
    for (int i = 0; i < std::min(fields.count, kEntryFieldCount); ++i) {
        const FieldSpan& span = fields.spans[static_cast<size_t>(i)];
        if (m_startsKept) {
            m_starts[static_cast<size_t>(i)] = static_cast<quint8>(span.start);
        }
        if (span.quoted) {
            m_quoted = static_cast<quint16>(m_quoted | (1u << i));
        }
    }
    const auto at = [&](int index) {
        if (index >= fields.count) {
            return QByteArrayView();
        }
        const FieldSpan& span = fields.spans[static_cast<size_t>(index)];
        return bytes().sliced(span.start, span.length);
    };
    // A date the file can hold (years 1 to 9999) is well within 32 bits.
    m_day = static_cast<qint32>(dayOf(at(DateField)));
    m_income = amountOf(at(IncomeField));
    m_expense = amountOf(at(ExpenseField));
    if (books) {
        *books = {at(KindField), at(NameField), at(CounterKindField), at(CounterNameField)};
    }
    if (rest) {
        *rest = {};
        if (fields.count > kEntryFieldCount) {
            // As restBytes() finds it, from the spans at hand.
            *rest = bytesAfter(fields.spans[kEntryFieldCount - 1]);
        }
    }
}

FieldSpan Entry::span(int index) const {
    if (index < 0 || index >= kEntryFieldCount || index >= m_fieldCount) {
        return {};
    }
    if (!m_startsKept) {
        return split().spans[static_cast<size_t>(index)];
    }
    const QByteArrayView line = bytes();
    const qsizetype start = m_starts[static_cast<size_t>(index)];
    const bool quoted = (m_quoted >> index) & 1;
    qsizetype end = start;
    while (end < line.size()) {
        const char c = line[end];
        if (c == '\r' || c == '"' || (!quoted && c == ',')) {
            break;
        }
        ++end;
    }
    return {start, end - start};
}

QByteArrayView Entry::fieldBytes(int index) const {
    const FieldSpan s = span(index);
    return bytes().sliced(s.start, s.length);
}

QString Entry::field(int index) const {
    const QByteArrayView b = fieldBytes(index);
    return decodeCp932(b.data(), b.size());
}

bool Entry::fieldIs(int index, QStringView text) const {
    const QByteArrayView b = fieldBytes(index);
    return cp932Equals(b.data(), b.size(), text);
}

QStringList Entry::fields() const {
    QStringList result;
    result.reserve(kEntryFieldCount);
    for (int i = 0; i < kEntryFieldCount; ++i) {
        result.append(field(i));
    }
    return result;
}

QByteArrayView Entry::restBytes() const {
    if (m_fieldCount <= kEntryFieldCount) {
        return {};
    }
    const int last = kEntryFieldCount - 1;
    FieldSpan s = span(last);
    s.quoted = (m_quoted >> last) & 1;
    return bytesAfter(s);
}

QByteArrayView Entry::bytesAfter(const FieldSpan& field) const {
    // A field ends at its comma, or at its closing quote and the character
    // after it.
    const qsizetype from = field.start + field.length + (field.quoted ? 2 : 1);
    return from < m_length ? bytes().sliced(from) : QByteArrayView();
}

QString Entry::rest() const {
    const QByteArrayView b = restBytes();
    return decodeCp932(b.data(), b.size());
}

QString Entry::text() const {
    return decodeCp932(bytes().data(), bytes().size());
}

bool Entry::sameContentAs(const Entry& other) const {
    if (sameLineAs(other)) {
        return true;
    }
    if (m_fieldCount != other.m_fieldCount) {
        return false;
    }
    for (int i = 0; i < std::min<int>(m_fieldCount, kEntryFieldCount); ++i) {
        if (i == BalanceField) {
            continue;
        }
        const QByteArrayView a = fieldBytes(i);
        const QByteArrayView b = other.fieldBytes(i);
        // Two byte forms of one character (code page 932 has a few) say the same.
        if (a != b && field(i) != other.field(i)) {
            return false;
        }
    }
    return restBytes() == other.restBytes() || rest() == other.rest();
}

QByteArray Entry::bytesWithBalance(Amount balance) const {
    QByteArray out;
    out.reserve(m_length + 16);
    for (int i = 0; i < kEntryFieldCount; ++i) {
        if (i == BalanceField) {
            appendField(out, balance.toPlainString().toLatin1());
        } else {
            appendField(out, fieldBytes(i));
        }
    }
    out += restBytes();
    return out;
}

}  // namespace tallyrix
