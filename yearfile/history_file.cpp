/*
 * Reads and appends the code page 932 CSV history kept beside a year file. records() reads the
 * whole file each time, so lastFingerprint() and matchOf() each read it afresh and scan back from
 * the end for the last save or mismatch line. append() builds every line first and writes them
 * through a descriptor opened by openBesideYear. Fingerprints are SHA-256 in hex and are compared
 * as plain strings with those the lines recorded.
 */
#include "yearfile/history_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <cerrno>
#include <cstring>

#include "core/cp932.h"
#include "core/errors.h"
#include "core/system_error.h"
#include "yearfile/beside_year.h"
#include "yearfile/year_changes.h"

namespace tallyrix {

namespace {

// A file that cannot be opened raises a FileError naming the path and the system's reason.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(QStringLiteral("ファイル %1 を読み込めません。\r\n%2")
                            .arg(path, systemErrorText(file.errorString())));
    }
    return file.readAll();
}

}  // namespace

// Text with no comma, quote, CR or LF is returned as it is; otherwise it is quoted with inner
// quotes doubled, so a"b becomes "a""b".
QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r')) {
        return text;
    }
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Never fails: a quote outside quotes starts quoting, a doubled quote inside gives one quote. For
// x,"1,2","""" the fields are x, 1,2 and a single quote; an empty line gives one empty field.
QStringList splitCsvLine(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.append(field);
    return fields;
}

HistoryFile::HistoryFile(const QString& yearFile)
    : m_path(historyFileOf(yearFile)), m_yearFile(yearFile) {}

bool HistoryFile::exists() const {
    return QFileInfo(m_path).isFile();
}

QList<QStringList> HistoryFile::records() const {
    const QString text = decodeCp932(readAll(m_path));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    QList<QStringList> records;
    // Starting at 1 skips the heading line; the empty piece after the final CR LF is skipped
    // below.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].isEmpty()) {
            records.append(splitCsvLine(lines[i]));
        }
    }
    return records;
}

namespace {

bool isMarker(const QStringList& record) {
    const QString kind = record.value(HistoryFile::Kind);
    return kind == QStringView(history::kSaved) || kind == QStringView(history::kMismatch);
}

}  // namespace

QString HistoryFile::lastFingerprint() const {
    const QList<QStringList> lines = records();
    for (qsizetype i = lines.size(); i-- > 0;) {
        if (isMarker(lines[i])) {
            return lines[i].value(Fingerprint);
        }
    }
    return {};
}

HistoryFile::Match HistoryFile::matchOf(const QString& now) const {
    const QList<QStringList> lines = records();
    qsizetype last = lines.size();
    // Stops with last at -1 when no line is a save or mismatch marker.
    while (last-- > 0 && !isMarker(lines[last])) {
    }
    if (last < 0) {
        return Match::Other;
    }
    if (lines[last].value(Fingerprint) == now) {
        return Match::Same;
    }
    // A save writes its lines here before it replaces the year file: a year
    // file still as the save before left it shows that the last one stopped.
    if (lines[last].value(Kind) != QStringView(history::kSaved)) {
        return Match::Other;
    }
    // Finds the marker before the last save line: the year file still matching it means the last
    // save never replaced the file.
    qsizetype before = last;
    while (before-- > 0 && !isMarker(lines[before])) {
    }
    return before >= 0 && lines[before].value(Fingerprint) == now ? Match::SaveUnfinished
                                                                  : Match::Other;
}

void HistoryFile::append(const QStringList& lines) const {
    QByteArray bytes;
    // The heading is added only when the file is not there yet, checked before it is opened.
    if (!exists()) {
        bytes += encodeCp932(historyHeading() + QStringLiteral("\r\n"));
    }
    for (const QString& line : lines) {
        bytes += encodeCp932(line + QStringLiteral("\r\n"));
    }
    QFile file;
    const int fd = openBesideYear(m_path, m_yearFile, O_WRONLY | O_APPEND);
    // One write at the end: the lines there stay as they are.
    if (fd < 0 ||
        !file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        // A failed open leaves its reason in errno; any later failure is QFile's.
        const QString reason =
            fd < 0 ? systemErrorText(errno) : systemErrorText(file.errorString());
        throw FileError(QStringLiteral("変更履歴 %1 に書き込めません。\r\n%2").arg(m_path, reason));
    }
}

QString HistoryFile::fingerprintOf(const QString& file) {
    return fingerprintOfBytes(readAll(file));
}

QString HistoryFile::fingerprintOfBytes(QByteArrayView bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace tallyrix
