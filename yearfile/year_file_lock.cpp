#include "yearfile/year_file_lock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>

#include "core/cp932.h"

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

bool processRuns(qint64 pid) {
    if (pid <= 0) {
        return false;
    }
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) {
        return false;
    }
    // A process killed but not yet reaped by its parent still has an id; it
    // holds nothing any more.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        const char state = close >= 0 && close + 2 < line.size() ? line[close + 2] : 'R';
        return state != 'Z' && state != 'X';
    }
    return true;
}

// A field of the lock line may not hold the separator.
QString field(QString text) {
    text.replace(u',', u' ');
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// A lock file that holds no owner yet may be one that its copy is writing now.
constexpr int kSecondsToWriteALock = 10;

}  // namespace

LockOwner LockOwner::thisProcess(const QDateTime& now) {
    return {userName(), QSysInfo::machineHostName(), QCoreApplication::applicationPid(),
            now.addMSecs(-now.time().msec()), currentBootId()};
}

QString LockOwner::who() const {
    if (user.isEmpty() && host.isEmpty()) {
        return QStringLiteral("ほかのプログラム");
    }
    return user + QStringLiteral("（") + host + QStringLiteral("）");
}

std::optional<LockOwner> readLockFile(const QString& lockPath) {
    // One line is all a lock holds; a foreign file of any size reads no further.
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.read(4096);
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
    if (!ok || owner.host.isEmpty()) {
        return std::nullopt;
    }
    return owner;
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
    const std::optional<LockOwner> owner = readLockFile(lockPath);
    if (!owner) {
        const bool beingWritten =
            info.lastModified().secsTo(QDateTime::currentDateTime()) < kSecondsToWriteALock;
        return {beingWritten ? State::HeldElsewhere : State::Stale, {}};
    }
    const LockOwner me = LockOwner::thisProcess(QDateTime::currentDateTime());
    if (owner->host != me.host) {
        return {State::HeldElsewhere, *owner};
    }
    const bool sameBoot =
        owner->bootId.isEmpty() || me.bootId.isEmpty() || owner->bootId == me.bootId;
    return {sameBoot && processRuns(owner->pid) ? State::HeldHere : State::Stale, *owner};
}

bool YearFileLock::acquire(const QString& yearFile, const QDateTime& now) {
    if (holds(yearFile)) {
        return true;
    }
    const QString lockPath = lockPathFor(yearFile);
    const LockOwner me = LockOwner::thisProcess(now);
    QFile::remove(lockPath);
    // Created only if absent (not written through a temporary file and a rename,
    // as other text files are): of two copies taking the lock at once, one fails.
    QFile file(lockPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return false;
    }
    const QString line = field(me.user) + u',' + field(me.host) + u',' + QString::number(me.pid) +
                         u',' + me.since.toString(kTimeFormat) + u',' + field(me.bootId) +
                         QStringLiteral(",\r\n");
    const QByteArray bytes = encodeCp932(line);
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    if (!written) {
        QFile::remove(lockPath);
        return false;
    }
    release();
    m_yearFile = QFileInfo(yearFile).absoluteFilePath();
    m_owner = me;
    return true;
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
