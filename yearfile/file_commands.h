#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "core/folders.h"
#include "core/program_settings.h"
#include "yearfile/backup_menu.h"
#include "yearfile/file_stamp.h"
#include "yearfile/recovery_file.h"
#include "yearfile/workspace.h"
#include "yearfile/year_file.h"
#include "yearfile/year_file_lock.h"
#include "yearfile/year_host.h"

namespace tallyrix {

class Prompter;
class LineStore;

// The file commands of the main window: open, save, save as, the backup copies
// and their menu. Every question and message goes through the Prompter.
class FileCommands {
public:
    using Clock = std::function<QDateTime()>;
    // Locking::Off opens and saves without the lock file beside the year file,
    // for a program that only reads years (the command line).
    enum class Locking { On, Off };

    // `settings` is read for the start option; `settingsFile` ("tallyrix.conf")
    // receives the opened path under start option 1 and may be empty (no
    // settings are touched then).
    FileCommands(Workspace& ws, Prompter& prompter, YearHost& host, Folders folders,
                 const ProgramSettings& settings, QString settingsFile,
                 Clock clock = &QDateTime::currentDateTime, Locking locking = Locking::On);
    ~FileCommands();
    FileCommands(const FileCommands&) = delete;
    FileCommands& operator=(const FileCommands&) = delete;

    // Loads a year file. A file that another running copy has open is opened
    // read-only or not at all, as the user chooses. False when it was missing,
    // unreadable or not opened: the workspace and the file path are then as they were.
    bool openYearFile(const QString& path);
    // "ファイルを開く".
    void openChosenFile();
    // "保　存": to the current file, asking for a name when there is none or
    // the year is open read-only. True when the year was written.
    bool saveCurrentFile();
    // "名前をつけて保存". True when the year was written.
    bool saveAs();
    // Writes the year and a backup copy and updates the backup menu. False when
    // the year file was not written: nothing has changed then.
    bool saveYearFile(const QString& path);
    // Writes "ini/backup.conf".
    void saveBackupList();
    // Reads "ini/backup.conf" into the menu. An entry whose path is not a
    // backup copy of the data folder is dropped: nothing but the program's own
    // copies is ever restored or deleted.
    void loadBackupList();
    // True for a copy the program writes: "yyyyMMddHHmmss.dat" in the data folder.
    bool isBackupCopy(const QString& path) const;
    // Writes the lines as a backup copy of the file named `fileName` and puts
    // it at the top of the menu; a notice and false when it cannot be written.
    bool keepBackupCopy(const QByteArray& bytes, const QString& fileName);
    // Before another year file is replaced: its bytes as a backup copy at the
    // top of the menu. A notice and false when it cannot be read or kept.
    bool keepCopyOfReplacedFile(const QString& path);
    // Restores the backup copy behind menu entry n (1..10).
    void restoreBackup(int n);

    // Asks to save pending changes; false when the user cancelled or the save
    // that was asked for did not happen.
    bool askToSaveChanges();
    // Before a command that starts from the year as saved: with unsaved
    // changes, asks `question` (Yes/Cancel) and saves. False when the command
    // must stop.
    bool saveFirst(const QString& question);
    // Whether the path names the file the year was read from or is saved to,
    // whatever its extension (an older ".clv" is saved as ".exv").
    bool isOpenYearFile(const QString& path) const;
    // When another running copy has the file open: a notice naming it, and false.
    bool checkNotOpenElsewhere(const QString& path);
    // The year shown is no longer the one of a file (a new year): its lock goes.
    void forgetFile();
    // The window closes: the lock goes, the year stays as it is.
    void closeFile() { m_lock.release(); }
    // Where this year's file dialogs start.
    QString dialogFolder() const;

    // What a recovery copy of the year shown now records about it.
    RecoveryFile::About recoveryAbout() const;
    // Offers the changes a copy that ended without saving left behind. Yes
    // shows them as the unsaved year of their file; No moves the recovery file
    // aside. True when the changes were restored.
    bool offerRecovery(RecoveryFile& recovery);

