#include "entry/entry_dialog_model.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/app_title.h"
#include "core/line_store.h"
#include "tests/entry/entry_commands_fixture.h"
#include "tests/support/unrecorded_edit.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// The entry dialog over the business year (today 2015/05/10), with its own data folder.
class EntryDialogModelTest : public ::testing::Test, public EntryCommandsFixture {
protected:
    EntryDialogModelTest() { view.showPeriod(4); }

    // The window: runs the script given for the next opening.
    void showEntryDialog(EntryDialogModel& d) override {
        ++shown;
        if (script) {
            script(d);
        }
    }

    // Registers a new cash-book entry from the dialog.
    bool enter(const QDate& date, int titleIndex, const QString& description, int income,
               int expense) {
        dialog.openNew(date);
        dialog.pick(titleIndex);
        dialog.setDescription(description);
        dialog.setIncome(Amount::fromYen(income));
        dialog.setExpense(Amount::fromYen(expense));
        return dialog.registerEntry();
    }

    QStringList linesOn(const QString& date) const {
        QStringList found;
        for (int i = 0; i < ws.entries().count(); ++i) {
            if (ws.entries().at(i).field(DateField) == date) {
                found.append(ws.entries().at(i).field(DescriptionField));
            }
        }
        return found;
    }

    std::function<void(EntryDialogModel&)> script;
    int shown = 0;
};

TEST_F(EntryDialogModelTest, RefusalsComeInTheirOrder) {
    const struct {
        int title;
        const char* description;
        int income;
        int expense;
        QDate date;
        const char* notice;
    } cases[] = {
        {0, "x", 1000, 500, QDate(2015, 4, 1),
         "収入・支出に金額が入力されています。どちらか一方のみ入力して下さい"},
        {0, "x", 0, 0, QDate(2015, 4, 1),
         "収入・支出がどちらも入力されていません。どちらか一方には必ず入力して下さい"},
        {3, "x", 100, 0, QDate(2015, 4, 1), "科目が入力されていません"},  // the empty master cell
        {0, "　 ", 100, 0, QDate(2015, 4, 1), "摘要が入力されていません"},
        {0, "x", 100, 0, QDate(2015, 3, 19),
         "開始日以前の日付は入力できません\r\n記録開始日は2015/03/21です"},
        {0, "x", 100, 0, QDate(2015, 3, 20),
         "指定された日付はどの月切にも該当しません。環境設定の期間設定を確認して下さい。"},
        {0, "x", 100, 0, QDate(2015, 7, 3),
         "この月のデ－タはロックされていますので入力はできません。"},
        {0, "ランチ🍣", 100, 0, QDate(2015, 4, 1),
         "「🍣」は保存できない文字です。別の文字に置き換えてください。"},
    };
    const QStringList before = ws.entries().lines();
    for (const auto& c : cases) {
        prompter.clear();
        EXPECT_FALSE(enter(c.date, c.title, QString::fromUtf8(c.description), c.income, c.expense))
            << c.notice;
        EXPECT_EQ(prompter.notices(), QStringList{QStringLiteral("確認してください。: ") +
                                                  QString::fromUtf8(c.notice)});
        EXPECT_FALSE(dialog.closed());
    }
    EXPECT_EQ(ws.entries().lines(), before);
    EXPECT_FALSE(ws.modified);
}

// A line longer than a year file may hold would make the year unopenable.
TEST_F(EntryDialogModelTest, ADescriptionTooLongForTheYearFileIsRefused) {
    const QStringList before = ws.entries().lines();
    EXPECT_FALSE(enter(QDate(2015, 4, 1), 0, QString(64 * 1024, u'x'), 100, 0));
    ASSERT_EQ(prompter.notices().size(), 1);
    EXPECT_TRUE(
        prompter.notices()[0].startsWith(QStringLiteral("確認してください。: 一行が長すぎます（")));
    EXPECT_EQ(ws.entries().lines(), before);
    EXPECT_FALSE(ws.modified);
}

TEST_F(EntryDialogModelTest, ABlankLineIsRegisteredOnlyWhenConfirmed) {
    dialog.openNew(QDate(2015, 4, 2));
    prompter.answer(DialogResult::No);
    EXPECT_FALSE(dialog.registerEntry());
    EXPECT_EQ(prompter.records()[0].text, QStringLiteral("空白行として登録しますか？"));
    EXPECT_EQ(prompter.records()[0].icon, TaskIcon::Question);
    prompter.answer(DialogResult::Yes);
    ASSERT_TRUE(dialog.registerEntry());
    EXPECT_EQ(ws.entries().line(1),
              QStringLiteral("d04=,2015/04/02,8,,,0,0,150000,現金,現金出納帳,現金,現金出納帳,"));
}

