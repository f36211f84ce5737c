#pragma once

#include <QString>

namespace tallyrix {

// The files the program writes beside a year file (its lock, its history of
// changes) tell as much as the year does, so they take the year file's read and
// write permissions, whatever the umask.

// Opens the file for writing with the open(2) `flags` given (O_CREAT added),
// and gives it the year file's permissions, the owner's reading and writing
// kept. A year file that cannot be seen leaves the file to the umask. -1, with
// errno set, when it cannot be opened.
int openBesideYear(const QString& path, const QString& yearFile, int flags);

}  // namespace tallyrix
