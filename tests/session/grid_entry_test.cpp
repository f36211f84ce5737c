/*
 * Tests grid entry in the ledger through the main window model: a row typed column by column and
 * registered with Enter, titles picked from partial input, refusals for a locked month, a negative
 * cash balance or a transfer row, editing and deleting in place, and everything switched off
 * without the setting. The fixture starts a model on a saved business year, writes a program
 * settings file holding [GRID_ENTRY] TRUE and reloads the start settings so grid entry is on. Each
 * test opens a row with gridInsert or gridEnter, types into the grid, then checks the ledger's
 * rows, the workspace entries and what the prompter double recorded or answered.
 */
#include <gtest/gtest.h>

#include "core/bracket_keys.h"
#include "tests/session/window_double.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

using Column = GridEntryModel::Column;

// The fixed clock gives a new row its default date, 2015/05/10.
const QDateTime kMay2015(QDate(2015, 5, 10), QTime(9, 30));

// The business year of 2015 (April start, closing on the 20th, 7月度 locked,
// cash 96,500 after 2015/05/01) with entry in the ledger's rows switched on.
class GridEntry : public ::testing::Test {
protected:
    // `model` is a reference into `started`, so `started` must stay declared before `model` for
    // the reference to bind to a constructed object.
    GridEntry() : started(kMay2015, QStringLiteral("business_2015.exv")), model(*started.model) {
        // The settings file is written before loadStartSettings reloads it; without the reload
        // grid entry stays off, as the GridEntryOff test shows for a model left as started.
        BracketWriter()
            .add(QStringLiteral("[GRID_ENTRY]"), QStringLiteral("TRUE"))
            .save(model.folders().dataFile(programSettingsFileName()));
        model.loadStartSettings(false);
    }

    GridEntryModel& grid() { return model.gridEntry(); }
    Workspace& ws() { return model.workspace(); }

    // Each column typed and left with Enter, as the user does.
    void type(Column column, const QString& text) {
        // The column is selected first and then given its text; pressing Enter is left to the
        // caller.
        grid().setColumn(column);
        grid().setText(column, text);
    }
    // Returns what the last Enter returned, which is true only when the row was registered; a
    // locked month or a refused balance gives false with the typed row kept.
    bool typeRow(const QString& date, const QString& title, const QString& description,
                 Column amountColumn, const QString& amount) {
        EXPECT_TRUE(model.gridInsert());
        type(Column::Date, date);
        grid().enter();
        type(Column::Title, title);
        grid().enter();
        type(Column::Description, description);
        grid().enter();
        type(amountColumn, amount);
        return grid().enter();
    }

    // Returns a pointer into the ledger's current rows, or nullptr if no description matches, so
    // look it up again after a refresh or a change of the entries.
    const LedgerRow* rowOf(const QString& description) const {
        for (const LedgerRow& row : started.model->ledger().rows()) {
            if (row.description == description) {
                return &row;
            }
        }
        return nullptr;
    }

    StartedModel started;
    MainWindowModel& model;
};

