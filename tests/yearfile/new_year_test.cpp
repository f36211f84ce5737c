/*
 * Tests of making a new empty year and of making the next year from the open one.
 * newPocketMoneyYear and newBusinessYear reset the workspace after the save question is answered.
 * makeNextYear asks for a file name, proposed by proposedNextYearPath, then writes the
 * carried-over year there and opens it. These tests share YearFixture with the file-command tests:
 * fullDiskIf makes the save that was asked for fail, and tick() gives each save a distinct backup
 * name. Written files are checked line by line through LineStore.
 */
#include "yearfile/new_year.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

#include "core/app_title.h"
#include "core/line_store.h"
#include "core/scripted_prompter.h"
#include "tests/support/unrecorded_edit.h"
#include "tests/yearfile/year_fixture.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

class NewYearTest : public ::testing::Test, public YearFixture {};

TEST_F(NewYearTest, NewYearResetsToAnEmptyCalendarYear) {
    ASSERT_TRUE(files.openYearFile(copyOfFixture("business_2015.exv")));
    // A petty-cash book is made current first, so the reset has to switch to the pocket-money cash
    // book.
    ws.currentBook = BookRef{BookKind::PettyCash, QStringLiteral("営業部")};
    prompter.clear();
    newYear.newPocketMoneyYear();
    EXPECT_EQ(ws.currentBook, (BookRef{BookKind::Cash, QStringLiteral("おこづかい帳")}));
    EXPECT_EQ(ws.entries().count(), 0);
    EXPECT_EQ(ws.pettyBooks().count() + ws.bankBooks().count(), 0);
    EXPECT_EQ(ws.periods().startMonth, 1);
    // The new year starts in month 1 of the fixture clock's year, with no opening balance.
    EXPECT_EQ(ws.periods().startYear, 2016);
    EXPECT_EQ(ws.periods().openingBalance, Amount());
    // The second period ends on the last day of February of that leap year, so the periods are
    // real calendar months.
    EXPECT_EQ(ws.periods()[2].end, QDate(2016, 2, 29));
    EXPECT_EQ(ws.periods()[7].lock, 0);
    EXPECT_TRUE(ws.currentFilePath.isEmpty());
    EXPECT_FALSE(ws.modified);
    EXPECT_EQ(prompter.notices(), QStringList{"確認: 環境設定にて開始月と締日を設定して下さい"});
}