TEST_F(EntryDialogModelTest, NewEntriesGoAfterEveryEntryOfTheirDate) {
    ASSERT_TRUE(enter(QDate(2015, 4, 4), 0, "一", 1, 0));
    ASSERT_TRUE(enter(QDate(2015, 4, 4), 0, "二", 1, 0));
    ASSERT_TRUE(enter(QDate(2015, 4, 4), 0, "三", 1, 0));
    ASSERT_TRUE(enter(QDate(2015, 4, 4), 0, "四", 1, 0));
    EXPECT_EQ(linesOn("2015/04/04"), (QStringList{"一", "二", "三", "四"}));
    ASSERT_TRUE(enter(QDate(2015, 4, 3), 0, "三日", 1, 0));
    ASSERT_TRUE(enter(QDate(2015, 3, 21), 0, "最初", 1, 0));
    QStringList order;
    for (int i = 0; i < 8; ++i) {
        order.append(ws.entries().at(i).field(DescriptionField));
    }
    EXPECT_EQ(order,
              (QStringList{"最初", "現金売上", "三日", "一", "二", "三", "四", "小口へ補充"}));
    EXPECT_EQ(ws.entries().at(0).field(MonthKeyField), QStringLiteral("d04="));
    EXPECT_EQ(ws.entries().at(0).field(SequenceField), QStringLiteral("13"));
    EXPECT_TRUE(ws.modified);
    EXPECT_EQ(view.state().selectedDate, QDate(2015, 3, 21));
}

TEST_F(EntryDialogModelTest, CommasAndQuotesAreRemovedAndTheDialogStaysForTheNextEntry) {
    ASSERT_TRUE(enter(QDate(2015, 4, 2), 0, "A社\"1,2\"号", 500, 0));
    EXPECT_EQ(ws.entries().at(1).field(DescriptionField), QStringLiteral("A社12号"));
    EXPECT_FALSE(dialog.closed());
    EXPECT_EQ(dialog.title(), QStringLiteral("売上"));
    EXPECT_TRUE(dialog.description().isEmpty());
    EXPECT_EQ(dialog.income(), Amount());
    dialog.setContinuousInput(false);
    dialog.setDescription(QStringLiteral("次"));
    dialog.setIncome(Amount::fromYen(1));
    ASSERT_TRUE(dialog.registerEntry());
    EXPECT_TRUE(dialog.closed());
}

TEST_F(EntryDialogModelTest, ATransferToABankBookShowsInBothLedgers) {
    dialog.openNew(QDate(2015, 4, 5));
    dialog.changePage(ListPage::BankBooks);
    EXPECT_EQ(dialog.pageItems(ListPage::BankBooks), QStringList{"みずほ銀行"});
    EXPECT_EQ(dialog.titleLabel(), QStringLiteral("預金出納帳簿"));
    dialog.pick(0);
    dialog.setDescription(QStringLiteral("預け入れ"));
    dialog.setExpense(Amount::fromYen(3000));
    ASSERT_TRUE(dialog.registerEntry());
    EXPECT_EQ(ws.entries().line(1).section(u',', 3, 11),
              QStringLiteral("預金,預け入れ,0,3000,147000,現金,現金出納帳,預金,みずほ銀行"));
    view.showBook(BookRef{BookKind::Bank, QStringLiteral("みずほ銀行")});
    view.showPeriod(4);
    EXPECT_EQ(view.rows()[1].income, QStringLiteral("3,000"));
    EXPECT_EQ(view.rows()[1].title, QStringLiteral("現金"));
    EXPECT_EQ(view.rows()[1].description, QStringLiteral("預け入れ　《現金出納帳》"));
}

