#include "yearfile/file_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/app_title.h"
#include "core/atomic_file.h"
#include "core/bracket_keys.h"
#include "core/errors.h"
#include "core/prompter.h"
#include "core/settings_path.h"
#include "yearfile/history_file.h"
#include "yearfile/year_file.h"

namespace tallyrix {
namespace {

QString heading() {
    return QStringLiteral("確認");
}

// "このファイルは keiri（register-pc）が 2016/04/15 10:04 から開いて", for "います" or "いるため"
// The line of the history after a save that did not reach the year file.
QString unfinishedSaveNote() {
    return QStringLiteral("保存が完了しなかったため、直前の変更は年度ファイルにありません");
}

QString whoHasItOpen(const LockOwner& owner) {
    const QString since = owner.since.isValid()
                              ? u' ' + owner.since.toString(QStringLiteral("yyyy/MM/dd HH:mm")) +
                                    QStringLiteral(" から")
                              : QString();
    return QStringLiteral("このファイルは ") + owner.who() + QStringLiteral("が") + since +
           QStringLiteral("開いて");
}

// A file its owner marked read-only is not written even by a user who could
// (root): the mark is the owner's wish.
bool isWriteProtected(const QString& path) {
    const QFileInfo info(path);
    return !info.isWritable() || !info.permissions().testFlag(QFileDevice::WriteOwner);
}

FileDialogRequest openRequest(const QString& folder) {
    FileDialogRequest r;
    r.initialDir = folder;
    r.filter = QStringLiteral(
        "Tallyrix4～6-Tallyrix-ファイル(*.exv)|*.exv|Tallyrix(1～3)ファイル(*.clv)|*.clv");
    r.defaultExt = QStringLiteral("exv");
    return r;
}

FileDialogRequest saveRequest(const QString& folder) {
    FileDialogRequest r;
    r.initialDir = folder;
    r.filter = QStringLiteral("Tallyrix6-Tallyrix-ファイル|*.exv");
    r.defaultExt = QStringLiteral("exv");
    r.overwritePrompt = true;
    return r;
}

}  // namespace

QString exvPathOf(const QString& path) {
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    if (suffix.isEmpty()) {
        return path + QStringLiteral(".exv");
    }
    // "2015.EXV" is saved as itself: on a case-sensitive file system another
    // spelling of the extension would be a second file beside it.
    if (suffix.compare(QLatin1String("exv"), Qt::CaseInsensitive) == 0) {
        return path;
    }
    const bool upper = suffix == suffix.toUpper() && suffix != suffix.toLower();
    return path.left(path.size() - suffix.size()) +
           (upper ? QStringLiteral("EXV") : QStringLiteral("exv"));
}

QString canonicalPathOf(const QString& path) {
    if (path.isEmpty()) {
        return {};
    }
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) {
        return canonical;
    }
    // A file not there yet: the canonical folder it would be in.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + u'/' + info.fileName();
}

bool isSameFile(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() && canonicalPathOf(a) == canonicalPathOf(b);
}

QString fileDialogFolder(const QString& openFile, const QString& startDataFile) {
    for (const QString& file : {openFile, startDataFile}) {
        if (!file.isEmpty()) {
            const QFileInfo folder(QFileInfo(file).absolutePath());
            if (folder.isDir()) {
                return folder.absoluteFilePath();
            }
        }
    }
    return QDir::homePath();
}

QString FileCommands::dialogFolder() const {
    return fileDialogFolder(m_ws.currentFilePath, m_settings.startFile());
}

FileCommands::FileCommands(Workspace& ws, Prompter& prompter, YearHost& host, Folders folders,
                           const ProgramSettings& settings, QString settingsFile, Clock clock,
                           Locking locking)
    : m_ws(ws),
      m_prompter(prompter),
      m_host(host),
      m_folders(std::move(folders)),
      m_settings(settings),
      m_settingsFile(std::move(settingsFile)),
      m_clock(std::move(clock)),
      m_locking(locking) {
    // The changes of the year are timed by the same clock as its saves.
    m_ws.changes.setClock(m_clock);
    m_ws.changeAllowed = [this] { return mayChangeYear(); };
}

FileCommands::~FileCommands() {
    m_ws.changeAllowed = nullptr;
}

