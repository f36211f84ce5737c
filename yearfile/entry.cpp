#include "yearfile/entry.h"

#include <QVarLengthArray>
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

}  // namespace

QString joinEntryFields(const QStringList& fields) {
    QString text;
    for (const QString& field : fields) {
        appendField(text, field);
    }
    return text;
}

Entry::Entry(const QString& line) {
    m_storage = LineBytes(new LineBlock(encodeCp932(line)));
    m_length = static_cast<quint32>(m_storage->bytes.size());
    read();
}

Entry::Entry(LineBytes storage, qsizetype offset, qsizetype length)
    : m_storage(std::move(storage)),
      m_offset(static_cast<quint32>(offset)),
      m_length(static_cast<quint32>(length)) {
    read();
}

void Entry::findFields() {
    static thread_local std::vector<FieldSpan> spans;
    splitCommaText(bytes(), spans);
    m_fieldCount = static_cast<quint8>(std::min<size_t>(spans.size(), 255));
    m_startsKept = m_length <= std::numeric_limits<quint8>::max();
    m_quoted = 0;
    for (size_t i = 0; i < std::min<size_t>(spans.size(), kEntryFieldCount); ++i) {
        if (m_startsKept) {
            m_starts[i] = static_cast<quint8>(spans[i].start);
        }
        if (spans[i].quoted) {
            m_quoted = static_cast<quint16>(m_quoted | (1u << i));
        }
    }
}

FieldSpan Entry::span(int index) const {
    if (index < 0 || index >= kEntryFieldCount || index >= m_fieldCount) {
        return {};
    }
    if (!m_startsKept) {
        static thread_local std::vector<FieldSpan> spans;
        splitCommaText(bytes(), spans);
        return spans[static_cast<size_t>(index)];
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

void Entry::read() {
    findFields();
    // A date the file can hold (years 1 to 9999) is well within 32 bits.
    m_day = static_cast<qint32>(readField(fieldBytes(DateField), parseDate).toJulianDay());
    m_income = readField(fieldBytes(IncomeField), parseMoney);
    m_expense = readField(fieldBytes(ExpenseField), parseMoney);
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
    return true;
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
    return out;
}

}  // namespace tallyrix