// Cash in hand (opening 100,000; 96,500 after 2015/05/01) and the petty cash
// 営業部 (14,200 after 2015/04/25) must not end a day below zero unless the user
// says so; a bank book may be overdrawn.
TEST_F(EntryDialogModelTest, AnEntryThatTurnsCashNegativeIsAskedAbout) {
    const BookRef main = ws.mainBook();
    const BookRef petty{BookKind::PettyCash, QStringLiteral("営業部")};
    const BookRef bank{BookKind::Bank, QStringLiteral("みずほ銀行")};
    const struct {
        const char* name;
        BookRef own;
        int editedLine;  // -1: a new entry
        ListPage page;
        int item;
        QDate date;
        int income;
        int expense;
        const char* dayAndBalance;  // nullptr: no question
    } cases[] = {
        {"more than the cash holds", main, -1, ListPage::AccountTitles, 1, QDate(2015, 5, 12), 0,
         100000, "2015/05/12、-3,500円"},
        {"a later day goes below", main, -1, ListPage::AccountTitles, 1, QDate(2015, 4, 22), 0,
         120000, "2015/05/01、-23,500円"},
        {"a transfer out of the petty cash", main, -1, ListPage::PettyCashBooks, 0,
         QDate(2015, 4, 26), 20000, 0, "2015/04/26、-5,800円"},
        {"a transfer out of the main cash", petty, -1, ListPage::PettyCashBooks, 0,
         QDate(2015, 5, 12), 200000, 0, "2015/05/12、-103,500円"},
        // Without its old line the sale of 4/1 no longer pays for the deposit of 5/1.
        {"a sale edited into an expense", main, 0, ListPage::AccountTitles, 0, QDate(), 0, 50000,
         "2015/05/01、-3,500円"},
        {"a bank book may be overdrawn", bank, -1, ListPage::AccountTitles, 1, QDate(2015, 5, 12),
         0, 300000, nullptr},
        {"down to zero", main, -1, ListPage::AccountTitles, 1, QDate(2015, 5, 12), 0, 96500,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.clear();
        ws.currentBook = c.own;
        if (c.editedLine >= 0) {
            dialog.openEdit(c.editedLine);
        } else {
            dialog.openNew(c.date);
            dialog.changePage(c.page);
            dialog.pick(c.item);
        }
        dialog.setDescription(QStringLiteral("入力\"中\""));
        dialog.setIncome(Amount::fromYen(c.income));
        dialog.setExpense(Amount::fromYen(c.expense));
        const QStringList before = ws.entries().lines();
        const int month = view.state().currentMonth;
        if (!c.dayAndBalance) {
            EXPECT_TRUE(dialog.registerEntry());  // an unscripted question would throw
            continue;
        }
        prompter.answer(DialogResult::No);
        EXPECT_FALSE(dialog.registerEntry());
        ASSERT_EQ(prompter.records().size(), 1u);
        const auto& question = prompter.records()[0];
        EXPECT_EQ(question.text, QStringLiteral("現金残高がマイナスになります（") +
                                     QString::fromUtf8(c.dayAndBalance) +
                                     QStringLiteral("）。登録しますか？"));
        EXPECT_EQ(question.title, applicationTitle());
        EXPECT_EQ(question.heading, QString());
        EXPECT_EQ(question.icon, TaskIcon::Question);
        EXPECT_EQ(question.buttons, (QStringList{"Yes", "No"}));
        // Declined: nothing changed, the dialog open with the fields as typed.
        EXPECT_EQ(ws.entries().lines(), before);
        EXPECT_EQ(view.state().currentMonth, month);
        EXPECT_FALSE(ws.modified);
        EXPECT_FALSE(dialog.closed());
        EXPECT_EQ(dialog.description(), QStringLiteral("入力\"中\""));
        EXPECT_EQ(dialog.expense(), Amount::fromYen(c.expense));
    }
}

TEST_F(EntryDialogModelTest, ADayAlreadyBelowZeroIsNotAskedAboutAgain) {
    prompter.answer(DialogResult::Yes);
    ASSERT_TRUE(enter(QDate(2015, 5, 12), 1, "仕入", 0, 100000));
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(linesOn("2015/05/12"), QStringList{"仕入"});

    // 5/13 ends lower than it did, but below zero already; 5/25 stays above.
    prompter.clear();
    ASSERT_TRUE(enter(QDate(2015, 5, 13), 1, "仕入", 0, 1000));
    EXPECT_TRUE(prompter.records().empty());
    // This one takes 5/25 (16,500 before the entry) below zero.
    prompter.answer(DialogResult::No);
    EXPECT_FALSE(enter(QDate(2015, 5, 13), 1, "仕入", 0, 20000));
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(
        prompter.records()[0].text,
        QStringLiteral("現金残高がマイナスになります（2015/05/25、-4,500円）。登録しますか？"));
}

TEST_F(EntryDialogModelTest, FromAPettyCashBookTheMainBookIsOfferedFirst) {
    view.showBook(BookRef{BookKind::PettyCash, QStringLiteral("営業部")});
    dialog.openNew(QDate(2015, 4, 12));
    EXPECT_EQ(dialog.pageItems(ListPage::PettyCashBooks), QStringList{"現金出納帳"});
    EXPECT_EQ(dialog.pageCaption(ListPage::AccountTitles), QStringLiteral("科目リスト"));
    dialog.changePage(ListPage::PettyCashBooks);
    dialog.pick(0);
    dialog.setDescription(QStringLiteral("戻し"));
    dialog.setExpense(Amount::fromYen(100));
    ASSERT_TRUE(dialog.registerEntry());
    EXPECT_EQ(ws.entries().line(2).section(u',', 3, 11),
              QStringLiteral("小口現金,戻し,0,100,14900,小口,営業部,現金,現金出納帳"));
}

TEST_F(EntryDialogModelTest, EditingKeepsThePlaceUnlessTheDateChanges) {
    ASSERT_TRUE(enter(QDate(2015, 4, 1), 0, "後", 1, 0));  // line 1, after 現金売上
    dialog.openEdit(0);
    EXPECT_EQ(dialog.mode(), EntryDialogModel::Mode::Edit);
    EXPECT_EQ(dialog.title(), QStringLiteral("売上"));
    dialog.setIncome(Amount::fromYen(40000));
    ASSERT_TRUE(dialog.registerEntry());
    EXPECT_TRUE(dialog.closed());
    EXPECT_EQ(ws.entries().at(0).field(DescriptionField), QStringLiteral("現金売上"));
    EXPECT_EQ(ws.entries().field(0, BalanceField), QStringLiteral("140000"));

    dialog.openEdit(0);
    dialog.calendar().selectDate(QDate(2015, 4, 10));
    dialog.calendarClick(
        5, false);  // the grid of April 2015 starts on Sunday 29 March: cell 5 is 3 April
    EXPECT_EQ(dialog.entryDate(), QDate(2015, 4, 3));
    ASSERT_TRUE(dialog.registerEntry());
    EXPECT_EQ(linesOn("2015/04/03"), QStringList{"現金売上"});
    EXPECT_EQ(ws.entries().at(0).field(DescriptionField), QStringLiteral("後"));
}

TEST_F(EntryDialogModelTest, EditOpensThePageOfTheCounterpart) {
    dialog.openEdit(4);  // the deposit into みずほ銀行
    EXPECT_EQ(dialog.page(), ListPage::BankBooks);
    EXPECT_EQ(dialog.pickedIndex(), 0);
    EXPECT_EQ(dialog.title(), QStringLiteral("みずほ銀行"));
    EXPECT_EQ(dialog.expense(), Amount::fromYen(30000));
}

TEST_F(EntryDialogModelTest, DeleteAsksFirst) {
    dialog.openEdit(1);
    prompter.answer(DialogResult::No);
    dialog.deleteEntry();
    EXPECT_EQ(ws.entries().count(), 8);
    prompter.answer(DialogResult::Yes);
    dialog.deleteEntry();
    EXPECT_EQ(prompter.records()[0].heading, QStringLiteral("2015/04/10:営業部 小口へ補充"));
    EXPECT_EQ(prompter.records()[0].text, QStringLiteral("削除していいですか？"));
    EXPECT_EQ(ws.entries().count(), 7);
    EXPECT_TRUE(dialog.closed());
    EXPECT_TRUE(ws.modified);
    EXPECT_EQ(view.rows().back().balance, QStringLiteral("150,000"));
}

TEST_F(EntryDialogModelTest, NewEntryCommandRefusesAllBooksAndAllMonthsAndClearsSearches) {
    view.state().allBooksMode = true;
    commands.newEntry();
    view.state().allBooksMode = false;
    view.state().accountFilter = QStringLiteral("売上");
    view.showPeriod(13);
    commands.newEntry();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(prompter.notices(),
              (QStringList{"確認: 「全帳簿から検索」が指定されているため、入力・修正はできません。",
                           "確認: ALLが指定されているため、入力・修正はできません。"}));
    view.showPeriod(5);
    view.state().descriptionFilter = QStringLiteral("x");
    commands.newEntry();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(view.state().anyFilter());
    EXPECT_EQ(dialog.mode(), EntryDialogModel::Mode::New);
    EXPECT_EQ(dialog.ownBook(), ws.mainBook());
}

// Ctrl+1/2/3 in the dialog: the ledger shows that book and the dialog opens
// again over it on the same day; the only book of a kind needs no chooser.
TEST_F(EntryDialogModelTest, TheEntryGoesOnInTheBookAskedForFromTheDialog) {
    struct Chooser : BookChooser {
        std::optional<int> chooseBook(BookKind, const QString&) override {
            ++asked;
            return answer;
        }
        std::optional<int> answer;
        int asked = 0;
    } chooser;
    view.setBookChooser(&chooser);
    using Other = EntryDialogModel::OtherBook;
    const BookRef petty{BookKind::PettyCash, QStringLiteral("営業部")};
    const BookRef bank{BookKind::Bank, QStringLiteral("みずほ銀行")};
    const BookRef secondBank{BookKind::Bank, QStringLiteral("ゆうちょ")};

    view.selectDate(QDate(2015, 5, 7));
    QList<BookRef> owners;
    QStringList days;
    // Each opening asks for the next book; the last one closes.
    QList<std::optional<Other>> asks = {Other::PettyCash, Other::Main, Other::Bank, std::nullopt};
    script = [&](EntryDialogModel& d) {
        owners.append(d.ownBook().value_or(BookRef{}));
        days.append(d.dateText());
        const std::optional<Other> ask = asks.takeFirst();
        if (ask) {
            d.closeForBook(*ask);
        } else {
            d.close();
        }
    };
    commands.newEntry();
    EXPECT_EQ(owners, (QList<BookRef>{ws.mainBook(), petty, ws.mainBook(), bank}));
    EXPECT_EQ(days, QStringList(4, QStringLiteral("2015/05/07")));
    EXPECT_EQ(chooser.asked, 0);
    EXPECT_EQ(ws.currentBook, bank);

    // With two bank books the chooser asks; closed without a book, the entry ends.
    unrecorded(ws).bookLines(BookKind::Bank).add(QStringLiteral("z,預金,ゆうちょ,0,"));
    shown = 0;
    owners.clear();
    asks = {Other::Bank, std::nullopt};
    commands.newEntry();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(ws.currentBook, bank);
    chooser.answer = 1;
    shown = 0;
    asks = {Other::Bank, std::nullopt};
    commands.newEntry();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(owners.last(), secondBank);

    // An entry being corrected stays in its book.
    view.showBook(ws.mainBook());
    dialog.openEdit(0);
    dialog.closeForBook(Other::PettyCash);
    EXPECT_FALSE(dialog.closed());
    EXPECT_EQ(dialog.takeBookToShow(), std::nullopt);
}

TEST_F(EntryDialogModelTest, EditCommandRefusals) {
    view.selectRow(0);  // the carry-in row
    commands.editEntry();
    view.selectRow(2);  // the transfer to 営業部: the cash book's own line
    commands.editEntry();
    EXPECT_EQ(shown, 1);
    view.showBook(BookRef{BookKind::PettyCash, QStringLiteral("営業部")});
    view.showPeriod(4);
    view.selectRow(1);  // the same transfer, seen from 営業部
    commands.editEntry();
    view.showBook(ws.mainBook());
    view.showPeriod(7);
    commands.editEntry();
    EXPECT_EQ(
        prompter.notices(),
        (QStringList{
            "確認してください。: 修正するデータを選択してください。",
            "確認してください。: 転記データです。元帳簿で修正してください。",
            "確認してください。: この月のデ－タはロックされていますので入力・修正はできません。"}));
}

// The facts an entry carries beyond its twelve fields stay with it when the
// dialog corrects it and when it moves.
TEST_F(EntryDialogModelTest, ACorrectionAndAMoveKeepTheFactsBeyondTheTwelveFields) {
    const QString facts = QStringLiteral("x:cp=A001;tax=10,");
    unrecorded(ws).entries().replace(0, ws.entries().line(0) + facts);
    ASSERT_TRUE(enter(QDate(2015, 4, 1), 0, "後", 1, 0));
    dialog.openEdit(0);
    dialog.setIncome(Amount::fromYen(40000));
    ASSERT_TRUE(dialog.registerEntry());
    ASSERT_EQ(ws.entries().at(0).field(DescriptionField), QStringLiteral("現金売上"));
    EXPECT_TRUE(ws.entries().line(0).endsWith(
        QStringLiteral(",40000,0,140000,現金,現金出納帳,現金,現金出納帳,") + facts))
        << ws.entries().line(0).toStdString();
    view.showPeriod(4);
    view.selectRow(1);
    commands.moveEntryDown();
    ASSERT_EQ(ws.entries().at(1).field(DescriptionField), QStringLiteral("現金売上"));
    EXPECT_EQ(ws.entries().at(1).rest(), facts);
    EXPECT_EQ(ws.entries().at(0).rest(), QString());
}

TEST_F(EntryDialogModelTest, MoveDownSwapsEntriesOfOneDay) {
    ASSERT_TRUE(enter(QDate(2015, 4, 10), 0, "同日", 5, 0));  // line 2, after 小口へ補充
    view.showPeriod(4);
    view.selectRow(2);  // 小口へ補充, followed by 同日 of the same day
    commands.moveEntryDown();
    EXPECT_EQ(linesOn("2015/04/10"), (QStringList{"同日", "小口へ補充"}));
    EXPECT_EQ(view.rows()[2].description, QStringLiteral("同日"));
    EXPECT_EQ(view.rows()[3].balance, QStringLiteral("140,005"));
    view.selectRow(3);  // now the last entry of the day
    commands.moveEntryDown();
    view.selectRow(1);  // 04/01, followed by another day
    commands.moveEntryDown();
    EXPECT_EQ(prompter.notices(),
              (QStringList{"確認してください。: このデ－タは下に移動する事はできません。",
                           "確認してください。: このデ－タは下に移動する事はできません。"}));
}

TEST_F(EntryDialogModelTest, AnAmountThatCannotBeReadIsRefusedByNameAndKept) {
    using Field = EntryDialogModel::AmountField;
    dialog.openNew(QDate(2015, 4, 6));
    dialog.pick(1);
    dialog.setDescription(QStringLiteral("仕入代金"));

    dialog.setAmountText(Field::Expense, QStringLiteral("千二百"));
    EXPECT_EQ(dialog.expense(), Amount::fromYen(1200));
    EXPECT_EQ(dialog.unreadAmountText(Field::Expense), QString());
    dialog.amountTextCommitted(Field::Expense);
    EXPECT_TRUE(prompter.records().empty());

    const QString unread = QStringLiteral("５０００えｎ");
    const QString notice = QStringLiteral(
        "確認してください。: 支出の「５０００えｎ」は金額として読めません。数字で入力して下さい");
    dialog.setAmountText(Field::Expense, unread);
    EXPECT_EQ(dialog.expense(), Amount());
    EXPECT_EQ(dialog.unreadAmountText(Field::Expense), unread);
    dialog.amountTextCommitted(Field::Expense);
    EXPECT_EQ(prompter.notices(), QStringList{notice});

    // Registering says the same, not that no amount was entered.
    const QStringList before = ws.entries().lines();
    prompter.clear();
    EXPECT_FALSE(dialog.registerEntry());
    EXPECT_EQ(prompter.notices(), QStringList{notice});
    EXPECT_EQ(ws.entries().lines(), before);
    EXPECT_EQ(dialog.unreadAmountText(Field::Expense), unread);
    EXPECT_EQ(dialog.description(), QStringLiteral("仕入代金"));

    prompter.clear();
    dialog.setAmountText(Field::Income, QStringLiteral("十億"));
    dialog.setAmountText(Field::Expense, QString());
    EXPECT_FALSE(dialog.registerEntry());
    EXPECT_EQ(
        prompter.notices(),
        QStringList{QStringLiteral("確認してください。: "
                                   "収入の「十億」は大きすぎます。9桁までの金額を入力して下さい")});

    dialog.setAmountText(Field::Income, QStringLiteral("三万五千円"));
    ASSERT_TRUE(dialog.registerEntry());
    EXPECT_EQ(ws.entries().at(1).field(IncomeField), QStringLiteral("35000"));
}

TEST_F(EntryDialogModelTest, AfterTheDescriptionComesTheAmountTheTitleHadLast) {
    using Field = EntryDialogModel::AmountField;
    const struct {
        ListPage page;
        int item;
        Field expected;
    } cases[] = {
        {ListPage::AccountTitles, 0, Field::Income},   // 売上: an income on 4/1
        {ListPage::AccountTitles, 2, Field::Expense},  // 旅費交通費: an expense
        {ListPage::AccountTitles, 1, Field::Expense},  // 仕入: no entry yet
        {ListPage::AccountTitles, 3, Field::Expense},  // the empty item
        {ListPage::BankBooks, 0, Field::Expense},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        dialog.openNew(QDate(2015, 4, 6));
        EXPECT_EQ(dialog.amountAfterDescription(), Field::Expense);  // nothing picked
        dialog.changePage(c.page);
        dialog.pick(c.item);
        EXPECT_EQ(dialog.amountAfterDescription(), c.expected);
    }
    // The latest entry decides: a refund booked under 売上 turns it round.
    ASSERT_TRUE(enter(QDate(2015, 4, 30), 0, "返品", 0, 500));
    EXPECT_EQ(dialog.amountAfterDescription(), Field::Expense);
    ASSERT_TRUE(enter(QDate(2015, 4, 2), 0, "売上", 900, 0));  // earlier: no change
    EXPECT_EQ(dialog.amountAfterDescription(), Field::Expense);
}

// A new year: no entries; the year before and the list of income titles decide.
class NewYearSidesTest : public EntryDialogModelTest {
protected:
    NewYearSidesTest() {
        QDir(data.path()).mkpath("cldata");
        dialog.setAccountTitles({"売上", "雑収入", "旅費交通費", "受取利息", "消耗品費"});
        unrecorded(ws).entries().clear();
        unrecorded(ws).periods().startYear = 2016;
    }
    void writeList(const QStringList& titles) {
        LineStore list;
        list.assign(titles);
        list.saveToFile(data.file("cldata/income_titles.dat"));
    }
    // The fixture year with a refund booked last under 売上, as the year before.
    QString writeYearBefore(const QString& name) {
        Workspace before;
        parseYearFile(fixture("yearfile/business_2015.exv"), before, QDate(2015, 5, 10));
        unrecorded(before).entries().append(
            "d03=,2016/03/18,9,売上,返品,0,2000,0,現金,現金出納帳,現金,現金出納帳,");
        const QString path = years.file(name);
        serialiseYear(before).saveToFile(path);
        return path;
    }
    // Where Enter after the description goes, title by title.
    QList<EntryDialogModel::AmountField> sides() {
        QList<EntryDialogModel::AmountField> found;
        dialog.openNew(QDate(2016, 4, 6));
        for (int i = 0; i < 5; ++i) {
            dialog.pick(i);
            found.append(dialog.amountAfterDescription());
        }
        return found;
    }

    TempDir years;
};

constexpr auto In = EntryDialogModel::AmountField::Income;
constexpr auto Out = EntryDialogModel::AmountField::Expense;

TEST_F(NewYearSidesTest, TheIncomeListNamesTheIncomesOfAYearWithNoHistory) {
    using Sides = QList<EntryDialogModel::AmountField>;
    EXPECT_EQ(sides(), (Sides{Out, Out, Out, Out, Out}));  // no list: every title an expense

    writeList({"売上", "雑収入", "受取利息", ""});
    EXPECT_EQ(sides(), (Sides{In, In, Out, In, Out}));

    // The year's own entries come first: an expense under 雑収入 turns it round.
    ASSERT_TRUE(enter(QDate(2015, 5, 12), 1, "振込手数料の戻し", 0, 300));
    EXPECT_EQ(sides(), (Sides{In, Out, Out, In, Out}));

    // A list that cannot be read names no income title.
    QFile::remove(data.file("cldata/income_titles.dat"));
    QDir(data.path()).mkpath("cldata/income_titles.dat");
    EXPECT_EQ(sides(), (Sides{Out, Out, Out, Out, Out}));
}

TEST_F(NewYearSidesTest, TheYearBeforeComesBeforeTheList) {
    using Sides = QList<EntryDialogModel::AmountField>;
    writeList({"売上", "雑収入", "受取利息"});
    // The year carried over from in this run, whatever its name.
    ws.carriedFrom = writeYearBefore("last year.exv");
    // 売上 ended the year before with a refund; 雑収入 was not used there.
    EXPECT_EQ(sides(), (Sides{Out, In, Out, In, Out}));

    // Else the file beside the year named for the year before.
    ws.carriedFrom.clear();
    ws.currentFilePath = years.file("shop2016.exv");
    writeYearBefore("shop2015.exv");
    EXPECT_EQ(sides(), (Sides{Out, In, Out, In, Out}));

    // A file of that name that does not begin the year before is another year.
    unrecorded(ws).periods().startYear = 2017;
    EXPECT_EQ(sides(), (Sides{In, In, Out, In, Out}));
}

TEST_F(EntryDialogModelTest, TypingInTheListPicksTheFirstItemStartingWithIt) {
    dialog.openNew(QDate(2015, 4, 6));
    // Each a second apart: every keystroke is a search of its own.
    const struct {
        const char* typed;
        int picked;
        const char* title;
    } cases[] = {
        {"消", 4, "消耗品費"}, {"仕入", 1, "仕入"}, {"売", 0, "売上"},
        {"x", 0, "売上"},      {" ", 0, "売上"},
    };
    qint64 at = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialog.typeInList(QString::fromUtf8(c.typed), at += EntryDialogModel::TypeAheadPause);
        EXPECT_EQ(dialog.pickedIndex(), c.picked);
        EXPECT_EQ(dialog.title(), QString::fromUtf8(c.title));
    }
    EXPECT_EQ(beeper.beeps, 1);  // "x" matches nothing; a blank is no typing
    dialog.changePage(ListPage::BankBooks);
    dialog.typeInList(QStringLiteral("み"), at += EntryDialogModel::TypeAheadPause);
    EXPECT_EQ(dialog.title(), QStringLiteral("みずほ銀行"));
}

