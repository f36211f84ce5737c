/*
 * Tests ChangeHistoryModel against the history that the fixture's SetUp writes while editing and
 * saving a copied year file. Changes made through YearEdit(ws) are recorded, those made through
 * unrecorded(ws) are not, and saveYearFile writes the history next to the year file. The tests
 * check the newest-first rows, filtering by kind and date, rows for an undone deletion and for
 * settings, CSV export, and years with no history.
 */
#include "yearfile/change_history.h"

#include <gtest/gtest.h>

#include "core/cp932.h"
#include "tests/support/unrecorded_edit.h"
#include "tests/yearfile/year_fixture.h"
#include "yearfile/history_file.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// A history of three days: a registration on 4/15, a correction and a deletion
// on 4/16, a save each day.
class ChangeHistoryTest : public ::testing::Test, public YearFixture {
protected:
    void SetUp() override {
        path = copyOfFixture("business_2015.exv");
        ASSERT_TRUE(files.openYearFile(path));
        YearEdit(ws).entries().insert(1, QStringLiteral("d04=,2015/04/05,9,会議費,茶菓子,0,540,0,"
                                                        "現金,現金出納帳,現金,現金出納帳,"));
        ASSERT_TRUE(files.saveYearFile(path));
        clock = clock.addDays(1);
        // The description is changed through unrecorded(), so it makes no row of its own and
        // appears in the correction that the next line records, together with the expense.
        unrecorded(ws).entries().setField(3, DescriptionField,
                                          QStringLiteral("電車代　東京－名古屋"));
        YearEdit(ws).entries().setField(3, ExpenseField, QStringLiteral("11000"));
        tick();
        YearEdit(ws).entries().remove(0);
        ASSERT_TRUE(files.saveYearFile(path));
        // Prompts from SetUp are cleared, so each test sees only its own.
        prompter.clear();
    }
    QStringList kindsShown(const ChangeHistoryModel& model) const {
        QStringList kinds;
        for (const HistoryRow& row : model.rows()) {
            kinds.append(row.kind);
        }
        return kinds;
    }
    QString path;
};

TEST_F(ChangeHistoryTest, NewestFirstFilteredByKindAndDate) {
    ChangeHistoryModel model(path, prompter, yearsDir.path());
    ASSERT_TRUE(model.load());
    // Six rows in all: the deletion day's save, deletion and correction, the first day's save and
    // registration, and the 開始 row at the bottom.
    EXPECT_EQ(kindsShown(model), (QStringList{"保存", "削除", "訂正", "保存", "登録", "開始"}));
    const HistoryRow& correction = model.rows()[2];
    EXPECT_EQ(
        correction.changes,
        QStringLiteral("摘要: 電車代　東京－大阪 → 電車代　東京－名古屋、支出: 13,500 → 11,000"));
    EXPECT_EQ(correction.book, QStringLiteral("現金 現金出納帳"));
    // The deletion row describes the removed entry 0 by its date, title, description and its
    // income of 50,000.
    EXPECT_EQ(model.rows()[1].what, QStringLiteral("2015/04/01 売上 現金売上 収入 50,000"));

    // Kind 0 shows every kind and kind 2 only corrections; each case sets both the kind and the
    // dates, so no earlier filter carries over.
    const struct {
        int kind;
        QDate from, to;
        QStringList kinds;
    } cases[] = {
        {2, {}, {}, {"訂正"}},
        {0, QDate(2016, 4, 16), {}, {"保存", "削除", "訂正"}},
        {0, {}, QDate(2016, 4, 15), {"保存", "登録", "開始"}},
        {1, QDate(2016, 4, 16), QDate(2016, 4, 16), {}},
    };
    for (const auto& c : cases) {
        model.setKind(c.kind);
        model.setDates(c.from, c.to);
        EXPECT_EQ(kindsShown(model), c.kinds) << c.kind;
    }
}

