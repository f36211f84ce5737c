/*
 * Tests of the year-file commands: opening a year file into the workspace, saving it with
 * timestamped backup copies, restoring a copy, Save As, and the refusals that leave the open year
 * and its file unchanged. Each test drives `files` (and `newYear`) from YearFixture against a
 * scripted prompter, which records the dialogs it is shown and answers from answers scripted in
 * advance. The test then checks the workspace `ws`, the ledger, the backup menu and the bytes on
 * disk. Backup copies are named by the fixture clock to the second, so tests that expect distinct
 * copies call tick() before each save.
 */
#include "yearfile/file_commands.h"

#include <gtest/gtest.h>

#include "core/app_title.h"
#include "core/cp932.h"
#include "core/line_store.h"
#include "core/program_settings.h"
#include "ledger/balances.h"
#include "tests/support/unrecorded_edit.h"
#include "tests/yearfile/year_fixture.h"
#include "yearfile/year_file.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// The whole text of the yes/no/cancel question shown before an open when the year has unsaved
// changes. It is compared whole, so any change to that wording must be made here too.
const QString kAsk = QStringLiteral("データが変更されています。現在の状態を保存しますか？");

// Mixing in YearFixture gives each test, as members, the workspace, the command objects, the
// scripted prompter, the settings, the clock and the temporary folders.
class FileCommandsTest : public ::testing::Test, public YearFixture {};

TEST_F(FileCommandsTest, OpenLoadsTheYearAndComputesItsBalances) {
    const QString path = copyOfFixture("business_2015.exv");
    // The flag is set before a direct openYearFile to show that this call asks nothing and still
    // clears the flag; the save question belongs to openChosenFile.
    ws.modified = true;
    ASSERT_TRUE(files.openYearFile(path));
    EXPECT_TRUE(prompter.records().empty());
    EXPECT_EQ(ws.currentFilePath, path);
    EXPECT_EQ(files.backupMenu().lastFileName, path);
    EXPECT_FALSE(ws.modified);
    EXPECT_EQ(ws.currentBook, ws.mainBook());
    EXPECT_EQ(ledger.state().currentMonth, 4);  // today's month
    // The closing balance is already computed when the open returns, so the ledger needs no
    // further call.
    EXPECT_EQ(ledger.balances().closing, Amount::fromYen(111500));
}

TEST_F(FileCommandsTest, AMissingFileChangesNothing) {
    ASSERT_TRUE(files.openYearFile(copyOfFixture("business_2015.exv")));
    const QString before = ws.currentFilePath;
    // A path that does not exist returns false and gives only a notice naming the install folder.
    // The year loaded before keeps its path and its 8 entries.
    EXPECT_FALSE(files.openYearFile(yearsDir.file("gone.exv")));
    EXPECT_EQ(prompter.notices(),
              QStringList{"確認: 現在のインストールフォルダー\r\n" + installDir.path()});
    EXPECT_EQ(ws.currentFilePath, before);
    EXPECT_EQ(ws.entries().count(), 8);
}

TEST_F(FileCommandsTest, AFileThatFailsHalfWayLeavesTheOpenYearInPlace) {
    const QString good = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(good));
    ws.modified = true;
    const QStringList lines = ws.entries().lines();
    // The damaged file fails part-way through. Its single dialog quotes the bad amount as written,
    // and each value checked below must still be the one from the good year, including the
    // modified flag set above.
    EXPECT_FALSE(files.openYearFile(copyOfFixture("bad_amount_line500.exv")));
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_TRUE(prompter.records()[0].text.contains(QStringLiteral("1O0")));
    EXPECT_EQ(ws.entries().lines(), lines);
    EXPECT_EQ(ws.currentFilePath, good);
    EXPECT_EQ(files.backupMenu().lastFileName, good);
    EXPECT_EQ(ws.periods().startMonth, 4);
    EXPECT_TRUE(ws.modified);
    // A save now writes the good year over the good file, as it was.
    prompter.clear();
    // The flag stayed set, so saveCurrentFile still writes to the good path. Byte equality with
    // the untouched fixture shows that nothing from the bad file reached the workspace.
    files.saveCurrentFile();
    EXPECT_EQ(readBytes(good), readBytes(yearFixture("business_2015.exv")));
}

