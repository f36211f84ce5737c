/*
 * Tests the crash-recovery copy of the open year. RecoveryFile writes a workspace together with an
 * About record (the year file's path, a restored-from text and the file stamp the changes began
 * from). find() reports that copy, read() rebuilds a Workspace from it, and moveAside() renames it
 * to an unsaved-*.exv file. offerRecovery asks the scripted prompter, checks the year file's stamp
 * and bytes and any lock on it, then either restores the changes as an unsaved, possibly read-only
 * year or moves the copy aside and names it in a notice.
 */
#include "yearfile/recovery_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/line_store.h"
#include "tests/support/unrecorded_edit.h"
#include "tests/yearfile/year_fixture.h"
#include "yearfile/year_file.h"
#include "yearfile/year_file_lock.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// A complete entry line; restored copies must give it back unchanged, as line(8) is compared to
// it.
const QString kEntry =
    QStringLiteral("d05=,2015/05/10,9,交通費,電車代,0,5000,,現金,現金出納帳,現金,現金出納帳,");

// Only the modification time changes, so tests can place the year file before or after the copy
// without touching its bytes; an ASSERT failure here returns from this helper alone.
void setModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

class RecoveryTest : public ::testing::Test, public YearFixture {
protected:
    // The copy lives under the fixture's data folder, so the unsaved-*.exv files counted below
    // belong to this test alone.
    RecoveryFile recovery{dataDir.file("recovery")};

    // The open year with three entries more, left behind as a crash leaves it.
    QString crashWithChanges(const QString& fixtureName) {
        const QString path = copyOfFixture(fixtureName);
        EXPECT_TRUE(files.openYearFile(path));
        for (int i = 0; i < 3; ++i) {
            YearEdit(ws).entries().append(kEntry);
        }
        // writeNow puts the copy on disk before the year file is backdated, so no wait() is
        // needed, unlike write at 133.
        recovery.writeNow(ws, files.recoveryAbout());
        // Backdating the year file by 600 seconds makes the copy the later state; the test at 259
        // moves it 600 seconds after instead.
        setModified(path, QDateTime::currentDateTime().addSecs(-600));
        return path;
    }
};

TEST_F(RecoveryTest, TheCopyHoldsTheYearAndWhereItBelongs) {
    const QString path = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(path));
    // Added without an undo step, giving 8 fixture entries plus one, 9 in all.
    unrecorded(ws).entries().append(kEntry);
    // Names that code page 932 cannot hold, and the separators of a year file.
    const RecoveryFile::About about{QStringLiteral("/home/zoé/帳簿,2016/shop.exv"),
                                    QStringLiteral("shop.exv(2016/04/15 12:00:00)"), files.stamp()};
    recovery.write(ws, about);
    unrecorded(ws).entries().clear();  // the copy was taken when the write was asked for
    // The write runs after the call returns; waiting makes the copy readable, and an empty result
    // is the success expected.
    EXPECT_TRUE(recovery.wait().isEmpty());

    const auto found = recovery.find();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->about.yearFile, about.yearFile);
    EXPECT_EQ(found->about.restoredFrom, about.restoredFrom);
    // The stored base stamp matches the year file as it still is, so it counts as unchanged.
    EXPECT_FALSE(found->about.base.changedIn(FileStamp::of(path)));
    Workspace read;
    recovery.read(read, QDate(2016, 4, 15));
    // Eight fixture entries plus kEntry give 9, and the appended one sits at index 8.
    EXPECT_EQ(read.entries().count(), 9);
    EXPECT_EQ(read.entries().line(8), kEntry);
    EXPECT_EQ(read.pettyBooks().count(), 1);
    EXPECT_EQ(read.periods().startMonth, 4);

    recovery.remove();
    EXPECT_FALSE(recovery.find());
}

TEST_F(RecoveryTest, MovedAsideTheCopyIsKeptAndNeverWrittenOver) {
    const QString path = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(path));
    recovery.writeNow(ws, files.recoveryAbout());
    // Each move takes a new name from the clock; the two must differ so the first is never written
    // over.
    const QString first = recovery.moveAside(clock);
    recovery.writeNow(ws, files.recoveryAbout());
    const QString second = recovery.moveAside(clock);
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_FALSE(recovery.find());
    // What was moved aside opens as a year file.
    Workspace read;
    // The moved copy parses as an ordinary year; 8 entries, since nothing was added.
    parseYearFile(second, read, clock.date());
    EXPECT_EQ(read.entries().count(), 8);
}