bool FileCommands::mayChangeYear() {
    if (!m_readOnly) {
        return true;
    }
    const DialogResult answer = m_prompter.taskMessage(
        applicationTitle(), QStringLiteral("読み取り専用で開いているため、変更できません"),
        TaskButtons::YesNo, TaskIcon::Question,
        m_ws.currentFilePath +
            QStringLiteral("\r\nこのファイルは読み取り専用で開いています。変更は保存できないため、"
                           "受け付けません。\r\n別の名前で保存すると、そのファイルで続けられます。"
                           "別の名前で保存しますか？"));
    return answer == DialogResult::Yes && saveAs() && !m_readOnly;
}

QString FileCommands::windowTitle() const {
    if (m_readOnly) {
        return applicationTitle() + QStringLiteral(" - ") +
               QFileInfo(m_ws.currentFilePath).fileName() + QStringLiteral(" [読み取り専用]");
    }
    if (!m_restoredFrom.isEmpty()) {
        return applicationTitle() + QStringLiteral(" - バックアップ ") + m_restoredFrom +
               QStringLiteral(" から復元（未保存）");
    }
    return applicationTitle();
}

QString FileCommands::fileStatus() const {
    if (m_readOnly) {
        return m_ws.currentFilePath + QStringLiteral("（読み取り専用）");
    }
    if (!m_restoredFrom.isEmpty() && m_ws.currentFilePath.isEmpty()) {
        return QStringLiteral("バックアップ ") + m_restoredFrom + QStringLiteral(" から復元");
    }
    return m_ws.currentFilePath;
}

FileCommands::Access FileCommands::askAboutLock(const QString& path, YearFileLock::Found& found) {
    if (m_locking == Locking::Off) {
        return Access::Write;
    }
    found = m_lock.inspect(path);
    if (lockIsFree(found.state)) {
        return Access::Write;
    }
    const LockOwner& owner = found.owner;
    const QString held =
        path + QStringLiteral("\r\n") + whoHasItOpen(owner) + QStringLiteral("います");
    if (found.state == YearFileLock::State::HeldHere) {
        const DialogResult answer = m_prompter.taskMessage(
            applicationTitle(), QStringLiteral("ほかのプログラムが使用中のファイルです"),
            TaskButtons::YesCancel, TaskIcon::Question,
            held + QStringLiteral("。\r\n読み取り専用で開きますか？（保存はできません）"));
        return answer == DialogResult::Yes ? Access::ReadOnly : Access::Cancel;
    }
    // Another machine: whether its copy still runs cannot be seen from here, only
    // how long ago it opened the file.
    QString age;
    if (owner.since.isValid()) {
        const qint64 minutes = std::max<qint64>(0, owner.since.secsTo(m_clock()) / 60);
        age = minutes < 60 ? QStringLiteral("（%1分前）").arg(minutes)
                           : QStringLiteral("（%1時間%2分前）").arg(minutes / 60).arg(minutes % 60);
    }
    const DialogResult answer = m_prompter.askYesNoCancel(
        held + age +
            QStringLiteral("。\r\nそのコンピューターでもう開いていなければ、引き継いで開けます。"
                           "開いたままなら、読み取り専用で開いてください。"),
        QStringLiteral("引き継いで開く"), QStringLiteral("読み取り専用で開く"),
        QStringLiteral("キャンセル"));
    return answer == DialogResult::Yes  ? Access::Write
           : answer == DialogResult::No ? Access::ReadOnly
                                        : Access::Cancel;
}

bool FileCommands::openYearFile(const QString& given) {
    // The path is remembered (last file, start data file) for starts from any
    // folder: a relative one would name another file there.
    const QString path =
        given.isEmpty() ? given : QDir::cleanPath(QFileInfo(given).absoluteFilePath());
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        tellFileMissing();
        return false;
    }
    YearFileLock::Found lock;
    Access access = askAboutLock(path, lock);
    if (access == Access::Write && m_locking == Locking::On && isWriteProtected(path)) {
        access = Access::ReadOnly;
    }
    if (access == Access::Cancel || !readYear(path)) {
        return false;
    }
    holdFile(path, access, lock);
    m_restoredFrom.clear();
    // The stamp of the bytes read: a change made while they were read shows
    // as a change at the next save.
    m_stamp = FileStamp::ofBytes(path, m_lastOpen.bytes);
    m_lastOpen.bytes.clear();
    m_stampPath = path;
    m_menu.lastFileName = path;
    if (m_settings.startOption == ProgramSettings::OpenLastFile && !m_settingsFile.isEmpty()) {
        try {
            setBracketKey(QStringLiteral("[FILE_DIR]"), pathToSettingsText(path), m_settingsFile);
        } catch (const TallyError& error) {
            m_prompter.showNotice(heading(), error.message());
        }
    }
    for (const QString& notice : m_lastOpen.notices) {
        m_prompter.showNotice(heading(), notice);
    }
    m_ws.currentFilePath = exvPathOf(path);
    m_ws.currentBook = m_ws.mainBook();
    m_host.yearLoaded(YearHost::Arrival::Opened);
    m_ws.markSaved();
    checkHistory(path);
    m_historyOf = path;
    return true;
}

