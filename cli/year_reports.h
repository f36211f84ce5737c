#pragma once

#include <QString>

#include "cli/command_line.h"
#include "cli/opened_year.h"
#include "ledger/cash_count.h"

namespace tallyrix {

// What the summary by tax-return line and the count of a till take from the
// year and the options, alike for their own commands and for print.

// Why the year has no summary by tax-return line (a pocket-money book); empty
// for a business's year.
QString refuseTaxSummary(OpenedYear& year, const QString& path);

// The till of the options: the book of --book (the main cash book when none),
// the day of --date, the pieces of each --count, and the book's balance at the
// end of that day. Empty when it worked, else why there is none.
QString tillOfOptions(OpenedYear& year, const QString& path, const CommandLine& line,
                      CashCountSheet& sheet);

}  // namespace tallyrix
