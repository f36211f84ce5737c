#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace tallyrix {

// A file that is replaced only by a complete new version: the bytes go into a
// temporary file beside it, which is flushed and renamed over it on commit.
// Until then, and after any failure, the file on disk is the old one and the
// temporary file is gone. Every failure is a FileError naming the file.
class AtomicFile {
public:
    // Creates the temporary file; a folder that is missing or not writable fails here.
    explicit AtomicFile(const QString& fileName);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Appends the bytes; a short write (a full disk) drops the temporary file.
    void write(const QByteArray& bytes);
    // The new version takes the old one's place.
    void commit();
    // Drops the temporary file; the old version stays. Harmless after a failure.
    void cancel();

    const QString& fileName() const { return m_fileName; }

private:
    [[noreturn]] void fail(const QString& reason);
    void dropPlaceholder();

    QString m_fileName;
    QSaveFile m_file;
    bool m_open = false;
    // The empty file made first for a new file of the private folder.
    bool m_placeholder = false;
};

// The whole of a file at once, through an AtomicFile.
void saveFileAtomically(const QString& fileName, const QByteArray& bytes);
// A copy of a whole file through an AtomicFile; false when the source cannot
// be read or the copy cannot be written.
bool copyFileAtomically(const QString& from, const QString& to);

}  // namespace tallyrix