TEST_F(FileCommandsTest, UnusablePeriodLinesAreTold) {
    // A file whose period lines cannot be used still opens (true). It gives one notice, and
    // lastOpen() reports that the periods did not come from the file.
    ASSERT_TRUE(files.openYearFile(copyOfFixture("no_periods.exv")));
    EXPECT_EQ(prompter.notices(),
              QStringList{
                  "確認: 月設定が無効となっています。お手数ですが環境設定にて再度設定して下さい"});
    EXPECT_FALSE(files.lastOpen().periodsFromFile);
}

TEST_F(FileCommandsTest, StartOptionOneRecordsTheOpenedFileAsStartFile) {
    const struct {
        int option;
        bool rewritten;
    } cases[] = {{ProgramSettings::OpenLastFile, true},
                 {ProgramSettings::OpenStartDataFile, false}};
    // Only OpenLastFile rewrites the [FILE_DIR] key of the settings file to the opened path. In
    // both cases the other key keeps its text.
    for (const auto& c : cases) {
        settings.startOption = c.option;
        // The settings file is written again in each round, so each case starts from the "old"
        // value.
        writeBytes(dataDir.file("tallyrix.conf"), "[FILE_DIR]=old\r\n[COMPANY_NAME]=x\r\n");
        const QString path = copyOfFixture("business_2015.exv");
        ASSERT_TRUE(files.openYearFile(path));
        LineStore conf;
        conf.loadFromFile(dataDir.file("tallyrix.conf"));
        EXPECT_EQ(conf.at(0), c.rewritten ? "[FILE_DIR]=" + path : QStringLiteral("[FILE_DIR]=old"))
            << c.option;
        EXPECT_EQ(conf.at(1), QStringLiteral("[COMPANY_NAME]=x"));
    }
}

TEST_F(FileCommandsTest, AnOlderFileIsSavedAsExvBesideIt) {
    const QString clv = copyOfFixture("older_8field.clv");
    const QByteArray original = readBytes(clv);
    // Opening a ".clv" year moves the current path to an ".exv" beside it. The save then creates
    // that file and leaves the ".clv" byte for byte as it was.
    ASSERT_TRUE(files.openYearFile(clv));
    EXPECT_EQ(ws.currentFilePath, yearsDir.file("older_8field.exv"));
    files.saveCurrentFile();
    EXPECT_TRUE(QFile::exists(yearsDir.file("older_8field.exv")));
    EXPECT_EQ(readBytes(clv), original);
}

