#include "ledger/tax_class_filter.h"

#include "yearfile/entry.h"
#include "yearfile/entry_facts.h"

namespace tallyrix {
namespace {

bool listed(const QByteArrayList& values, QByteArrayView value) {
    for (const QByteArray& v : values) {
        if (v == value) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool TaxClassFilter::matches(const Entry& entry) const {
    if (entry.ownBook() != entry.counterBook()) {
        return false;  // money moved between books is neither sale nor purchase
    }
    if ((side == Side::Sales ? entry.income() : entry.expense()).isZero()) {
        return false;
    }
    const QDate day = entry.date();
    if ((from.isValid() && day < from) || (to.isValid() && day > to)) {
        return false;
    }
    const TaxFacts facts = taxFactsOf(entry.restBytes());
    return listed(taxes, facts.tax) &&
           (deductions.isEmpty() || listed(deductions, facts.deduction)) &&
           (businesses.isEmpty() || listed(businesses, facts.business));
}

}  // namespace tallyrix
