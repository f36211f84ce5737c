#include "yearfile/year_changes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <functional>

#include "core/cp932.h"
#include "core/errors.h"
#include "ledger/balances.h"
#include "tests/support/unrecorded_edit.h"
#include "tests/yearfile/year_fixture.h"
#include "yearfile/history_file.h"
#include "yearfile/year_file.h"
#include "yearfile/year_file_lock.h"

#include <sys/stat.h>

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// The business year of 2015: eight entries, a petty-cash book 営業部 and a bank
// book みずほ銀行, month 7 locked.
class YearChangesTest : public ::testing::Test, public YearFixture {
public:
    void SetUp() override {
        path = copyOfFixture("business_2015.exv");
        ASSERT_TRUE(files.openYearFile(path));
        prompter.clear();
    }

    // The year as a save writes it, every balance computed.
    QStringList yearLines() {
        computeBalancesOfBooks(ws, booksInPanelOrder(ws), ws.periods().firstPeriod());
        return serialiseYear(ws).toStringList();
    }

    QString entryLine(const char* date, const char* title, const char* description, int income,
                      int expense, const char* book = "現金,現金出納帳,現金,現金出納帳") {
        return QStringLiteral("d05=,%1,%2,%3,%4,%5,%6,0,%7,")
            .arg(QString::fromUtf8(date))
            .arg(ws.entries().count() + 1)
            .arg(QString::fromUtf8(title), QString::fromUtf8(description))
            .arg(income)
            .arg(expense)
            .arg(QString::fromUtf8(book));
    }

    QString path;
};

struct Change {
    const char* what;
    std::function<void(YearChangesTest&, YearEdit&)> make;
};

const Change kChanges[] = {
    {"register",
     [](YearChangesTest& t, YearEdit& edit) {
         edit.entries().insert(3, t.entryLine("2015/04/22", "会議費", "茶菓子", 0, 540));
     }},
    {"correct",
     [](YearChangesTest&, YearEdit& edit) {
         edit.entries().setField(2, DescriptionField, QStringLiteral("電車代　東京－名古屋"));
     }},
    {"delete", [](YearChangesTest&, YearEdit& edit) { edit.entries().remove(4); }},
    {"move", [](YearChangesTest&, YearEdit& edit) { edit.entries().move(3, 2); }},
    {"add a book",
     [](YearChangesTest&, YearEdit& edit) {
         edit.bankBooks().add(QStringLiteral("z,預金,りそな銀行,50000,"));
     }},
    {"rename a book with its entries",
     [](YearChangesTest& t, YearEdit& edit) {
         edit.pettyBooks().replace(0, QStringLiteral("z,小口,総務部,5000,"));
         for (int i = 0; i < t.ws.entries().count(); ++i) {
             for (int field : {NameField, CounterNameField}) {
                 if (t.ws.entries().at(i).field(field) == u"営業部") {
                     edit.entries().setField(i, field, QStringLiteral("総務部"));
                 }
             }
         }
     }},
    {"delete a book with its entries",
     [](YearChangesTest&, YearEdit& edit) {
         edit.bankBooks().remove(0);
         edit.entries().removeIf([](const Entry& e) {
             return e.field(NameField) == u"みずほ銀行" ||
                    e.field(CounterNameField) == u"みずほ銀行";
         });
     }},
    {"settings",
     [](YearChangesTest&, YearEdit& edit) {
         edit.periods()[5].lock = 1;
         edit.periods().openingBalance = Amount::fromYen(123456);
     }},
};

TEST_F(YearChangesTest, EveryKindOfChangeIsUndoneAndRedoneToTheSameYear) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.what);
        ASSERT_TRUE(files.openYearFile(path));
        const QStringList before = yearLines();
        EXPECT_FALSE(ws.changes.canUndo());
        {
            YearEdit edit(ws);
            change.make(*this, edit);
        }
        const QStringList after = yearLines();
        ASSERT_NE(after, before);

        ASSERT_TRUE(ws.changes.canUndo());
        ws.changes.undo(ws);
        EXPECT_EQ(yearLines(), before);
        EXPECT_FALSE(ws.modified);  // back where the file is
        EXPECT_FALSE(ws.changes.canUndo());
        ws.changes.redo(ws);
        EXPECT_EQ(yearLines(), after);
        EXPECT_TRUE(ws.modified);
        EXPECT_FALSE(ws.changes.canRedo());
    }
}