TEST_F(GridEntry, ARowTypedIsRegisteredWithItsBalanceAndTheKeysWaitOnTheNextEmptyRow) {
    const int before = ws().entries().count();
    EXPECT_TRUE(model.gridInsert());
    EXPECT_EQ(grid().row(), grid().endRow());
    EXPECT_EQ(grid().text(Column::Date), QStringLiteral("2015/05/10"));

    // The date by month and day, the title by part of its name.
    type(Column::Date, QStringLiteral("0512"));
    // Enter on any column but the amount only moves on and returns false; registering is what
    // returns true.
    EXPECT_FALSE(grid().enter());
    EXPECT_EQ(grid().column(), Column::Title);
    type(Column::Title, QStringLiteral("消耗"));
    EXPECT_EQ(grid().choices().value(0), QStringLiteral("消耗品費"));
    grid().enter();
    EXPECT_EQ(grid().text(Column::Title), QStringLiteral("消耗品費"));
    type(Column::Description, QStringLiteral("コピー用紙"));
    grid().enter();
    EXPECT_EQ(grid().column(), Column::Expense);
    type(Column::Expense, QStringLiteral("1200"));
    EXPECT_TRUE(grid().enter());

    EXPECT_FALSE(grid().active());
    ASSERT_EQ(ws().entries().count(), before + 1);
    const LedgerRow* row = rowOf(QStringLiteral("コピー用紙"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->title, QStringLiteral("消耗品費"));
    EXPECT_EQ(row->income, QString());
    EXPECT_EQ(row->expense, QStringLiteral("1,200"));
    // The cash balance of 96,500 less the expense of 1,200 gives 95,300.
    EXPECT_EQ(row->balance, QStringLiteral("95,300"));
    EXPECT_EQ(ws().entries().at(row->line()).field(DateField), QStringLiteral("2015/05/12"));
    EXPECT_TRUE(ws().modified);
    EXPECT_TRUE(started.prompter.records().empty());
    // Ready for the next one: the selected row is the empty row after the rows.
    EXPECT_EQ(model.ledger().selectedRow(), grid().endRow());
    // A key typed on the empty end row starts a row with that text in the date column.
    EXPECT_TRUE(model.gridTyped(QStringLiteral("5")));
    EXPECT_EQ(grid().text(Column::Date), QStringLiteral("5"));
    grid().cancel();
    // Enter there takes the date of the last entry and goes on to the title.
    EXPECT_TRUE(model.gridEnter());
    EXPECT_EQ(grid().column(), Column::Title);
    EXPECT_EQ(grid().text(Column::Date), QStringLiteral("2015/05/12"));
    grid().cancel();
    // On a carry or total row Enter is not the row's.
    model.ledger().selectRow(0);
    EXPECT_FALSE(model.gridEnter());
    EXPECT_FALSE(grid().active());
    EXPECT_TRUE(started.prompter.records().empty());

    // As any change of the year, it is undone step by step.
    model.undo();
    EXPECT_EQ(ws().entries().count(), before);
}

TEST_F(GridEntry, TheTitleIsChosenByCodeReadingOrNameAndABookByItsName) {
    // One title reached by its code, by a romanised reading, by a katakana reading and by part of
    // its name, plus two books found by part of their names.
    const struct {
        const char* typed;
        const char* chosen;
    } cases[] = {
        {"14", "消耗品費"},   {"shoumou", "消耗品費"},      {"ショウモウ", "消耗品費"},
        {"消耗", "消耗品費"}, {"営業", "小口現金：営業部"}, {"みずほ", "預金：みずほ銀行"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(model.gridInsert());
        grid().enter();
        type(Column::Title, QString::fromUtf8(c.typed));
        EXPECT_EQ(grid().choices().value(0), QString::fromUtf8(c.chosen)) << c.typed;
        grid().enter();
        EXPECT_EQ(grid().text(Column::Title), QString::fromUtf8(c.chosen)) << c.typed;
        EXPECT_EQ(grid().column(), Column::Description) << c.typed;
        // Each case is cancelled so the next one starts from a fresh inserted row.
        grid().cancel();
    }
    EXPECT_TRUE(started.prompter.records().empty());
}

TEST_F(GridEntry, ALockedMonthRefusesWithTheDialogsNoticeAndKeepsTheRow) {
    const int before = ws().entries().count();
    // July is the locked month of the fixture's year, so a date of 7/3 is refused on the final
    // Enter.
    EXPECT_FALSE(typeRow(QStringLiteral("7/3"), QStringLiteral("通信費"), QStringLiteral("切手代"),
                         Column::Expense, QStringLiteral("800")));
    EXPECT_EQ(started.prompter.notices(),
              QStringList{QStringLiteral(
                  "確認してください。: この月のデ－タはロックされていますので入力はできません。")});
    EXPECT_EQ(ws().entries().count(), before);
    // Nothing typed is lost: the date corrected, the row goes in.
    EXPECT_TRUE(grid().active());
    EXPECT_EQ(grid().text(Column::Description), QStringLiteral("切手代"));
    EXPECT_EQ(grid().text(Column::Expense), QStringLiteral("800"));
    type(Column::Date, QStringLiteral("6/3"));
    grid().enter();
    // After the corrected date moves on, the amount column is selected again so Enter registers
    // from there.
    grid().setColumn(Column::Expense);
    EXPECT_TRUE(grid().enter());
    EXPECT_EQ(ws().entries().count(), before + 1);
}

// A date of "15" is taken as a day of the current month; a bank book as title records the
// counterpart kind and name in the entry.
TEST_F(GridEntry, ABankBookChosenAsTheTitleIsATransferShownInBothBooks) {
    ASSERT_TRUE(typeRow(QStringLiteral("15"), QStringLiteral("みずほ"),
                        QStringLiteral("預け入れ追加"), Column::Expense, QStringLiteral("30000")));
    const LedgerRow* cash = rowOf(QStringLiteral("預け入れ追加　《みずほ銀行》"));
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->title, QStringLiteral("預金"));
    EXPECT_EQ(cash->expense, QStringLiteral("30,000"));
    const Entry& line = ws().entries().at(cash->line());
    EXPECT_EQ(line.field(CounterKindField), QStringLiteral("預金"));
    EXPECT_EQ(line.field(CounterNameField), QStringLiteral("みずほ銀行"));

    model.ledger().showBook({BookKind::Bank, QStringLiteral("みずほ銀行")});
    model.ledger().refresh();
    // Seen from the bank book, the same entry names the cash book and shows the amount as income.
    const LedgerRow* bank = rowOf(QStringLiteral("預け入れ追加　《現金出納帳》"));
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->income, QStringLiteral("30,000"));
    EXPECT_EQ(bank->expense, QString());
}

