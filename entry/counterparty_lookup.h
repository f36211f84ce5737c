#pragma once

#include <QList>
#include <QString>

#include "entry/counterparties.h"

namespace tallyrix {

// The counterparties a text typed into the entry dialog names, best first:
// those whose name or reading starts with it, then those whose name or
// reading holds it, each in the list's order. Hiragana and katakana,
// full-width and half-width forms, and upper and lower case count alike;
// blanks around the text are left out. An empty text names every counterparty.
QList<Counterparty> lookupCounterparties(const CounterpartyList& list, const QString& typed);

// The counterparty of exactly this name (blanks around it left out); null
// when there is none. The pointer holds until the list changes.
const Counterparty* counterpartyByName(const CounterpartyList& list, const QString& name);

}  // namespace tallyrix
