#pragma once

#include <QString>
#include <optional>

#include "cli/command_line.h"
#include "yearfile/book.h"

namespace tallyrix {

// The book of a --book KIND NAME, when given.
std::optional<BookRef> bookOfOptions(const CommandLine& line);

// The period of a --month that the command line accepted (1 to 12 or ALL);
// `otherwise` when none was given.
int periodOfOption(const QString& text, int otherwise);

// A --count value "YEN=N": the row of the denomination and its pieces.
struct CountOption {
    size_t row = 0;
    qint64 pieces = 0;
};
std::optional<CountOption> countOfOption(const QString& text);

}  // namespace tallyrix
