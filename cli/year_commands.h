#pragma once

#include <QStringList>

#include "cli/command_line.h"

namespace tallyrix {

int runCheck(const CommandLine& line, const CliContext& context);
int runResave(const CommandLine& line, const CliContext& context);
int runBalances(const CommandLine& line, const CliContext& context);

}  // namespace tallyrix