    // The year was opened read-only: another copy has its file open, or the
    // file may not be written.
    bool readOnly() const { return m_readOnly; }
    // Before the first change of a year open read-only, not at its save: the
    // user is told and offered Save As. True when the year may change (it is
    // not read-only, or was just saved under another name).
    bool mayChangeYear();
    // The menu caption of the backup copy the year was restored from, until it
    // is saved under a name.
    const QString& restoredFrom() const { return m_restoredFrom; }
    // The main window's caption and the file panel of the status line.
    QString windowTitle() const;
    QString fileStatus() const;
    // The year file as the program last read or wrote it.
    const FileStamp& stamp() const { return m_stamp; }
    const YearFileLock& lock() const { return m_lock; }

    // What the last successful open found in its file.
    const ParseOutcome& lastOpen() const { return m_lastOpen; }
    BackupMenu& backupMenu() { return m_menu; }
    const BackupMenu& backupMenu() const { return m_menu; }
    QString backupListFile() const { return m_folders.dataFile(QStringLiteral("ini/backup.conf")); }
    const Folders& folders() const { return m_folders; }
    QDateTime now() const { return m_clock(); }
    Workspace& workspace() { return m_ws; }
    Prompter& prompter() { return m_prompter; }
    YearHost& host() { return m_host; }

private:
    enum class Access { Write, ReadOnly, Cancel };
    // Asks what to do with a file another copy has open; `found` is the lock seen.
    Access askAboutLock(const QString& path, YearFileLock::Found& found);
    // The notice of a year file that is not there.
    void tellFileMissing();
    // Reads the file into the workspace; false (with a notice) when it fails.
    bool readYear(const QString& path);
    // Takes the lock of the file unless it is opened read-only; a folder that
    // takes no lock file leaves the year without one. A copy that took the
    // lock since it was `seen` leaves the year read-only, and the user told.
    void holdFile(const QString& path, Access access, const YearFileLock::Found& seen);
    // Takes the lock of a file about to be written into `lock`; false, with a
    // notice, when another running copy has the file.
    bool takeLock(const QString& path, YearFileLock& lock);
    // The year read by `read` replaces the workspace.
    bool readYearWith(const std::function<void(Workspace&)>& read);
    // The file was written by another program since it was read: told, and
    // Save As offered. True when the year was saved under another name.
    bool refuseChangedFile(const QString& path);
    // A history beside the file opened that does not end with this file's
    // save is told, and the mismatch recorded in it.
    void checkHistory(const QString& path);
    // The changes since the last save go to the history of the file about to
    // be saved as `bytes`; true when lines were added.
    bool writeHistory(const QString& path, const QByteArray& bytes);
    // The history records that the save it took the changes for did not happen.
    void recordFailedSave(const QString& path);
    // The steps of a recovered year start from its file as saved.
    void restartChangesFromFile(const QString& yearFile);
    bool writeBackupCopy(const QByteArray& bytes, const QDateTime& stamp, QString& backupPath);
    bool keepBackupCopyAt(const QByteArray& bytes, const QDateTime& stamp, const QString& caption);
    QString backupCopyPath(const QDateTime& stamp) const;

    Workspace& m_ws;
    Prompter& m_prompter;
    YearHost& m_host;
    Folders m_folders;
    const ProgramSettings& m_settings;
    QString m_settingsFile;
    Clock m_clock;
    Locking m_locking;
    BackupMenu m_menu;
    ParseOutcome m_lastOpen;
    YearFileLock m_lock;
    FileStamp m_stamp;  // of the file last read or written
    QString m_stampPath;
    bool m_readOnly = false;
    QString m_restoredFrom;
    // The year file whose history the changes continue; empty for a year of no file.
    QString m_historyOf;
};

// The question before edits are thrown away.
inline QString discardQuestionText() {
    return QStringLiteral("編集中のデ－タは破棄されます。");
}

// The path with its extension replaced by ".exv" (an older ".clv" is saved as
// ".exv"); an ".exv" extension in any case is kept as it is.
QString exvPathOf(const QString& path);

// The path with links and "." / ".." resolved; for a file not there yet, its
// name in the resolved folder.
QString canonicalPathOf(const QString& path);

// Whether two paths name the same file, through links too; an empty path names none.
bool isSameFile(const QString& a, const QString& b);

// Where a file dialog starts: the folder of the year file open now, else that of
// the start data file, else the home folder.
QString fileDialogFolder(const QString& openFile, const QString& startDataFile);

}  // namespace tallyrix
