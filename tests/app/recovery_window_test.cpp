#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <csignal>

#include "app/command_table.h"
#include "app/main_window.h"
#include "core/line_store.h"
#include "core/scripted_prompter.h"
#include "tests/support/gui_events.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unrecorded_edit.h"
#include "yearfile/year_file.h"

using namespace tallyrix;
using namespace tallyrix::test;

// The recovery copy as the main window keeps it: after changes, away after a
// save or a discard, offered at the next start after a crash.
namespace {

const QDateTime kNow(QDate(2015, 5, 10), QTime(9, 30));
const QString kEntry =
    QStringLiteral("d05=,2015/05/10,9,交通費,電車代,0,5000,,現金,現金出納帳,現金,現金出納帳,");

class RecoveryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = years.file("business_2015.exv");
        QFile::copy(fixture("yearfile/business_2015.exv"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // A year file saved a while ago, so that a recovery copy made now is newer.
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                         QFileDevice::FileModificationTime);
    }
    std::unique_ptr<MainWindow> start() {
        auto window = std::make_unique<MainWindow>(
            prompter, folders, QStringList{QStringLiteral("tallyrix6"), path}, [] { return kNow; });
        EXPECT_TRUE(showActive(window.get()));  // the start-up sequence follows the first show
        return window;
    }
    // An entry registered as the entry dialog registers one: a change, then the refresh.
    static void addEntry(MainWindow& window) {
        YearEdit(window.model().workspace()).entries().append(kEntry);
        window.model().ledger().refresh();
    }
    // Waits until the gathered changes are written.
    static void settle(MainWindow& window) {
        QTest::qWait(MainWindowModel::kRecoveryDelayMs + 100);
        window.model().recovery().wait();
    }
    QString recoveryPath() const { return folders.dataFile("recovery/unsaved.exv"); }
    int entriesInRecovery() const {
        Workspace ws;
        parseYearFile(recoveryPath(), ws, kNow.date());
        return ws.entries().count();
    }

    TempDir tmp;
    TempDir years;
    Folders folders{installFolderFor(QStringLiteral(TALLYRIX_BIN_DIR)), tmp.file("data")};
    ScriptedPrompter prompter;
    QString path;
};

TEST_F(RecoveryWindowTest, ABurstOfChangesIsWrittenOnceAndASaveTakesItAway) {
    auto window = start();
    EXPECT_FALSE(QFile::exists(recoveryPath()));  // a year as saved needs none
    for (int i = 0; i < 3; ++i) {
        addEntry(*window);
    }
    EXPECT_FALSE(QFile::exists(recoveryPath()));  // gathered, not yet written
    settle(*window);
    ASSERT_TRUE(QFile::exists(recoveryPath()));
    EXPECT_EQ(entriesInRecovery(), 11);
    const QDateTime written = QFileInfo(recoveryPath()).lastModified();
    settle(*window);
    EXPECT_EQ(QFileInfo(recoveryPath()).lastModified(), written);  // nothing new to write

    prompter.setCancelWhenUnscripted(true);
    window->runCommand(Command::Save);
    EXPECT_FALSE(window->model().workspace().modified);
    EXPECT_FALSE(QFile::exists(recoveryPath()));
}