// An ".exv" extension in any case is kept; only another extension becomes ".exv".
TEST_F(FileCommandsTest, TheFileSavedKeepsTheExtensionItHasWhateverItsCase) {
    const struct {
        const char* opened;
        const char* saved;
    } cases[] = {
        {"2015.exv", "2015.exv"}, {"2015.EXV", "2015.EXV"}, {"2015.Exv", "2015.Exv"},
        {"old.clv", "old.exv"},   {"OLD.CLV", "OLD.EXV"},   {"2015", "2015.exv"},
    };
    // exvPathOf is checked alone first: it keeps any case of ".exv", swaps ".clv" in its own case,
    // and appends ".exv" when there is no extension.
    for (const auto& c : cases) {
        EXPECT_EQ(exvPathOf(yearsDir.file(c.opened)), yearsDir.file(c.saved)) << c.opened;
    }
    const QString upper = yearsDir.file("2015.EXV");
    QFile::copy(yearFixture("business_2015.exv"), upper);
    // The copied file is made writable by its owner so that the save below can replace it.
    QFile::setPermissions(upper, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(files.openYearFile(upper));
    YearEdit(ws).entries().remove(0);
    ASSERT_TRUE(files.saveCurrentFile());
    // No lower-case twin exists, so the save went to the upper-case name the year was opened with.
    EXPECT_FALSE(QFile::exists(yearsDir.file("2015.exv")));
    EXPECT_EQ(ws.entries().count(), 7);
    Workspace reread;
    // Parsing into a separate Workspace reads the file from disk, independent of the state still
    // held in `ws`.
    parseYearFile(upper, reread, clock.date());
    EXPECT_EQ(reread.entries().count(), 7);
}

// The path opened is remembered whole, so that a start from another folder finds it.
TEST_F(FileCommandsTest, ARelativePathIsRememberedAbsolute) {
    settings.startOption = ProgramSettings::OpenLastFile;
    writeBytes(dataDir.file("tallyrix.conf"), "[FILE_DIR]=old\r\n");
    const QString path = copyOfFixture("business_2015.exv");
    const QString before = QDir::currentPath();
    // The working folder is switched so that "./" resolves into yearsDir. It is restored before
    // the ASSERT, because a failing ASSERT returns at once and would leave the process in the
    // temporary folder.
    QDir::setCurrent(yearsDir.path());
    const bool opened = files.openYearFile(QStringLiteral("./business_2015.exv"));
    QDir::setCurrent(before);
    ASSERT_TRUE(opened);
    EXPECT_EQ(files.backupMenu().lastFileName, path);
    EXPECT_EQ(ws.currentFilePath, path);
    // The settings file stores the absolute path as well, not the "./" form given.
    EXPECT_EQ(readProgramSettings(dataDir.file("tallyrix.conf")).startDataFile, path);
}

TEST_F(FileCommandsTest, SavingANewYearAsksForANameAndCancelSavesNothing) {
    // With no current path, a save becomes a save dialog. Answering nullopt cancels it, and then
    // no file, no backup copy and no backup list may appear.
    prompter.answerText(std::nullopt);
    files.saveCurrentFile();
    ASSERT_EQ(prompter.records().size(), 1u);
    const auto& dialog = prompter.records()[0];
    EXPECT_EQ(dialog.kind, ScriptedPrompter::Kind::SaveFile);
    EXPECT_EQ(dialog.file.filter, QStringLiteral("Tallyrix6-Tallyrix-ファイル|*.exv"));
    EXPECT_EQ(dialog.file.defaultExt, QStringLiteral("exv"));
    EXPECT_TRUE(backupCopies().isEmpty());
    EXPECT_FALSE(QFile::exists(files.backupListFile()));

    prompter.answerText(yearsDir.file("2016.exv"));
    // When a name is answered, it becomes the current path and the save is confirmed with a
    // notice.
    files.saveCurrentFile();
    EXPECT_EQ(ws.currentFilePath, yearsDir.file("2016.exv"));
    EXPECT_EQ(prompter.notices().last(), "確認: " + yearsDir.file("2016.exv") + "を保存しました。");
}

TEST_F(FileCommandsTest, ElevenSavesKeepTenBackupCopiesNewestFirst) {
    const QString path = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(path));
    QStringList made;
    // Each tick moves the clock on, so each save writes a copy with its own yyyyMMddHHmmss.dat
    // name. Slot 1 of the menu always holds the newest copy.
    for (int i = 0; i < 11; ++i) {
        tick();
        ASSERT_TRUE(files.saveYearFile(path));
        made.append(dataDir.file(clock.toString("yyyyMMddHHmmss") + ".dat"));
        EXPECT_EQ(files.backupMenu()[1].path, made.last());
    }
    const QStringList copies = backupCopies();
    // With eleven saves and ten slots, the first copy is deleted from disk and slot 10 now holds
    // the second one made.
    EXPECT_EQ(copies.size(), 10);
    EXPECT_FALSE(QFile::exists(made.first()));
    EXPECT_EQ(files.backupMenu()[10].path, made[1]);
    EXPECT_EQ(readBytes(made.last()), readBytes(path));
    EXPECT_EQ(files.backupMenu()[1].caption,
              QStringLiteral("business_2015.exv(2016/04/15 12:35:51)"));

    LineStore conf;
    conf.loadFromFile(files.backupListFile());
    // 21 lines: a BACK_NAME/BACK_FILE pair for each of the 10 slots, then Last_Filename.
    ASSERT_EQ(conf.count(), 21);
    EXPECT_EQ(conf.at(0), QStringLiteral("[BACK_NAME_1]=business_2015.exv(2016/04/15 12:35:51)"));
    EXPECT_EQ(conf.at(1), "[BACK_FILE_1]=" + made.last());
    EXPECT_EQ(conf.at(20), "[Last_Filename]=" + path);
}

TEST_F(FileCommandsTest, TwoSavesInOneSecondShareOneCopy) {
    const QString path = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(path));
    // There is no tick between the saves, so both compute the same second-based name. One copy
    // exists on disk, and two menu slots point to it.
    files.saveYearFile(path);
    files.saveYearFile(path);
    EXPECT_EQ(backupCopies().size(), 1);
    EXPECT_EQ(files.backupMenu()[1].path, files.backupMenu()[2].path);
}