TEST_F(EntryDialogModelTest, KeysTypedInQuickSuccessionSearchTogether) {
    dialog.setAccountTitles({"雑収入", "支払手数料", "雑費", "支払利息", "事業主貸", "事業主借"});
    // Milliseconds after the first key of each case.
    const struct {
        const char* keys;
        std::vector<qint64> times;
        const char* title;
        int beeps;
    } cases[] = {
        {"雑費", {0, 300}, "雑費", 0},
        {"支払利", {0, 200, 900}, "支払利息", 0},  // each key within the pause of the one before
        {"事業主貸", {0, 100, 200, 300}, "事業主貸", 0},
        {"雑費", {0, 1000}, "雑収入", 1},     // after the pause "費" is a new search: none
        {"支雑", {0, 400}, "支払手数料", 1},  // "支雑" starts no title: the pick stays
        {"雑支", {0, 1600}, "支払手数料", 0},
    };
    for (const auto& c : cases) {
        const QString keys = QString::fromUtf8(c.keys);
        SCOPED_TRACE(keys.toStdString());
        dialog.openNew(QDate(2015, 4, 6));
        beeper.beeps = 0;
        const qint64 start = 100'000;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            dialog.typeInList(keys.mid(i, 1), start + c.times[static_cast<size_t>(i)]);
        }
        EXPECT_EQ(dialog.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(beeper.beeps, c.beeps);
    }
    // Reopened or on another page, the search starts again at once.
    dialog.typeInList(QStringLiteral("支"), 200'000);
    dialog.openNew(QDate(2015, 4, 6));
    dialog.typeInList(QStringLiteral("雑"), 200'010);
    EXPECT_EQ(dialog.title(), QStringLiteral("雑収入"));
    dialog.changePage(ListPage::BankBooks);
    dialog.changePage(ListPage::AccountTitles);
    dialog.typeInList(QStringLiteral("事"), 200'020);
    EXPECT_EQ(dialog.title(), QStringLiteral("事業主貸"));
}

TEST_F(EntryDialogModelTest, BackOnAPageTheItemStillPickedThereIsTheAccountAgain) {
    dialog.openNew(QDate(2015, 4, 6));
    dialog.pick(2);
    dialog.setDescription(QStringLiteral("x"));
    dialog.changePage(ListPage::PettyCashBooks);
    EXPECT_EQ(dialog.title(), QString());
    EXPECT_EQ(dialog.description(), QString());
    dialog.changePage(ListPage::AccountTitles);
    EXPECT_EQ(dialog.pickedIndex(), 2);
    EXPECT_EQ(dialog.title(), QStringLiteral("旅費交通費"));
    EXPECT_EQ(dialog.description(), QString());
    dialog.setDescription(QStringLiteral("バス代"));
    dialog.setExpense(Amount::fromYen(220));
    ASSERT_TRUE(dialog.registerEntry());
    EXPECT_EQ(ws.entries().at(1).field(TitleField), QStringLiteral("旅費交通費"));
}

TEST_F(EntryDialogModelTest, TheDateMovesByDaysAndMonths) {
    dialog.openNew(QDate(2015, 4, 30));
    dialog.moveDate(1);
    EXPECT_EQ(dialog.entryDate(), QDate(2015, 5, 1));
    EXPECT_EQ(dialog.calendar().shownMonth(), QDate(2015, 5, 1));
    dialog.moveDate(-7);
    EXPECT_EQ(dialog.entryDate(), QDate(2015, 4, 24));
    dialog.moveDate(-24);
    dialog.moveMonths(-1);
    EXPECT_EQ(dialog.entryDate(), QDate(2015, 2, 28));  // 31 March has no 31 February
    dialog.moveMonths(11);
    EXPECT_EQ(dialog.entryDate(), QDate(2016, 1, 28));
    EXPECT_EQ(dialog.calendar().selectedDate(), QDate(2016, 1, 28));
}

}  // namespace

namespace {

// The selection follows the entry moved down, so a second press moves it again.
TEST_F(EntryDialogModelTest, MovingDownTwiceMovesTheSameEntryTwice) {
    ASSERT_TRUE(enter(QDate(2015, 4, 10), 0, "二番", 5, 0));
    ASSERT_TRUE(enter(QDate(2015, 4, 10), 0, "三番", 7, 0));
    view.showPeriod(4);
    view.selectRow(2);  // 小口へ補充, first of the day
    commands.moveEntryDown();
    EXPECT_EQ(view.selectedRow(), 3);
    commands.moveEntryDown();
    EXPECT_EQ(linesOn("2015/04/10"), (QStringList{"二番", "三番", "小口へ補充"}));
    EXPECT_EQ(view.selectedRow(), 4);
    EXPECT_TRUE(prompter.notices().isEmpty());
}

}  // namespace

namespace {

// An entry that would carry the year's amounts beyond what a sum can hold is
// refused, so the year can still be shown and opened again.
TEST_F(EntryDialogModelTest, AnEntryBeyondTheRangeOfSumsIsRefused) {
    unrecorded(ws).periods().openingBalance =
        parseMoney(QStringLiteral("922337203000000"));  // room for 685,477 yen
    const QStringList before = ws.entries().lines();
    EXPECT_FALSE(enter(QDate(2015, 4, 6), 0, "大口", 999999999, 0));
    EXPECT_EQ(prompter.notices().last(),
              QStringLiteral("確認してください。: 金額の合計が扱える範囲を超えています。"));
    EXPECT_EQ(ws.entries().lines(), before);
    EXPECT_TRUE(enter(QDate(2015, 4, 6), 0, "小口", 100, 0));
}

TEST_F(EntryDialogModelTest, LookUpsRankTheYearsUsesAndCountEachRegistration) {
    // The year uses 旅費交通費 and 消耗品費 once each, 売上 once; 仕入 not at all.
    dialog.openNew(QDate(2015, 4, 6));
    const auto shownNames = [this] {
        QStringList names;
        for (const TitleChoice& choice : dialog.shownChoices()) {
            names.append(choice.name);
        }
        return names;
    };
    // Nothing typed: every title by code, the blank slot left out.
    EXPECT_EQ(shownNames(), (QStringList{"売上", "仕入", "旅費交通費", "消耗品費"}));
    dialog.typeTitle(QStringLiteral("費"));
    EXPECT_EQ(shownNames(), (QStringList{"旅費交通費", "消耗品費"}));

    // Two entries of 消耗品費 in continuous input put it first.
    for (int i = 0; i < 2; ++i) {
        dialog.typeTitle(QStringLiteral("5"));
        EXPECT_TRUE(dialog.confirmTitle());
        EXPECT_FALSE(dialog.lookingUp());
        dialog.setDescription(QStringLiteral("文具"));
        dialog.setExpense(Amount::fromYen(100));
        ASSERT_TRUE(dialog.registerEntry());
    }
    dialog.typeTitle(QStringLiteral("費"));
    EXPECT_EQ(shownNames(), (QStringList{"消耗品費", "旅費交通費"}));
    EXPECT_EQ(dialog.title(), QStringLiteral("消耗品費"));

    // A text that names nothing leaves no title; Enter then only beeps.
    dialog.typeTitle(QStringLiteral("99"));
    EXPECT_EQ(dialog.title(), QString());
    EXPECT_EQ(dialog.pickedIndex(), -1);
    EXPECT_FALSE(dialog.confirmTitle());
    EXPECT_EQ(beeper.beeps, 1);
    // Emptied, Enter takes the first title.
    dialog.typeTitle(QString());
    EXPECT_TRUE(dialog.confirmTitle());
    EXPECT_EQ(dialog.title(), QStringLiteral("売上"));
}

}  // namespace

namespace {

// The fixture's year runs from 2015/03/21 to 2016/03/20 (closing on the 20th).
TEST_F(EntryDialogModelTest, ATypedDateMovesTheEntryDateWithinTheYearOnly) {
    dialog.openNew(QDate(2015, 4, 6));
    EXPECT_TRUE(dialog.typeDate(QStringLiteral("0310")));
    EXPECT_EQ(dialog.entryDate(), QDate(2016, 3, 10));
    EXPECT_EQ(dialog.calendar().selectedDate(), QDate(2016, 3, 10));
    EXPECT_EQ(dialog.dateText(), QStringLiteral("2016/03/10"));
    EXPECT_TRUE(dialog.typeDate(QStringLiteral("1")));
    EXPECT_EQ(dialog.entryDate(), QDate(2016, 3, 1));

    for (const QString& typed : {QStringLiteral("2/30"), QStringLiteral("2016/3/21")}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_FALSE(dialog.typeDate(typed));
        EXPECT_EQ(dialog.entryDate(), QDate(2016, 3, 1));
        EXPECT_EQ(dialog.calendar().selectedDate(), QDate(2016, 3, 1));
    }
    EXPECT_EQ(prompter.notices(),
              (QStringList{QStringLiteral("確認してください。: 「2/30」という日付はありません"),
                           QStringLiteral("確認してください。: 「2016/3/21」は会計年度"
                                          "（2015/03/21～2016/03/20）の日付ではありません。"
                                          "年度内の日付を入力して下さい")}));
    // The date typed is the entry's date.
    dialog.pick(1);
    dialog.setDescription(QStringLiteral("材料"));
    dialog.setExpense(Amount::fromYen(500));
    ASSERT_TRUE(dialog.typeDate(QStringLiteral("2015/12/24")));
    ASSERT_TRUE(dialog.registerEntry());
    EXPECT_EQ(linesOn(QStringLiteral("2015/12/24")), QStringList{QStringLiteral("材料")});
}

}  // namespace