void FileCommands::checkHistory(const QString& path) {
    const HistoryFile history(path);
    if (m_locking == Locking::Off || !history.exists()) {
        return;
    }
    try {
        const QString now = HistoryFile::fingerprintOf(path);
        const HistoryFile::Match match = history.matchOf(now);
        if (match == HistoryFile::Match::Same) {
            return;
        }
        if (match == HistoryFile::Match::SaveUnfinished) {
            // The year file is whole, as saved before; the history says so.
            if (!m_readOnly) {
                history.append(
                    {historyMarker(m_clock(), history::kMismatch, unfinishedSaveNote(), now)});
            }
            return;
        }
        // The year opened is on the screen behind the notice.
        m_host.repaintNow();
        m_prompter.showNotice(
            heading(),
            QStringLiteral("変更履歴 %1 は、この年度ファイルの最後の保存と一致しません。\r\n"
                           "年度ファイルか変更履歴が、ほかのプログラムで書き換えられたか"
                           "置き換えられた可能性があります。\r\n"
                           "これからの変更は、この不一致の記録に続けて残します。")
                .arg(QDir::toNativeSeparators(history.path())));
        if (!m_readOnly) {
            history.append(
                {historyMarker(m_clock(), history::kMismatch,
                               QStringLiteral("最後の保存と一致しない年度ファイルを開いた"), now)});
        }
    } catch (const TallyError& error) {
        m_prompter.showNotice(heading(), error.message());
    }
}

bool FileCommands::writeHistory(const QString& path, const QByteArray& bytes) {
    const HistoryFile history(path);
    const QStringList pending = m_ws.changes.pendingHistory();
    // A year carried from the one before starts its history with where it came
    // from and what it starts with, even before its first change.
    const bool carried = !m_ws.carriedFrom.isEmpty() && m_historyOf.isEmpty();
    if (m_locking == Locking::Off || (pending.isEmpty() && !history.exists() && !carried)) {
        return false;
    }
    QStringList lines;
    if (!history.exists() || !isSameFile(path, m_historyOf)) {
        // Where this history starts, or starts again for the year now saved here.
        QString note = QStringLiteral("変更履歴の記録を開始");
        if (carried) {
            note = QStringLiteral("次年度作成 元のファイル: %1（%2年） 前年度残: %3")
                       .arg(m_ws.carriedFrom)
                       .arg(m_ws.periods().startYear - 1)
                       .arg(openingBalancesText(m_ws));
        } else if (!m_restoredFrom.isEmpty()) {
            note = QStringLiteral("バックアップから復元: ") + m_restoredFrom;
        } else if (!m_historyOf.isEmpty() && !isSameFile(path, m_historyOf)) {
            note = QStringLiteral("名前をつけて保存 元のファイル: ") + m_historyOf;
        } else if (m_historyOf.isEmpty()) {
            note = QStringLiteral("新しい年度");
        }
        lines.append(historyMarker(m_clock(), history::kStarted, note, QString()));
    }
    lines += pending;
    try {
        lines.append(historyMarker(m_clock(), history::kSaved, QFileInfo(path).fileName(),
                                   HistoryFile::fingerprintOfBytes(bytes)));
        history.append(lines);
        m_ws.changes.historyWritten();
        m_historyOf = path;
        return true;
    } catch (const TallyError& error) {
        // The year is saved all the same; the lines wait for the next save.
        m_prompter.showNotice(heading(), error.message());
        return false;
    }
}

