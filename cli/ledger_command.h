#pragma once

#include <QStringList>

#include "cli/command_line.h"

namespace tallyrix {

// "ledger FILE [options]": the rows of the ledger as the window shows them.
int runLedger(const CommandLine& line, const CliContext& context);

}  // namespace tallyrix