// 500,000 against a cash balance of 96,500 would go negative, so the question comes first, and No
// keeps the row open and unregistered.
TEST_F(GridEntry, ANegativeCashBalanceIsAskedAndNoRegistersNothing) {
    const int before = ws().entries().count();
    started.prompter.answer(DialogResult::No);
    EXPECT_FALSE(typeRow(QStringLiteral("12"), QStringLiteral("仕入"), QStringLiteral("大口仕入"),
                         Column::Expense, QStringLiteral("500000")));
    ASSERT_EQ(started.prompter.records().size(), 1u);
    EXPECT_TRUE(started.prompter.records()[0].text.startsWith(
        QStringLiteral("現金残高がマイナスになります（")));
    EXPECT_EQ(ws().entries().count(), before);
    EXPECT_TRUE(grid().active());
    EXPECT_EQ(grid().text(Column::Expense), QStringLiteral("500000"));
}

TEST_F(GridEntry, ARowIsEditedInPlaceAndDeletedAfterTheDialogsQuestion) {
    const LedgerRow* row = rowOf(QStringLiteral("預け入れ　《みずほ銀行》"));
    ASSERT_NE(row, nullptr);
    const int line = row->line();
    // The row's index is its offset from the start of the ledger's row array.
    model.ledger().selectRow(static_cast<int>(row - model.ledger().rows().data()));
    ASSERT_TRUE(model.gridEnter());
    EXPECT_TRUE(grid().editing());
    EXPECT_EQ(grid().text(Column::Title), QStringLiteral("預金：みずほ銀行"));
    EXPECT_EQ(grid().text(Column::Expense), QStringLiteral("30000"));
    type(Column::Expense, QStringLiteral("35000"));
    EXPECT_TRUE(grid().enter());
    // Editing rewrites the same entry, so the fixture's eight entries stay eight.
    EXPECT_EQ(ws().entries().count(), 8);
    EXPECT_EQ(ws().entries().at(line).field(ExpenseField), QStringLiteral("35000"));
    EXPECT_EQ(ws().entries().at(line).field(CounterNameField), QStringLiteral("みずほ銀行"));

    started.prompter.answer(DialogResult::No);
    EXPECT_FALSE(model.gridDelete());
    EXPECT_EQ(ws().entries().count(), 8);
    started.prompter.answer(DialogResult::Yes);
    EXPECT_TRUE(model.gridDelete());
    EXPECT_EQ(ws().entries().count(), 7);
    const auto& records = started.prompter.records();
    // The first record is the question answered No, the second the one answered Yes.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].heading, QStringLiteral("2015/05/01:みずほ銀行 預け入れ"));
    EXPECT_EQ(records[1].text, QStringLiteral("削除していいですか？"));
    EXPECT_EQ(rowOf(QStringLiteral("預け入れ　《みずほ銀行》")), nullptr);
}

