#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ledger/view_state.h"

namespace tallyrix {

// The print list: the rows a print command hands to its page composer, one
// text of ";"-ended fields per row.

// The ledger rows as the print list holds them: date;title;description;income;
// expense;balance;day; (the amounts trimmed; the day the date of the row's day,
// which the row itself shows only on the first row of a day), up to and
// including the first row marked "*" or "=" (the carry-out or end row).
QStringList ledgerPrintList(const std::vector<LedgerRow>& rows);

// The monthly table as the print list holds it. Each grid row holds the
// marker (column 0) and the cells of columns 1 to 14; the list takes columns
// 1 to 14, trimmed, from the heading row down to and including the first row
// marked "=".
QStringList tablePrintList(const std::vector<QStringList>& grid);

}  // namespace tallyrix
