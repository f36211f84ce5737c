#pragma once

#include <QDateTime>
#include <QString>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "core/line_store.h"
#include "yearfile/file_stamp.h"
#include "yearfile/workspace.h"

namespace tallyrix {

// The unsaved state of the open year, kept in the data folder's "recovery/" so
// that a crash or a power cut loses nothing typed since the last save. The file
// is a year file with a few lines of its own in front (lines a year file reader
// drops), written whole through a temporary file like the year file itself.
class RecoveryFile {
public:
    // What a recovery file says about the year it holds.
    struct About {
        QString yearFile;      // the year file the changes belong to; empty: never saved
        QString restoredFrom;  // the backup copy the year came from, as the menu shows it
        FileStamp base;        // the year file as it was when the changes began
        quint64 changes = 0;   // how many changes since it was opened or saved
    };
    struct Found {
        About about;
        QDateTime written;
        QString path;
    };

    // `folder` is the data folder's "recovery/".
    explicit RecoveryFile(QString folder);
    // Waits for a write in flight.
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // Writes a copy of the year in the background; the workspace may change
    // meanwhile. A write asked for while one runs waits for it first.
    void write(const Workspace& ws, const About& about);
    // Writes and waits: for the command line and the tests.
    void writeNow(const Workspace& ws, const About& about);
    bool busy() const;
    // Waits for the write in flight; the message of its failure, if it failed.
    QString wait();
    // Waits, then removes the file: the year was saved or its changes discarded.
    void remove();
    // The recovery file that is there, if any.
    std::optional<Found> find();
    // Reads the year the file holds into `ws` (as a year file is read).
    void read(Workspace& ws, const QDate& today);
    // Moves the file aside under a name of its own, never deleting it; its new path.
    QString moveAside(const QDateTime& now);

    QString path() const;
    const QString& folder() const { return m_folder; }

    // What is taken of the year when a write is asked for: the entry list (its
    // lines shared with the year, its balances copied), the book lists and the
    // periods. Cheap enough for the window to take after every change; the
    // file is built from it elsewhere.
    struct Snapshot {
        Workspace year;
        About about;
    };
    static Snapshot snapshotOf(const Workspace& ws, const About& about);
    // The bytes written: the file's own lines, then the year file's.
    static QByteArray bytesOf(const Snapshot& snapshot);

private:
    QString m_folder;
    std::future<QString> m_inFlight;
};

}  // namespace tallyrix
