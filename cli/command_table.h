#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "cli/command_line.h"

namespace tallyrix {

// Every command of tallyrix6-cli, in the order the help lists them.
const std::vector<CommandSpec>& cliCommands();
const CommandSpec* findCliCommand(QStringView name);

// The options given before the command: --today, --version, --help.
const std::vector<OptionSpec>& programOptions();

// The command of a command line, past the options before it; null when there
// is none or no such command.
const CommandSpec* commandOf(const QStringList& arguments);

// "tallyrix6-cli 6.0.0".
QString versionText();
// tallyrix6-cli --help: the commands, one line each, and the options before them.
QString programHelp();
// tallyrix6-cli COMMAND --help: the usage, what it does, its options, examples.
QString commandHelp(const CommandSpec& spec);

// The manual pages, in roff: tallyrix6-cli(1) with a section for every
// command and every report, and tallyrix6(1) with the window's keys, each
// its keys and what it does (the window's command table, keyHelp() of app/).
QString cliManPage();
QString programManPage(const std::vector<std::pair<QString, QString>>& keys);

}  // namespace tallyrix
