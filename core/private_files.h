#pragma once

#include <QString>

namespace tallyrix {

// The data folder holds copies of the books, the settings and the lists: it is
// the user's alone. Once declared, every folder the program makes inside it is
// created 700 and every file it writes there 600, from their creation on and
// whatever the umask. Files elsewhere (the year files) are left to the umask,
// and a file replaced elsewhere keeps its permissions.
void declarePrivateFolder(const QString& folder);
// Whether the path is the private folder or lies inside it.
bool isPrivatePath(const QString& path);

// Makes the folder and its missing parents, those inside the private folder
// 700. False when it could not.
bool makeFolder(const QString& path);

// Before a file of the private folder is written: the file exists, empty when
// it did not, and is 600, so that whatever replaces it starts 600. Answers
// whether it made the empty file (the writer removes it when it fails).
bool preparePrivateFile(const QString& path);

// Takes away what group and others may do with the folder, the folders in it
// and the files in it (symbolic links are left alone): 700 and 600. Answers
// how many it changed.
int tightenPrivateFolder(const QString& folder);

}  // namespace tallyrix
