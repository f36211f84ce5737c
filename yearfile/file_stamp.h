#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tallyrix {

// What a year file on disk was when the program read or wrote it: enough to
// tell, before the next save, whether another program has written it since.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;

    // The file as it is now; a file that cannot be read counts as missing.
    static FileStamp of(const QString& path);
    // The file at `path` as the bytes read from it, taken when it was read.
    static FileStamp ofBytes(const QString& path, QByteArrayView bytes);
    // Whether `now` holds other bytes than this stamp. A file touched without a
    // change of its bytes is the same file; a file removed since holds nothing
    // that a save could lose.
    bool changedIn(const FileStamp& now) const {
        return now.exists && (!exists || size != now.size || hash != now.hash);
    }
    // Whether the file at `path` holds other bytes than this stamp now, however
    // the stamp was taken (a recovery copy of an earlier version keeps a longer
    // fingerprint of its year file).
    bool changedOnDisk(const QString& path) const;
};

}  // namespace tallyrix