TEST_F(FileCommandsTest, RestoringABackupLeavesAnUnnamedModifiedYear) {
    const QString path = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(path));
    files.saveYearFile(path);
    const QString copy = files.backupMenu()[1].path;
    unrecorded(ws).entries().remove(0);
    ws.modified = true;

    prompter.clear();
    // The first answer declines, so the restore stops at the question and the removed entry stays
    // removed.
    prompter.answer(DialogResult::No);
    files.restoreBackup(1);
    EXPECT_EQ(ws.entries().count(), 7);  // declined: nothing happened

    prompter.answer(DialogResult::Yes);
    files.restoreBackup(1);
    // Both questions were recorded, the declined one and the accepted one.
    ASSERT_EQ(prompter.records().size(), 2u);
    const auto& question = prompter.records()[1];
    EXPECT_EQ(question.kind, ScriptedPrompter::Kind::Task);
    EXPECT_EQ(question.title, applicationTitle());
    EXPECT_EQ(question.heading, QStringLiteral("バックアップファイルを読み込みますか？"));
    // The question names the copy as the menu does and says what it replaces.
    EXPECT_EQ(question.text,
              QStringLiteral("business_2015.exv(2016/04/15 12:34:56)\r\n"
                             "開いている年度は、このバックアップの内容に置き換えられます。\r\n"
                             "編集中のデ－タは破棄されます。"));
    EXPECT_EQ(question.icon, TaskIcon::Question);
    EXPECT_EQ(ws.entries().count(), 8);
    // The restored year has no path and stays modified, so the next save asks for a name and
    // cannot overwrite the file the copy came from. lastFileName keeps the old path.
    EXPECT_TRUE(ws.currentFilePath.isEmpty());
    EXPECT_TRUE(ws.modified);
    EXPECT_EQ(files.backupMenu().lastFileName, path);
    EXPECT_NE(copy, path);
    // Until it is saved under a name, the window says where the year came from.
    EXPECT_EQ(files.windowTitle(),
              applicationTitle() +
                  " - バックアップ business_2015.exv(2016/04/15 12:34:56) から復元（未保存）");
    EXPECT_EQ(files.fileStatus(), "バックアップ business_2015.exv(2016/04/15 12:34:56) から復元");
    // Once the year is saved under a name, the title and the status return to the normal form with
    // no restore note.
    prompter.answerText(yearsDir.file("restored.exv"));
    ASSERT_TRUE(files.saveCurrentFile());
    EXPECT_EQ(files.windowTitle(), applicationTitle());
    EXPECT_EQ(files.fileStatus(), yearsDir.file("restored.exv"));
}

TEST_F(FileCommandsTest, RestoringWhileUnmodifiedAsksNothingAndAnEmptyEntryTellsTheFileIsMissing) {
    // Slot 3 has no entry, and the modified flag leaves no question to ask. The restore gives the
    // same install-folder notice that a missing file gives.
    files.restoreBackup(3);
    EXPECT_EQ(prompter.notices(),
              QStringList{"確認: 現在のインストールフォルダー\r\n" + installDir.path()});
    EXPECT_TRUE(ws.modified);
    EXPECT_TRUE(ws.currentFilePath.isEmpty());
}

TEST_F(FileCommandsTest, OpenCommandAsksToSaveFirst) {
    const QString path = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(path));
    ws.modified = true;

    // Cancel ends the command at the question. Only one record exists, so no file dialog was
    // shown.
    prompter.answer(DialogResult::Cancel);
    files.openChosenFile();
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text, kAsk);
    EXPECT_EQ(prompter.records()[0].buttons, (QStringList{"はい", "いいえ", "キャンセル"}));

    prompter.clear();
    // Answers are consumed in order: No skips the save, then the file dialog gets the pocket-money
    // path.
    prompter.answer(DialogResult::No).answerText(copyOfFixture("pocket_2015.exv"));
    files.openChosenFile();
    ASSERT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(
        prompter.records()[1].file.filter,
        QStringLiteral(
            "Tallyrix4～6-Tallyrix-ファイル(*.exv)|*.exv|Tallyrix(1～3)ファイル(*.clv)|*.clv"));
    EXPECT_EQ(ws.mainTitle(), QStringLiteral("おこづかい帳"));
    EXPECT_FALSE(ws.modified);

    ws.modified = true;
    prompter.clear();
    // Yes saves first (one backup copy, since the clock ticked), and then cancelling the file
    // dialog leaves the saved year open with its flag clear.
    prompter.answer(DialogResult::Yes)
        .answerText(std::nullopt);  // saved, then the open is cancelled
    tick();
    files.openChosenFile();
    EXPECT_EQ(backupCopies().size(), 1);
    EXPECT_FALSE(ws.modified);
}