void FileCommands::recordFailedSave(const QString& path) {
    const HistoryFile history(path);
    try {
        const QString now = QFileInfo(path).isFile() ? HistoryFile::fingerprintOf(path) : QString();
        history.append({historyMarker(m_clock(), history::kMismatch, unfinishedSaveNote(), now)});
    } catch (const TallyError&) {
        // The failed save is told already; the next open finds the mismatch.
    }
}

void FileCommands::tellFileMissing() {
    m_prompter.showNotice(heading(),
                          QStringLiteral("現在のインストールフォルダー\r\n") + m_folders.install);
}

bool FileCommands::readYear(const QString& path) {
    return readYearWith(
        [&](Workspace& fresh) { m_lastOpen = parseYearFile(path, fresh, m_clock().date()); });
}

bool FileCommands::readYearWith(const std::function<void(Workspace&)>& read) {
    // The year is read into a fresh workspace, so a file that fails half-way
    // leaves the open year, its path and its state exactly as they were.
    Workspace fresh;
    {
        YearEdit seed(fresh, YearEdit::Record::None);
        PeriodTable& periods = seed.periods();
        periods.openingBalance = m_ws.periods().openingBalance;
        periods.startMonth = m_ws.periods().startMonth;
        periods.usageType = m_ws.periods().usageType;
        periods.startYear = m_ws.periods().startYear;
        periods.asRead = m_ws.periods().asRead;
    }
    try {
        read(fresh);
    } catch (const TallyError& error) {
        m_prompter.showNotice(heading(), error.message());
        return false;
    }
    m_host.clearAnalysis();
    // The year is replaced as a whole; its record of changes starts afresh
    // when it arrives.
    YearEdit(m_ws, YearEdit::Record::None).takeListsOf(fresh);
    m_ws.carriedFrom.clear();
    return true;
}

void FileCommands::holdFile(const QString& path, Access access, const YearFileLock::Found& seen) {
    m_readOnly = access == Access::ReadOnly;
    if (m_locking == Locking::Off) {
        return;
    }
    const YearFileLock::Taken taken =
        m_readOnly ? YearFileLock::Taken::NoLockFile : m_lock.acquire(path, m_clock(), seen);
    if (taken == YearFileLock::Taken::Yes) {
        return;
    }
    // A folder that takes no lock file (a read-only share) still opens.
    m_lock.release();
    if (taken == YearFileLock::Taken::ByAnotherCopy) {
        m_readOnly = true;
        m_prompter.showNotice(
            heading(), path + QStringLiteral("\r\n") + whoHasItOpen(m_lock.inspect(path).owner) +
                           QStringLiteral("いるため、読み取り専用で開きました。"));
    }
}

bool FileCommands::takeLock(const QString& path, YearFileLock& lock) {
    if (m_locking == Locking::Off) {
        return true;
    }
    const YearFileLock::Found found = lock.inspect(path);
    if (lockIsFree(found.state)) {
        const YearFileLock::Taken taken = lock.acquire(path, m_clock(), found);
        if (taken != YearFileLock::Taken::ByAnotherCopy) {
            return true;
        }
    }
    m_prompter.showNotice(heading(), path + QStringLiteral("\r\n") +
                                         whoHasItOpen(lock.inspect(path).owner) +
                                         QStringLiteral("いるため、書き込めません。"));
    return false;
}

RecoveryFile::About FileCommands::recoveryAbout() const {
    return {m_ws.currentFilePath, m_restoredFrom, m_stamp, m_ws.unsavedChanges()};
}

