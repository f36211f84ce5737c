#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <array>

#include "core/amount.h"
#include "core/comma_text.h"

namespace tallyrix {

// The fields of an entry line, in file order.
enum EntryField : int {
    MonthKeyField = 0,
    DateField = 1,
    SequenceField = 2,
    TitleField = 3,
    DescriptionField = 4,
    IncomeField = 5,
    ExpenseField = 6,
    BalanceField = 7,
    KindField = 8,
    NameField = 9,
    CounterKindField = 10,
    CounterNameField = 11,
};
inline constexpr int kEntryFieldCount = 12;

// Fields joined as the program writes them: each followed by ","; a field
// holding a comma (read from a quoted field) is written quoted. `rest`, the
// fields a line holds after its twelfth (Entry::rest()), follows as it is.
QString joinEntryFields(const QStringList& fields, const QString& rest = QString());

// Code page 932 bytes holding entry lines: a year file's bytes read whole, or
// the bytes of one line the program made. Shared by a pointer of one word: a
// busy year has a hundred thousand entries pointing into one block.
struct LineBlock : QSharedData {
    explicit LineBlock(QByteArray b) : bytes(std::move(b)) {}
    // Only a LinePacker adds to it, past every line it handed out.
    QByteArray bytes;
};
using LineBytes = QExplicitlySharedDataPointer<const LineBlock>;

// Packs lines the program makes while it reads or completes a year (older
// lines given the book fields) into shared blocks, so that such a line costs
// its bytes and not a block and a heap buffer of its own: a file of millions of
// short older lines would otherwise take twenty times its size.
class LinePacker {
public:
    static constexpr qsizetype kBlockBytes = 1024 * 1024;
    LinePacker() = default;
    LinePacker(const LinePacker&) = delete;
    LinePacker& operator=(const LinePacker&) = delete;
    // Gives back the room the last block did not use.
    ~LinePacker();

    struct Placed {
        LineBytes storage;
        qsizetype offset = 0;
    };
    // Copies the line into the current block (a new one when it is full).
    Placed add(QByteArrayView line);

private:
    QExplicitlySharedDataPointer<LineBlock> m_block;
};

// One entry line, kept as its code page 932 bytes with the places of its fields
// and its date and amounts read once, so that the balance loops never split or
// decode text. A year of entries shares the bytes of its file; a line the
// program never changed is written back byte for byte.
class Entry {
public:
    // The line encoded to code page 932. Raises ConversionError when the date or
    // an amount cannot be read.
    explicit Entry(const QString& line);
    // The same, its bytes packed with other lines made while reading.
    Entry(const QString& line, LinePacker& packer);
    // The bytes of the book fields (kind, name, counterpart kind and name), as
    // found while the line is read.
    using BookFields = std::array<QByteArrayView, 4>;
    // The line at [offset, offset + length) of `storage`, without its line break
    // and without CR bytes; `books`, when given, receives its book fields, and
    // `rest` what follows its twelfth field (restBytes()). Raises as above.
    Entry(LineBytes storage, qsizetype offset, qsizetype length, BookFields* books = nullptr,
          QByteArrayView* rest = nullptr);

    // The line as it is written to the file (its balance field as stored).
    QString text() const;
    QByteArrayView bytes() const {
        return QByteArrayView(m_storage->bytes.constData() + m_offset, m_length);
    }
    // How many fields the line splits into.
    int fieldCount() const { return m_fieldCount; }
    // Field `index`; empty beyond the line's first twelve fields.
    QString field(int index) const;
    QByteArrayView fieldBytes(int index) const;
    // Field `index` compared with a text, without decoding it.
    bool fieldIs(int index, QStringView text) const;
    // The first twelve fields.
    QStringList fields() const;
    // What the line holds after its twelfth field and the comma that ends it
    // (the facts of the entry beyond the twelve fields), as written; empty for
    // a line of twelve fields or fewer.
    QByteArrayView restBytes() const;
    QString rest() const;

    QDate date() const { return QDate::fromJulianDay(m_day); }
    qint64 day() const { return m_day; }
    Amount income() const { return m_income; }
    Amount expense() const { return m_expense; }

    // Book identities, as handed out by the entry list.
    int ownBook() const { return m_ownBook; }
    int counterBook() const { return m_counterBook; }

    // True when both are the same line of the same bytes (a copy of one entry).
    bool sameLineAs(const Entry& other) const {
        return m_storage == other.m_storage && m_offset == other.m_offset &&
               m_length == other.m_length;
    }
    // The fields other than the balance say the same in both.
    bool sameContentAs(const Entry& other) const;

    // The line as the program writes it with a computed balance: fields 0..11,
    // each followed by ",", the balance in field 7, then the rest as it is.
    QByteArray bytesWithBalance(Amount balance) const;

private:
    friend class EntryList;
    // The first twelve fields of the line and how many it has.
    struct Split {
        std::array<FieldSpan, kEntryFieldCount> spans{};
        int count = 0;
    };
    Split split() const;
    void read(BookFields* books, QByteArrayView* rest = nullptr);
    FieldSpan span(int index) const;
    // The bytes after a field of the line and what ends it.
    QByteArrayView bytesAfter(const FieldSpan& field) const;

    LineBytes m_storage;
    quint32 m_offset = 0;
    quint32 m_length = 0;
    // Where the first twelve fields start when the line is short enough for a
    // byte to say it (else the line is split again when a field is read), and
    // which of them were quoted.
    std::array<quint8, kEntryFieldCount> m_starts{};
    quint16 m_quoted = 0;
    quint8 m_fieldCount = 0;  // up to 255
    bool m_startsKept = false;
    qint32 m_day = 0;  // a Julian day
    int m_ownBook = -1;
    int m_counterBook = -1;
    Amount m_income;
    Amount m_expense;
};

}  // namespace tallyrix
