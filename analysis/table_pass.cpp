#include "analysis/table_pass.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/cp932.h"

namespace tallyrix {
namespace {

// An entry as the table sees it: income and expense exchanged when it is seen
// from its counterpart book, and its title replaced for a transfer.
struct SeenEntry {
    // The title the entry is seen under when it is not its own title field.
    std::optional<QString> title;
    bool incomeReadsZero = false;
    bool expenseReadsZero = false;
    Amount income;
    Amount expense;

    explicit SeenEntry(const Entry& e)
        : incomeReadsZero(e.fieldIs(IncomeField, u"0")),
          expenseReadsZero(e.fieldIs(ExpenseField, u"0")),
          income(e.income()),
          expense(e.expense()) {}

    void exchange() {
        std::swap(incomeReadsZero, expenseReadsZero);
        std::swap(income, expense);
    }
    // The expense list takes an entry whose income field reads exactly "0".
    bool incomeIsZeroText() const { return incomeReadsZero; }
};

bool endsEntries(const Entry& e) {
    // An entry's line starts with its month key "dNN=": nothing to look up.
    if (const QByteArrayView line = e.bytes(); !line.isEmpty() && line.front() == 'd') {
        return false;
    }
    return e.fieldIs(MonthKeyField, u"f") || e.fieldIs(MonthKeyField, u"z") ||
           e.fieldIs(MonthKeyField, u"g");
}

// The fiscal position of an entry's month key; a key is four ASCII characters.
int fiscalPositionOf(const Entry& e, const PeriodTable& periods) {
    const QByteArrayView key = e.fieldBytes(MonthKeyField);
    if (key.size() != 4) {
        return -1;
    }
    const char16_t wide[4] = {char16_t(uchar(key[0])), char16_t(uchar(key[1])),
                              char16_t(uchar(key[2])), char16_t(uchar(key[3]))};
    return fiscalPositionOfKey(QStringView(wide, 4), periods);
}

// The own book and the counterpart are of one kind.
bool sameKinds(const EntryList& entries, const Entry& e) {
    return entries.sameKind(e.ownBook(), e.counterBook());
}

// Kind + name of the own book against kind + name of the counterpart, as texts
// joined, so that only the joined texts have to agree.
bool sameBookText(const Entry& e) {
    if (e.ownBook() == e.counterBook()) {
        return true;
    }
    const QString k1 = e.field(KindField), n1 = e.field(NameField);
    const QString k2 = e.field(CounterKindField), n2 = e.field(CounterNameField);
    if (k1.size() + n1.size() != k2.size() + n2.size()) {
        return false;
    }
    if (k1.size() == k2.size()) {
        return k1 == k2 && n1 == n2;
    }
    return (k1 + n1) == (k2 + n2);
}

// Collects both parts in one hash lookup per line: for every row key its sums
// and whether (and when first) it was added to the income or expense titles.
class TitleCollector {
public:
    struct Slot {
        MonthSums income;
        MonthSums expense;
        int incomeAdded = -1;
        int expenseAdded = -1;
    };

    Slot& slotOf(const QString& key) { return m_slots[key]; }
    // The slot of a field's text, found by the field's bytes: a year repeats
    // its titles and descriptions thousands of times, and they are decoded and
    // hashed as text once each. The bytes stay put for the pass (the entries
    // are const), and so do the slots (the map's nodes never move).
    Slot& slotOf(const Entry& e, int field) {
        const QByteArrayView bytes = e.fieldBytes(field);
        const std::string_view key(bytes.data(), static_cast<size_t>(bytes.size()));
        auto it = m_byBytes.find(key);
        if (it == m_byBytes.end()) {
            it = m_byBytes.emplace(key, &slotOf(decodeCp932(bytes.data(), bytes.size()))).first;
        }
        return *it->second;
    }
    void collectIncome(Slot& slot) {
        if (slot.incomeAdded < 0) {
            slot.incomeAdded = m_added++;
        }
    }
    void collectExpense(Slot& slot) {
        if (slot.expenseAdded < 0) {
            slot.expenseAdded = m_added++;
        }
    }

    TableParts finish() const {
        return {part(&Slot::incomeAdded, &Slot::income), part(&Slot::expenseAdded, &Slot::expense)};
    }

private:
    TablePart part(int Slot::*added, MonthSums Slot::*sums) const {
        std::vector<std::pair<int, QString>> order;
        for (const auto& [title, slot] : m_slots) {
            if (slot.*added >= 0) {
                order.emplace_back(slot.*added, title);
            }
        }
        std::sort(order.begin(), order.end());
        QStringList inOrderAdded;
        for (const auto& [index, title] : order) {
            inOrderAdded.append(title);
        }
        TablePart result;
        result.titles = sortRowTitles(inOrderAdded);
        for (const QString& title : result.titles) {
            result.sums.push_back(m_slots.at(title).*sums);
        }
        return result;
    }