bool FileCommands::offerRecovery(RecoveryFile& recovery) {
    const std::optional<RecoveryFile::Found> found = recovery.find();
    if (!found) {
        return false;
    }
    const QString& yearFile = found->about.yearFile;
    const QFileInfo yearInfo(yearFile);
    // Whether the file still holds what the changes began from is told by its
    // bytes: a copy or a backup tool moves its time without changing them.
    const bool changedSince =
        !yearFile.isEmpty() && yearInfo.isFile() && found->about.base.changedOnDisk(yearFile);
    Workspace recovered;
    bool readable = true;
    try {
        recovery.read(recovered, m_clock().date());
    } catch (const TallyError& error) {
        m_prompter.showNotice(heading(), error.message());
        readable = false;
    }
    if (readable) {
        QString question =
            QStringLiteral("前回保存されずに終了した変更があります（%1、%2件）。復元しますか？")
                .arg(found->written.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")))
                .arg(found->about.changes);
        if (changedSince) {
            question += QStringLiteral(
                "\r\n年度ファイルは、これらの変更を始めた後に書き換えられています。"
                "復元した年度は上書き保存できないため、別の名前で保存してください。");
        }
        const DialogResult answer = m_prompter.taskMessage(
            applicationTitle(),
            yearFile.isEmpty() ? QStringLiteral("名前のない年度") : yearInfo.fileName(),
            TaskButtons::YesNo, TaskIcon::Question, question);
        // The file may be open in another copy by now: read-only, or not at all.
        YearFileLock::Found lock;
        const Access access = answer != DialogResult::Yes ? Access::Cancel
                              : yearFile.isEmpty()        ? Access::Write
                                                          : askAboutLock(yearFile, lock);
        if (access != Access::Cancel) {
            readYearWith([&](Workspace& fresh) {
                YearEdit(fresh, YearEdit::Record::None).takeListsOf(recovered);
            });
            if (!yearFile.isEmpty()) {
                holdFile(yearFile, access, lock);
                m_menu.lastFileName = yearFile;
            }
            m_stamp = found->about.base;
            m_stampPath = yearFile;
            m_restoredFrom = found->about.restoredFrom;
            m_ws.currentFilePath = yearFile;
            m_ws.currentBook = m_ws.mainBook();
            m_host.yearLoaded(YearHost::Arrival::Opened);
            // The changes made before the crash are one step from the file
            // they were made to, for undo and for the history.
            restartChangesFromFile(yearFile);
            // The changes made before the crash still count as unsaved ones.
            YearEdit(m_ws, YearEdit::Record::Step).finish();
            m_ws.savedRevision = m_ws.revision - std::max<quint64>(found->about.changes, 1);
            return true;
        }
    }
    try {
        const QString aside = recovery.moveAside(m_clock());
        m_prompter.showNotice(
            heading(),
            QStringLiteral("復元しなかった変更は、次のファイルに残してあります。\r\n") + aside);
    } catch (const TallyError& error) {
        m_prompter.showNotice(heading(), error.message());
    }
    return false;
}

void FileCommands::restartChangesFromFile(const QString& yearFile) {
    if (yearFile.isEmpty() || !QFileInfo(yearFile).isFile()) {
        return;
    }
    Workspace base;
    try {
        parseYearFile(yearFile, base, m_clock().date());
    } catch (const TallyError&) {
        // Unreadable now: the recovered year is where its steps start.
        return;
    }
    m_ws.changes.restartFrom(base);
    m_historyOf = yearFile;
}

bool FileCommands::askToSaveChanges() {
    if (!m_ws.modified) {
        return true;
    }
    const DialogResult answer = m_prompter.askYesNoCancel(
        QStringLiteral("データが変更されています。現在の状態を保存しますか？"),
        QStringLiteral("はい"), QStringLiteral("いいえ"), QStringLiteral("キャンセル"));
    if (answer == DialogResult::Cancel) {
        return false;
    }
    // A save that was cancelled or failed must not let the changes go.
    return answer == DialogResult::No || saveCurrentFile();
}

bool FileCommands::saveFirst(const QString& question) {
    if (!m_ws.modified) {
        return true;
    }
    const DialogResult answer =
        m_prompter.taskMessage(applicationTitle(), applicationTitle(), TaskButtons::YesCancel,
                               TaskIcon::Question, question);
    return answer == DialogResult::Yes && saveCurrentFile();
}

bool FileCommands::isOpenYearFile(const QString& path) const {
    return isSameFile(path, m_stampPath) || isSameFile(path, m_ws.currentFilePath);
}

bool FileCommands::checkNotOpenElsewhere(const QString& path) {
    if (m_locking == Locking::Off) {
        return true;
    }
    const YearFileLock::Found found = m_lock.inspect(path);
    if (lockIsFree(found.state)) {
        return true;
    }
    m_prompter.showNotice(heading(), path + QStringLiteral("\r\n") + whoHasItOpen(found.owner) +
                                         QStringLiteral("いるため、書き込めません。"));
    return false;
}

void FileCommands::forgetFile() {
    m_lock.release();
    m_stamp = {};
    m_stampPath.clear();
    m_readOnly = false;
    m_restoredFrom.clear();
    m_ws.currentFilePath.clear();
    m_historyOf.clear();
}

void FileCommands::openChosenFile() {
    if (!askToSaveChanges()) {
        return;
    }
    if (const auto path = m_prompter.openFileName(openRequest(dialogFolder()))) {
        openYearFile(*path);
    }
}

bool FileCommands::saveCurrentFile() {
    if (m_readOnly) {
        m_prompter.showNotice(
            heading(),
            m_ws.currentFilePath + QStringLiteral("\r\nこのファイルは読み取り専用で開いて"
                                                  "います。別の名前で保存してください。"));
        return saveAs();
    }
    if (m_ws.currentFilePath.isEmpty()) {
        return saveAs();
    }
    return saveYearFile(m_ws.currentFilePath);
}

bool FileCommands::saveAs() {
    const auto path = m_prompter.saveFileName(saveRequest(dialogFolder()));
    return path && saveYearFile(*path);
}

bool FileCommands::refuseChangedFile(const QString& path) {
    m_prompter.showNotice(
        heading(), path + QStringLiteral("\r\nこのファイルは、開いた後にほかのプログラムで書き換え"
                                         "られています。上書きすると、その変更が失われるため"
                                         "保存しませんでした。"));
    const DialogResult answer =
        m_prompter.taskMessage(applicationTitle(), QString(), TaskButtons::YesNo,
                               TaskIcon::Question, QStringLiteral("別の名前で保存しますか？"));
    return answer == DialogResult::Yes && saveAs();
}

QString FileCommands::backupCopyPath(const QDateTime& stamp) const {
    return m_folders.dataFile(stamp.toString(QStringLiteral("yyyyMMddHHmmss")) +
                              QStringLiteral(".dat"));
}

bool FileCommands::writeBackupCopy(const QByteArray& bytes, const QDateTime& stamp,
                                   QString& backupPath) {
    backupPath = backupCopyPath(stamp);
    try {
        saveFileAtomically(backupPath, bytes);
        return true;
    } catch (const TallyError& error) {
        m_prompter.showNotice(heading(), error.message());
        return false;
    }
}

bool FileCommands::keepBackupCopy(const QByteArray& bytes, const QString& fileName) {
    const QDateTime stamp = m_clock();
    return keepBackupCopyAt(bytes, stamp,
                            QFileInfo(fileName).fileName() + u'(' +
                                stamp.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + u')');
}

bool FileCommands::keepCopyOfReplacedFile(const QString& path) {
    QByteArray bytes;
    try {
        bytes = readTextFileBytes(path, kYearFileLimits);
    } catch (const TallyError& error) {
        m_prompter.showNotice(heading(),
                              error.message() + QStringLiteral("\r\n") + path +
                                  QStringLiteral("\r\nこのファイルのバックアップを取れないため、"
                                                 "上書きしませんでした。"));
        return false;
    }
    // The save that follows names its copy by this second: this copy takes the
    // latest second before it that no copy has, so neither replaces the other.
    const QDateTime now = m_clock();
    QDateTime stamp = now.addSecs(-1);
    while (QFileInfo::exists(backupCopyPath(stamp))) {
        stamp = stamp.addSecs(-1);
    }
    return keepBackupCopyAt(bytes, stamp,
                            QFileInfo(path).fileName() + QStringLiteral("(上書き前 ") +
                                now.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + u')');
}

bool FileCommands::keepBackupCopyAt(const QByteArray& bytes, const QDateTime& stamp,
                                    const QString& caption) {
    // The backup copy is written before the menu changes, so a copy that cannot
    // be written costs neither the oldest copy nor a menu entry.
    QString backupPath;
    if (!writeBackupCopy(bytes, stamp, backupPath)) {
        return false;
    }
    const QString oldest = m_menu[BackupMenu::kEntries].path;
    if (isBackupCopy(oldest) && oldest != backupPath) {
        QFile::remove(oldest);
    }
    m_menu.shiftDown();
    m_menu[1].path = backupPath;
    m_menu[1].caption = caption;
    return true;
}

bool FileCommands::saveYearFile(const QString& path) {
    if (m_readOnly && isSameFile(path, m_ws.currentFilePath)) {
        m_prompter.showNotice(heading(), path + QStringLiteral("\r\nこのファイルは読み取り専用で"
                                                               "開いているため、保存できません。"));
        return false;
    }
    if (isSameFile(path, m_stampPath) && m_stamp.changedOnDisk(path)) {
        return refuseChangedFile(path);
    }
    // The lock of a file saved for the first time is taken before it is written
    // and kept only when the save succeeds.
    YearFileLock newLock;
    const bool lockedAlready = m_lock.holds(path);
    if (!lockedAlready && !takeLock(path, newLock)) {
        return false;
    }
    const QByteArray bytes = yearFileBytes(m_ws);
    if (const std::optional<QString> tooLarge = yearTooLargeMessage(bytes)) {
        m_prompter.showNotice(heading(), path + QStringLiteral("\r\n") + *tooLarge);
        return false;
    }
    // Another year file written over (by Save As or the next year) stays
    // within reach as a backup copy; the year's own file is the one it saves.
    const bool replacesAnother =
        QFileInfo(path).isFile() &&
        !(isSameFile(path, m_stampPath) && isSameFile(path, m_ws.currentFilePath));
    if (replacesAnother && !keepCopyOfReplacedFile(path)) {
        return false;
    }
    // The history takes the changes first: a save stopped on the way leaves
    // them recorded, and the year file either as before or with them.
    const bool recorded = writeHistory(path, bytes);
    try {
        saveFileAtomically(path, bytes);
    } catch (const TallyError& error) {
        if (recorded) {
            recordFailedSave(path);
        }
        m_prompter.showNotice(heading(), error.message());
        return false;
    }
    keepBackupCopy(bytes, path);
    if (!lockedAlready) {
        m_lock.swap(newLock);
    }
    m_readOnly = false;
    m_stamp = FileStamp::ofBytes(path, bytes);
    m_stampPath = path;
    m_restoredFrom.clear();
    m_menu.lastFileName = path;
    m_ws.markSaved();
    m_ws.currentFilePath = path;
    saveBackupList();
    // The notice comes over the year as saved: its file, and the year a command
    // put in place of the one shown (the next year) in the ledger as in the calendar.
    m_host.repaintNow();
    m_prompter.showNotice(heading(), path + QStringLiteral("を保存しました。"));
    return true;
}

void FileCommands::saveBackupList() {
    try {
        saveBackupMenu(backupListFile(), m_menu);
    } catch (const TallyError& error) {
        m_prompter.showNotice(heading(), error.message());
    }
}

bool FileCommands::isBackupCopy(const QString& path) const {
    if (path.isEmpty()) {
        return false;
    }
    static const QRegularExpression name(QStringLiteral("^[0-9]{14}\\.dat$"));
    const QFileInfo info(path);
    return name.match(info.fileName()).hasMatch() &&
           QDir::cleanPath(info.absolutePath()) ==
               QDir::cleanPath(QDir(m_folders.data).absolutePath());
}

void FileCommands::loadBackupList() {
    loadBackupMenu(backupListFile(), m_menu);
    for (int n = 1; n <= BackupMenu::kEntries; ++n) {
        if (!m_menu[n].path.isEmpty() && !isBackupCopy(m_menu[n].path)) {
            m_menu[n] = BackupMenu::Item{};
        }
    }
}

void FileCommands::restoreBackup(int n) {
    const BackupMenu::Item item = m_menu[n];
    if (m_ws.modified) {
        const DialogResult answer = m_prompter.taskMessage(
            applicationTitle(), QStringLiteral("バックアップファイルを読み込みますか？"),
            TaskButtons::YesNo, TaskIcon::Question,
            item.caption +
                QStringLiteral(
                    "\r\n開いている年度は、このバックアップの内容に置き換えられます。\r\n") +
                discardQuestionText());
        // Only a clear Yes discards the edits; closing the window keeps them.
        if (answer != DialogResult::Yes) {
            return;
        }
    }
    const QString remembered = m_menu.lastFileName;
    const bool restored = QFileInfo(item.path).isFile() && readYear(item.path);
    if (restored) {
        for (const QString& notice : m_lastOpen.notices) {
            m_prompter.showNotice(heading(), notice);
        }
        m_ws.currentBook = m_ws.mainBook();
        m_host.yearLoaded(YearHost::Arrival::Opened);
    } else if (!QFileInfo(item.path).isFile()) {
        tellFileMissing();
    }
    // The restored year belongs to no file until it is saved under a name.
    forgetFile();
    if (restored) {
        m_restoredFrom = item.caption;
    }
    YearEdit(m_ws, YearEdit::Record::Step).finish();
    m_menu.lastFileName = remembered;
}

}  // namespace tallyrix
