#include "yearfile/entry_list.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/errors.h"

namespace tallyrix {

EntryList::EntryList() : m_entries(std::make_shared<std::vector<Entry>>()) {}

void EntryList::checkIndex(int index) const {
    if (index < 0 || index >= count()) {
        throw ListIndexError();
    }
}

std::vector<Entry>& EntryList::edit() {
    if (!m_entries) {
        m_entries = std::make_shared<std::vector<Entry>>();
    } else if (m_entries.use_count() > 1) {
        m_entries = std::make_shared<std::vector<Entry>>(*m_entries);
    }
    return *m_entries;
}

const std::vector<Entry>& EntryList::entries() const {
    static const std::vector<Entry> none;
    return m_entries ? *m_entries : none;
}

std::shared_ptr<const std::vector<Entry>> EntryList::share() const {
    return m_entries ? m_entries : std::make_shared<const std::vector<Entry>>();
}

const Entry& EntryList::at(int index) const {
    checkIndex(index);
    return entries()[static_cast<size_t>(index)];
}

QByteArray EntryList::lineBytes(int index) const {
    const Entry& entry = at(index);
    if (const std::optional<Amount> balance = balanceOf(index)) {
        return entry.bytesWithBalance(*balance);
    }
    return entry.bytes().toByteArray();
}

QString EntryList::line(int index) const {
    const Entry& entry = at(index);
    if (const std::optional<Amount> balance = balanceOf(index)) {
        return decodeCp932(entry.bytesWithBalance(*balance));
    }
    return entry.text();
}

QStringList EntryList::lines() const {
    QStringList result;
    result.reserve(count());
    for (int i = 0; i < count(); ++i) {
        result.append(line(i));
    }
    return result;
}

QString EntryList::field(int index, int field) const {
    if (field == BalanceField) {
        if (const std::optional<Amount> balance = balanceOf(index)) {
            return balance->toPlainString();
        }
    }
    return at(index).field(field);
}

QStringList EntryList::fields(int index) const {
    QStringList fields = at(index).fields();
    if (const std::optional<Amount> balance = balanceOf(index)) {
        fields[BalanceField] = balance->toPlainString();
    }
    return fields;
}

int EntryList::intern(QByteArrayView kind, QByteArrayView name) {
    // Looked up by the bytes the line names the book with; a book seen in new
    // bytes is looked up by its text, which decides what a book is.
    // Two plain fields side by side are their own key, "kind,name" (a plain
    // kind holds no comma); others are joined by a LF, which no line holds.
    thread_local std::string joined;
    std::string_view key;
    // A field the line lacks has no bytes at all (a null view).
    const bool sideBySide = kind.data() != nullptr && name.data() != nullptr &&
                            name.data() - kind.data() == kind.size() + 1 &&
                            kind.data()[kind.size()] == ',';
    if (sideBySide) {
        key = std::string_view(kind.data(), static_cast<size_t>(kind.size() + 1 + name.size()));
    } else {
        joined.assign(kind.data(), static_cast<size_t>(kind.size()));
        joined += '\n';
        joined.append(name.data(), static_cast<size_t>(name.size()));
        key = joined;
    }
    if (const auto it = m_bookByBytes.find(key); it != m_bookByBytes.end()) {
        return it->second;
    }
    std::pair<QString, QString> words{decodeCp932(kind.data(), kind.size()),
                                      decodeCp932(name.data(), name.size())};
    int id = m_bookIndex.value(words, -1);
    if (id < 0) {
        id = static_cast<int>(m_books.size());
        NamedBook named{words.first, std::nullopt};
        if (const std::optional<BookKind> known = kindOfWord(words.first)) {
            named.book = BookRef{*known, words.second};
        }
        m_bookIndex.insert(words, id);
        m_books.push_back(std::move(named));
    }
    m_bookByBytes.emplace(std::string(key), id);
    return id;
}

void EntryList::numberBooks(Entry& entry, const Entry::BookFields* books) {
    const Entry::BookFields fields =
        books ? *books
              : Entry::BookFields{entry.fieldBytes(KindField), entry.fieldBytes(NameField),
                                  entry.fieldBytes(CounterKindField),
                                  entry.fieldBytes(CounterNameField)};
    const auto& [kind, name, counterKind, counterName] = fields;
    entry.m_ownBook = intern(kind, name);
    entry.m_counterBook = (counterKind == kind && counterName == name)
                              ? entry.m_ownBook
                              : intern(counterKind, counterName);
    if (entry.fieldCount() <= 9) {
        m_mayHoldShortLines = true;
    }
}

Entry EntryList::make(const QString& line) {
    Entry entry(line);
    numberBooks(entry);
    return entry;
}

int EntryList::bookId(const BookRef& book) const {
    return m_bookIndex.value({kindWord(book.kind), book.name}, -1);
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
    append(Entry(line));
}

void EntryList::append(Entry entry, const Entry::BookFields* books) {
    numberBooks(entry, books);
    edit().push_back(std::move(entry));
    if (!m_balances.empty()) {
        m_balances.push_back(kNoBalance);
    }
    touched(count() - 1, count());
}

void EntryList::reserve(int count) {
    edit().reserve(static_cast<size_t>(count));
}

void EntryList::insert(int index, const QString& line) {
    if (index < 0 || index > count()) {
        throw ListIndexError();
    }
    Entry entry = make(line);
    std::vector<Entry>& lines = edit();
    lines.insert(lines.begin() + index, std::move(entry));
    if (!m_balances.empty()) {
        m_balances.insert(m_balances.begin() + index, kNoBalance);
    }
    touched(index, index + 1);
}

void EntryList::replace(int index, const QString& line) {
    checkIndex(index);
    replace(index, Entry(line));
}

void EntryList::replace(int index, Entry entry) {
    checkIndex(index);
    numberBooks(entry);
    edit()[static_cast<size_t>(index)] = std::move(entry);
    if (!m_balances.empty()) {
        m_balances[static_cast<size_t>(index)] = kNoBalance;
    }
    touched(index, index + 1);
}

void EntryList::setField(int index, int field, const QString& value) {
    QStringList fields = this->fields(index);
    while (fields.size() <= field) {
        fields.append(QString());
    }
    fields[field] = value;
    replace(index, joinEntryFields(fields, at(index).rest()));
}

void EntryList::replaceRange(int from, int count, const std::vector<Entry>& with) {
    if (from < 0 || count < 0 || from + count > this->count()) {
        throw ListIndexError();
    }
    std::vector<Entry>& entries = edit();
    const auto start = entries.begin() + from;
    if (count == static_cast<int>(with.size())) {
        std::copy(with.begin(), with.end(), start);
    } else {
        entries.erase(start, start + count);
        entries.insert(entries.begin() + from, with.begin(), with.end());
    }
    if (!m_balances.empty()) {
        const auto balances = m_balances.begin() + from;
        m_balances.erase(balances, balances + count);
        m_balances.insert(m_balances.begin() + from, with.size(), kNoBalance);
    }
    touched(from, from + static_cast<int>(with.size()));
}

void EntryList::remove(int index) {
    checkIndex(index);
    std::vector<Entry>& lines = edit();
    lines.erase(lines.begin() + index);
    if (!m_balances.empty()) {
        m_balances.erase(m_balances.begin() + index);
    }
    touched(index, index);
}

void EntryList::removeIf(const std::function<bool(const Entry&)>& drop) {
    std::vector<Entry>& entries = edit();
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (drop(entries[i])) {
            continue;
        }
        if (kept != i) {
            entries[kept] = std::move(entries[i]);
            if (!m_balances.empty()) {
                m_balances[kept] = m_balances[i];
            }
        }
        ++kept;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    if (!m_balances.empty()) {
        m_balances.resize(kept);
    }
    touched(0, count());
}

void EntryList::move(int from, int to) {
    checkIndex(from);
    checkIndex(to);
    std::vector<Entry>& entries = edit();
    const auto turn = [&](auto& list) {
        if (from > to) {
            std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
        } else if (from < to) {
            std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
        }
    };
    turn(entries);
    if (!m_balances.empty()) {
        turn(m_balances);
    }
    touched(std::min(from, to), std::max(from, to) + 1);
}

void EntryList::clear() {
    m_entries = std::make_shared<std::vector<Entry>>();
    m_balances.clear();
    m_books.clear();
    m_bookIndex.clear();
    m_bookByBytes.clear();
    m_mayHoldShortLines = false;
    touched(0, 0);
}

}  // namespace tallyrix