TEST_F(FileCommandsTest, SaveAsUsesTheNewPathFromThenOn) {
    ASSERT_TRUE(files.openYearFile(copyOfFixture("business_2015.exv")));
    prompter.answerText(yearsDir.file("copy.exv"));
    // Save As switches both the current path and the menu's last file name. The bytes equal the
    // fixture because nothing was changed.
    files.saveAs();
    EXPECT_EQ(ws.currentFilePath, yearsDir.file("copy.exv"));
    EXPECT_EQ(files.backupMenu().lastFileName, yearsDir.file("copy.exv"));
    EXPECT_EQ(readBytes(yearsDir.file("copy.exv")), readBytes(yearFixture("business_2015.exv")));
}

// A write that fails (no such folder, a full disk) leaves the old file, the
// workspace, the backup menu and the modified flag as they were.
TEST_F(FileCommandsTest, AFailedSaveChangesNothing) {
    const QString path = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(path));
    tick();
    // A successful save first puts one copy into slot 1. The failed saves below must add nothing
    // to that.
    files.saveYearFile(path);
    unrecorded(ws).entries().remove(7);
    ws.modified = true;
    const QByteArray before = readBytes(path);
    const QStringList lines = ws.entries().lines();
    const QString back1 = files.backupMenu()[1].path;
    const QByteArray backupList = readBytes(files.backupListFile());

    prompter.clear();
    // A folder that does not exist makes the write fail and return false.
    EXPECT_FALSE(files.saveYearFile(yearsDir.file("missing-folder/x.exv")));
    // The clock moves on, so a copy from the next attempt would get a new name. The single copy
    // counted at the end shows that none was made.
    tick();
    {
        // diskFull lasts only for this block, so the checks below run without the limit.
        FileSizeLimit diskFull(64);
        EXPECT_FALSE(files.saveYearFile(path));
    }
    // Exactly two notices, one for each failure, and neither one is the success message.
    EXPECT_EQ(prompter.records().size(), 2u);
    for (const auto& record : prompter.records()) {
        EXPECT_EQ(record.kind, ScriptedPrompter::Kind::Notice);
        EXPECT_FALSE(record.text.contains(QStringLiteral("を保存しました。")));
    }
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(ws.entries().lines(), lines);
    EXPECT_TRUE(ws.modified);
    EXPECT_EQ(ws.currentFilePath, path);
    EXPECT_EQ(files.backupMenu()[1].path, back1);
    EXPECT_EQ(readBytes(files.backupListFile()), backupList);
    EXPECT_EQ(backupCopies().size(), 1);
}

TEST_F(FileCommandsTest, SavingIntoAReadOnlyFolderKeepsTheOldFile) {
    const QString path = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(path));
    unrecorded(ws).entries().remove(0);
    const QByteArray before = readBytes(path);
    // The folder is made read and execute only. The probe finds out whether the system enforces
    // this, since some users, such as root, bypass it.
    QFile::setPermissions(yearsDir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool enforced = !QFile(yearsDir.file("probe")).open(QIODevice::WriteOnly);
    if (enforced) {
        EXPECT_FALSE(files.saveYearFile(path));
        EXPECT_EQ(readBytes(path), before);
        EXPECT_TRUE(backupCopies().isEmpty());
    }
    // Permissions are restored before any skip, so that the temporary folder can still be cleaned
    // up.
    QFile::setPermissions(yearsDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!enforced) {
        GTEST_SKIP() << "folder permissions are not enforced for this user (root)";
    }
}

