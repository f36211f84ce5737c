/*
 * Reads and writes the backup menu as bracketed key/value settings: a caption key and a file key
 * per numbered entry, then the last file name. Both sides pass values through the settings path
 * conversion, so what saveBackupMenu writes loadBackupMenu reads back.
 */
#include "yearfile/backup_menu.h"

#include "core/bracket_keys.h"
#include "core/settings_path.h"

namespace tallyrix {

// Copies from the top down, so each entry moves before it is overwritten: entry kEntries−1 goes to
// kEntries first, entry 1 to 2 last. Entry 1 keeps its value and the old last entry is lost.
void BackupMenu::shiftDown() {
    for (int n = kEntries - 1; n >= 1; --n) {
        (*this)[n + 1] = (*this)[n];
    }
}

namespace {

QString nameKey(int n) {
    return QStringLiteral("[BACK_NAME_%1]").arg(n);
}
QString fileKey(int n) {
    return QStringLiteral("[BACK_FILE_%1]").arg(n);
}
QString lastFileKey() {
    return QStringLiteral("[Last_Filename]");
}

}  // namespace

void loadBackupMenu(const QString& fileName, BackupMenu& menu) {
    forEachBracketKey(fileName, [&](const QString& key, const QString& rawValue) {
        // Paths and captions (which name a year file) may hold escapes for what
        // code page 932 cannot.
        const QString value = pathFromSettingsText(rawValue.trimmed());
        // Keys that match none of the names leave the menu unchanged.
        if (key == lastFileKey()) {
            menu.lastFileName = value;
            return;
        }
        // Each key matches at most one name, so at most one field is set.
        for (int n = 1; n <= BackupMenu::kEntries; ++n) {
            if (key == nameKey(n)) {
                menu[n].caption = value;
            } else if (key == fileKey(n)) {
                menu[n].path = value;
            }
        }
    });
}

void saveBackupMenu(const QString& fileName, const BackupMenu& menu) {
    BracketWriter writer;
    // Every entry is written, empty ones too, so a saved menu always holds all its keys.
    for (int n = 1; n <= BackupMenu::kEntries; ++n) {
        writer.add(nameKey(n), pathToSettingsText(menu[n].caption))
            .add(fileKey(n), pathToSettingsText(menu[n].path));
    }
    writer.add(lastFileKey(), pathToSettingsText(menu.lastFileName)).save(fileName);
}

}  // namespace tallyrix
