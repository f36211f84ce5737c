#pragma once

#include <QByteArrayList>
#include <QDate>
#include <QString>

namespace tallyrix {

class Entry;

// Which entries a line of the tax worksheet stands for, so that the ledger
// searches the very entries that were summed: the sales (incomes) or the
// purchases (expenses) of ordinary entries whose facts hold the listed values.
struct TaxClassFilter {
    enum class Side { Sales, Purchases };
    Side side = Side::Sales;
    QByteArrayList taxes;       // the tax values counted; "" stands for none
    QByteArrayList deductions;  // any when empty; "" stands for none
    QByteArrayList businesses;  // any when empty; "" stands for none
    QDate from, to;             // the entries' dates, an end open when null
    QString caption;            // what the line is, as the search conditions say

    bool matches(const Entry& entry) const;
    friend bool operator==(const TaxClassFilter&, const TaxClassFilter&) = default;
};

}  // namespace tallyrix