// The facts an entry carries after its twelve fields are part of it: a change
// of them alone is a correction, undone and redone with the line.
TEST_F(YearChangesTest, AChangeOfTheFactsAloneIsACorrectionUndoneAndRedone) {
    const QStringList before = yearLines();
    {
        YearEdit edit(ws);
        edit.entries().replace(0, ws.entries().line(0) + QStringLiteral("x:cp=A001;tax=10,"));
    }
    const QStringList after = yearLines();
    ASSERT_NE(after, before);
    EXPECT_TRUE(after[0].endsWith(u",x:cp=A001;tax=10,"));
    const QStringList history = ws.changes.pendingHistory();
    ASSERT_EQ(history.size(), 1);
    EXPECT_TRUE(history[0].contains(u",訂正,")) << history[0].toStdString();
    ws.changes.undo(ws);
    EXPECT_EQ(yearLines(), before);
    ws.changes.redo(ws);
    EXPECT_EQ(yearLines(), after);
}

TEST_F(YearChangesTest, StepByStepWithoutLimitAndAcrossASave) {
    const QStringList original = yearLines();
    std::vector<QStringList> states{original};
    for (const Change& change : kChanges) {
        {
            YearEdit edit(ws);
            change.make(*this, edit);
        }
        states.push_back(yearLines());
    }
    // A save keeps the steps; undoing from it is a change, back to it none.
    files.saveYearFile(path);
    EXPECT_FALSE(ws.modified);
    for (size_t k = states.size() - 1; k-- > 0;) {
        ASSERT_TRUE(ws.changes.canUndo());
        ws.changes.undo(ws);
        EXPECT_EQ(yearLines(), states[k]) << k;
        EXPECT_TRUE(ws.modified);
    }
    EXPECT_FALSE(ws.changes.canUndo());
    while (ws.changes.canRedo()) {
        ws.changes.redo(ws);
    }
    EXPECT_EQ(yearLines(), states.back());
    EXPECT_FALSE(ws.modified);

    // A change after undoing drops the steps undone.
    ws.changes.undo(ws);
    YearEdit(ws).entries().remove(0);
    EXPECT_FALSE(ws.changes.canRedo());

    // Opening a year starts afresh.
    ASSERT_TRUE(files.openYearFile(path));
    EXPECT_FALSE(ws.changes.canUndo());
    EXPECT_FALSE(ws.changes.canRedo());
}

