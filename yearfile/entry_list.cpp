#include "yearfile/entry_list.h"

#include <algorithm>

#include "core/errors.h"

namespace tallyrix {

void EntryList::checkIndex(int index) const {
    if (index < 0 || index >= count()) {
        throw ListIndexError();
    }
}

const Entry& EntryList::at(int index) const {
    checkIndex(index);
    return m_entries[static_cast<size_t>(index)];
}

QStringList EntryList::lines() const {
    QStringList result;
    result.reserve(count());
    for (const Entry& entry : m_entries) {
        result.append(entry.text());
    }
    return result;
}

int EntryList::intern(QStringView kind, QStringView name) {
    // Lines come book after book: the books named last are tried first, and
    // the index only beyond them, so that a year of thousands of books stays
    // linear and a common year copies no text.
    constexpr size_t kRecent = 16;
    const size_t count = m_books.size();
    for (size_t k = 0; k < std::min(count, kRecent); ++k) {
        const size_t id = count - 1 - k;
        if (m_books[id].name == name && m_books[id].kind == kind) {
            return static_cast<int>(id);
        }
    }
    BookRef book{kind.toString(), name.toString()};
    if (count > kRecent) {
        if (const auto it = m_bookIndex.constFind(book); it != m_bookIndex.cend()) {
            return *it;
        }
    }
    const int id = static_cast<int>(count);
    m_bookIndex.insert(book, id);
    m_books.push_back(std::move(book));
    return id;
}

Entry EntryList::make(const QString& line) {
    Entry entry(line);
    entry.m_ownBook = intern(entry.storedField(KindField), entry.storedField(NameField));
    entry.m_counterBook =
        intern(entry.storedField(CounterKindField), entry.storedField(CounterNameField));
    return entry;
}

int EntryList::bookId(const BookRef& book) const {
    return m_bookIndex.value(book, -1);
}

void EntryList::touched(int from, int to) {
    m_untouchedHead = std::min(m_untouchedHead, from);
    m_untouchedTail = std::min(m_untouchedTail, count() - to);
}

EntryList::UntouchedEnds EntryList::takeUntouchedEnds() {
    const UntouchedEnds ends{std::max(0, m_untouchedHead), std::max(0, m_untouchedTail)};
    m_untouchedHead = m_untouchedTail = count();
    return ends;
}

void EntryList::append(const QString& line) {
    m_entries.push_back(make(line));
    touched(count() - 1, count());
}

void EntryList::insert(int index, const QString& line) {
    if (index < 0 || index > count()) {
        throw ListIndexError();
    }
    m_entries.insert(m_entries.begin() + index, make(line));
    touched(index, index + 1);
}

void EntryList::replace(int index, const QString& line) {
    checkIndex(index);
    m_entries[static_cast<size_t>(index)] = make(line);
    touched(index, index + 1);
}

void EntryList::setField(int index, int field, const QString& value) {
    checkIndex(index);
    QStringList fields = at(index).fields();
    while (fields.size() <= field) {
        fields.append(QString());
    }
    fields[field] = value;
    replace(index, joinEntryFields(fields));
}

void EntryList::replaceRange(int from, int count, const std::vector<Entry>& with) {
    if (from < 0 || count < 0 || from + count > this->count()) {
        throw ListIndexError();
    }
    const auto start = m_entries.begin() + from;
    if (count == static_cast<int>(with.size())) {
        std::copy(with.begin(), with.end(), start);
    } else {
        m_entries.erase(start, start + count);
        m_entries.insert(m_entries.begin() + from, with.begin(), with.end());
    }
    touched(from, from + static_cast<int>(with.size()));
}

void EntryList::remove(int index) {
    checkIndex(index);
    m_entries.erase(m_entries.begin() + index);
    touched(index, index);
}

void EntryList::removeIf(const std::function<bool(const Entry&)>& drop) {
    std::erase_if(m_entries, drop);
    touched(0, count());
}

void EntryList::move(int from, int to) {
    checkIndex(from);
    checkIndex(to);
    if (from > to) {
        std::rotate(m_entries.begin() + to, m_entries.begin() + from, m_entries.begin() + from + 1);
    } else if (from < to) {
        std::rotate(m_entries.begin() + from, m_entries.begin() + from + 1,
                    m_entries.begin() + to + 1);
    }
    touched(std::min(from, to), std::max(from, to) + 1);
}

void EntryList::clear() {
    m_entries.clear();
    m_books.clear();
    m_bookIndex.clear();
    touched(0, 0);
}

}  // namespace tallyrix
