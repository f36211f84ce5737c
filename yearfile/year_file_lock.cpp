#include "yearfile/year_file_lock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>

#include "core/cp932.h"
#include "yearfile/beside_year.h"

namespace tallyrix {
namespace {

const QString kTimeFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

QString userName() {
    for (const char* variable : {"USER", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty()) {
            return name;
        }
    }
    if (const passwd* entry = ::getpwuid(::getuid())) {
        return QString::fromLocal8Bit(entry->pw_name);
    }
    return QString::number(::getuid());
}

QString currentBootId() {
    static const QString id = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                              : QString();
    }();
    return id;
}

// What the system says of a process: whether it still runs, and when it
// started (clock ticks after boot; 0 when unknown).
struct ProcessSeen {
    bool runs = false;
    qint64 started = 0;
};

ProcessSeen seeProcess(qint64 pid) {
    if (pid <= 0) {
        return {};
    }
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) {
        return {};
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return {true, 0};
    }
    // The name in brackets may hold spaces and brackets; the fields after the
    // last ')' are the state (3rd field of the line) and on to the start time (22nd).
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const QList<QByteArray> fields =
        close >= 0 ? line.mid(close + 2).split(' ') : QList<QByteArray>();
    const char state = fields.isEmpty() || fields[0].isEmpty() ? 'R' : fields[0][0];
    // A process killed but not yet reaped by its parent still has an id; it
    // holds nothing any more.
    return {state != 'Z' && state != 'X', fields.size() > 19 ? fields[19].toLongLong() : 0};
}

// A field of the lock line may not hold the separator.
QString field(QString text) {
    text.replace(u',', u' ');
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// One line is all a lock holds; a foreign file of any size reads no further.
QByteArray readLockBytes(const QString& lockPath) {
    QFile file(lockPath);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

std::optional<LockOwner> parseLock(const QByteArray& bytes) {
    const QString text = decodeCp932(bytes.constData(), bytes.size(), true);
    const QStringList fields = text.section(u'\n', 0, 0).trimmed().split(u',');
    if (fields.size() < 4) {
        return std::nullopt;
    }
    LockOwner owner;
    bool ok = false;
    owner.user = fields[0];
    owner.host = fields[1];
    owner.pid = fields[2].toLongLong(&ok);
    owner.since = QDateTime::fromString(fields[3], kTimeFormat);
    owner.bootId = fields.value(4);
    owner.started = fields.value(5).toLongLong();
    if (!ok || owner.host.isEmpty()) {
        return std::nullopt;
    }
    return owner;
}

QByteArray lockLine(const LockOwner& owner) {
    return encodeCp932(field(owner.user) + u',' + field(owner.host) + u',' +
                       QString::number(owner.pid) + u',' + owner.since.toString(kTimeFormat) +
                       u',' + field(owner.bootId) + u',' + QString::number(owner.started) +
                       QStringLiteral(",\r\n"));
}

// Names no other copy uses, for the files a lock passes through.
QByteArray sidePath(const QByteArray& lockPath, const char* kind) {
    static std::atomic<int> serial{0};
    return lockPath + '.' + kind + '.' + QByteArray::number(QCoreApplication::applicationPid()) +
           '-' + QByteArray::number(serial++);
}

bool writeNewFile(const QByteArray& path, const QString& yearFile, const QByteArray& bytes) {
    const int fd = openBesideYear(QFile::decodeName(path), yearFile, O_WRONLY | O_EXCL);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, bytes.constData(), bytes.size()) == bytes.size();
    ::close(fd);
    if (!written) {
        ::unlink(path.constData());
    }
    return written;
}

// Puts the lock in place only where there is none. A link never replaces a
// file, and the lock appears whole; a file system without links gets the lock
// created only if absent and then written.
YearFileLock::Taken placeLock(const QByteArray& lockPath, const QString& yearFile,
                              const QByteArray& bytes) {
    const QByteArray temp = sidePath(lockPath, "new");
    if (writeNewFile(temp, yearFile, bytes)) {
        const int linked = ::link(temp.constData(), lockPath.constData());
        const int error = errno;
        ::unlink(temp.constData());
        if (linked == 0) {
            return YearFileLock::Taken::Yes;
        }
        if (error == EEXIST) {
            return YearFileLock::Taken::ByAnotherCopy;
        }
    }
    if (writeNewFile(lockPath, yearFile, bytes)) {
        return YearFileLock::Taken::Yes;
    }
    return errno == EEXIST ? YearFileLock::Taken::ByAnotherCopy : YearFileLock::Taken::NoLockFile;
}

// Moves the lock that was seen out of the way. A rename moves one file once:
// of two copies that saw the same stale lock, the second finds it gone, or
// finds the first one's fresh lock, which goes back in place.
YearFileLock::Taken removeSeenLock(const QByteArray& lockPath, const QByteArray& seen) {
    const QByteArray aside = sidePath(lockPath, "old");
    if (::rename(lockPath.constData(), aside.constData()) != 0) {
        return errno == ENOENT ? YearFileLock::Taken::Yes : YearFileLock::Taken::NoLockFile;
    }
    QFile moved(QFile::decodeName(aside));
    const QByteArray bytes = moved.open(QIODevice::ReadOnly) ? moved.read(4096) : QByteArray();
    moved.close();
    if (bytes == seen) {
        ::unlink(aside.constData());
        return YearFileLock::Taken::Yes;
    }
    if (::link(aside.constData(), lockPath.constData()) == 0 || errno == EEXIST) {
        ::unlink(aside.constData());
    } else {
        ::rename(aside.constData(), lockPath.constData());
    }
    return YearFileLock::Taken::ByAnotherCopy;
}

// A lock file that holds no owner yet may be one that its copy is writing now.
constexpr int kSecondsToWriteALock = 10;

}  // namespace

