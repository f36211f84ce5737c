#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

namespace tallyrix {

// The facts an entry carries beyond its twelve fields, in one field after the
// twelfth: "x:" and then "key=value" pairs joined by ";", each value
// percent-encoded (its UTF-8 bytes, "%XX" for "%", ",", "\"", ";", "=", a
// control character or a byte beyond ASCII). Keys this program does not know
// are kept as they came, in their place.
class EntryFacts {
public:
    // The keys of the invoice system and the values each takes.
    static constexpr char16_t kCounterparty[] = u"cp";  // counterparty code
    static constexpr char16_t kTax[] = u"tax";          // 10, 8, exempt, outside, export
    static constexpr char16_t kDeduction[] = u"ded";    // invoice, transitional, small, ...
    static constexpr char16_t kBusiness[] = u"biz";     // 簡易課税's business class 1..6
    static constexpr char16_t kTaxAmount[] = u"taxamount";  // yen, as the invoice says

    bool isEmpty() const { return m_pairs.empty(); }
    const std::vector<std::pair<QString, QString>>& pairs() const { return m_pairs; }
    // The value of a key; none when the entry has no such fact.
    std::optional<QString> value(QStringView key) const;
    // Sets a key's value in its place, or adds it at the end.
    void set(const QString& key, const QString& value);
    void remove(QStringView key);

    // The field as written: "x:cp=A001;tax=10"; empty for no facts.
    QString field() const;

    friend bool operator==(const EntryFacts&, const EntryFacts&) = default;

private:
    std::vector<std::pair<QString, QString>> m_pairs;
};

// A field read: its facts, or why they cannot be read (with the field then
// kept as it was by whoever holds it).
struct FactsReading {
    EntryFacts facts;
    QString problem;  // empty when the field reads

    bool ok() const { return problem.isEmpty(); }
};

// Reads a field "x:..."; a field not starting with "x:" is a problem.
FactsReading readEntryFacts(QStringView field);

// Whether the bytes of a field read as facts: the same answer as
// readEntryFacts, without making any text for the fields written as the
// program writes them (the open checks every line with them).
bool factsFieldReads(QByteArrayView field);

// The field of the facts in a line's text after its twelfth field (its first
// field there), when it starts with "x:"; empty otherwise.
QByteArrayView factsFieldOf(QByteArrayView rest);

// The facts the tax worksheet and the searches read, straight from the bytes
// after a line's twelfth field: the values as written (percent-encoded; the
// listed values of tax, ded and biz are plain ASCII), empty for a key the
// entry does not have. A field that does not read gives none of them, so its
// entry counts as one without a tax class rather than as one of a guessed class.
struct TaxFacts {
    QByteArrayView counterparty;
    QByteArrayView tax;
    QByteArrayView deduction;
    QByteArrayView business;
};
TaxFacts taxFactsOf(QByteArrayView rest);

// A value percent-encoded for the field, and back; none when the text is not
// a value written so (a "%" without two hex digits, bytes that are not UTF-8).
QString percentEncoded(QStringView value);
std::optional<QString> percentDecoded(QStringView text);

// A value of a known key in words, as the tables and exports show it:
// tax "10" is "10%", ded "transitional" is "経過措置", biz "3" is "第3種"; any
// other value as it is.
QString factWords(QStringView key, const QString& value);

// The values a known key takes, as written ("tax": 10, 8, exempt, outside,
// export); none for a key whose values are not a list.
QStringList factChoices(QStringView key);

// The value of a key that a text names, as a user writes it in a list: the
// value itself or its words as factWords gives them, full-width or half-width,
// the words also without their note in brackets ("8%") and 適格 for 適格請求書.
// None when the text names no value of the key.
std::optional<QString> factValueOfWords(QStringView key, const QString& text);

// The notice of an open that found fields it cannot read: each line's number
// and why, the first twenty of them; the lines are kept as they are.
QString unreadableFactsNotice(const QStringList& problems);

}  // namespace tallyrix
