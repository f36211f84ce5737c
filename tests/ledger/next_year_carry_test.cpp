/*
 * Tests NextYearCarryModel, which carries the open year's closing balances into the next year's
 * file. run() first offers to save unsaved changes, then asks for a file through the scripted
 * prompter's open-file dialog, and refuses any file that is not the open year's next year with a
 * single notice. For a file it accepts, it hands itself to NextYearCarryView::showNextYearCarry,
 * where the test's callback accepts or cancels. Accepting checks the file again and writes a
 * backup copy first. It then rewrites the openings ("z" lines), the recomputed entry balances and
 * the "g" line, and adds history records. The open year's workspace and file are left untouched
 * throughout.
 */
#include "ledger/next_year_carry.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/app_title.h"
#include "core/line_store.h"
#include "tests/support/unrecorded_edit.h"
#include "tests/yearfile/year_fixture.h"
#include "yearfile/change_history.h"
#include "yearfile/history_file.h"
#include "yearfile/year_file_lock.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// The question asked when the open year has unsaved changes; both tests on unsaved changes compare
// against it.
const QString kSaveFirst =
    QStringLiteral("保存されていない変更があります。保存してから次年度の繰越を更新しますか？");

// The dialog as a test plays it: what it was shown, then what the user does.
class ScriptedCarryView : public NextYearCarryView {
public:
    // Rows are recorded before the user callback runs, so they show the dialog as first presented,
    // whatever the callback changes afterwards.
    void showNextYearCarry(NextYearCarryModel& dialog) override {
        ++shown;
        for (const CarryRow& row : dialog.rows()) {
            rows.append(QStringList{kindWord(row.book.kind), row.book.name, row.nextOpeningText(),
                                    row.closingText(), row.outcomeText()}
                            .join(u'|'));
        }
        if (user) {
            user(dialog);
        }
    }

    int shown = 0;
    QStringList rows;
    // When the callback is empty, the dialog is neither accepted nor cancelled.
    std::function<void(NextYearCarryModel&)> user;
};

// The open year 2015 (cash book 現金出納帳 closing at 110,000, petty-cash 営業部
// at 14,200, bank books みずほ銀行 at 230,000 and りそな銀行 at 10,012) and a
// next year 2016 made before the last corrections: its openings 100,500 /
// 14,200 / 200,000, no りそな銀行, a bank book 新生銀行 of its own, and five
// entries whose stored balances follow the old openings.
class NextYearCarryTest : public ::testing::Test, public YearFixture {
protected:
    // Only the 2015 file is opened. The 2016 file is just copied beside it, and clearing the
    // prompter makes record 0 the command's own file dialog.
    void SetUp() override {
        openYear = copyOf(QStringLiteral("ledger/carry_2015.exv"));
        ASSERT_TRUE(files.openYearFile(openYear));
        nextYear = copyOf(QStringLiteral("ledger/carry_2016.exv"));
        prompter.clear();
    }

