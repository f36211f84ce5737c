#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <optional>

#include "core/app_title.h"
#include "core/line_store.h"
#include "tests/support/unrecorded_edit.h"
#include "tests/yearfile/year_fixture.h"
#include "yearfile/year_file_lock.h"

using namespace tallyrix;
using namespace tallyrix::test;

// Two copies of the program on one year file, a file written by another program
// while it is open, and saves that do not happen.
namespace {

const QString kEntry =
    QStringLiteral("d05=,2015/05/10,9,交通費,電車代,0,5000,,現金,現金出納帳,現金,現金出納帳,");

class SharedFileTest : public ::testing::Test, public YearFixture {
protected:
    // An entry made in a copy, as the entry dialog makes it.
    static void addEntry(YearFixture& copy) { YearEdit(copy.ws).entries().append(kEntry); }
};

TEST_F(SharedFileTest, ASecondCopyIsToldWhoHasTheFileAndOpensItReadOnlyOrNotAtAll) {
    const QString path = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(path));

    YearFixture second;  // another data folder: another user, or another machine's folder
    ASSERT_TRUE(second.files.openYearFile(second.copyOfFixture("pocket_2015.exv")));
    second.prompter.clear();
    second.prompter.answer(DialogResult::Cancel);
    EXPECT_FALSE(second.files.openYearFile(path));
    ASSERT_EQ(second.prompter.records().size(), 1u);
    const auto& question = second.prompter.records()[0];
    EXPECT_EQ(question.kind, ScriptedPrompter::Kind::Task);
    EXPECT_EQ(question.buttons, (QStringList{"Yes", "Cancel"}));
    EXPECT_TRUE(question.text.startsWith(path + "\r\nこのファイルは "));
    EXPECT_TRUE(question.text.contains("が 2016/04/15 12:34 から開いています。")) << question.text;
    EXPECT_EQ(second.ws.mainTitle(), QStringLiteral("おこづかい帳"));  // nothing changed

    // Read-only: the year shows, but neither a save nor a backup copy touches the file.
    const QByteArray bytes = readBytes(path);
    second.prompter.clear();
    second.prompter.answer(DialogResult::Yes);
    ASSERT_TRUE(second.files.openYearFile(path));
    EXPECT_TRUE(second.files.readOnly());
    EXPECT_EQ(second.files.windowTitle(),
              applicationTitle() + " - business_2015.exv [読み取り専用]");
    EXPECT_EQ(second.files.fileStatus(), path + "（読み取り専用）");
    addEntry(second);
    second.prompter.clear();
    second.prompter.answerText(std::nullopt);  // the Save As that is offered, cancelled
    EXPECT_FALSE(second.files.saveCurrentFile());
    EXPECT_EQ(second.prompter.records()[0].kind, ScriptedPrompter::Kind::Notice);
    EXPECT_EQ(second.prompter.records()[1].kind, ScriptedPrompter::Kind::SaveFile);
    EXPECT_FALSE(second.files.saveYearFile(path));
    second.prompter.answerText(path);  // Save As onto the locked file itself
    EXPECT_FALSE(second.files.saveAs());
    EXPECT_EQ(readBytes(path), bytes);
    EXPECT_TRUE(second.backupCopies().isEmpty());
    EXPECT_TRUE(second.ws.modified);

    // Saved elsewhere, the year is an ordinary year of its new file.
    second.prompter.answerText(second.yearsDir.file("copy.exv"));
    EXPECT_TRUE(second.files.saveAs());
    EXPECT_FALSE(second.files.readOnly());
    EXPECT_EQ(second.files.windowTitle(), applicationTitle());
    EXPECT_EQ(readBytes(path), bytes);

    // The first copy still works on its file as before, and its lock goes with it.
    addEntry(*this);
    EXPECT_TRUE(files.saveCurrentFile());
    files.closeFile();
    EXPECT_FALSE(QFile::exists(YearFileLock::lockPathFor(path)));
}

TEST_F(SharedFileTest, ALockLeftByACopyThatEndedIsTakenOverSilently) {
    const QString path = copyOfFixture("business_2015.exv");
    writeBytes(YearFileLock::lockPathFor(path), "keiri," + QSysInfo::machineHostName().toUtf8() +
                                                    ",999999999,2016/04/01 09:00:00,,\r\n");
    ASSERT_TRUE(files.openYearFile(path));
    EXPECT_TRUE(prompter.records().empty());
    EXPECT_FALSE(files.readOnly());
    EXPECT_EQ(readLockFile(YearFileLock::lockPathFor(path))->pid,
              QCoreApplication::applicationPid());
}