// Under a umask that gives everything to everyone: an open data folder of an
// older version is made the user's alone at the start, which is said once;
// the recovery copy, the backup copy and the settings written after come out
// 600 in 700 folders; the year file, shared on purpose, keeps its 664.
TEST_F(RecoveryWindowTest, UnderAPermissiveUmaskTheCopiesOfTheBooksAreTheUsersAlone) {
    const mode_t umaskBefore = ::umask(0);
    ensureDataFolder(folders);
    writeBytes(folders.dataFile("20150401120000.dat"), "an old backup copy\r\n");
    QDirIterator old(folders.data, QDir::AllEntries | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (old.hasNext()) {
        const QString entry = old.next();
        ::chmod(QFile::encodeName(entry).constData(), QFileInfo(entry).isDir() ? 0755 : 0644);
    }
    ::chmod(QFile::encodeName(folders.data).constData(), 0755);
    ::chmod(QFile::encodeName(path).constData(), 0664);
    const auto modeOf = [](const QString& file) {
        struct stat st {};
        ::stat(QFile::encodeName(file).constData(), &st);
        return st.st_mode & 0777;
    };
    const auto openToOthers = [this, &modeOf] {
        QStringList found;
        QDirIterator it(folders.data, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            if ((modeOf(entry) & 077) != 0) {
                found.append(entry);
            }
        }
        if ((modeOf(folders.data) & 077) != 0) {
            found.append(folders.data);
        }
        return found;
    };

    auto window = start();
    ASSERT_EQ(prompter.notices().size(), 1);
    EXPECT_TRUE(
        prompter.notices()[0].contains(QStringLiteral("あなただけが使えるように変更しました")));
    EXPECT_EQ(openToOthers(), QStringList());

    addEntry(*window);
    settle(*window);
    ASSERT_TRUE(QFile::exists(recoveryPath()));
    EXPECT_EQ(modeOf(recoveryPath()), 0600u);
    EXPECT_EQ(openToOthers(), QStringList());
    prompter.setCancelWhenUnscripted(true);
    window->runCommand(Command::Save);
    window->close();
    window.reset();
    const QStringList backups =
        QDir(folders.data).entryList({QStringLiteral("2*.dat")}, QDir::Files);
    EXPECT_EQ(backups.size(), 2);
    EXPECT_EQ(openToOthers(), QStringList());
    EXPECT_EQ(modeOf(path), 0664u);

    prompter.clear();
    window = start();
    EXPECT_TRUE(prompter.notices().isEmpty());
    ::umask(umaskBefore);
}

TEST_F(RecoveryWindowTest, ClosingKeepsTheCopyOnlyWhileTheWindowStays) {
    const struct {
        DialogResult answer;
        bool kept;
    } cases[] = {{DialogResult::Cancel, true}, {DialogResult::No, false}};
    for (const auto& c : cases) {
        auto window = start();
        addEntry(*window);
        settle(*window);
        ASSERT_TRUE(QFile::exists(recoveryPath()));
        prompter.clear();
        prompter.answer(c.answer);
        window->close();
        EXPECT_EQ(QFile::exists(recoveryPath()), c.kept);
        QFile::remove(recoveryPath());
    }
}

TEST_F(RecoveryWindowTest, EntriesOfAKilledProgramComeBackAtTheNextStart) {
    // The child works on the year and is killed while it writes the fourth entry's copy.
    // The forked child paints nothing: the window's model works without it.
    EXPECT_EXIT(
        {
            MainWindowModel model(prompter, folders, {QStringLiteral("tallyrix6"), path},
                                  [] { return kNow; });
            model.initWorkspace();
            model.prepareMainWindow();
            model.offerRecovery();
            for (int i = 0; i < 4; ++i) {
                YearEdit(model.workspace()).entries().append(kEntry);
                model.ledger().refresh();
                if (i == 2) {
                    QTest::qWait(MainWindowModel::kRecoveryDelayMs + 100);
                    model.recovery().wait();
                }
            }
            model.writeRecovery();
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_TRUE(QFile::exists(recoveryPath()));
    prompter.answer(DialogResult::Yes);
    auto window = start();
    const auto& records = prompter.records();
    const auto question = std::find_if(records.begin(), records.end(), [](const auto& r) {
        return r.kind == ScriptedPrompter::Kind::Task;
    });
    ASSERT_NE(question, records.end());
    EXPECT_TRUE(question->text.startsWith("前回保存されずに終了した変更があります（"));
    EXPECT_TRUE(question->text.endsWith("、3件）。復元しますか？") ||
                question->text.endsWith("、4件）。復元しますか？"))
        << question->text;
    // The copy being written when the child died is whole or not there at all.
    const int entries = window->model().workspace().entries().count();
    EXPECT_TRUE(entries == 11 || entries == 12) << entries;
    EXPECT_TRUE(window->model().workspace().modified);
    EXPECT_EQ(window->model().workspace().currentFilePath, path);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tallyrix6-Tallyrix Version6"));
    // The next entry is dated today, as after any start.
    EXPECT_EQ(window->model().ledger().state().selectedDate, kNow.date());
}

}  // namespace