    // The old copy is removed first because QFile::copy does not overwrite an existing file. The
    // copy is then made owner read/write so the command can write it.
    QString copyOf(const QString& relative, const QString& name = QString()) {
        const QString path = yearsDir.file(name.isEmpty() ? relative.section(u'/', -1) : name);
        QFile::remove(path);
        QFile::copy(fixture(relative), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    // The command with `path` chosen in its file dialog.
    void carry(const QString& path, std::function<void(NextYearCarryModel&)> user = {}) {
        // The path is queued as the file dialog's answer, and the callback is installed before
        // run() shows the dialog.
        prompter.answerText(path);
        view.user = std::move(user);
        NextYearCarryModel model(files, view);
        model.run();
    }

    static QStringList linesOf(const QString& path) {
        LineStore lines;
        lines.loadFromFile(path);
        return lines.toStringList();
    }
    // The notices after the file dialog.
    QStringList notices() const { return prompter.notices(); }

    QString openYear;
    QString nextYear;
    ScriptedCarryView view;
};

// Cancel closes the dialog without writing: the bytes are unchanged and no backup copy exists. In
// the rows, a differing opening gives 更新, an equal one 変更なし, a book only in 2015 gives 追加する, and
// one only in 2016 is kept.
TEST_F(NextYearCarryTest, TheDialogComparesEveryBookOfBothYearsAndCancelChangesNothing) {
    const QByteArray before = readBytes(nextYear);
    bool closed = false;
    carry(nextYear, [&](NextYearCarryModel& dialog) {
        EXPECT_EQ(dialog.title(), applicationTitle());
        EXPECT_EQ(dialog.heading(), QStringLiteral("次年度のファイル：") + nextYear);
        EXPECT_EQ(dialog.columnHeaders(), (QStringList{"帳簿種別", "帳簿名", "次年度の前年度残",
                                                       "今年度の期末残高", "次年度への反映"}));
        dialog.cancel();
        closed = dialog.closed();
    });
    EXPECT_TRUE(closed);
    ASSERT_EQ(prompter.records().size(), 1u);
    const FileDialogRequest& request = prompter.records()[0].file;
    EXPECT_EQ(prompter.records()[0].kind, ScriptedPrompter::Kind::OpenFile);
    EXPECT_EQ(request.filter, QStringLiteral("Tallyrix4～6-Tallyrix-ファイル(*.exv)|*.exv"));
    EXPECT_EQ(request.defaultExt, QStringLiteral("exv"));
    EXPECT_EQ(request.initialDir, yearsDir.path());
    // carry_2016.exv beside carry_2015.exv: proposed, so Enter takes it.
    EXPECT_EQ(request.fileName, nextYear);
    EXPECT_EQ(view.rows, (QStringList{
                             "現金|現金出納帳|100,500|110,000|更新",
                             "小口|営業部|14,200|14,200|変更なし",
                             "預金|みずほ銀行|200,000|230,000|更新",
                             "預金|りそな銀行||10,012|追加する",
                             "預金|新生銀行|50,000||次年度のみ（そのまま）",
                         }));
    EXPECT_EQ(readBytes(nextYear), before);
    EXPECT_TRUE(backupCopies().isEmpty());
}

// Expected balances, traced from the new openings: 110,000 + 1,000 = 111,000 and 111,000 − 500 =
// 110,500 (cash); 50,000 + 5 = 50,005 (新生); 14,200 − 200 = 14,000 (petty); 230,000 + 500 + 1 =
// 230,501 (みずほ).
TEST_F(NextYearCarryTest, YesCarriesTheClosingBalancesAndRecomputesTheNextYearsEntries) {
    // The ledger shows the cash book: its transfers hold the cash book's balances.
    const QStringList openLines = ws.entries().lines();
    const std::optional<BookRef> openBook = ws.currentBook;
    const QByteArray openBytes = readBytes(openYear);
    const QByteArray before = readBytes(nextYear);
    // The twelve lines after the five entries and three "z" lines are expected back unchanged
    // after the carry.
    const QStringList periodLines = linesOf(nextYear).mid(8, 12);

    carry(nextYear, [](NextYearCarryModel& dialog) { dialog.accept(); });

    QStringList expected = {
        "d04=,2016/04/01,1,売上,現金売上,1000,0,111000,現金,現金出納帳,現金,現金出納帳,",
        // A transfer keeps the balance of the cash book, as the opened year shows it.
        "d04=,2016/04/05,2,預金,預け入れ,0,500,110500,現金,現金出納帳,預金,みずほ銀行,",
        "d04=,2016/04/08,3,受取利息,利息,5,0,50005,預金,新生銀行,預金,新生銀行,",
        "d04=,2016/04/10,4,消耗品費,文具,0,200,14000,小口,営業部,小口,営業部,",
        "d04=,2016/04/20,5,受取利息,利息,1,0,230501,預金,みずほ銀行,預金,みずほ銀行,",
        "z,小口,営業部,14200,",
        "z,預金,みずほ銀行,230000,",
        "z,預金,新生銀行,50000,",
        "z,預金,りそな銀行,10012,",
    };
    expected += periodLines;
    // The new "g" line holds the cash book's opening of 110,000.
    expected.append("g,110000,4,1,2016,");
    EXPECT_EQ(linesOf(nextYear), expected);
    EXPECT_EQ(notices(), QStringList{"確認: " + nextYear + "の前年度残を更新しました。"});

    // The file as it was is the newest backup copy.
    ASSERT_EQ(backupCopies(), QStringList{"20160415123456.dat"});
    EXPECT_EQ(readBytes(dataDir.file("20160415123456.dat")), before);
    EXPECT_EQ(files.backupMenu()[1].caption, QStringLiteral("carry_2016.exv(2016/04/15 12:34:56)"));
    EXPECT_TRUE(readBytes(files.backupListFile()).contains("20160415123456.dat"));

    // The open year is left exactly as it was.
    EXPECT_EQ(ws.entries().lines(), openLines);
    EXPECT_EQ(ws.currentBook, openBook);
    EXPECT_FALSE(ws.modified);
    EXPECT_EQ(ws.currentFilePath, openYear);
    EXPECT_EQ(readBytes(openYear), openBytes);
}

// The next year's history tells the carry with the openings before and after,
// and ends with the file as written: the next year opens without a mismatch.
TEST_F(NextYearCarryTest, TheCarryIsInTheNextYearsHistory) {
    carry(nextYear, [](NextYearCarryModel& dialog) { dialog.accept(); });

    const QList<QStringList> records = HistoryFile(nextYear).records();
    ASSERT_EQ(records.size(), 2);
    const QStringList& line = records[0];
    EXPECT_EQ(line.value(HistoryFile::Kind), QStringLiteral("設定"));
    EXPECT_EQ(line.value(HistoryFile::Note),
              QStringLiteral("繰越を更新 元のファイル: ") + openYear);
    EXPECT_EQ(
        line.value(HistoryFile::BeforeDate + 2),
        QStringLiteral("現金出納帳 100,500 営業部 14,200 みずほ銀行 200,000 新生銀行 50,000"));
    EXPECT_EQ(line.value(HistoryFile::AfterDate + 2),
              QStringLiteral("現金出納帳 110,000 営業部 14,200 みずほ銀行 230,000 新生銀行 50,000 "
                             "りそな銀行 10,012"));
    EXPECT_EQ(records[1].value(HistoryFile::Kind), QStringLiteral("保存"));
    EXPECT_EQ(records[1].value(HistoryFile::Fingerprint), HistoryFile::fingerprintOf(nextYear));

    // The 変更履歴 page reads it as any other line.
    ChangeHistoryModel page(nextYear, prompter, yearsDir.path());
    ASSERT_TRUE(page.load());
    ASSERT_EQ(page.rows().size(), 2u);
    EXPECT_EQ(page.rows()[1].kind, QStringLiteral("設定"));
    EXPECT_TRUE(page.rows()[1].changes.startsWith(QStringLiteral("繰越を更新 元のファイル: ")))
        << page.rows()[1].changes;

    // Reopening the written file posts no notice, so the stored fingerprint matches the bytes.
    prompter.clear();
    files.forgetFile();
    ASSERT_TRUE(files.openYearFile(nextYear));
    EXPECT_EQ(prompter.notices(), QStringList());
}

// A fresh copy is made for each case. Row 3 (りそな銀行) starts with add set, and clearing it leaves
// out that book's "z" line.
TEST_F(NextYearCarryTest, ABookOnlyInTheOpenYearIsAddedOnlyWhenChosen) {
    const struct {
        bool add;
        QStringList bankBooks;
    } cases[] = {
        {true, {"z,預金,みずほ銀行,230000,", "z,預金,新生銀行,50000,", "z,預金,りそな銀行,10012,"}},
        {false, {"z,預金,みずほ銀行,230000,", "z,預金,新生銀行,50000,"}},
    };
    for (const auto& c : cases) {
        nextYear = copyOf(QStringLiteral("ledger/carry_2016.exv"));
        tick();
        carry(nextYear, [&](NextYearCarryModel& dialog) {
            ASSERT_EQ(dialog.rows()[3].book.name, QStringLiteral("りそな銀行"));
            ASSERT_TRUE(dialog.rows()[3].add);  // chosen unless the user says otherwise
            dialog.setAdd(3, c.add);
            dialog.accept();
        });
        const QStringList lines = linesOf(nextYear);
        EXPECT_EQ(lines.filter(QStringLiteral("z,預金,")), c.bankBooks) << c.add;
        // The book only in the next year keeps its line and its entries.
        EXPECT_TRUE(lines.contains(QStringLiteral(
            "d04=,2016/04/08,3,受取利息,利息,5,0,50005,預金,新生銀行,預金,新生銀行,")));
    }
}

// The next year names its cash book おこづかい帳, but it is still matched as the main cash book. Its
// entry becomes 110,000 + 5,000 = 115,000, and each other book of 2015 is added.
TEST_F(NextYearCarryTest, TheMainCashBookMatchesWhateverTheNextYearCallsIt) {
    const QString pocket = copyOf(QStringLiteral("ledger/carry_2016_pocket.exv"));
    carry(pocket, [](NextYearCarryModel& dialog) { dialog.accept(); });
    EXPECT_EQ(view.rows, (QStringList{
                             "現金|現金出納帳|0|110,000|更新",
                             "小口|営業部||14,200|追加する",
                             "預金|みずほ銀行||230,000|追加する",
                             "預金|りそな銀行||10,012|追加する",
                         }));
    const QStringList lines = linesOf(pocket);
    EXPECT_EQ(
        lines.first(),
        "d04=,2016/04/01,1,お小遣い,4月分,5000,0,115000,現金,おこづかい帳,現金,おこづかい帳,");
    EXPECT_EQ(lines.mid(1, 3), (QStringList{"z,小口,営業部,14200,", "z,預金,みずほ銀行,230000,",
                                            "z,預金,りそな銀行,10012,"}));
    EXPECT_EQ(lines.last(), QStringLiteral("g,110000,4,2,2016,"));
}

// Each refusal is one notice; the dialog never shows and no file changes.
TEST_F(NextYearCarryTest, AFileThatIsNotTheNextYearIsRefused) {
    const struct {
        const char* label;
        QString chosen;  // a fixture under tests/data, or the open year's own file
        QString notice;
        bool lockedElsewhere = false;
    } cases[] = {
        {"own file", QString(),
         "\r\n表示中の年度のファイルです。次年度のファイルを選んでください。"},
        {"the same year", "ledger/carry_2015.exv",
         "\r\n表示中の年度の次年度のファイルではありません。\r\n"
         "表示中の年度の開始年：2015年　このファイルの開始年：2015年"},
        {"no header", "yearfile/no_header.exv",
         "\r\n表示中の年度の次年度のファイルではありません。\r\n"
         "表示中の年度の開始年：2015年　このファイルの開始年：なし"},
        {"broken periods", "yearfile/broken_seventh_period.exv",
         "\r\nこのファイルの月設定が無効なため、前年度残を更新できません。"},
        {"unreadable", "yearfile/bad_amount_line500.exv", "1O0"},
        {"open in another copy", "ledger/carry_2016.exv", "開いているため、書き込めません。", true},
    };
    const QByteArray openBytes = readBytes(openYear);
    for (const auto& c : cases) {
        const QString path = c.chosen.isEmpty() ? openYear : copyOf(c.chosen, "chosen.exv");
        const QByteArray before = readBytes(path);
        YearFileLock otherCopy;
        // A second YearFileLock takes the file, as another running copy would.
        if (c.lockedElsewhere) {
            ASSERT_EQ(otherCopy.acquire(path, clock), YearFileLock::Taken::Yes);
        }
        prompter.clear();
        carry(path);
        EXPECT_EQ(view.shown, 0) << c.label;
        ASSERT_EQ(notices().size(), 1) << c.label;
        EXPECT_TRUE(notices()[0].startsWith(QStringLiteral("確認: "))) << c.label;
        if (c.notice.startsWith(QStringLiteral("\r\n"))) {
            EXPECT_EQ(notices()[0], "確認: " + path + c.notice) << c.label;
        } else {
            EXPECT_TRUE(notices()[0].contains(c.notice)) << c.label;
        }
        EXPECT_EQ(readBytes(path), before) << c.label;
        EXPECT_TRUE(backupCopies().isEmpty()) << c.label;
    }
    EXPECT_EQ(readBytes(openYear), openBytes);
    EXPECT_FALSE(ws.modified);
}

// Removing an entry marks the workspace modified. Cancel on the save question stops the command
// before the file dialog, so only one record exists.
TEST_F(NextYearCarryTest, UnsavedChangesCancelledStopTheCommand) {
    YearEdit(ws).entries().remove(4);
    const QByteArray openBytes = readBytes(openYear);
    const QByteArray before = readBytes(nextYear);
    prompter.answer(DialogResult::Cancel);
    NextYearCarryModel model(files, view);
    model.run();
    ASSERT_EQ(prompter.records().size(), 1u);
    const auto& question = prompter.records()[0];
    EXPECT_EQ(question.text, kSaveFirst);
    EXPECT_EQ(question.buttons, (QStringList{"Yes", "Cancel"}));
    EXPECT_EQ(view.shown, 0);
    EXPECT_TRUE(ws.modified);
    EXPECT_EQ(readBytes(openYear), openBytes);
    EXPECT_EQ(readBytes(nextYear), before);
}

// With entry 4 removed and saved, りそな銀行 closes at its opening of 10,000, and that amount is
// carried. The save notice comes before the carry notice.
TEST_F(NextYearCarryTest, UnsavedChangesAreSavedFirstAndTheirBalancesCarried) {
    // りそな銀行's interest: the book now closes at its opening 10,000.
    YearEdit(ws).entries().remove(4);
    prompter.answer(DialogResult::Yes);
    carry(nextYear, [](NextYearCarryModel& dialog) { dialog.accept(); });
    EXPECT_EQ(prompter.records()[0].text, kSaveFirst);
    EXPECT_FALSE(ws.modified);
    EXPECT_EQ(linesOf(openYear).size(), 4 + 3 + 13);
    EXPECT_EQ(view.rows[3], QStringLiteral("預金|りそな銀行||10,000|追加する"));
    EXPECT_TRUE(linesOf(nextYear).contains(QStringLiteral("z,預金,りそな銀行,10000,")));
    EXPECT_EQ(notices(), (QStringList{"確認: " + openYear + "を保存しました。",
                                      "確認: " + nextYear + "の前年度残を更新しました。"}));
}

// What happens to the file while the dialog is shown stops "はい".
TEST_F(NextYearCarryTest, AFileTakenByOthersBeforeYesIsLeftAlone) {
    const QByteArray elsewhere = readBytes(nextYear) + "d04=,2016/04/30,6,x,x,1,0,,\r\n";
    YearFileLock otherCopy;
    const struct {
        const char* label;
        std::function<void()> meanwhile;
        QString notice;
    } cases[] = {
        {"changed on disk", [&] { writeBytes(nextYear, elsewhere); },
         "\r\nこのファイルは、読み込んだ後にほかのプログラムで書き換えられています。"
         "前年度残は更新しませんでした。"},
        {"opened by another copy", [&] { otherCopy.acquire(nextYear, clock); },
         "開いているため、書き込めません。"},
    };
    for (const auto& c : cases) {
        nextYear = copyOf(QStringLiteral("ledger/carry_2016.exv"));
        prompter.clear();
        QByteArray atYes;
        carry(nextYear, [&](NextYearCarryModel& dialog) {
            c.meanwhile();
            atYes = readBytes(nextYear);
            dialog.accept();
            EXPECT_TRUE(dialog.closed());
        });
        ASSERT_EQ(notices().size(), 1) << c.label;
        EXPECT_TRUE(notices()[0].startsWith("確認: " + nextYear)) << c.label;
        EXPECT_TRUE(notices()[0].endsWith(c.notice)) << c.label;
        EXPECT_EQ(readBytes(nextYear), atYes) << c.label;
        EXPECT_TRUE(backupCopies().isEmpty()) << c.label;
        // The lock is released so that the next case starts with a free file.
        otherCopy.release();
    }
}

// A folder with the backup copy's name blocks the copy, so the file is not written and the backup
// menu entry stays "---".
TEST_F(NextYearCarryTest, NoBackupCopyMeansTheFileIsNotTouched) {
    QDir(dataDir.path())
        .mkpath(clock.toString("yyyyMMddHHmmss") + ".dat");  // a folder in its place
    const QByteArray before = readBytes(nextYear);
    carry(nextYear, [](NextYearCarryModel& dialog) { dialog.accept(); });
    ASSERT_EQ(notices().size(), 1);
    EXPECT_FALSE(notices()[0].contains(QStringLiteral("更新しました")));
    EXPECT_EQ(readBytes(nextYear), before);
    EXPECT_EQ(files.backupMenu()[1].caption, QStringLiteral("---"));
}

// The limit is set to the old file's size: the backup copy fits, but the longer rewritten year
// does not. The file and the backup both keep the old bytes.
TEST_F(NextYearCarryTest, AFailedWriteLeavesTheFileAsItWas) {
    const QByteArray before = readBytes(nextYear);
    carry(nextYear, [&](NextYearCarryModel& dialog) {
        // The old bytes fit as the backup copy; the longer new year does not.
        FileSizeLimit diskFull(static_cast<unsigned long>(before.size()));
        dialog.accept();
    });
    ASSERT_EQ(notices().size(), 1);
    EXPECT_TRUE(notices()[0].contains(QStringLiteral("書き込めません"))) << notices()[0];
    EXPECT_EQ(readBytes(nextYear), before);
    EXPECT_EQ(readBytes(dataDir.file("20160415123456.dat")), before);
}

// Without a next-year file beside the open one, the dialog opens with an empty file name.
TEST_F(NextYearCarryTest, NoFileIsProposedWhenTheNextYearsNameIsNotThere) {
    QFile::remove(nextYear);
    prompter.answerText(std::nullopt);
    NextYearCarryModel model(files, view);
    model.run();
    ASSERT_FALSE(prompter.records().empty());
    EXPECT_TRUE(prompter.records()[0].file.fileName.isEmpty());
}

// Cancelling the file dialog ends the command: the file dialog is the only record and the carry
// dialog never appears.
TEST_F(NextYearCarryTest, CancellingTheFileDialogChangesNothing) {
    prompter.answerText(std::nullopt);
    NextYearCarryModel model(files, view);
    model.run();
    EXPECT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(view.shown, 0);
}

}  // namespace
