#pragma once

#include <QDate>
#include <QList>
#include <optional>

#include "core/amount.h"
#include "yearfile/workspace.h"

namespace tallyrix {

// One change of the entry list as the entry dialog is about to make it: the
// line it takes out (an edited entry) and the entry it puts in.
struct EntryChange {
    int removedLine = -1;  // -1: a new entry takes nothing out
    QDate date;
    BookRef own;
    BookRef counterpart;
    Amount income;
    Amount expense;
};

// A day and the balance a book ends it with.
struct DayEndBalance {
    QDate date;
    Amount balance;
};

// The first day whose end balance the change turns negative in one of the
// books: negative after the change and not before it. A book already below
// zero on a day is not asked about again for that day. The earliest such day
// of all the books; on a tie the book named first. One pass over the entries.
std::optional<DayEndBalance> firstDayTurnedNegative(const Workspace& ws,
                                                    const QList<BookRef>& books,
                                                    const EntryChange& change);

}  // namespace tallyrix
