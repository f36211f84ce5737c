#pragma once

#include <QString>
#include <QStringList>

#include "core/folders.h"

namespace tallyrix {

// The readings (ヨミ) of the account titles, kept beside the master so that the
// master stays as it is: "cldata/yomi1.dat" for the business cash book,
// "cldata/yomi2.dat" for the pocket-money book. One line per title of the
// master, in master order: the title, a tab, its reading in katakana (code
// page 932, CR LF). A reading belongs to the title it names, so a master
// rearranged without it loses no reading.
QString titleReadingFile(int usageType);

// The reading shipped for a title of the shipped masters (and the titles the
// program books itself); empty for any other title.
QString shippedReading(const QString& title);

// The readings of the titles, one per title: the reading file's, else the
// shipped one, else empty. A missing file gives the shipped readings;
// an unreadable one raises a FileError.
QStringList loadTitleReadings(const QString& path, const QStringList& titles);
QStringList loadTitleReadings(const Folders& folders, int usageType, const QStringList& titles);

// Writes a line for every title that is not blank. Raises a FileError.
void saveTitleReadings(const QString& path, const QStringList& titles, const QStringList& readings);

}  // namespace tallyrix
