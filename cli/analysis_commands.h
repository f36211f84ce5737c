#pragma once

#include <QStringList>

#include "cli/command_line.h"

namespace tallyrix {

// "table FILE [--book KIND NAME] [--title T]": the monthly account table as shown.
int runTable(const CommandLine& line, const CliContext& context);

// "summary FILE [--book KIND NAME]": the figures and bars of the summary page.
int runSummary(const CommandLine& line, const CliContext& context);

// "export-csv FILE OUT [...]": the CSV export of the ledger or of the table.
int runExportCsv(const CommandLine& line, const CliContext& context);
// "export-journal FILE OUT [...]": the year as journal lines for an accountant's
// program, with the opening balances beside them.
int runExportJournal(const CommandLine& line, const CliContext& context);
// "tax-summary FILE [--csv OUT]": the year's totals by line of the white-return statement.
int runTaxSummary(const CommandLine& line, const CliContext& context);
// "consumption-tax FILE [--method M] [--csv OUT]": the year's consumption-tax worksheet.
int runConsumptionTax(const CommandLine& line, const CliContext& context);
// cash-count FILE [--book KIND NAME] --date D [--count YEN=N]...
int runCashCount(const CommandLine& line, const CliContext& context);

}  // namespace tallyrix
