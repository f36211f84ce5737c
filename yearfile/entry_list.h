#pragma once

#include <QHash>
#include <QStringList>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "yearfile/book.h"
#include "yearfile/entry.h"

namespace tallyrix {

// The entry lines of all books of the open year, in date order. Each line's book
// and counterpart book get a small number, so the balance loops compare integers.
//
// The lines are shared with copies of the list (the year as the undo steps last
// knew it) until one of them changes; the running balances computed for the
// lines are kept beside them, so that computing them changes no line.
class EntryList {
public:
    EntryList();

    int count() const { return static_cast<int>(entries().size()); }
    bool isEmpty() const { return entries().empty(); }
    // Raise ListIndexError for an index outside the list.
    const Entry& at(int index) const;
    // The line as it is written to the file, with its computed balance.
    QString line(int index) const;
    QByteArray lineBytes(int index) const;
    QStringList lines() const;
    // Field `field` of line `index`, the computed balance for the balance field.
    QString field(int index, int field) const;
    // The first twelve fields of line `index`, its computed balance among them.
    QStringList fields(int index) const;

    // Raise ConversionError for a line whose date or amounts cannot be read, and
    // ListIndexError for a bad index; the list is then unchanged.
    void append(const QString& line);
    // An entry made from the bytes of a year file, with its book fields when
    // they were found while it was read.
    void append(Entry entry, const Entry::BookFields* books = nullptr);
    void insert(int index, const QString& line);
    void replace(int index, const QString& line);
    // The same with an entry already made (packed with others).
    void replace(int index, Entry entry);
    void setField(int index, int field, const QString& value);
    void remove(int index);
    // Removes every line for which `drop` answers true; the rest keep their order.
    void removeIf(const std::function<bool(const Entry&)>& drop);
    // Takes the line at `from` out and puts it at `to`; the lines between shift by one.
    void move(int from, int to);
    void clear();
    void reserve(int count);
    // The `count` entries from `from` give way to `with`, entries of this list
    // taken before (their books keep their numbers).
    void replaceRange(int from, int count, const std::vector<Entry>& with);

    // The lines every change since the last takeChangedSpan() left alone: the
    // first `head` lines and the last `tail` ones. A change is looked for
    // between them only, so that recording it does not read the whole year.
    struct UntouchedEnds {
        int head = 0;
        int tail = 0;
    };
    UntouchedEnds takeUntouchedEnds();

    // The number of a book, or -1 when no line has ever named it.
    int bookId(const BookRef& book) const;
    // The book of a number handed out; none when its line names a kind no book
    // has (a damaged line).
    const std::optional<BookRef>& book(int id) const {
        return m_books[static_cast<size_t>(id)].book;
    }
    // The books of two numbers are of one kind, as their lines word it.
    bool sameKind(int a, int b) const {
        return a == b ||
               m_books[static_cast<size_t>(a)].kindWord == m_books[static_cast<size_t>(b)].kindWord;
    }
    // The running balance of a line, written into its balance field. The
    // balances are computed beside the lines, not part of them: setting one
    // changes no line.
    void setBalance(int index, Amount balance) const {
        if (m_balances.empty()) {
            m_balances.assign(static_cast<size_t>(count()), kNoBalance);
        }
        m_balances[static_cast<size_t>(index)] = balance;
    }
    std::optional<Amount> balanceOf(int index) const {
        if (m_balances.empty()) {
            return std::nullopt;
        }
        const Amount balance = m_balances[static_cast<size_t>(index)];
        return balance == kNoBalance ? std::nullopt : std::optional<Amount>(balance);
    }

    // The lines as they are now, shared until either side changes.
    std::shared_ptr<const std::vector<Entry>> share() const;

    // False when no line short of the book fields has come in since the last
    // look (see completeOlderLines).
    bool mayHoldShortLines() const { return m_mayHoldShortLines; }
    void setMayHoldShortLines(bool value) { m_mayHoldShortLines = value; }

    auto begin() const { return entries().cbegin(); }
    auto end() const { return entries().cend(); }

private:
    static constexpr Amount kNoBalance = Amount::fromUnits(std::numeric_limits<qint64>::min());

    Entry make(const QString& line);
    void numberBooks(Entry& entry, const Entry::BookFields* books = nullptr);
    int intern(QByteArrayView kind, QByteArrayView name);
    void checkIndex(int index) const;
    // The lines for a change: copied first when a copy of the list shares them.
    std::vector<Entry>& edit();
    // The lines to read; a list moved from has none.
    const std::vector<Entry>& entries() const;

    // A change from line `from` to `to` (exclusive) of the list as it is now.
    void touched(int from, int to);

    std::shared_ptr<std::vector<Entry>> m_entries;  // null in a list moved from
    // One per line once a balance has been computed, none before: a year being
    // read does not hold them beside its bytes.
    mutable std::vector<Amount> m_balances;
    // The untouched ends since they were last taken: the head counted from the
    // start, the tail from the end. Copies start fully touched.
    int m_untouchedHead = 0;
    int m_untouchedTail = 0;
    bool m_mayHoldShortLines = false;
    // The books by number, by the words of their kind and name, and by the
    // bytes their lines name them with.
    struct NamedBook {
        QString kindWord;
        std::optional<BookRef> book;
    };
    std::vector<NamedBook> m_books;
    QHash<std::pair<QString, QString>, int> m_bookIndex;
    struct BytesHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, int, BytesHash, std::equal_to<>> m_bookByBytes;
};

}  // namespace tallyrix