TEST_F(FileCommandsTest, ABackupCopyThatCannotBeWrittenKeepsTheMenu) {
    const QString path = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(path));
    QDir(dataDir.path())
        .mkpath(clock.toString("yyyyMMddHHmmss") + ".dat");  // a folder in its place
    // The year itself is still saved and its flag cleared. Slot 1 shows the "---" placeholder, and
    // the last of the two notices is the save confirmation.
    EXPECT_TRUE(files.saveYearFile(path));
    EXPECT_EQ(files.backupMenu()[1].caption, QStringLiteral("---"));
    EXPECT_FALSE(ws.modified);
    ASSERT_EQ(prompter.notices().size(), 2);
    EXPECT_TRUE(prompter.notices().last().endsWith(QStringLiteral("を保存しました。")));
}

}  // namespace

namespace {

// A hand-edited or damaged backup list must not make a save delete, or a
// restore read, any file but the program's own copies in the data folder.
TEST_F(FileCommandsTest, OnlyTheProgramsOwnBackupCopiesAreEverDeleted) {
    const QString path = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(path));
    const QString victim = yearsDir.file("20150101000000.dat");  // the right name elsewhere
    const QString document = dataDir.file("notes.dat");          // the data folder, another name
    const QString ownCopy = dataDir.file("20160101000000.dat");  // a copy the program wrote
    for (const QString& file : {victim, document, ownCopy}) {
        writeBytes(file, "keep");
    }
    const struct {
        QString listed;
        bool kept;  // in the menu after the list is read
        bool deletedBySave;
    } cases[] = {
        {victim, false, false},
        {document, false, false},
        {ownCopy, true, true},
    };
    for (const auto& c : cases) {
        // The file is written again in each round because the third case deletes it.
        writeBytes(ownCopy, "keep");
        QString list;
        // Slots 1 to 9 are empty, and only slot 10 names the file under test. The next save
        // rotates slot 10 out, which is the point where a delete would happen.
        for (int n = 1; n <= 10; ++n) {
            const QString file = n == 10 ? c.listed : QString();
            list += QStringLiteral("[BACK_NAME_%1]=x\r\n[BACK_FILE_%1]=%2\r\n").arg(n).arg(file);
        }
        writeBytes(files.backupListFile(), list.toUtf8());
        // After the list is read, only the program's own copy stays in slot 10. Other entries
        // become an empty path with the "---" caption.
        files.loadBackupList();
        EXPECT_EQ(files.backupMenu()[10].path.isEmpty(), !c.kept) << c.listed;
        EXPECT_EQ(files.backupMenu()[10].caption,
                  c.kept ? QStringLiteral("x") : QStringLiteral("---"))
            << c.listed;
        tick();
        // The save pushes slot 10 out. Only the program's own copy may be deleted, and the two
        // other files must remain.
        ASSERT_TRUE(files.saveYearFile(path));
        EXPECT_TRUE(QFile::exists(victim)) << c.listed;
        EXPECT_TRUE(QFile::exists(document)) << c.listed;
        EXPECT_EQ(QFile::exists(ownCopy), !c.deletedBySave) << c.listed;
    }
}

// Sums beyond the amount type are refused at open, naming the line; the open
// year stays as it was.
TEST_F(FileCommandsTest, AYearWhoseSumsOverflowIsRefusedAtOpen) {
    const QString good = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(good));
    EXPECT_FALSE(files.openYearFile(copyOfFixture("huge_incomes.exv")));
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].text,
              QStringLiteral("2行目: 金額の合計が扱える範囲を超えています。"));
    EXPECT_EQ(ws.currentFilePath, good);
    EXPECT_EQ(ws.entries().count(), 8);
}

}  // namespace

namespace {

// File dialogs start in the folder of the year open now, else in that of the
// start data file, else in the home folder; never in the working folder.
TEST_F(FileCommandsTest, FileDialogsStartBesideTheYear) {
    // Dialogs with no scripted answer cancel, so each command stops at its file dialog and its
    // initialDir can be read.
    prompter.setCancelWhenUnscripted(true);
    files.openChosenFile();
    EXPECT_EQ(prompter.records().back().file.initialDir, QDir::homePath());

    settings.startDataFile = installDir.file("start.exv");
    files.openChosenFile();
    EXPECT_EQ(prompter.records().back().file.initialDir,
              QFileInfo(installDir.path()).absoluteFilePath());

    ASSERT_TRUE(files.openYearFile(copyOfFixture("business_2015.exv")));
    // Once a year is open, the open, Save As and next-year dialogs all start in that year's
    // folder.
    for (const auto& command : {std::function<void()>([this] { files.openChosenFile(); }),
                                std::function<void()>([this] { files.saveAs(); }),
                                std::function<void()>([this] { newYear.makeNextYear(); })}) {
        command();
        EXPECT_EQ(prompter.records().back().file.initialDir,
                  QFileInfo(yearsDir.path()).absoluteFilePath());
    }
}

}  // namespace