TEST_F(RecoveryTest, OfferedAfterACrashTheChangesComeBackAsTheUnsavedYearOfTheirFile) {
    const QString path = crashWithChanges("business_2015.exv");
    const QByteArray onDisk = readBytes(path);

    // The next start opened the year as saved.
    files.forgetFile();
    // Forgetting the file and opening it again plays the next start of the program.
    ASSERT_TRUE(files.openYearFile(path));
    ASSERT_EQ(ws.entries().count(), 8);
    prompter.clear();
    prompter.answer(DialogResult::Yes);
    EXPECT_TRUE(files.offerRecovery(recovery));
    ASSERT_EQ(prompter.records().size(), 1u);
    const auto& question = prompter.records()[0];
    EXPECT_EQ(question.heading, QStringLiteral("business_2015.exv"));
    // The question names the copy's own write time and the count of changed entries, 3 here.
    const QString written =
        QFileInfo(recovery.path()).lastModified().toString("yyyy/MM/dd HH:mm:ss");
    EXPECT_EQ(question.text,
              "前回保存されずに終了した変更があります（" + written + "、3件）。復元しますか？");
    // 8 saved entries plus the 3 restored make 11, held as unsaved changes of the same path.
    EXPECT_EQ(ws.entries().count(), 11);
    EXPECT_TRUE(ws.modified);
    EXPECT_EQ(ws.currentFilePath, path);
    EXPECT_EQ(readBytes(path), onDisk);  // nothing is written until the user saves

    // The file is the one the changes began from, so the save goes through.
    EXPECT_TRUE(files.saveCurrentFile());
    LineStore saved;
    saved.loadFromFile(path);
    EXPECT_EQ(saved.count(), 11 + 2 + 13);
}

TEST_F(RecoveryTest, ChangesOfAFileWrittenSinceBySomeoneElseAreRestoredButNotSavedOverIt) {
    const QString path = crashWithChanges("business_2015.exv");
    const QByteArray theirs = readBytes(yearFixture("pocket_2015.exv"));
    // Another year's bytes with a time still older than the copy: only the bytes show the rewrite.
    // The second answer, No, declines the prompt that follows, so the save fails and their bytes
    // stay.
    writeBytes(path, theirs);
    setModified(path, QDateTime::currentDateTime().addSecs(-300));  // still before the copy
    files.forgetFile();
    prompter.clear();
    prompter.answer(DialogResult::Yes).answer(DialogResult::No);
    ASSERT_TRUE(files.offerRecovery(recovery));
    EXPECT_FALSE(files.saveCurrentFile());
    EXPECT_EQ(readBytes(path), theirs);
}

