#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace tallyrix {

// The history of changes kept beside a year file ("shop.history.csv"): code
// page 932 CSV with CR LF, a heading line, then one line per change, per save
// (with the year file's fingerprint) and per start or mismatch found. It only
// grows: the program appends to it and never rewrites a line.
class HistoryFile {
public:
    explicit HistoryFile(const QString& yearFile);

    const QString& path() const { return m_path; }
    bool exists() const;
    // The fingerprint the last save or mismatch line recorded; empty when none
    // did. Raises a FileError when the file cannot be read.
    QString lastFingerprint() const;
    // Adds the lines at the end, after the heading when the file is new; the
    // file has the year file's permissions. Raises a FileError when they cannot
    // be written.
    void append(const QStringList& lines) const;
    // Every line after the heading, split into its fields. Raises a FileError.
    QList<QStringList> records() const;

    // How the history stands to a year file whose fingerprint is `now`.
    enum class Match {
        Same,            // its last save or mismatch line names that file
        SaveUnfinished,  // its last save never reached the file, which is as saved before
        Other,
    };
    // Raises a FileError when the history cannot be read.
    Match matchOf(const QString& now) const;

    // The SHA-256 of a file's bytes in hex. Raises a FileError.
    static QString fingerprintOf(const QString& file);
    static QString fingerprintOfBytes(QByteArrayView bytes);

    // The columns of a line.
    enum Column {
        When = 0,
        Kind = 1,
        Book = 2,
        BeforeDate = 3,
        AfterDate = 9,
        Note = 15,
        Fingerprint = 16,
        Columns = 17
    };

private:
    QString m_path;
    QString m_yearFile;
};

// The fields of one CSV line: quoted fields may hold commas and doubled quotes.
QStringList splitCsvLine(const QString& line);
// A field as a CSV line holds it: quoted when it holds a comma, a quote or a line break.
QString csvField(const QString& text);

}  // namespace tallyrix
