#include "ledger/day_end_balances.h"

#include <map>
#include <vector>

#include "ledger/balances.h"

namespace tallyrix {
namespace {

// What a line with these books and amounts does to the balance of `book`.
Amount effectOn(const BookRef& book, const BookRef& own, const BookRef& counterpart, Amount income,
                Amount expense) {
    if (own == book) {
        return income - expense;
    }
    // Seen from the counterpart, income and expense change places.
    return counterpart == book ? expense - income : Amount();
}

// The same by the entry list's book numbers.
Amount effectOn(int book, const Entry& entry) {
    if (entry.ownBook() == book) {
        return entry.income() - entry.expense();
    }
    return entry.counterBook() == book ? entry.expense() - entry.income() : Amount();
}

}  // namespace

std::optional<DayEndBalance> firstDayTurnedNegative(const Workspace& ws,
                                                    const QList<BookRef>& books,
                                                    const EntryChange& change) {
    // Each book's net change by day: the day's end balance then follows from
    // the opening balance whatever the order of the lines within a day.
    std::vector<std::map<qint64, Amount>> byDay(static_cast<size_t>(books.size()));
    std::vector<std::map<qint64, Amount>::iterator> lastDay;
    std::vector<int> ids;
    for (qsizetype k = 0; k < books.size(); ++k) {
        ids.push_back(ws.entries().bookId(books[k]));
        lastDay.push_back(byDay[static_cast<size_t>(k)].end());
    }
    for (const Entry& entry : ws.entries()) {
        for (size_t k = 0; k < ids.size(); ++k) {
            if (ids[k] < 0 || (entry.ownBook() != ids[k] && entry.counterBook() != ids[k])) {
                continue;
            }
            // The list is in date order: a day's lines follow one another.
            if (lastDay[k] == byDay[k].end() || lastDay[k]->first != entry.day()) {
                lastDay[k] = byDay[k].try_emplace(entry.day()).first;
            }
            lastDay[k]->second += effectOn(ids[k], entry);
        }
    }

    const Entry* removed = change.removedLine >= 0 ? &ws.entries().at(change.removedLine) : nullptr;
    std::optional<DayEndBalance> first;
    for (size_t k = 0; k < ids.size(); ++k) {
        const BookRef& book = books[static_cast<qsizetype>(k)];
        const qint64 addedDay = change.date.toJulianDay();
        const Amount added =
            effectOn(book, change.own, change.counterpart, change.income, change.expense);
        const Amount taken = removed && ids[k] >= 0 ? effectOn(ids[k], *removed) : Amount();
        std::map<qint64, Amount>& days = byDay[k];
        days.try_emplace(addedDay);
        if (removed) {
            days.try_emplace(removed->day());
        }
        Amount before = bookOpeningBalance(ws, book);
        Amount shift;
        for (const auto& [day, net] : days) {
            if (first && day >= first->date.toJulianDay()) {
                break;
            }
            before += net;
            if (day == addedDay) {
                shift += added;
            }
            if (removed && day == removed->day()) {
                shift -= taken;
            }
            const Amount after = before + shift;
            if (after < Amount() && !(before < Amount())) {
                first = DayEndBalance{QDate::fromJulianDay(day), after};
                break;
            }
        }
    }
    return first;
}

}  // namespace tallyrix