    std::unordered_map<QString, Slot> m_slots;
    std::unordered_map<std::string_view, Slot*> m_byBytes;
    int m_added = 0;
};

// A month key outside "d01=".."d12=" adds to no month.
void addIn(MonthSums& sums, int position, Amount amount) {
    if (position >= 0) {
        sums.add(position, amount);
    }
}

// The row of a line at a level: its title's, or at the description level its
// description's, but only under the selected title.
struct RowKey {
    const QString* text = nullptr;  // the title it is seen under, else a field
    int field = TitleField;
};

bool rowKey(TableLevel level, const QString& selectedTitle, const SeenEntry& seen, const Entry& e,
            RowKey& key) {
    if (level == TableLevel::Accounts) {
        key = {seen.title ? &*seen.title : nullptr, TitleField};
        return true;
    }
    if (seen.title ? *seen.title != selectedTitle : !e.fieldIs(TitleField, selectedTitle)) {
        return false;
    }
    key = {nullptr, DescriptionField};
    return true;
}

void collectOneBook(const EntryList& entries, const PeriodTable& periods, const TableBookItem& book,
                    TableLevel level, const QString& selectedTitle, TitleCollector& titles) {
    const int id = book.book ? entries.bookId(*book.book) : -1;
    if (id < 0) {
        return;
    }
    const QString& name = book.book->name;
    for (const Entry& e : entries) {
        if (endsEntries(e)) {
            break;
        }
        const bool own = e.ownBook() == id;
        if (!own && e.counterBook() != id) {
            continue;
        }
        SeenEntry seen(e);
        if (!own) {
            seen.exchange();
        }
        // A transfer between kinds shows under the kind of the other book.
        if (!sameKinds(entries, e)) {
            if (e.fieldIs(NameField, name)) {
                seen.title = e.field(CounterKindField);
            }
            if (e.fieldIs(CounterNameField, name)) {
                seen.title = e.field(KindField);
            }
        }
        RowKey key;
        if (!rowKey(level, selectedTitle, seen, e, key)) {
            continue;
        }
        const bool income = !seen.income.isZero();
        const bool expense = seen.incomeIsZeroText();
        if (!income && !expense) {
            continue;
        }
        const int position = fiscalPositionOf(e, periods);
        TitleCollector::Slot& slot =
            key.text ? titles.slotOf(*key.text) : titles.slotOf(e, key.field);
        if (income) {
            titles.collectIncome(slot);
            addIn(slot.income, position, seen.income);
        }
        if (expense) {
            titles.collectExpense(slot);
            addIn(slot.expense, position, seen.expense);
        }
    }
}

// All books: only lines within one book give rows, but every line adds to a
// row of its title; a transfer between kinds counts on the side it has.
void collectAllBooks(const EntryList& entries, const PeriodTable& periods, TableLevel level,
                     const QString& selectedTitle, TitleCollector& titles) {
    for (const Entry& e : entries) {
        if (endsEntries(e)) {
            break;
        }
        const SeenEntry stored(e);
        RowKey key;
        if (!rowKey(level, selectedTitle, stored, e, key)) {
            continue;
        }
        const bool kindsDiffer = !sameKinds(entries, e);
        SeenEntry forIncome = stored;
        if (kindsDiffer && stored.income.isZero()) {
            forIncome.exchange();
        }
        SeenEntry forExpense = stored;
        if (kindsDiffer && stored.expense.isZero()) {
            forExpense.exchange();
        }
        const bool rows = sameBookText(e);
        const bool incomeRow = rows && !stored.income.isZero();
        const bool expenseRow = rows && stored.incomeIsZeroText();
        const bool addsIncome = !forIncome.income.isZero();
        const bool addsExpense = forExpense.incomeIsZeroText();
        if (!incomeRow && !expenseRow && !addsIncome && !addsExpense) {
            continue;
        }
        const int position = fiscalPositionOf(e, periods);
        TitleCollector::Slot& slot =
            key.text ? titles.slotOf(*key.text) : titles.slotOf(e, key.field);
        if (incomeRow) {
            titles.collectIncome(slot);
        }
        if (addsIncome) {
            addIn(slot.income, position, forIncome.income);
        }
        if (expenseRow) {
            titles.collectExpense(slot);
        }
        if (addsExpense) {
            addIn(slot.expense, position, forExpense.expense);
        }
    }
}

const QCollator& rowCollator() {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Japanese, QLocale::Japan));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

}  // namespace

int fiscalPositionOfKey(QStringView key, const PeriodTable& periods) {
    if (key.size() != 4 || key[0] != u'd' || key[3] != u'=' || !key[1].isDigit() ||
        !key[2].isDigit() || key[1].unicode() > 127 || key[2].unicode() > 127) {
        return -1;
    }
    const int month = (key[1].unicode() - '0') * 10 + (key[2].unicode() - '0');
    if (month < 1 || month > 12) {
        return -1;
    }
    return periods.positionOfPeriod(month) - 1;
}

QStringList sortRowTitles(const QStringList& added) {
    const QCollator& collator = rowCollator();
    std::vector<QString> folded;
    folded.reserve(static_cast<size_t>(added.size()));
    for (const QString& title : added) {
        folded.push_back(title.toCaseFolded());
    }
    std::vector<int> order(static_cast<size_t>(added.size()));
    std::iota(order.begin(), order.end(), 0);
    // Equal case-folded texts end up side by side in the order added, so the
    // first of each run is the one that stays.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = collator.compare(added[a], added[b]);
        if (c != 0) {
            return c < 0;
        }
        return folded[static_cast<size_t>(a)] < folded[static_cast<size_t>(b)];
    });
    QStringList sorted;
    const QString* previous = nullptr;
    for (int i : order) {
        const QString& key = folded[static_cast<size_t>(i)];
        if (previous && *previous == key) {
            continue;
        }
        sorted.append(added[i]);
        previous = &key;
    }
    return sorted;
}

TableParts collectTableParts(const EntryList& entries, const PeriodTable& periods,
                             const TableBookItem& book, TableLevel level,
                             const QString& selectedTitle) {
    TitleCollector titles;
    if (book.isAllBooks()) {
        collectAllBooks(entries, periods, level, selectedTitle, titles);
    } else {
        collectOneBook(entries, periods, book, level, selectedTitle, titles);
    }
    return titles.finish();
}

}  // namespace tallyrix
