#include "yearfile/year_file_lock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include "tests/support/temp_dir.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

const QDateTime kNow(QDate(2016, 4, 15), QTime(12, 34, 56));

// A process that was killed but not yet reaped by its parent, while it lives.
class KilledChild {
public:
    KilledChild() {
        m_pid = ::fork();
        if (m_pid == 0) {
            ::pause();
            ::_exit(0);
        }
        ::kill(m_pid, SIGKILL);
        // Until the system has made it a zombie.
        for (int i = 0; i < 200 && !isZombie(); ++i) {
            ::usleep(5000);
        }
    }
    ~KilledChild() { ::waitpid(m_pid, nullptr, 0); }
    pid_t pid() const { return m_pid; }

private:
    bool isZombie() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
        return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
    }
    pid_t m_pid;
};

// The process id of a process that has ended.
qint64 endedProcessId() {
    QProcess process;
    process.start(QStringLiteral("sleep"), {QStringLiteral("0.05")});
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

TEST(YearFileLock, SitsBesideTheFileUnderTheOfficeName) {
    EXPECT_EQ(YearFileLock::lockPathFor(QStringLiteral("/data/years/shop.exv")),
              QStringLiteral("/data/years/.~lock.shop.exv#"));
}

TEST(YearFileLock, NamesItsOwnerAndGoesWhenReleased) {
    TempDir dir;
    const QString year = dir.file("shop.exv");
    YearFileLock mine;
    ASSERT_EQ(mine.acquire(year, kNow), YearFileLock::Taken::Yes);
    const QString lockPath = YearFileLock::lockPathFor(year);
    const QByteArray bytes = readBytes(lockPath);
    EXPECT_TRUE(bytes.endsWith(",\r\n")) << bytes.constData();
    const auto owner = readLockFile(lockPath);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->host, QSysInfo::machineHostName());
    EXPECT_EQ(owner->pid, QCoreApplication::applicationPid());
    EXPECT_EQ(owner->since, kNow);
    EXPECT_FALSE(owner->user.isEmpty());
    EXPECT_EQ(owner->started, LockOwner::thisProcess(kNow).started);

    // The copy that holds it may write; a second one in this process finds it held.
    EXPECT_EQ(mine.inspect(year).state, YearFileLock::State::Free);
    YearFileLock other;
    EXPECT_EQ(other.inspect(year).state, YearFileLock::State::HeldHere);
    EXPECT_EQ(other.inspect(year).owner.since, kNow);

    mine.release();
    EXPECT_FALSE(QFile::exists(lockPath));
    EXPECT_EQ(other.inspect(year).state, YearFileLock::State::Free);
}

TEST(YearFileLock, WhatALockLeftBehindMeans) {
    const QString host = QSysInfo::machineHostName();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const KilledChild zombie;
    const LockOwner me = LockOwner::thisProcess(kNow);
    ASSERT_GT(me.started, 0);
    const struct {
        const char* name;
        QString content;
        YearFileLock::State state;
    } cases[] = {
        {"a process that ended on this host",
         "keiri," + host + "," + QString::number(endedProcessId()) + ",2016/04/15 09:00:00,,",
         YearFileLock::State::Stale},
        {"a killed process its parent has not reaped yet",
         "keiri," + host + "," + QString::number(zombie.pid()) + ",2016/04/15 09:00:00,,",
         YearFileLock::State::Stale},
        {"a running process of an earlier boot",
         "keiri," + host + "," + pid + ",2016/04/15 09:00:00,an-earlier-boot,",
         YearFileLock::State::Stale},
        {"a running process on this host, written without a start time",
         "keiri," + host + "," + pid + ",2016/04/15 09:00:00,,", YearFileLock::State::HeldHere},
        {"a running process on this host, the one that wrote it",
         "keiri," + host + "," + pid + ",2016/04/15 09:00:00," + me.bootId + "," +
             QString::number(me.started) + ",",
         YearFileLock::State::HeldHere},
        {"an id a crashed copy left, now of another running process",
         "keiri," + host + "," + pid + ",2016/04/15 09:00:00," + me.bootId + "," +
             QString::number(me.started + 1) + ",",
         YearFileLock::State::Stale},
        {"another host", QStringLiteral("keiri,register-pc,77,2016/04/15 09:00:00,,"),
         YearFileLock::State::HeldElsewhere},
        {"no owner, written long ago", QStringLiteral("garbage"), YearFileLock::State::Stale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString year = dir.file("shop.exv");
        const QString lockPath = YearFileLock::lockPathFor(year);
        writeBytes(lockPath, (c.content + "\r\n").toUtf8());
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                         QFileDevice::FileModificationTime);
        lock.close();
        EXPECT_EQ(YearFileLock().inspect(year).state, c.state);
    }
}

TEST(YearFileLock, AnEmptyLockBeingWrittenNowCountsAsHeld) {
    TempDir dir;
    const QString year = dir.file("shop.exv");
    writeBytes(YearFileLock::lockPathFor(year), QByteArray());
    EXPECT_EQ(YearFileLock().inspect(year).state, YearFileLock::State::HeldElsewhere);
}

TEST(YearFileLock, OfTwoCopiesThatSawTheSameLockOnlyTheFirstGetsIt) {
    const struct {
        const char* name;
        QByteArray left;  // what both copies found beside the year
    } cases[] = {
        {"no lock", QByteArray()},
        {"a lock of a copy that ended", "keiri," + QSysInfo::machineHostName().toUtf8() + "," +
                                            QByteArray::number(endedProcessId()) +
                                            ",2016/04/15 09:00:00,,\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString year = dir.file("shop.exv");
        const QString lockPath = YearFileLock::lockPathFor(year);
        if (!c.left.isEmpty()) {
            writeBytes(lockPath, c.left);
        }
        YearFileLock first;
        YearFileLock second;
        const YearFileLock::Found seenByFirst = first.inspect(year);
        const YearFileLock::Found seenBySecond = second.inspect(year);
        ASSERT_TRUE(lockIsFree(seenBySecond.state));

        EXPECT_EQ(first.acquire(year, kNow, seenByFirst), YearFileLock::Taken::Yes);
        EXPECT_EQ(second.acquire(year, kNow.addSecs(1), seenBySecond),
                  YearFileLock::Taken::ByAnotherCopy);
        EXPECT_TRUE(second.heldFile().isEmpty());
        EXPECT_EQ(readLockFile(lockPath)->since, kNow);
        // Nothing the lock passed through is left beside the year.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{".~lock.shop.exv#"});
    }
}

TEST(YearFileLock, ALockTakenOverByAnotherMachineStaysWhenTheFirstCopyLetsGo) {
    TempDir dir;
    const QString year = dir.file("shop.exv");
    YearFileLock mine;
    ASSERT_EQ(mine.acquire(year, kNow), YearFileLock::Taken::Yes);
    const QByteArray theirs = "keiri,register-pc,77,2016/04/15 13:00:00,,\r\n";
    writeBytes(YearFileLock::lockPathFor(year), theirs);
    mine.release();
    EXPECT_EQ(readBytes(YearFileLock::lockPathFor(year)), theirs);
}

TEST(YearFileLock, AFolderThatTakesNoFileGivesNoLock) {
    YearFileLock lock;
    EXPECT_EQ(lock.acquire(QStringLiteral("/nonexistent-folder/shop.exv"), kNow),
              YearFileLock::Taken::NoLockFile);
    EXPECT_TRUE(lock.heldFile().isEmpty());
}

}  // namespace
