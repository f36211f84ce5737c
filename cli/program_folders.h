#pragma once

#include "core/folders.h"

namespace tallyrix {

// The program's folders, the data folder set up as the program's first start
// sets it up when it does not exist yet.
Folders preparedDataFolder();

}  // namespace tallyrix