TEST_F(SharedFileTest, ALockFromAnotherMachineShowsItsAgeAndMayBeTakenOver) {
    const QByteArray theirs = "keiri,register-pc,77,2016/04/15 10:04:00,,\r\n";
    const struct {
        DialogResult answer;
        bool opened;
        bool readOnly;
        bool takenOver;
    } cases[] = {{DialogResult::Cancel, false, false, false},
                 {DialogResult::No, true, true, false},
                 {DialogResult::Yes, true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        files.forgetFile();
        const QString path = copyOfFixture("business_2015.exv");
        writeBytes(YearFileLock::lockPathFor(path), theirs);
        prompter.clear();
        prompter.answer(c.answer);
        EXPECT_EQ(files.openYearFile(path), c.opened);
        const auto& question = prompter.records().at(0);
        EXPECT_EQ(question.kind, ScriptedPrompter::Kind::YesNoCancel);
        EXPECT_EQ(question.buttons,
                  (QStringList{"引き継いで開く", "読み取り専用で開く", "キャンセル"}));
        EXPECT_TRUE(question.text.startsWith(path +
                                             "\r\nこのファイルは keiri（register-pc）が 2016/04/15 "
                                             "10:04 から開いています（2時間30分前）。"))
            << question.text;
        EXPECT_EQ(files.readOnly(), c.readOnly);
        EXPECT_EQ(readBytes(YearFileLock::lockPathFor(path)) != theirs, c.takenOver);
    }
}

TEST_F(SharedFileTest, AFileWrittenByAnotherProgramSinceItWasOpenedIsNotSavedOver) {
    const QString path = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(path));
    addEntry(*this);

    // Touched without a change of its bytes: the same file, saved as usual.
    QFile touched(path);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    touched.setFileTime(QDateTime::currentDateTime().addSecs(60),
                        QFileDevice::FileModificationTime);
    touched.close();
    EXPECT_TRUE(files.saveCurrentFile());

    // Written by another copy that saved a year of its own.
    addEntry(*this);
    const QByteArray theirs = readBytes(yearFixture("pocket_2015.exv"));
    writeBytes(path, theirs);
    const struct {
        DialogResult saveAs;
        bool saved;
    } cases[] = {{DialogResult::No, false}, {DialogResult::Yes, true}};
    for (const auto& c : cases) {
        prompter.clear();
        prompter.answer(c.saveAs);
        if (c.saveAs == DialogResult::Yes) {
            prompter.answerText(yearsDir.file("mine.exv"));
        }
        EXPECT_EQ(files.saveCurrentFile(), c.saved);
        EXPECT_EQ(prompter.records().at(0).text,
                  path +
                      "\r\nこのファイルは、開いた後にほかのプログラムで書き換えられています。"
                      "上書きすると、その変更が失われるため保存しませんでした。");
        EXPECT_EQ(prompter.records().at(1).text, QStringLiteral("別の名前で保存しますか？"));
        EXPECT_EQ(readBytes(path), theirs);
        EXPECT_EQ(ws.modified, !c.saved);
    }
    EXPECT_EQ(ws.currentFilePath, yearsDir.file("mine.exv"));
}

TEST_F(SharedFileTest, ASaveThatDoesNotHappenStopsTheOpen) {
    const QString path = copyOfFixture("business_2015.exv");
    const struct {
        const char* name;
        bool unnamed;  // the save asks for a name, and the dialog is cancelled
        bool diskFull;
    } cases[] = {{"save dialog cancelled", true, false}, {"disk full", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(files.openYearFile(path));
        if (c.unnamed) {
            files.forgetFile();
        }
        addEntry(*this);
        prompter.clear();
        prompter.answer(DialogResult::Yes);
        if (c.unnamed) {
            prompter.answerText(std::nullopt);
        }
        {
            const auto full = fullDiskIf(c.diskFull);
            files.openChosenFile();  // no file dialog follows a save that did not happen
        }
        for (const auto& record : prompter.records()) {
            EXPECT_NE(record.kind, ScriptedPrompter::Kind::OpenFile);
        }
        EXPECT_TRUE(ws.modified);
        EXPECT_EQ(ws.entries().count(), 9);
    }
}

}  // namespace