LockOwner LockOwner::thisProcess(const QDateTime& now) {
    const qint64 pid = QCoreApplication::applicationPid();
    static const qint64 started = seeProcess(pid).started;
    return {userName(),
            QSysInfo::machineHostName(),
            pid,
            now.addMSecs(-now.time().msec()),
            currentBootId(),
            started};
}

QString LockOwner::who() const {
    if (user.isEmpty() && host.isEmpty()) {
        return QStringLiteral("ほかのプログラム");
    }
    return user + QStringLiteral("（") + host + QStringLiteral("）");
}

std::optional<LockOwner> readLockFile(const QString& lockPath) {
    return parseLock(readLockBytes(lockPath));
}

QString YearFileLock::lockPathFor(const QString& yearFile) {
    const QFileInfo info(yearFile);
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + u'#';
}

bool YearFileLock::holds(const QString& yearFile) const {
    return !m_yearFile.isEmpty() &&
           QFileInfo(m_yearFile).absoluteFilePath() == QFileInfo(yearFile).absoluteFilePath();
}

YearFileLock::Found YearFileLock::inspect(const QString& yearFile) const {
    if (holds(yearFile)) {
        return {};
    }
    const QString lockPath = lockPathFor(yearFile);
    const QFileInfo info(lockPath);
    if (!info.exists()) {
        return {};
    }
    const QByteArray bytes = readLockBytes(lockPath);
    const std::optional<LockOwner> owner = parseLock(bytes);
    if (!owner) {
        const bool beingWritten =
            info.lastModified().secsTo(QDateTime::currentDateTime()) < kSecondsToWriteALock;
        return {beingWritten ? State::HeldElsewhere : State::Stale, {}, bytes};
    }
    const LockOwner me = LockOwner::thisProcess(QDateTime::currentDateTime());
    if (owner->host != me.host) {
        return {State::HeldElsewhere, *owner, bytes};
    }
    const bool sameBoot =
        owner->bootId.isEmpty() || me.bootId.isEmpty() || owner->bootId == me.bootId;
    const ProcessSeen process = sameBoot ? seeProcess(owner->pid) : ProcessSeen{};
    // The id of a copy that crashed may belong to another process by now: the
    // start time tells them apart. A lock that records none is taken at its word.
    const bool sameProcess =
        owner->started == 0 || process.started == 0 || owner->started == process.started;
    return {process.runs && sameProcess ? State::HeldHere : State::Stale, *owner, bytes};
}

YearFileLock::Taken YearFileLock::acquire(const QString& yearFile, const QDateTime& now,
                                          const Found& seen) {
    if (holds(yearFile)) {
        return Taken::Yes;
    }
    const QByteArray lockPath = QFile::encodeName(lockPathFor(yearFile));
    if (seen.state != State::Free) {
        if (const Taken removed = removeSeenLock(lockPath, seen.bytes); removed != Taken::Yes) {
            return removed;
        }
    }
    const LockOwner me = LockOwner::thisProcess(now);
    const Taken taken = placeLock(lockPath, yearFile, lockLine(me));
    if (taken != Taken::Yes) {
        return taken;
    }
    release();
    m_yearFile = QFileInfo(yearFile).absoluteFilePath();
    m_owner = me;
    return Taken::Yes;
}

void YearFileLock::swap(YearFileLock& other) noexcept {
    std::swap(m_yearFile, other.m_yearFile);
    std::swap(m_owner, other.m_owner);
}

void YearFileLock::release() {
    if (m_yearFile.isEmpty()) {
        return;
    }
    const QString lockPath = lockPathFor(m_yearFile);
    const std::optional<LockOwner> owner = readLockFile(lockPath);
    // A copy on another machine may have taken the file over: its lock stays.
    if (owner && owner->host == m_owner.host && owner->pid == m_owner.pid &&
        owner->since == m_owner.since) {
        QFile::remove(lockPath);
    }
    m_yearFile.clear();
}

}  // namespace tallyrix
