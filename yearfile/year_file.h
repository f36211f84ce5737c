#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/line_store.h"
#include "yearfile/workspace.h"

namespace tallyrix {

inline QString invalidPeriodsMessage() {
    return QStringLiteral("月設定が無効となっています。お手数ですが環境設定にて再度設定して下さい");
}

// A year file is refused at open beyond these: 64 MiB is several times the
// busiest year's file (100,000 entries are about 7 MiB), and no line of a year
// file comes near 64 KiB. Beyond them a file is broken or not a year file, and
// reading it would only freeze the program and take gigabytes.
// A line costs a record beside its bytes; a million lines is ten times the
// busiest year, and millions of short older lines would take gigabytes.
inline constexpr FileLimits kYearFileLimits{64LL * 1024 * 1024, 64 * 1024, 1'000'000};

// Why the bytes of a year must not be written: beyond kYearFileLimits, the
// file would be refused the next time it is opened. Nothing when they fit.
std::optional<QString> yearTooLargeMessage(QByteArrayView bytes);
// The same for one line the program is about to make.
std::optional<QString> lineTooLongMessage(const QString& line);

struct ParseOutcome {
    QStringList notices;          // texts of "確認" notices the open shows
    bool periodsFromFile = true;  // false when the period lines were unusable
    QByteArray bytes;             // the file's bytes as read (shared, not copied)
};

// Reads a year file into `ws`: its entry list, book lists and period table. The
// header values already in `ws` stay when the file has no header line. Raises
// FileError when the file cannot be read or is beyond kYearFileLimits and ConversionError when a
// date or an amount cannot be read; `ws` is then partly filled, so callers parse into a fresh
// workspace.
ParseOutcome parseYearFile(const QString& path, Workspace& ws, const QDate& today);

// The same for the bytes of a file already in memory (within kYearFileLimits).
// The entries keep them: a line never changed is written back as it was.
ParseOutcome parseYearBytes(QByteArray bytes, Workspace& ws, const QDate& today);

// The same for lines already in memory.
ParseOutcome parseYearLines(LineStore& lines, Workspace& ws, const QDate& today);

// Completes entry lines of older versions that lack the book fields (those of
// at most `maxFields` fields) with the main cash book. Done when a year is read;
// afterwards it costs nothing unless such a line has come in since.
void completeOlderLines(YearEdit& year, int maxFields);

// The bytes of the year file: the entry lines as they were read unless changed
// (with their computed balances), then the settings lines, each ending in CR LF.
QByteArray yearFileBytes(const Workspace& ws);

// The lines of the year file (yearFileBytes decoded): entries, petty-cash books, bank books, 12
// period lines and the header line.
LineStore serialiseYear(const Workspace& ws);

}  // namespace tallyrix