TEST_F(NewYearTest, UnsavedChangesAreSavedOrKeptBeforeANewYear) {
    const QString path = copyOfFixture("business_2015.exv");
    const struct {
        const char* name;
        DialogResult answer;
        bool diskFull;  // the save asked for fails
        bool newYear;
    } cases[] = {{"cancel", DialogResult::Cancel, false, false},
                 {"yes, the save fails", DialogResult::Yes, true, false},
                 {"no", DialogResult::No, false, true},
                 {"yes", DialogResult::Yes, false, true}};
    // Cancel keeps the year. Yes with a failing save also keeps it. No discards the change, and
    // Yes with a working save saves it; both of these then start the new year.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(files.openYearFile(path));
        YearEdit(ws).entries().remove(0);
        prompter.clear();
        prompter.answer(c.answer);
        {
            const auto full = fullDiskIf(c.diskFull);
            tick();
            newYear.newBusinessYear();
        }
        const auto& question = prompter.records().at(0);
        EXPECT_EQ(question.kind, ScriptedPrompter::Kind::YesNoCancel);
        EXPECT_EQ(question.text,
                  QStringLiteral("データが変更されています。現在の状態を保存しますか？"));
        EXPECT_EQ(question.buttons, (QStringList{"はい", "いいえ", "キャンセル"}));
        EXPECT_EQ(ws.entries().count(), c.newYear ? 0 : 7);
        EXPECT_EQ(ws.modified, !c.newYear);
        LineStore saved;
        saved.loadFromFile(path);
        // A successful save writes 22 lines, one entry fewer than the 23 in the fixture. In every
        // other case the file is unchanged.
        EXPECT_EQ(saved.count(), c.answer == DialogResult::Yes && c.newYear ? 22 : 23);
        // The fixture is put back so that the next case starts from the same 23 lines.
        QFile::remove(path);
        QFile::copy(yearFixture("business_2015.exv"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(NewYearTest, NextYearCarriesEveryBalanceOver) {
    const QString source = copyOfFixture("next_year_source.exv");
    ASSERT_TRUE(files.openYearFile(source));
    const QByteArray sourceBytes = readBytes(source);
    prompter.clear();
    const QString target = yearsDir.file("2016.exv");
    prompter.answerText(target);
    newYear.makeNextYear();

    const auto& dialog = prompter.records()[0];
    // A name is proposed, so that Enter alone makes the next year.
    EXPECT_EQ(dialog.file.fileName, QFileInfo(source).dir().filePath("next_year_source_2016.exv"));
    EXPECT_EQ(dialog.file.filter, QStringLiteral("現金出納帳-Tallyrix6-ファイル|*.exv"));
    EXPECT_EQ(dialog.file.defaultExt, QStringLiteral("exv"));
    LineStore saved;
    saved.loadFromFile(target);
    const QStringList lines = saved.toStringList();
    ASSERT_EQ(lines.size(), 15);
    // The next year keeps each book line with its balance carried over.
    EXPECT_EQ(lines[0], QStringLiteral("z,小口,営業部,3000,"));
    EXPECT_EQ(lines[1], QStringLiteral("z,預金,みずほ銀行,0,"));
    // The "2 +" skips the two book lines. The period rows are ordered by month number, so with
    // start month 4 the April row is in 2016 while the February row falls in 2017.
    EXPECT_EQ(lines[2 + 3], QStringLiteral("f,2016/04/01,2016/04/30,0"));
    EXPECT_EQ(lines[2 + 1], QStringLiteral("f,2017/02/01,2017/02/28,0"));
    // The last line carries 52000 over as the new year's opening balance, and its start year has
    // moved to 2016.
    EXPECT_EQ(lines[14], QStringLiteral("g,52000,4,1,2016,"));
    EXPECT_EQ(ws.currentFilePath, target);
    EXPECT_EQ(files.backupMenu().lastFileName, target);
    EXPECT_FALSE(ws.modified);
    // One backup copy comes from writing the new file, and the source file is left byte for byte
    // as it was.
    EXPECT_EQ(backupCopies().size(), 1);
    EXPECT_EQ(prompter.notices().last(), "確認: " + target + "を保存しました。");
    EXPECT_EQ(readBytes(source), sourceBytes);
    EXPECT_EQ(ws.currentBook, ws.mainBook());

    // Again from the result: nothing moves but the year.
    prompter.clear();
    // The tick gives the second save its own backup name.
    tick();
    prompter.answerText(yearsDir.file("2017.exv"));
    newYear.makeNextYear();
    EXPECT_EQ(prompter.records()[0].file.fileName, target);  // the name box kept its content
    saved.loadFromFile(yearsDir.file("2017.exv"));
    EXPECT_EQ(saved.at(0), QStringLiteral("z,小口,営業部,3000,"));
    EXPECT_EQ(saved.at(14), QStringLiteral("g,52000,4,1,2017,"));
}

TEST(ProposedNextYearPath, TheStartYearInTheNameMovesOnOrTheNextYearIsAdded) {
    const struct {
        const char* path;
        int startYear;
        const char* proposed;
    } cases[] = {
        {"/home/u/帳簿/2025年度.exv", 2025, "/home/u/帳簿/2026年度.exv"},
        {"/d/shop-2025.EXV", 2025, "/d/shop-2026.exv"},
        {"/d/2024-2025.exv", 2025, "/d/2024-2026.exv"},  // the start year, not the first number
        {"/d/2025a2025.exv", 2025, "/d/2025a2026.exv"},  // the last one
        {"/d/120250.exv", 2025, "/d/120250_2026.exv"},   // not a year standing alone
        {"/d/shop.exv", 2025, "/d/shop_2026.exv"},
        {"/d/shop.v2.exv", 2025, "/d/shop.v2_2026.exv"},
        {"", 2025, ""},
    };
    // The last number standing alone that equals the start year becomes the next year. Otherwise
    // "_" and the next year go before the extension, and the extension is written as ".exv". An
    // empty path stays empty.
    for (const auto& c : cases) {
        EXPECT_EQ(proposedNextYearPath(QString::fromUtf8(c.path), c.startYear),
                  QString::fromUtf8(c.proposed))
            << c.path;
    }
}

TEST_F(NewYearTest, NextYearKeepsThePocketMoneyUsage) {
    ASSERT_TRUE(files.openYearFile(copyOfFixture("pocket_2015.exv")));
    prompter.answerText(yearsDir.file("pocket_2016.exv"));
    newYear.makeNextYear();
    // The new year stays a pocket-money year with the same title.
    EXPECT_EQ(ws.mainTitle(), QStringLiteral("おこづかい帳"));
    LineStore saved;
    saved.loadFromFile(yearsDir.file("pocket_2016.exv"));
    EXPECT_EQ(saved.at(saved.count() - 1), QStringLiteral("g,4200,1,2,2016,"));
}

TEST_F(NewYearTest, TheTwentyNinthOfFebruaryFallsToTheTwentyEighth) {
    ASSERT_TRUE(files.openYearFile(copyOfFixture("closing28.exv")));
    // The period is changed without a record, so that its February end falls on a 29th.
    unrecorded(ws).periods()[3].end =
        QDate(2016, 2, 29);  // a year whose February period ends on its last day
    prompter.answerText(yearsDir.file("next.exv"));
    newYear.makeNextYear();
    // The next February has no 29th, so its end becomes the 28th. The period that runs from March
    // to February moves on one year, and its lock is cleared.
    EXPECT_EQ(ws.periods()[2].end, QDate(2016, 2, 28));
    EXPECT_EQ(ws.periods()[3].start, QDate(2016, 3, 1));
    EXPECT_EQ(ws.periods()[3].end, QDate(2017, 2, 28));
    EXPECT_EQ(ws.periods()[3].lock, 0);
}

TEST_F(NewYearTest, CancellingTheDialogChangesNothing) {
    ASSERT_TRUE(files.openYearFile(copyOfFixture("next_year_source.exv")));
    const QStringList lines = ws.entries().lines();
    prompter.answerText(std::nullopt);
    // Cancelling the file dialog leaves the entries and the start year untouched.
    newYear.makeNextYear();
    EXPECT_EQ(ws.entries().lines(), lines);
    EXPECT_EQ(ws.periods().startYear, 2015);
}

// An entry made and not saved: 5,000 paid out of the cash book.
const QString kUnsavedEntry =
    QStringLiteral("d05=,2015/05/10,9,交通費,電車代,0,5000,,現金,現金出納帳,現金,現金出納帳,");
// Before a next year, unsaved changes give this question with only Yes and Cancel.
const QString kSaveFirst =
    QStringLiteral("保存されていない変更があります。保存してから次年度を作成しますか？");

TEST_F(NewYearTest, NextYearWithUnsavedChangesCarriesOnlyWhatIsSaved) {
    const QString source = copyOfFixture("next_year_source.exv");
    const QString target = yearsDir.file("2016.exv");
    const struct {
        const char* name;
        DialogResult answer;
        bool diskFull;  // the save asked for fails
        bool made;
    } cases[] = {{"cancel", DialogResult::Cancel, false, false},
                 {"yes, the save fails", DialogResult::Yes, true, false},
                 {"yes", DialogResult::Yes, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        ASSERT_TRUE(files.openYearFile(source));
        const QByteArray saved = readBytes(source);
        YearEdit(ws).entries().append(kUnsavedEntry);
        prompter.clear();
        prompter.answer(c.answer);
        // A file name is scripted only when the year is expected to be made. pendingAnswers()
        // being 0 shows that no answer was left over, so no file dialog was skipped or added.
        if (c.made) {
            prompter.answerText(target);
        }
        {
            const auto full = fullDiskIf(c.diskFull);
            tick();
            newYear.makeNextYear();
        }
        const auto& question = prompter.records().at(0);
        EXPECT_EQ(question.kind, ScriptedPrompter::Kind::Task);
        EXPECT_EQ(question.text, kSaveFirst);
        EXPECT_EQ(question.buttons, (QStringList{"Yes", "Cancel"}));
        EXPECT_EQ(QFile::exists(target), c.made);
        EXPECT_EQ(prompter.pendingAnswers(), 0);
        if (!c.made) {
            // The year on screen, its changes and its file stay as they were.
            EXPECT_TRUE(ws.modified);
            // Five entries: the four saved ones plus the unsaved one, still unsaved.
            EXPECT_EQ(ws.entries().count(), 5);
            EXPECT_EQ(ws.currentFilePath, source);
            EXPECT_EQ(readBytes(source), saved);
            continue;
        }
        // The entry reached the year's file before its balance reached the next year.
        LineStore year;
        year.loadFromFile(source);
        EXPECT_TRUE(year.at(4).startsWith(QStringLiteral("d05=,2015/05/10,9,交通費")));
        LineStore next;
        next.loadFromFile(target);
        // 52000 minus the 5000 paid out gives the 47000 carried over, so the balance came from the
        // saved file.
        EXPECT_EQ(next.at(next.count() - 1), QStringLiteral("g,47000,4,1,2016,"));
        EXPECT_EQ(ws.currentFilePath, target);
        EXPECT_FALSE(ws.modified);
    }
}

// The open year's own file is refused whatever the name it is chosen by: an
// older ".clv" year (whose saves go to ".exv"), a link to it, a path through ".".
TEST_F(NewYearTest, NextYearIsNeverWrittenOverTheYearItComesFrom) {
    const struct {
        const char* fixture;
        QString (*chosen)(const QString& source);
    } cases[] = {
        {"next_year_source.exv", [](const QString& source) { return source; }},
        {"older_8field.clv", [](const QString& source) { return source; }},
        {"older_8field.clv",
         [](const QString& source) {
             const QString link = source + QStringLiteral(".link.clv");
             // A link left by an earlier run is removed, so that creating the new link can
             // succeed.
             QFile::remove(link);
             QFile::link(source, link);
             return link;
         }},
        {"next_year_source.exv",
         [](const QString& source) {
             const QFileInfo info(source);
             return info.path() + QStringLiteral("/./") + info.fileName();
         }},
    };
    for (const auto& c : cases) {
        const QString source = copyOfFixture(QString::fromLatin1(c.fixture));
        ASSERT_TRUE(files.openYearFile(source));
        const QByteArray bytes = readBytes(source);
        const int startYear = ws.periods().startYear;
        const int entries = ws.entries().count();
        const QString chosen = c.chosen(source);
        prompter.clear();
        prompter.answerText(chosen);
        newYear.makeNextYear();
        // Every form of the source path is refused with the same notice. The file, the start year
        // and the entry count stay unchanged.
        EXPECT_EQ(
            prompter.notices(),
            QStringList{"確認: " + chosen +
                        "\r\n表示中の年度のファイルです。次年度は別の名前で保存してください。"})
            << chosen;
        EXPECT_EQ(readBytes(source), bytes) << chosen;
        EXPECT_EQ(ws.periods().startYear, startYear) << chosen;
        EXPECT_EQ(ws.entries().count(), entries) << chosen;
    }
}

// A year file written over by the next year or by Save As stays within reach:
// its bytes are a backup copy in the menu, beside the copy of the save.
TEST_F(NewYearTest, AYearFileWrittenOverIsKeptAsABackupCopy) {
    const struct {
        const char* command;
        std::function<void(NewYearTest&)> run;
    } cases[] = {
        {"next year", [](NewYearTest& t) { t.newYear.makeNextYear(); }},
        {"save as", [](NewYearTest& t) { t.files.saveAs(); }},
    };
    for (const auto& c : cases) {
        const QString source = copyOfFixture("next_year_source.exv");
        ASSERT_TRUE(files.openYearFile(source));
        const QString other = copyOfFixture("business_2015.exv");
        const QByteArray otherBytes = readBytes(other);
        tick();
        prompter.clear();
        // An existing year file is chosen as the target, so the command writes over it.
        prompter.answerText(other);
        c.run(*this);
        ASSERT_NE(readBytes(other), otherBytes) << c.command;
        const BackupMenu& menu = files.backupMenu();
        // Slot 1 holds the copy of the new save, and slot 2 holds the bytes that were overwritten,
        // captioned with the time of the overwrite.
        EXPECT_EQ(readBytes(menu[1].path), readBytes(other)) << c.command;
        EXPECT_EQ(readBytes(menu[2].path), otherBytes) << c.command;
        EXPECT_EQ(menu[2].caption,
                  "business_2015.exv(上書き前 " + clock.toString("yyyy/MM/dd HH:mm:ss") + ")")
            << c.command;
        // The copy of the overwritten file is recognised as one of the program's own backup
        // copies.
        EXPECT_TRUE(files.isBackupCopy(menu[2].path)) << c.command;
    }
}

}  // namespace