TEST_F(RecoveryTest, DeclinedTheCopyIsMovedAsideAndTheYearStaysAsSaved) {
    const QString path = crashWithChanges("business_2015.exv");
    files.forgetFile();
    ASSERT_TRUE(files.openYearFile(path));
    prompter.clear();
    prompter.answer(DialogResult::No);
    // Declined, the year stays at its 8 saved entries and exactly one unsaved-*.exv file is left,
    // named in full in the last notice.
    EXPECT_FALSE(files.offerRecovery(recovery));
    EXPECT_EQ(ws.entries().count(), 8);
    EXPECT_FALSE(ws.modified);
    EXPECT_FALSE(recovery.find());
    const QStringList aside =
        QDir(recovery.folder()).entryList({QStringLiteral("unsaved-*.exv")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(prompter.notices().last(),
              "確認: 復元しなかった変更は、次のファイルに残してあります。\r\n" + recovery.folder() +
                  "/" + aside[0]);
}

TEST_F(RecoveryTest, ChangesOfAFileAnotherCopyHasOpenNowComeBackReadOnlyOrAreSetAside) {
    const QString path = crashWithChanges("business_2015.exv");
    // Kept so the copy can be written again after the Cancel case moves it aside.
    const Workspace crashed = ws;
    const RecoveryFile::About about = files.recoveryAbout();
    files.forgetFile();
    YearFileLock other;  // another copy opened the file since
    ASSERT_EQ(other.acquire(path, clock), YearFileLock::Taken::Yes);
    const struct {
        DialogResult lockAnswer;
        bool restored;
    } cases[] = {{DialogResult::Cancel, false}, {DialogResult::Yes, true}};
    for (const auto& c : cases) {
        if (!recovery.find()) {
            recovery.writeNow(crashed, about);
        }
        prompter.clear();
        prompter.answer(DialogResult::Yes).answer(c.lockAnswer);
        EXPECT_EQ(files.offerRecovery(recovery), c.restored);
        // The second question is the one about the lock the other copy holds.
        EXPECT_EQ(prompter.records().at(1).heading,
                  QStringLiteral("ほかのプログラムが使用中のファイルです"));
        EXPECT_EQ(files.readOnly(), c.restored);
        // Either way the changes are somewhere: shown (and still in the recovery
        // copy the window keeps), or in a file of their own.
        EXPECT_EQ(recovery.find().has_value(), c.restored);
        // One file in both rounds: the one set aside by the Cancel round, and none added when the
        // changes are shown.
        EXPECT_EQ(QDir(recovery.folder()).entryList({QStringLiteral("unsaved-*.exv")}).size(), 1);
    }
}

TEST_F(RecoveryTest, AYearFileOfALaterTimeIsJudgedByItsBytesAndTheCopyNeverGoesUntold) {
    const QString warning =
        QStringLiteral("年度ファイルは、これらの変更を始めた後に書き換えられています。");
    const struct {
        const char* name;
        bool rewritten;  // other bytes, not only a later time
        DialogResult answer;
        bool restored;
    } cases[] = {
        {"touched by a copy or backup tool, restored", false, DialogResult::Yes, true},
        {"saved since with other bytes, declined", true, DialogResult::No, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.forgetFile();
        const QString path = crashWithChanges("business_2015.exv");
        if (c.rewritten) {
            writeBytes(path, readBytes(yearFixture("pocket_2015.exv")));
        }
        // Both cases get a later time, so whether the warning appears rests on the bytes alone.
        setModified(path, QDateTime::currentDateTime().addSecs(600));  // after the crash
        files.forgetFile();
        prompter.clear();
        prompter.answer(c.answer);
        EXPECT_EQ(files.offerRecovery(recovery), c.restored);
        ASSERT_FALSE(prompter.records().empty());
        const auto& question = prompter.records()[0];
        EXPECT_EQ(question.kind, ScriptedPrompter::Kind::Task);
        EXPECT_EQ(question.text.contains(warning), c.rewritten) << question.text;
        EXPECT_EQ(ws.currentFilePath == path, c.restored);
        if (!c.restored) {
            const QStringList aside =
                QDir(recovery.folder()).entryList({QStringLiteral("unsaved-*.exv")}, QDir::Files);
            ASSERT_FALSE(aside.isEmpty());
            EXPECT_EQ(prompter.notices().last(),
                      "確認: 復元しなかった変更は、次のファイルに残してあります。\r\n" +
                          recovery.folder() + "/" + aside.last());
        }
        // Removing the copy lets the next case start without one.
        recovery.remove();
    }
}

TEST_F(RecoveryTest, AYearNeverSavedComesBackWithoutAName) {
    newYear.prepareEmptyYear();
    YearEdit(ws).entries().append(kEntry);
    recovery.writeNow(ws, files.recoveryAbout());
    // Clearing the entries and the modified flag plays a fresh start with an empty, unnamed year.
    unrecorded(ws).entries().clear();
    ws.modified = false;
    prompter.clear();
    prompter.answer(DialogResult::Yes);
    ASSERT_TRUE(files.offerRecovery(recovery));
    EXPECT_EQ(prompter.records()[0].heading, QStringLiteral("名前のない年度"));
    EXPECT_EQ(ws.entries().count(), 1);
    // A year that was never saved has no path to go back to; it returns unnamed and modified.
    EXPECT_TRUE(ws.currentFilePath.isEmpty());
    EXPECT_TRUE(ws.modified);
}

}  // namespace