TEST_F(GridEntry, RowsThatTheEditCommandRefusesAreRefusedAlike) {
    // A transfer seen from its counterpart book belongs to the other book.
    model.ledger().showBook({BookKind::Bank, QStringLiteral("みずほ銀行")});
    model.ledger().refresh();
    const LedgerRow* row = rowOf(QStringLiteral("預け入れ　《現金出納帳》"));
    ASSERT_NE(row, nullptr);
    model.ledger().selectRow(static_cast<int>(row - model.ledger().rows().data()));
    EXPECT_FALSE(model.gridEdit());
    EXPECT_FALSE(model.gridDelete());
    EXPECT_FALSE(grid().active());
    EXPECT_EQ(
        started.prompter.notices(),
        QStringList(
            2, QStringLiteral("確認してください。: 転記データです。元帳簿で修正してください。")));
    EXPECT_EQ(ws().entries().count(), 8);
}

TEST_F(GridEntry, EscapeDropsTheRowAndBadInputIsToldKeepingIt) {
    EXPECT_TRUE(model.gridInsert());
    // Month 13 is not a date, so Enter stays on the date column with a notice.
    type(Column::Date, QStringLiteral("13/45"));
    EXPECT_FALSE(grid().enter());
    EXPECT_EQ(grid().column(), Column::Date);
    type(Column::Title, QStringLiteral("存在しない科目"));
    EXPECT_FALSE(grid().enter());
    EXPECT_EQ(grid().column(), Column::Title);
    EXPECT_EQ(grid().text(Column::Title), QStringLiteral("存在しない科目"));
    EXPECT_EQ(started.prompter.notices().size(), 2);
    grid().cancel();
    EXPECT_FALSE(grid().active());
    EXPECT_EQ(ws().entries().count(), 8);
    // Cancelling drops the row, so nothing was added and the workspace is not marked modified.
    EXPECT_FALSE(ws().modified);
}

// No settings file is written here, so the setting stays off and every grid key returns false with
// no dialog.
TEST(GridEntryOff, TheLedgersKeysDoNothingNewWhileTheSettingIsOff) {
    StartedModel started(kMay2015, QStringLiteral("business_2015.exv"));
    MainWindowModel& model = *started.model;
    EXPECT_FALSE(model.gridEntryOn());
    model.ledger().selectRow(model.gridEntry().endRow());
    EXPECT_FALSE(model.gridInsert());
    EXPECT_FALSE(model.gridTyped(QStringLiteral("5")));
    EXPECT_FALSE(model.gridEnter());
    model.ledger().selectRow(1);
    EXPECT_FALSE(model.gridEdit());
    EXPECT_FALSE(model.gridDelete());
    EXPECT_FALSE(model.gridEntry().active());
    EXPECT_TRUE(started.prompter.records().empty());
    EXPECT_EQ(model.workspace().entries().count(), 8);
}

}  // namespace