// A deletion saved, then undone: the entry back is a registration that says
// it undid the deletion; the file keeps its columns, the kind 登録 included.
TEST_F(ChangeHistoryTest, AnEntryBroughtBackByUndoingADeletionSaysSo) {
    const QString gone = ws.entries().line(0);
    YearEdit(ws).entries().remove(0);
    ASSERT_TRUE(files.saveYearFile(path));
    tick();
    ASSERT_TRUE(ws.changes.canUndo());
    // The undo is made after the deletion was saved, so the history holds the deletion and then
    // the entry coming back.
    ws.changes.undo(ws);
    ASSERT_EQ(ws.entries().line(0), gone);
    ASSERT_TRUE(files.saveYearFile(path));

    ChangeHistoryModel model(path, prompter, yearsDir.path());
    ASSERT_TRUE(model.load());
    ASSERT_GE(model.rows().size(), 4u);
    // Newest first: the save after the undo, the returning entry as 登録, then the save and the
    // deletion before it.
    EXPECT_EQ(kindsShown(model).mid(0, 4), (QStringList{"保存", "登録", "保存", "削除"}));
    const HistoryRow& back = model.rows()[1];
    EXPECT_EQ(back.changes, QStringLiteral("削除の取り消し"));
    // The undo row has as many fields as the history file has columns.
    EXPECT_EQ(back.fields.size(), static_cast<qsizetype>(HistoryFile::Columns));
    EXPECT_EQ(model.rows()[3].changes, QString());  // the deletion itself
    EXPECT_EQ(back.what, model.rows()[3].what);
}

// A setting's row tells only what changed, in words as short as an entry's,
// so that on paper its new value is not cut off behind the old one.
TEST_F(ChangeHistoryTest, ASettingTellsOnlyWhatChanged) {
    clock = clock.addDays(1);
    // The lock is set through unrecorded(), yet it still appears as a 設定 row beside the balance
    // change, as the count of two below shows.
    unrecorded(ws).periods()[4].lock = 1;
    YearEdit(ws).periods().openingBalance = Amount::fromYen(123456);
    ASSERT_TRUE(files.saveYearFile(path));
    ChangeHistoryModel model(path, prompter, yearsDir.path());
    ASSERT_TRUE(model.load());
    QStringList changes;
    for (const HistoryRow& row : model.rows()) {
        if (row.kind == QStringLiteral("設定")) {
            changes.append(row.changes);
        }
    }
    // The order of the two rows is not checked, so they are sorted before comparing.
    changes.sort();
    ASSERT_EQ(changes.size(), 2) << changes.join(u'|').toStdString();
    EXPECT_EQ(changes[0], QStringLiteral("4月: なし → ロック"));
    // Only the start and the end are checked, leaving the fixture's old balance unchecked.
    EXPECT_TRUE(changes[1].startsWith(QStringLiteral("前年度残: ")) &&
                changes[1].endsWith(QStringLiteral(" → 123456")))
        << changes[1].toStdString();
}

TEST_F(ChangeHistoryTest, TheListShownIsWrittenAsCsv) {
    ChangeHistoryModel model(path, prompter, yearsDir.path());
    ASSERT_TRUE(model.load());
    model.setKind(2);
    const QString out = yearsDir.file("corrections.csv");
    // The scripted prompter gives this path as the user's answer when the export asks for a file.
    prompter.answerText(out);
    ASSERT_TRUE(model.exportCsv());
    // The file is CP932 with CRLF line ends; splitting leaves an empty last part after the final
    // CRLF, which makes three.
    const QStringList lines = decodeCp932(readBytes(out)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);  // the heading, the correction, the end
    EXPECT_EQ(lines[0], historyHeading());
    // The CSV row holds the same fields as the model's only shown row, since kind 2 leaves just
    // the correction.
    EXPECT_EQ(splitCsvLine(lines[1]), model.rows()[0].fields);
    EXPECT_EQ(prompter.records().back().kind, ScriptedPrompter::Kind::Notice);
}

TEST_F(ChangeHistoryTest, AYearOfNoFileOrNoHistoryListsNothing) {
    // With no year file path, loading succeeds and lists nothing.
    ChangeHistoryModel none(QString(), prompter, yearsDir.path());
    EXPECT_TRUE(none.load());
    EXPECT_TRUE(none.rows().empty());

    const QString history = historyFileOf(path);
    QFile::remove(history);
    QDir().mkpath(history);  // a folder where the file should be
    ChangeHistoryModel broken(path, prompter, yearsDir.path());
    EXPECT_TRUE(broken.load());  // a folder is no history: an empty list
    EXPECT_TRUE(broken.rows().empty());
    // Neither case shows the user a notice.
    EXPECT_TRUE(prompter.notices().isEmpty());
}

}  // namespace
