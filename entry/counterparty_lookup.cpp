#include "entry/counterparty_lookup.h"

#include "entry/title_lookup.h"

namespace tallyrix {
namespace {

// A text as the lookup compares it: NFKC makes half-width kana full-width and
// full-width letters half-width, then hiragana become katakana.
QString folded(const QString& text) {
    return toKatakana(text.normalized(QString::NormalizationForm_KC)).toCaseFolded();
}

}  // namespace

QList<Counterparty> lookupCounterparties(const CounterpartyList& list, const QString& typed) {
    const QString key = folded(typed.trimmed());
    if (key.isEmpty()) {
        return list.items();
    }
    QList<Counterparty> starting;
    QList<Counterparty> holding;
    for (const Counterparty& c : list) {
        const QString name = folded(c.name);
        const QString reading = folded(c.reading);
        if (name.startsWith(key) || reading.startsWith(key)) {
            starting.append(c);
        } else if (name.contains(key) || reading.contains(key)) {
            holding.append(c);
        }
    }
    return starting + holding;
}

const Counterparty* counterpartyByName(const CounterpartyList& list, const QString& name) {
    const QString wanted = name.trimmed();
    for (const Counterparty& c : list) {
        if (c.name == wanted) {
            return &c;
        }
    }
    return nullptr;
}

}  // namespace tallyrix
