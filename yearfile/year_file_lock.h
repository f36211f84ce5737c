#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace tallyrix {

// Who has a year file open: the lines of ".~lock.NAME.exv#" beside it, the
// convention office programs follow on shared folders.
struct LockOwner {
    QString user;
    QString host;
    qint64 pid = 0;
    QDateTime since;
    QString bootId;      // a process id counts only within the boot that wrote it
    qint64 started = 0;  // when the process started, in clock ticks after boot; 0 unknown

    // This process on this machine, now.
    static LockOwner thisProcess(const QDateTime& now);
    // "user（host）" for the messages.
    QString who() const;
};

// The lock file a program places beside a year file while the file is open.
class YearFileLock {
public:
    enum class State {
        Free,           // no lock file
        Stale,          // left by a process that no longer runs on this host
        HeldHere,       // held by a running process on this host (this one included)
        HeldElsewhere,  // held by a process on another host: its age is all we know
    };
    struct Found {
        State state = State::Free;
        LockOwner owner;
        QByteArray bytes;  // the lock file as it was seen: only that one is taken over
    };
    enum class Taken {
        Yes,
        NoLockFile,     // the folder takes no file: the year is open without a lock
        ByAnotherCopy,  // another copy placed its lock since the one seen
    };

    YearFileLock() = default;
    ~YearFileLock() { release(); }
    YearFileLock(const YearFileLock&) = delete;
    YearFileLock& operator=(const YearFileLock&) = delete;

    // ".~lock.shop.exv#" in the folder of "shop.exv".
    static QString lockPathFor(const QString& yearFile);
    // What the lock beside a year file says. A file this object holds is Free to it.
    Found inspect(const QString& yearFile) const;

    // Places the lock beside the year file. The lock `seen` by inspect() is
    // replaced (the caller has decided that it may be taken over), but no other:
    // of two copies taking over one lock at once, only one gets it. The lock
    // held before, of another file, is released once the new one is placed.
    Taken acquire(const QString& yearFile, const QDateTime& now, const Found& seen);
    // Places the lock where there is none.
    Taken acquire(const QString& yearFile, const QDateTime& now) {
        return acquire(yearFile, now, Found());
    }
    // Exchanges the locks two objects hold.
    void swap(YearFileLock& other) noexcept;
    // Removes the lock file, unless another copy has taken it over since.
    void release();

    bool holds(const QString& yearFile) const;
    const QString& heldFile() const { return m_yearFile; }

private:
    QString m_yearFile;
    LockOwner m_owner;
};

// Whether a lock file may be replaced without asking anyone.
inline bool lockIsFree(YearFileLock::State state) {
    return state == YearFileLock::State::Free || state == YearFileLock::State::Stale;
}

// Reads a lock file; nothing when it is missing or holds no owner.
std::optional<LockOwner> readLockFile(const QString& lockPath);

}  // namespace tallyrix
