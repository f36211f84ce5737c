#include "cli/program_folders.h"

namespace tallyrix {

Folders preparedDataFolder() {
    const Folders folders{installFolder(), dataFolder()};
    ensureDataFolder(folders);
    return folders;
}

}  // namespace tallyrix
