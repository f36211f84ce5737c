#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/folders.h"

namespace tallyrix {

// A business the entries name by its code (the "cp" fact of an entry): its
// name and reading, its registration number of the invoice system with the
// days it held it, and the tax facts an entry of it starts with.
struct Counterparty {
    QString code;
    QString name;
    QString reading;
    QString registrationNumber;  // "T" and 13 digits, or empty for none
    QDate registeredFrom;        // null when not known
    QDate registeredUntil;       // null while it holds the number
    QString tax;                 // a value of the "tax" fact (10, 8, exempt, ...), empty for none
    QString deduction;  // a value of the "ded" fact (invoice, transitional, ...), empty for none
    QString note;

    friend bool operator==(const Counterparty&, const Counterparty&) = default;
};

// The counterparties in the order the user keeps them, each code once.
class CounterpartyList {
public:
    int count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const Counterparty& at(int index) const { return m_items.at(index); }
    const QList<Counterparty>& items() const { return m_items; }
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

    // The counterparty of a code; null when there is none. The pointer holds
    // until the list changes.
    const Counterparty* find(const QString& code) const;
    // The row of a code, -1 for none.
    int indexOf(const QString& code) const { return m_index.value(code, -1); }

    // The callers keep the codes unique: adding a code the list holds, or
    // replacing a row with another row's code, raises std::logic_error.
    void append(const Counterparty& counterparty);
    void replace(int index, const Counterparty& counterparty);
    void remove(int index);

    // "C" and four digits or more, one past the highest such code, so a code
    // deleted from the end is not given again while others follow it.
    QString nextFreeCode() const;

    friend bool operator==(const CounterpartyList& a, const CounterpartyList& b) {
        return a.m_items == b.m_items;
    }

private:
    void reindex();

    QList<Counterparty> m_items;
    QHash<QString, int> m_index;
};

// The nine texts of a counterparty as its line and its CSV row hold them:
// code, name, reading, registration number, from, until (yyyy/MM/dd), tax,
// deduction, note.
inline constexpr int kCounterpartyFields = 9;
QStringList counterpartyTexts(const Counterparty& counterparty);

// How tax and deduction may be written: the values only (the list file) or
// also their words ("10%", "非課税", "適格", ...: a CSV file the user made).
enum class FactWriting { Values, ValuesOrWords };

// A counterparty read from its texts (a line, a CSV row, the window's fields;
// texts left out are empty): blanks around each dropped, the registration
// number normalised, the dates and the tax words read.
struct CounterpartyReading {
    Counterparty counterparty;
    QString problem;               // why it cannot be kept; empty when it can
    bool checkDigitFails = false;  // a number of the right shape whose check digit fails
    bool ok() const { return problem.isEmpty(); }
};
CounterpartyReading readCounterparty(const QStringList& texts, FactWriting writing);

// The list file in the data folder: CP932 text, CR LF, a counterparty a line
// as "code,name,reading,registration,from,until,tax,ded,note" (a field with
// "," or '"' in double quotes, a quote in it doubled), lines starting "#"
// and blank lines left aside. A missing file is an empty list; a line that
// does not read raises a FileError naming the file and the line, and nothing
// of the file is taken. A check digit that fails is read: the user kept it.
CounterpartyList readCounterparties(const QString& path);
CounterpartyList readCounterparties(const Folders& folders);
// The same for lines already read; `fileName` names them in the messages.
CounterpartyList parseCounterpartyLines(const QStringList& lines, const QString& fileName);

// The lines writeCounterparties writes: a comment naming the fields, then a
// line each.
QStringList counterpartyLines(const CounterpartyList& list);
// Replaces the file as a whole (its folder made when missing). A name, reading
// or note that CP932 cannot hold raises a FileError naming the counterparty
// and the character before anything is written; so does a failed write,
// which leaves the file as it was.
void writeCounterparties(const QString& path, const CounterpartyList& list);

// A CSV line's fields: quoted fields may hold "," and doubled quotes. None
// when a quote is not closed or text follows a closing quote.
std::optional<QStringList> splitStrictCsvLine(const QString& line);

}  // namespace tallyrix