// Every kind of edit ends as its kind says: the steps it leaves to undo, and
// whether the year counts as changed. An edit that changes nothing or is left
// by an exception records no empty step.
TEST_F(YearChangesTest, AnEditRecordsItsChangeWhenItEnds) {
    using Record = YearEdit::Record;
    struct Case {
        const char* what;
        Record record;
        bool changesALine;
        bool throws;
        int steps;  // steps to undo afterwards, after one step made first
        bool modified;
        int revisions;
    } cases[] = {
        {"a step", Record::Step, true, false, 2, true, 1},
        // A command that went ahead counts as a change even when the lines
        // came out as they were.
        {"a step changing nothing", Record::Step, false, false, 1, true, 1},
        {"a recompute that changed lines", Record::IfChanged, true, false, 2, true, 1},
        {"a recompute that changed none", Record::IfChanged, false, false, 1, false, 0},
        {"more of the step before", Record::Amend, true, false, 1, true, 1},
        {"more of it, nothing changed", Record::Amend, false, false, 1, false, 0},
        {"the year read, not changed", Record::None, true, false, 1, false, 0},
        {"a step left by an exception after a change", Record::Step, true, true, 2, true, 1},
        {"a step left by an exception before any", Record::Step, false, true, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(files.openYearFile(path));
        const QStringList opened = ws.entries().lines();
        YearEdit(ws).entries().remove(0);
        ws.modified = false;
        const quint64 revision = ws.revision;
        try {
            YearEdit edit(ws, c.record);
            if (c.changesALine) {
                edit.entries().setField(1, DescriptionField, QStringLiteral("訂正"));
            }
            if (c.throws) {
                edit.entries().append(QStringLiteral("d04=,2015/13/45,x"));  // refused
            }
            edit.finish();
            edit.finish();  // a second end records nothing more
        } catch (const TallyError&) {
            EXPECT_TRUE(c.throws);
        }
        EXPECT_EQ(ws.modified, c.modified);
        EXPECT_EQ(ws.revision - revision, static_cast<quint64>(c.revisions));
        int steps = 0;
        while (ws.changes.canUndo()) {
            ws.changes.undo(ws);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
        if (c.record != Record::None) {
            // Undone to the file: nothing of the edit is left behind.
            EXPECT_EQ(ws.entries().lines(), opened);
        }
    }
}

TEST_F(YearChangesTest, WhatACommandChangesAfterMarkingTheYearIsPartOfItsStep) {
    const QStringList before = yearLines();
    // The usage type, then the main book's name in its entries.
    YearEdit(ws).periods().usageType = kPocketMoneyUsage;
    {
        YearEdit names(ws, YearEdit::Record::Amend);
        for (int i = 0; i < ws.entries().count(); ++i) {
            for (int field : {NameField, CounterNameField}) {
                if (ws.entries().at(i).field(field) == businessTitle()) {
                    names.entries().setField(i, field, pocketMoneyTitle());
                }
            }
        }
    }
    const QStringList after = yearLines();
    // Nothing more: no step, no change.
    ws.modified = false;
    YearEdit(ws, YearEdit::Record::Amend).finish();
    EXPECT_FALSE(ws.modified);

    ws.changes.undo(ws);
    EXPECT_FALSE(ws.changes.canUndo());
    EXPECT_EQ(yearLines(), before);
    ws.changes.redo(ws);
    EXPECT_EQ(yearLines(), after);
}

TEST_F(YearChangesTest, AStepInALockedMonthIsNotUndone) {
    // Entry 7 (電話代①) lies in month 7, which is locked.
    YearEdit(ws).entries().setField(6, ExpenseField, QStringLiteral("5500"));
    EXPECT_EQ(ws.changes.lockedPeriodOfUndo(ws), 7);
    // Once it is open again the step can go.
    unrecorded(ws).periods()[7].lock = 0;
    EXPECT_EQ(ws.changes.lockedPeriodOfUndo(ws), 0);
    // A step of the settings (the locks among them) is always the user's to undo.
    YearEdit(ws).periods()[4].lock = 1;
    EXPECT_EQ(ws.changes.lockedPeriodOfUndo(ws), 0);
}

TEST_F(YearChangesTest, UndoShowsTheMonthAndTheLineOfTheChange) {
    YearEdit(ws).entries().remove(4);  // 2015/05/01 預け入れ, month 5
    const ChangeShown undone = ws.changes.undo(ws);
    EXPECT_EQ(undone.line, 4);
    EXPECT_EQ(undone.period, 5);
    const ChangeShown redone = ws.changes.redo(ws);
    EXPECT_FALSE(redone.line);  // the line is gone again
    EXPECT_EQ(redone.period, 5);
}

// The history of a scripted run of changes: each saved change, a change made and
// undone before the save leaves nothing, the undoing of a saved change does.
TEST_F(YearChangesTest, TheHistoryOfAScriptedRunMatchesItsGoldenFile) {
    const QString history = historyFileOf(path);
    EXPECT_EQ(history, yearsDir.file("business_2015.history.csv"));
    for (const Change& change : kChanges) {
        tick(60);
        {
            YearEdit edit(ws);
            change.make(*this, edit);
        }
    }
    // Made and undone before the save: no history.
    tick(60);
    YearEdit(ws).entries().remove(0);
    ws.changes.undo(ws);
    tick(60);
    ASSERT_TRUE(files.saveYearFile(path));
    const QByteArray first = readBytes(history);

    // The settings step undone after it was saved: its undoing is history.
    tick(60);
    ws.changes.undo(ws);
    ASSERT_TRUE(files.saveYearFile(path));
    const QByteArray second = readBytes(history);
    EXPECT_TRUE(second.startsWith(first));  // nothing written is rewritten

    // The saved fingerprint is the year file's.
    const QString written = decodeCp932(second);
    EXPECT_EQ(HistoryFile(path).lastFingerprint(), HistoryFile::fingerprintOf(path));
    const QString golden = decodeCp932(readBytes(fixture("yearfile/business_2015.history.csv")));
    static const QRegularExpression sha(QStringLiteral("[0-9a-f]{64}"));
    EXPECT_EQ(QString(written).replace(sha, QStringLiteral("<sha-256>")), golden)
        << written.toStdString();
}

TEST_F(YearChangesTest, AHistoryThatNoLongerMatchesItsYearIsToldWhenTheYearOpens) {
    YearEdit(ws).entries().remove(0);
    ASSERT_TRUE(files.saveYearFile(path));
    const HistoryFile history(path);
    const QByteArray kept = readBytes(history.path());

    // Reopened as saved: nothing to tell.
    prompter.clear();
    ASSERT_TRUE(files.openYearFile(path));
    EXPECT_TRUE(prompter.notices().isEmpty());

    // Another program writes the year file.
    QByteArray bytes = readBytes(path);
    bytes.replace("13500", "13600");
    writeBytes(path, bytes);
    ASSERT_TRUE(files.openYearFile(path));
    ASSERT_EQ(prompter.notices().size(), 1);
    EXPECT_TRUE(prompter.notices()[0].contains(QStringLiteral("一致しません")));
    EXPECT_TRUE(prompter.notices()[0].contains(QDir::toNativeSeparators(history.path())));
    // The mismatch is written down after what was there, and told once.
    const QByteArray now = readBytes(history.path());
    EXPECT_TRUE(now.startsWith(kept));
    EXPECT_EQ(history.lastFingerprint(), HistoryFile::fingerprintOf(path));
    EXPECT_EQ(history.records().last().value(HistoryFile::Kind), QStringLiteral("不一致"));
    prompter.clear();
    ASSERT_TRUE(files.openYearFile(path));
    EXPECT_TRUE(prompter.notices().isEmpty());
}

const QString kEntry =
    QStringLiteral("d05=,2015/05/10,9,交通費,電車代,0,5000,,現金,現金出納帳,現金,現金出納帳,\r\n");

// A save writes its changes into the history before it replaces the year file;
// one that stops on the way is written down as such, not told as a file that
// another program rewrote.
TEST_F(YearChangesTest, ASaveThatStopsOnTheWayIsRecordedAndNotTakenForAnotherProgram) {
    const struct {
        const char* name;
        std::function<void()> stop;
    } cases[] = {
        {"the disk full when the year is written",
         [&] {
             const FileSizeLimit full(8192);
             EXPECT_FALSE(files.saveYearFile(path));
         }},
        {"the program killed before the year file was replaced",
         [&] {
             // What such a save leaves: its lines in the history, not its year file.
             HistoryFile(path).append(
                 {historyMarker(clock, history::kSaved, QStringLiteral("business_2015.exv"),
                                HistoryFile::fingerprintOfBytes("other"))});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.forgetFile();
        path = copyOfFixture("business_2015.exv");
        // A year far longer than its history.
        writeBytes(path, encodeCp932(kEntry.repeated(200)) + readBytes(path));
        const HistoryFile history(path);
        QFile::remove(history.path());
        ASSERT_TRUE(files.openYearFile(path));
        YearEdit(ws).entries().remove(0);
        ASSERT_TRUE(files.saveYearFile(path));
        YearEdit(ws).entries().remove(0);
        c.stop();

        prompter.clear();
        ASSERT_TRUE(files.openYearFile(path));
        EXPECT_TRUE(prompter.notices().isEmpty()) << prompter.notices().join("\n").toStdString();
        const QStringList last = history.records().last();
        EXPECT_EQ(last.value(HistoryFile::Kind), QStringLiteral("不一致"));
        EXPECT_EQ(last.value(HistoryFile::Note),
                  QStringLiteral("保存が完了しなかったため、直前の変更は年度ファイルにありません"));
        EXPECT_EQ(last.value(HistoryFile::Fingerprint), HistoryFile::fingerprintOf(path));
    }
}

TEST_F(YearChangesTest, AYearSavedWithoutChangesStartsNoHistory) {
    ASSERT_TRUE(files.saveYearFile(path));
    EXPECT_FALSE(HistoryFile(path).exists());
}

// What group and others may do with a file: its permission bits.
mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST_F(YearChangesTest, TheFilesBesideAYearHaveItsPermissions) {
    // A umask that gives everything to everyone, as some desktops set it.
    struct Umask {
        mode_t before = ::umask(0);
        ~Umask() { ::umask(before); }
    } umaskZero;
    const struct {
        const char* name;
        mode_t year;
        bool historyBefore;  // a history of an earlier save, readable by all
    } cases[] = {
        {"a year of its owner alone", 0600, false},
        {"a year its group reads", 0640, false},
        {"a history left readable by all", 0600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.forgetFile();
        path = copyOfFixture("business_2015.exv");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.year), 0);
        const QString history = HistoryFile(path).path();
        QFile::remove(history);
        ASSERT_TRUE(files.openYearFile(path));
        if (c.historyBefore) {
            YearEdit(ws).entries().remove(0);
            ASSERT_TRUE(files.saveYearFile(path));
            ASSERT_EQ(::chmod(QFile::encodeName(history).constData(), 0666), 0);
        }
        YearEdit(ws).entries().remove(0);
        ASSERT_TRUE(files.saveYearFile(path));
        EXPECT_EQ(modeOf(history), c.year);
        EXPECT_EQ(modeOf(YearFileLock::lockPathFor(path)), c.year);
    }
}

TEST(HistoryCsv, QuotedFieldsSplitBack) {
    const struct {
        const char* line;
        QStringList fields;
    } cases[] = {
        {"a,b,,c", {"a", "b", "", "c"}},
        {"\"x,y\",\"say \"\"hi\"\"\",z", {"x,y", "say \"hi\"", "z"}},
        {"", {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitCsvLine(QString::fromUtf8(c.line)), c.fields) << c.line;
    }
}

}  // namespace

namespace {

TEST_F(YearChangesTest, AYearSavedUnderAnotherNameStartsTheHistoryThere) {
    YearEdit(ws).entries().remove(0);
    ASSERT_TRUE(files.saveYearFile(path));
    YearEdit(ws).entries().remove(0);
    const QString other = yearsDir.file("copy.exv");
    ASSERT_TRUE(files.saveYearFile(other));
    const QList<QStringList> records = HistoryFile(other).records();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].value(HistoryFile::Kind), QStringLiteral("開始"));
    EXPECT_EQ(records[0].value(HistoryFile::Note),
              QStringLiteral("名前をつけて保存 元のファイル: ") + path);
    EXPECT_EQ(records[1].value(HistoryFile::Kind), QStringLiteral("削除"));
    EXPECT_EQ(records[2].value(HistoryFile::Kind), QStringLiteral("保存"));
    // The first file's history has only what was saved to it.
    EXPECT_EQ(HistoryFile(path).records().size(), 3);
}

}  // namespace

namespace {

TEST_F(YearChangesTest, TheNextYearStartsAHistoryOfItsOwn) {
    YearEdit(ws).entries().remove(0);
    ASSERT_TRUE(files.saveYearFile(path));
    const QByteArray before = readBytes(historyFileOf(path));
    const QString next = yearsDir.file("business_2016.exv");
    prompter.answerText(next);
    newYear.makeNextYear();
    EXPECT_FALSE(ws.changes.canUndo());  // the steps of the year before stay with it
    EXPECT_EQ(readBytes(historyFileOf(path)), before);

    // Made, before any change: where it came from, what it starts with, its save.
    QList<QStringList> records = HistoryFile(next).records();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].value(HistoryFile::Kind), QStringLiteral("開始"));
    EXPECT_EQ(records[0].value(HistoryFile::Note),
              QStringLiteral("次年度作成 元のファイル: ") + path +
                  QStringLiteral("（2015年） 前年度残: 現金出納帳 61,500 営業部 14,200 "
                                 "みずほ銀行 210,012"));
    EXPECT_EQ(records[1].value(HistoryFile::Kind), QStringLiteral("保存"));
    EXPECT_EQ(records[1].value(HistoryFile::Fingerprint), HistoryFile::fingerprintOf(next));

    YearEdit(ws).entries().append(QStringLiteral(
        "d04=,2016/04/01,1,売上,現金売上,1000,0,0,現金,現金出納帳,現金,現金出納帳,"));
    ASSERT_TRUE(files.saveYearFile(next));
    records = HistoryFile(next).records();
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[2].value(HistoryFile::Kind), QStringLiteral("登録"));
    EXPECT_EQ(records[3].value(HistoryFile::Kind), QStringLiteral("保存"));
}

}  // namespace

namespace {

// A recovered year arrives as it was left; its changes are one step from its file.
TEST_F(YearChangesTest, TheChangesOfARecoveredYearAreOneStepFromItsFile) {
    Workspace file;
    parseYearFile(path, file, clock.date());
    unrecorded(ws).entries().remove(0);
    unrecorded(ws).entries().remove(5);
    ws.changes.restart(ws);  // the year as it arrives
    ws.changes.restartFrom(file);
    YearEdit(ws).finish();
    ASSERT_TRUE(ws.changes.canUndo());
    ws.changes.undo(ws);
    EXPECT_EQ(ws.entries().lines(), file.entries().lines());
    EXPECT_FALSE(ws.changes.canUndo());
}

}  // namespace
