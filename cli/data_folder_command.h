#pragma once

#include <QStringList>

#include "cli/command_line.h"

namespace tallyrix {

// check --data-folder DIR [--screen-width N]: reads every settings and list
// file of a data folder as the program does and tells what each holds, one
// line a fact; a file that cannot be read is a "problem:" line and the status 1.
int runCheckDataFolder(const CommandLine& line, const CliContext& context);

}  // namespace tallyrix
