#pragma once

#include <QStringList>

#include "cli/command_line.h"

namespace tallyrix {

// "render STYLE (--png OUT.png [--zoom PERCENT] | --pdf OUT.pdf) [--printer-mode]":
// the style file drawn as it stands, without a composer, on an A4 sheet.
// Needs a QGuiApplication.
int runRender(const CommandLine& line, const CliContext& context);

}  // namespace tallyrix