namespace {

// Every book with its opening and closing balance, as the book panel lists them.
QStringList balancesOfEveryBook(Workspace& ws) {
    // For each book in panel order, returns "text opening closing", with the balances computed
    // over all months.
    const QList<BookRef> books = booksInPanelOrder(ws);
    const std::vector<BalanceValues> values =
        computeBalancesOfBooks(ws, books, PeriodTable::kAllMonths);
    QStringList out;
    for (qsizetype i = 0; i < books.size(); ++i) {
        const BalanceValues& v = values[static_cast<size_t>(i)];
        out.append(books[i].text() + u' ' + v.opening.toPlainString() + u' ' +
                   v.closing.toPlainString());
    }
    return out;
}

// A book named with bytes code page 932 does not assign keeps them in its book
// line, as its entry lines do: after a save its entries are still its own.
TEST_F(FileCommandsTest, ABookNamedWithUnassignedBytesKeepsItsEntriesOverASave) {
    const QString path = copyOfFixture("unassigned_book_name.exv");
    ASSERT_TRUE(files.openYearFile(path));
    const QStringList before = balancesOfEveryBook(ws);
    ASSERT_EQ(before.size(), 3);
    // In the text, the byte pair that code page 932 does not assign appears as U+FFFD.
    ASSERT_EQ(before[1], QStringLiteral("小口 営業\uFFFD@部 1000 3500"));
    YearEdit(ws).finish();
    ASSERT_TRUE(files.saveCurrentFile());
    // The saved book line holds the same raw bytes between its encoded parts, not the encoding of
    // U+FFFD. This keeps the book name equal to the name its entry lines refer to.
    EXPECT_TRUE(readBytes(path).contains(encodeCp932(QStringLiteral("\r\nz,小口,営業")) +
                                         "\x85\x40" + encodeCp932(QStringLiteral("部,1000,\r\n"))));
    ASSERT_TRUE(files.openYearFile(path));
    // After reopening, each book has the same balances, so its entries are still matched to it.
    EXPECT_EQ(balancesOfEveryBook(ws), before);
}

// A year the program could not open again is never written: too large a year,
// or a line too long, is refused with a notice and the file stays as it was.
TEST_F(FileCommandsTest, AYearBeyondTheLimitsOfOpeningIsNotWritten) {
    const struct {
        const char* what;
        int lines;
        qsizetype descriptionBytes;
    } cases[] = {
        {"a line too long", 1, kYearFileLimits.maxLineBytes},
        {"a year too large", static_cast<int>(kYearFileLimits.maxBytes / 60000) + 1, 60000},
    };
    for (const auto& c : cases) {
        const QString path = copyOfFixture("business_2015.exv");
        ASSERT_TRUE(files.openYearFile(path));
        const QByteArray bytes = readBytes(path);
        {
            const QString description(c.descriptionBytes, u'x');
            const QString entry = QStringLiteral("d04=,2015/04/01,1,売上高,") + description +
                                  QStringLiteral(",1,0,,現金,現金出納帳,現金,現金出納帳,");
            // YearEdit records the edit, so the year is modified when the save is attempted.
            YearEdit edit(ws);
            for (int i = 0; i < c.lines; ++i) {
                edit.entries().append(entry);
            }
        }
        prompter.clear();
        // The save returns false with one notice. The file, the backup copies and the modified
        // flag stay as they were.
        EXPECT_FALSE(files.saveCurrentFile()) << c.what;
        ASSERT_EQ(prompter.notices().size(), 1) << c.what;
        EXPECT_TRUE(prompter.notices()[0].contains(
            QStringLiteral("このまま保存すると次に開けなくなるため、保存しませんでした。")))
            << c.what;
        EXPECT_EQ(readBytes(path), bytes) << c.what;
        EXPECT_TRUE(backupCopies().isEmpty()) << c.what;
        EXPECT_TRUE(ws.modified) << c.what;
        unrecorded(ws).entries().clear();
    }
}

}  // namespace
