/*
 * Checks that the magnitudes of all of a year's amounts, plus one more, sum to no more than the
 * largest signed 64-bit count of units. AmountBudget keeps a running total; amountsFit feeds it
 * the extra amount, the opening balance, each petty-cash and bank book's opening balance and every
 * entry's income and expense, and stops at the first that would not fit.
 */
#include "yearfile/amount_budget.h"

#include <limits>

#include "yearfile/workspace.h"

namespace tallyrix {

bool AmountBudget::take(Amount amount) {
    constexpr auto kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::int64_t units = amount.units();
    // The smallest int64 cannot be negated; negating units + 1 and adding one back gives its
    // magnitude without overflow.
    const std::uint64_t magnitude = units < 0 ? static_cast<std::uint64_t>(-(units + 1)) + 1
                                              : static_cast<std::uint64_t>(units);
    // Tested as kLimit − m_used so the sum is never formed past the limit; m_used never exceeds
    // kLimit.
    if (magnitude > kLimit - m_used) {
        return false;
    }
    m_used += magnitude;
    return true;
}

bool amountsFit(const Workspace& ws, Amount extra) {
    AmountBudget budget;
    if (!budget.take(extra) || !budget.take(ws.periods().openingBalance)) {
        return false;
    }
    for (const LineStore* books : {&ws.pettyBooks(), &ws.bankBooks()}) {
        for (const QString& line : *books) {
            Amount opening;
            // A book line whose opening field is no amount is skipped, not refused.
            if (tryParseMoney(bookLineField(line, 4), opening) && !budget.take(opening)) {
                return false;
            }
        }
    }
    for (const Entry& entry : ws.entries()) {
        if (!budget.take(entry.income()) || !budget.take(entry.expense())) {
            return false;
        }
    }
    return true;
}

}  // namespace tallyrix
