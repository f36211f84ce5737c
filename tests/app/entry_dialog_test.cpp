#include "app/entry_dialog.h"

#include <gtest/gtest.h>

#include "tests/support/counting_beeper.h"
#include "tests/support/gui_events.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "app/input_method_switch.h"
#include "entry/description_lists.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/unrecorded_edit.h"
#include "widgets/calendar_widget.h"
#include "widgets/numeric_edit.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// What an input method sends while the user types a reading, and when it commits.
void preedit(QWidget* target, const QString& reading) {
    QInputMethodEvent event(reading, {});
    QApplication::sendEvent(target, &event);
}

void commit(QWidget* target, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

// The entry dialog over the business year (today 2015/05/10), opened for a new
// cash-book entry on 2015/04/06.
class EntryDialogTest : public ::testing::Test, public LedgerFixture {
protected:
    EntryDialogTest()
        : holidays(prompter, folders()), model(view, prompter, folders(), holidays, beeper) {
        model.setAccountTitles({"売上", "仕入", "旅費交通費", "", "消耗品費"});
        view.showPeriod(4);
        QDir().mkpath(data.file("cldata"));
    }

    Folders folders() const { return Folders{data.path(), data.path()}; }

    void open(const std::function<void()>& opening) {
        opening();
        dialog = std::make_unique<EntryDialog>(model, nullptr, [this] { return now; });
        EXPECT_TRUE(showActive(dialog.get()));
        before = ws.entries().lines();
    }
    void openNew() {
        open([this] { model.openNew(QDate(2015, 4, 6)); });
    }

    template <class T>
    T* widget(const char* name) {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* edit(const char* name) { return widget<QLineEdit>(name); }
    QWidget* focused() const { return dialog->focusWidget(); }
    // The registered descriptions of 売上, the first title: (column, row, text).
    void saveSalesDescriptions(std::initializer_list<std::tuple<int, int, QString>> cells) {
        DescriptionGrid saved;
        for (const auto& [column, row, text] : cells) {
            saved.setCell(column, row, text);
        }
        saved.save(data.file("cldata/tekiya1.dat"));
    }
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }
    // A key as the keyboard sends it, shortcuts included, to the focused control.
    void press(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focused() ? focused() : dialog.get(), static_cast<Qt::Key>(code),
                        modifiers);
    }
    void pressChar(char c) { QTest::keyClick(focused(), c); }

    void clickItem(const char* list, int row) {
        auto* l = widget<QListWidget>(list);
        click(l->viewport(), l->visualItemRect(l->item(row)).center());
    }
    QPoint cellCentre(int row, int column) {
        auto* grid = widget<QTableWidget>("descriptionGrid");
        return grid->visualRect(grid->model()->index(row, column)).center();
    }
    QStringList listItems(const char* list) {
        QStringList texts;
        auto* l = widget<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i) {
            texts.append(l->item(i)->text());
        }
        return texts;
    }

    TempDir data;
    CountingBeeper beeper;
    Holidays holidays;
    EntryDialogModel model;
    std::unique_ptr<EntryDialog> dialog;
    QStringList before;
    qint64 now = 0;  // the dialog's clock of keys, in milliseconds
};

TEST_F(EntryDialogTest, EnterBelongsToTheInputMethodWhileItComposes) {
    openNew();
    ASSERT_EQ(focused(), edit("title"));
    typeText(edit("title"), QStringLiteral("3"));  // by its code
    ASSERT_EQ(model.title(), QStringLiteral("旅費交通費"));
    QLineEdit* description = edit("description");
    QLineEdit* expense = edit("expense");
    press(Qt::Key_Return);  // on from the title
    ASSERT_EQ(focused(), description);
    EXPECT_TRUE(description->testAttribute(Qt::WA_InputMethodEnabled));

    // The reading is still being converted: Enter converts, nothing else.
    preedit(description, QStringLiteral("こうつうひ"));
    key(description, Qt::Key_Return);
    EXPECT_EQ(focused(), description);
    press(Qt::Key_PageDown);  // pages the candidates, not the date
    EXPECT_EQ(model.entryDate(), QDate(2015, 4, 6));
    EXPECT_EQ(model.description(), QString());

    commit(description, QStringLiteral("交通費"));
    EXPECT_EQ(description->text(), QStringLiteral("交通費"));
    EXPECT_EQ(model.description(), QStringLiteral("交通費"));
    key(description, Qt::Key_Return);
    ASSERT_EQ(focused(), expense);

    // Full-width digits from the input method: Enter before the commit
    // registers nothing and keeps the place.
    preedit(expense, QStringLiteral("１２００"));
    key(expense, Qt::Key_Return);
    EXPECT_EQ(ws.entries().lines(), before);
    EXPECT_EQ(focused(), expense);
    EXPECT_TRUE(prompter.records().empty());

    commit(expense, QStringLiteral("１２００"));
    EXPECT_EQ(expense->text(), QStringLiteral("1,200"));
    key(expense, Qt::Key_Return);
    ASSERT_EQ(ws.entries().count(), before.size() + 1);
    EXPECT_EQ(ws.entries().line(1),
              QStringLiteral("d04=,2015/04/06,8,旅費交通費,交通費,0,1200,148800,現金,現金出納帳,"
                             "現金,現金出納帳,"));
    // Continuous input: the dialog stays for the next entry of the day.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(description->text(), QString());
    EXPECT_EQ(expense->text(), QString());
    // The next entry starts at its title, kept and selected: a code typed
    // replaces it, Enter keeps it and goes on.
    EXPECT_EQ(edit("title")->text(), QStringLiteral("旅費交通費"));
    EXPECT_EQ(focused(), edit("title"));
    EXPECT_EQ(edit("title")->selectedText(), QStringLiteral("旅費交通費"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), description);
    EXPECT_EQ(model.title(), QStringLiteral("旅費交通費"));
    edit("title")->setFocus();
    edit("title")->selectAll();
    typeText(edit("title"), QStringLiteral("5"));
    EXPECT_EQ(model.title(), QStringLiteral("消耗品費"));
    press(Qt::Key_Return);
    EXPECT_EQ(edit("title")->text(), QStringLiteral("消耗品費"));
    EXPECT_EQ(focused(), description);
}

TEST_F(EntryDialogTest, CtrlAndABooksNumberClosesTheDialogForThatBook) {
    using Other = EntryDialogModel::OtherBook;
    const struct {
        Qt::Key key;
        Other book;
    } cases[] = {{Qt::Key_2, Other::PettyCash}, {Qt::Key_3, Other::Bank}, {Qt::Key_1, Other::Main}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        openNew();
        edit("description")->setFocus();
        press(c.key, Qt::ControlModifier);
        EXPECT_TRUE(model.closed());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(model.takeBookToShow(), c.book);
    }
}

TEST_F(EntryDialogTest, ARefusedEntryKeepsEveryFieldAsTyped) {
    openNew();
    clickItem("titleList", 0);
    typeText(edit("description"), QStringLiteral("売上代金"));
    typeText(edit("income"), QStringLiteral("1000"));
    typeText(edit("expense"), QStringLiteral("500"));
    widget<QPushButton>("registerButton")->click();

    EXPECT_EQ(prompter.notices(),
              QStringList{QStringLiteral("確認してください。: "
                                         "収入・支出に金額が入力されています。どちらか一方のみ入力"
                                         "して下さい")});
    EXPECT_EQ(ws.entries().lines(), before);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(edit("description")->text(), QStringLiteral("売上代金"));
    EXPECT_EQ(edit("income")->text(), QStringLiteral("1,000"));
    EXPECT_EQ(edit("expense")->text(), QStringLiteral("500"));
    EXPECT_EQ(edit("title")->text(), QStringLiteral("売上"));
}

TEST_F(EntryDialogTest, PagesAndListsFollowTheModel) {
    openNew();
    auto* pages = widget<QTabWidget>("pages");
    EXPECT_EQ(pages->tabText(0), QStringLiteral("科目"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("小口現金"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("預金帳"));
    // Each item with its code; the blank slot 4 is no item.
    EXPECT_EQ(listItems("titleList"),
              (QStringList{"1 売上", "2 仕入", "3 旅費交通費", "5 消耗品費"}));
    EXPECT_EQ(widget<QLabel>("titleLabel")->text(), QStringLiteral("科　目"));

    clickItem("titleList", 0);
    typeText(edit("description"), QStringLiteral("x"));
    QTabBar* tabs = pages->tabBar();
    click(tabs, tabs->tabRect(2).center());
    EXPECT_EQ(model.page(), ListPage::BankBooks);
    EXPECT_EQ(widget<QLabel>("titleLabel")->text(), QStringLiteral("預金出納帳簿"));
    // Changing the page empties the account and description fields.
    EXPECT_EQ(edit("title")->text(), QString());
    EXPECT_EQ(edit("description")->text(), QString());

    EXPECT_EQ(listItems("bankList"), QStringList{QStringLiteral("1 みずほ銀行")});
    clickItem("bankList", 0);
    EXPECT_EQ(edit("title")->text(), QStringLiteral("みずほ銀行"));
}

TEST_F(EntryDialogTest, CalendarClicksSetTheEntryDate) {
    openNew();
    auto* calendar = widget<CalendarWidget>("calendar");
    // April 2015 starts on a Wednesday: cell 3 is the 1st, cell 16 the 14th.
    click(calendar, calendar->cellRect(16).center().toPoint());
    EXPECT_EQ(model.entryDate(), QDate(2015, 4, 14));
    EXPECT_EQ(edit("date")->text(), QStringLiteral("2015/04/14"));

    calendar->nextButton()->click();
    EXPECT_EQ(edit("date")->text(), QStringLiteral("2015/05/01"));
    calendar->previousButton()->click();
    calendar->previousButton()->click();
    EXPECT_EQ(edit("date")->text(), QStringLiteral("2015/03/01"));
    click(calendar, calendar->todayRect().center().toPoint());
    EXPECT_EQ(model.entryDate(), QDate(2015, 5, 10));
    EXPECT_EQ(edit("date")->text(), QStringLiteral("2015/05/10"));
}

TEST_F(EntryDialogTest, TheDescriptionGridFillsTheFieldAndRegistersOnDoubleClick) {
    saveSalesDescriptions(
        {{1, 0, QStringLiteral("現金売上")}, {2, 3, QStringLiteral("売掛金回収")}});
    openNew();
    auto* grid = widget<QTableWidget>("descriptionGrid");
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->columnWidth(1), 140);
    EXPECT_EQ(grid->rowHeight(11), 20);

    clickItem("titleList", 0);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("現金売上"));
    EXPECT_EQ(grid->item(3, 2)->text(), QStringLiteral("売掛金回収"));

    click(grid->viewport(), cellCentre(3, 2));
    EXPECT_EQ(edit("description")->text(), QStringLiteral("売掛金回収"));
    EXPECT_EQ(model.description(), QStringLiteral("売掛金回収"));
    EXPECT_EQ(focused(), edit("income"));  // 売上 was last an income

    prompter.answerText(QStringLiteral("雑収入"));
    doubleClick(grid->viewport(), cellCentre(5, 3));
    EXPECT_EQ(prompter.records().back().heading, QStringLiteral("摘要登録"));
    EXPECT_EQ(grid->item(5, 3)->text(), QStringLiteral("雑収入"));
    DescriptionGrid reread;
    reread.load(data.file("cldata/tekiya1.dat"));
    EXPECT_EQ(reread.cell(3, 5), QStringLiteral("雑収入"));
}

TEST_F(EntryDialogTest, EditModeDeletesAfterTheQuestionAndCloses) {
    open([this] { model.openEdit(2); });
    EXPECT_EQ(edit("title")->text(), QStringLiteral("旅費交通費"));
    EXPECT_EQ(edit("description")->text(), QStringLiteral("電車代　東京－大阪"));
    EXPECT_EQ(edit("expense")->text(), QStringLiteral("13,500"));
    EXPECT_EQ(edit("date")->text(), QStringLiteral("2015/04/21"));

    prompter.answer(DialogResult::No);
    widget<QPushButton>("deleteButton")->click();
    EXPECT_EQ(ws.entries().lines(), before);
    EXPECT_TRUE(dialog->isVisible());

    // Alt+D is the button's key.
    EXPECT_EQ(widget<QPushButton>("deleteButton")->text(), QStringLiteral("削  除(&D)"));
    prompter.answer(DialogResult::Yes);
    press(Qt::Key_D, Qt::AltModifier);
    // A button's key presses it as a click seen on the screen: a moment later.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !dialog->isVisible(); }, 1000));
    EXPECT_EQ(prompter.records().back().text, QStringLiteral("削除していいですか？"));
    EXPECT_EQ(ws.entries().count(), before.size() - 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(EntryDialogTest, AnAmountNoKeyCouldTypeIsKeptWhenEditingAnEntry) {
    unrecorded(ws).entries().replace(
        2, ws.entries().line(2).replace(QStringLiteral(",13500,"), QStringLiteral(",-13500,")));
    open([this] { model.openEdit(2); });
    EXPECT_EQ(edit("expense")->text(), QStringLiteral("-13,500"));
    typeText(edit("description"), QStringLiteral("（戻し）"));
    edit("expense")->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(prompter.records().empty());
    EXPECT_EQ(ws.entries().at(2).field(ExpenseField), QStringLiteral("-13500"));
}

TEST_F(EntryDialogTest, EscapeAndCloseLeaveTheEntriesAlone) {
    for (const bool escape : {true, false}) {
        openNew();
        typeText(edit("description"), QStringLiteral("途中"));
        if (escape) {
            key(edit("description"), Qt::Key_Escape);
        } else {
            widget<QPushButton>("closeButton")->click();
        }
        EXPECT_TRUE(model.closed());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(ws.entries().lines(), before);
    }
}

// The keyboard alone, as a user enters a day of shop bookkeeping.

TEST_F(EntryDialogTest, AnAmountEnteredByTabOrEnterIsReplacedByTyping) {
    openNew();
    clickItem("titleList", 1);  // 仕入: no entry yet, so the expense comes next
    press(Qt::Key_Return);
    typeText(focused(), QStringLiteral("材料"));
    press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("expense"));
    typeText(focused(), QStringLiteral("12800"));
    ASSERT_EQ(edit("expense")->text(), QStringLiteral("12,800"));

    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focusedName(), QStringLiteral("income"));
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), QStringLiteral("expense"));
    typeText(focused(), QStringLiteral("5"));
    EXPECT_EQ(edit("expense")->text(), QStringLiteral("5"));

    edit("description")->setFocus();
    press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("expense"));
    typeText(focused(), QStringLiteral("6"));
    EXPECT_EQ(edit("expense")->text(), QStringLiteral("6"));
    press(Qt::Key_Return);
    ASSERT_EQ(ws.entries().count(), before.size() + 1);
    EXPECT_EQ(ws.entries().at(1).field(ExpenseField), QStringLiteral("6"));
}

TEST_F(EntryDialogTest, TheDateMovesFromTheKeyboard) {
    openNew();  // 2015/04/06
    const auto date = [this] { return edit("date")->text(); };
    press(Qt::Key_PageDown);
    EXPECT_EQ(date(), QStringLiteral("2015/04/07"));
    edit("description")->setFocus();
    press(Qt::Key_PageUp);
    press(Qt::Key_PageUp);
    EXPECT_EQ(date(), QStringLiteral("2015/04/05"));
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(date(), QStringLiteral("2015/05/05"));
    press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(model.entryDate(), QDate(2015, 4, 5));

    // The date field and the calendar are stops before the title; the
    // calendar moves with the arrows.
    edit("title")->setFocus();
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focusedName(), QStringLiteral("date"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focusedName(), QStringLiteral("calendar"));
    press(Qt::Key_Right);
    EXPECT_EQ(model.entryDate(), QDate(2015, 4, 6));
    press(Qt::Key_Down);
    EXPECT_EQ(model.entryDate(), QDate(2015, 4, 13));
    pressChar('+');
    EXPECT_EQ(model.entryDate(), QDate(2015, 4, 14));
    pressChar('-');
    press(Qt::Key_Up);
    EXPECT_EQ(date(), QStringLiteral("2015/04/06"));
    EXPECT_EQ(model.calendar().selectedDate(), QDate(2015, 4, 6));

    EXPECT_EQ(ws.entries().lines(), before);
}

// The year runs from 2015/03/21 to 2016/03/20 (closing on the 20th).
TEST_F(EntryDialogTest, ADateIsTypedReachedByAltHAndEnterGoesOnToTheTitle) {
    openNew();  // 2015/04/06
    EXPECT_EQ(widget<QLabel>("dateLabel")->text(), QStringLiteral("日付(&H)"));
    press(Qt::Key_H, Qt::AltModifier);
    ASSERT_EQ(focusedName(), QStringLiteral("date"));
    EXPECT_EQ(edit("date")->selectedText(), QStringLiteral("2015/04/06"));
    typeText(focused(), QStringLiteral("0311"));
    press(Qt::Key_Backspace);
    typeText(focused(), QStringLiteral("0"));  // typed over, corrected: 3/10
    press(Qt::Key_Return);
    EXPECT_EQ(model.entryDate(), QDate(2016, 3, 10));
    EXPECT_EQ(edit("date")->text(), QStringLiteral("2016/03/10"));
    EXPECT_EQ(model.calendar().shownMonth(), QDate(2016, 3, 1));
    EXPECT_EQ(focusedName(), QStringLiteral("title"));
    EXPECT_TRUE(prompter.records().empty());

    // Refused, the date stays and the text waits in the field to be typed over.
    for (const QString& typed : {QStringLiteral("2016/3/25"), QStringLiteral("0230")}) {
        SCOPED_TRACE(typed.toStdString());
        press(Qt::Key_H, Qt::AltModifier);
        typeText(focused(), typed);
        press(Qt::Key_Return);
        EXPECT_EQ(model.entryDate(), QDate(2016, 3, 10));
        EXPECT_EQ(focusedName(), QStringLiteral("date"));
        EXPECT_EQ(edit("date")->selectedText(), typed);
        // Tab does not leave it either.
        press(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("date"));
    }
    EXPECT_EQ(prompter.notices().size(), 4);
    EXPECT_TRUE(prompter.notices().first().contains(QStringLiteral("「2016/3/25」は会計年度")));
    EXPECT_TRUE(
        prompter.notices().last().contains(QStringLiteral("「0230」という日付はありません")));

    // PageDown moves the date and shows it; a day typed alone stays in its month.
    press(Qt::Key_PageDown);
    EXPECT_EQ(edit("date")->text(), QStringLiteral("2016/03/11"));
    press(Qt::Key_H, Qt::AltModifier);
    typeText(focused(), QStringLiteral("2"));
    press(Qt::Key_Tab);
    EXPECT_EQ(model.entryDate(), QDate(2016, 3, 2));
    EXPECT_EQ(focusedName(), QStringLiteral("title"));

    // Left by a click with text that names no day: the notice, then the date again.
    press(Qt::Key_H, Qt::AltModifier);
    typeText(focused(), QStringLiteral("99"));
    auto* list = widget<QListWidget>("titleList");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(focusedName(), QStringLiteral("titleList"));
    EXPECT_EQ(prompter.notices().size(), 5);
    EXPECT_EQ(edit("date")->text(), QStringLiteral("2016/03/02"));
    EXPECT_EQ(model.entryDate(), QDate(2016, 3, 2));

    // The field takes digits, the input method left off.
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QApplication::sendEvent(edit("date"), &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
    EXPECT_TRUE(query.value(Qt::ImHints).toInt() & Qt::ImhPreferNumbers);
    EXPECT_EQ(ws.entries().lines(), before);
}

TEST_F(EntryDialogTest, TheTitleFieldComesFirstAndTabbingPicksNothing) {
    openNew();
    ASSERT_EQ(focusedName(), QStringLiteral("title"));
    QStringList stops;
    for (int i = 0; i < 11; ++i) {
        press(Qt::Key_Tab);
        stops.append(focusedName());
    }
    EXPECT_EQ(stops, (QStringList{"titleList", "description", "income", "expense", "continuous",
                                  "registerButton", "deleteButton", "closeButton",
                                  "descriptionGrid", "calendar", "date"}));
    EXPECT_EQ(model.title(), QString());
    EXPECT_EQ(model.pickedIndex(), -1);
    EXPECT_EQ(widget<QTabWidget>("pages")->tabBar()->focusPolicy(), Qt::NoFocus);

    // The first arrow takes the row shown current, the next ones move on.
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), QStringLiteral("title"));
    press(Qt::Key_Down);
    EXPECT_EQ(model.title(), QStringLiteral("売上"));
    press(Qt::Key_Down);
    EXPECT_EQ(model.title(), QStringLiteral("仕入"));
    EXPECT_EQ(edit("title")->text(), QStringLiteral("仕入"));
}

TEST_F(EntryDialogTest, TypingInTheListJumpsToTheTitleAndCtrlTabChangesThePage) {
    openNew();
    auto* titles = widget<QListWidget>("titleList");
    titles->setFocus();
    EXPECT_TRUE(titles->testAttribute(Qt::WA_InputMethodEnabled));
    typeText(titles, QStringLiteral("消"));
    EXPECT_EQ(model.title(), QStringLiteral("消耗品費"));
    EXPECT_EQ(titles->currentRow(), 3);
    now += EntryDialogModel::TypeAheadPause;
    commit(titles, QStringLiteral("仕入"));  // a converted reading, after a pause
    EXPECT_EQ(edit("title")->text(), QStringLiteral("仕入"));
    EXPECT_EQ(titles->currentRow(), 1);

    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(model.page(), ListPage::PettyCashBooks);
    EXPECT_EQ(focusedName(), QStringLiteral("pettyCashList"));
    EXPECT_EQ(edit("title")->text(), QString());
    edit("description")->setFocus();
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(model.page(), ListPage::BankBooks);
    EXPECT_EQ(focusedName(), QStringLiteral("bankList"));
    typeText(focused(), QStringLiteral("み"));
    EXPECT_EQ(model.title(), QStringLiteral("みずほ銀行"));

    // Back on the title page, the highlighted title is the chosen one.
    press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(model.page(), ListPage::AccountTitles);
    EXPECT_EQ(focusedName(), QStringLiteral("titleList"));
    EXPECT_EQ(titles->currentRow(), 1);
    EXPECT_EQ(edit("title")->text(), QStringLiteral("仕入"));
    EXPECT_EQ(widget<QLabel>("titleLabel")->text(), QStringLiteral("科　目"));
}

TEST_F(EntryDialogTest, CharactersTypedTogetherFindTheTitleTheyStart) {
    model.setAccountTitles(
        {"雑収入", "支払手数料", "雑費", "支払利息", "事業主貸", "売上", "売掛金"});
    // Key by key, or committed by the input method one character at a time.
    using Type = void (*)(QWidget*, const QString&);
    const Type byKeys = &typeText;
    const Type byCommits = [](QWidget* list, const QString& text) {
        for (const QChar c : text) {
            commit(list, QString(c));
        }
    };
    const struct {
        Type type;
        const char* typed;
        const char* title;
    } cases[] = {
        {byKeys, "雑費", "雑費"},       {byCommits, "雑費", "雑費"},
        {byKeys, "支払利", "支払利息"}, {byCommits, "事業主", "事業主貸"},
        {byCommits, "売掛", "売掛金"},  {byKeys, "売", "売上"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        openNew();
        c.type(widget<QListWidget>("titleList"), QString::fromUtf8(c.typed));
        EXPECT_EQ(edit("title")->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(beeper.beeps, 0);
    }
    // After a pause the next character starts a search of its own.
    now += EntryDialogModel::TypeAheadPause;
    typeText(widget<QListWidget>("titleList"), QStringLiteral("雑"));
    EXPECT_EQ(edit("title")->text(), QStringLiteral("雑収入"));
}

TEST_F(EntryDialogTest, TheDescriptionListIsUsedFromTheKeyboard) {
    saveSalesDescriptions(
        {{1, 0, QStringLiteral("現金売上")}, {1, 1, QStringLiteral("カード売上")}});
    openNew();
    typeText(focused(), QStringLiteral("売"));
    press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("description"));

    press(Qt::Key_Down);
    ASSERT_EQ(focusedName(), QStringLiteral("descriptionGrid"));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(edit("description")->text(), QStringLiteral("カード売上"));
    EXPECT_EQ(focusedName(), QStringLiteral("income"));

    edit("description")->setFocus();
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    press(Qt::Key_Space);
    EXPECT_EQ(model.description(), QStringLiteral("現金売上"));
    EXPECT_EQ(focusedName(), QStringLiteral("income"));

    // Up from the first row goes back to the description field.
    edit("description")->setFocus();
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(focusedName(), QStringLiteral("description"));
    EXPECT_TRUE(prompter.records().empty());
    EXPECT_EQ(ws.entries().lines(), before);
}

TEST_F(EntryDialogTest, AnotherListStartsWithoutTheHighlightOfTheLastOne) {
    saveSalesDescriptions(
        {{1, 0, QStringLiteral("現金売上")}, {2, 3, QStringLiteral("売掛金回収")}});
    DescriptionGrid purchases;
    purchases.setCell(1, 0, QStringLiteral("材料"));
    purchases.save(data.file("cldata/tekiya2.dat"));
    openNew();
    auto* grid = widget<QTableWidget>("descriptionGrid");
    const auto highlighted = [&grid] {
        return grid->currentIndex().isValid() || !grid->selectedItems().isEmpty();
    };
    // A description highlighted in each way the grid is used, then another
    // title or another page.
    const struct {
        const char* how;
        std::function<void()> highlight;
        std::function<void()> change;
    } cases[] = {
        {"click, other title", [&] { click(grid->viewport(), cellCentre(3, 2)); },
         [&] { clickItem("titleList", 1); }},
        {"keys, other title",
         [&] {
             edit("description")->setFocus();
             press(Qt::Key_Down);
             press(Qt::Key_Down);
         },
         [&] {
             widget<QListWidget>("titleList")->setFocus();
             press(Qt::Key_Down);
         }},
        {"click, other page", [&] { click(grid->viewport(), cellCentre(0, 1)); },
         [&] { press(Qt::Key_Tab, Qt::ControlModifier); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        openNew();
        grid = widget<QTableWidget>("descriptionGrid");
        clickItem("titleList", 0);
        c.highlight();
        ASSERT_TRUE(highlighted());
        c.change();
        EXPECT_FALSE(highlighted());
        EXPECT_TRUE(grid->selectedItems().isEmpty());
    }
    // Down from the description enters the new list at its first row.
    openNew();
    grid = widget<QTableWidget>("descriptionGrid");
    clickItem("titleList", 0);
    click(grid->viewport(), cellCentre(3, 2));
    clickItem("titleList", 1);
    edit("description")->setFocus();
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(model.description(), QStringLiteral("材料"));
}

TEST_F(EntryDialogTest, EnterInTheDescriptionGoesToTheAmountTheTitleHadLast) {
    const struct {
        int title;
        const char* amount;
    } cases[] = {{0, "income"}, {2, "expense"}, {1, "expense"}};  // 売上, 旅費交通費, 仕入
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        openNew();
        clickItem("titleList", c.title);
        edit("description")->setFocus();
        press(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QString::fromLatin1(c.amount));
    }
}

TEST_F(EntryDialogTest, AnAmountTheFieldCannotReadIsNamedAndKept) {
    openNew();
    clickItem("titleList", 1);
    typeText(edit("description"), QStringLiteral("材料"));
    NumericEdit* expense = widget<NumericEdit>("expense");
    expense->setFocus();

    commit(expense, QStringLiteral("千二百"));
    EXPECT_EQ(expense->text(), QStringLiteral("1,200"));
    EXPECT_EQ(model.expense(), Amount::fromYen(1200));
    EXPECT_TRUE(prompter.records().empty());

    expense->selectAll();
    commit(expense, QStringLiteral("５０００えｎ"));
    const QString notice = QStringLiteral(
        "確認してください。: 支出の「５０００えｎ」は金額として読めません。数字で入力して下さい");
    EXPECT_EQ(prompter.notices(), QStringList{notice});
    EXPECT_EQ(expense->text(), QStringLiteral("５０００えｎ"));
    press(Qt::Key_Return);
    EXPECT_EQ(prompter.notices(), (QStringList{notice, notice}));
    EXPECT_EQ(ws.entries().lines(), before);
    EXPECT_EQ(expense->text(), QStringLiteral("５０００えｎ"));
    EXPECT_EQ(focused(), expense);

    // Corrected, it registers.
    expense->selectAll();
    typeText(expense, QStringLiteral("5000"));
    press(Qt::Key_Return);
    ASSERT_EQ(ws.entries().count(), before.size() + 1);
    EXPECT_EQ(ws.entries().at(1).field(ExpenseField), QStringLiteral("5000"));
    EXPECT_EQ(prompter.notices().size(), 2);
}

TEST_F(EntryDialogTest, AmountsAreTypedWithTheInputMethodOff) {
    openNew();
    clickItem("titleList", 1);
    typeText(edit("description"), QStringLiteral("材料"));
    edit("description")->setFocus();
    press(Qt::Key_Return);
    for (const char* name : {"income", "expense"}) {
        SCOPED_TRACE(name);
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(widget<NumericEdit>(name), &query);
        EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
    }
    // Full-width digits typed all the same are the amount; Enter registers it.
    ASSERT_EQ(focusedName(), QStringLiteral("expense"));
    typeText(focused(), QStringLiteral("１２００"));
    press(Qt::Key_Return);
    ASSERT_EQ(ws.entries().count(), before.size() + 1);
    EXPECT_EQ(ws.entries().at(1).field(ExpenseField), QStringLiteral("1200"));
    EXPECT_TRUE(prompter.records().empty());
}

// A new window starts in the input method's Latin mode: 摘要 asks for Japanese
// each time it gets the keyboard, in every dialog opened; the other fields ask
// nothing, the amounts and the date taking digits with the input method off.
TEST_F(EntryDialogTest, TheDescriptionSwitchesTheInputMethodOnAtEveryOpening) {
    QList<InputMethodSwitch::Mode> asked;
    InputMethodSwitch::desktop().setBackend(
        [&asked](InputMethodSwitch::Mode m) { asked.append(m); });
    const auto askedAfterAWhile = [&asked] {
        QTest::qWait(600);
        return std::exchange(asked, {});
    };
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        openNew();
        // The title field, typed in romaji or codes, asks for it off.
        const QList<InputMethodSwitch::Mode> onOpening = askedAfterAWhile();
        ASSERT_FALSE(onOpening.isEmpty());
        EXPECT_EQ(onOpening.count(InputMethodSwitch::Mode::Off), onOpening.size());
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), QStringLiteral("description"));
        const QList<InputMethodSwitch::Mode> onEntering = askedAfterAWhile();
        ASSERT_FALSE(onEntering.isEmpty());
        EXPECT_EQ(onEntering.count(InputMethodSwitch::Mode::On), onEntering.size());
        press(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), QStringLiteral("income"));
        EXPECT_TRUE(askedAfterAWhile().isEmpty());
        // Back in it, after the amount, it asks again.
        press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_FALSE(askedAfterAWhile().isEmpty());
    }
    // Left at once, it asks nothing for the field that has the keyboard next.
    edit("description")->setFocus();
    widget<NumericEdit>("expense")->setFocus();
    EXPECT_TRUE(askedAfterAWhile().isEmpty());
    InputMethodSwitch::desktop().setBackend({});

    const struct {
        const char* field;
        bool enabled;
        Qt::InputMethodHints hints;
    } cases[] = {
        {"description", true, Qt::ImhNone},
        {"income", false, Qt::ImhDigitsOnly},
        {"expense", false, Qt::ImhDigitsOnly},
        {"date", false, Qt::ImhPreferNumbers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
        QApplication::sendEvent(edit(c.field), &query);
        EXPECT_EQ(query.value(Qt::ImEnabled).toBool(), c.enabled);
        const auto hints = Qt::InputMethodHints::fromInt(query.value(Qt::ImHints).toInt());
        EXPECT_EQ(hints & c.hints, c.hints);
        EXPECT_FALSE(hints.testFlag(Qt::ImhHiddenText));
    }
}

TEST_F(EntryDialogTest, EnterOutsideTheAmountFieldsPressesNothing) {
    openNew();
    clickItem("titleList", 1);
    for (const char* name : {"title", "continuous", "descriptionGrid", "titleLabel"}) {
        SCOPED_TRACE(name);
        key(widget<QWidget>(name), Qt::Key_Return);
        key(widget<QWidget>(name), Qt::Key_Enter);
        EXPECT_TRUE(prompter.records().empty());
        EXPECT_EQ(ws.entries().lines(), before);
        EXPECT_TRUE(dialog->isVisible());
    }
    // A button with focus is pressed by Enter as by Space.
    widget<QPushButton>("closeButton")->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(model.closed());
    EXPECT_EQ(ws.entries().lines(), before);
}

// The title field finds a title by code, romaji or kana reading, or name; the
// list narrows to the matches, the most used in the year first.
TEST_F(EntryDialogTest, TheTitleFieldFindsTitlesByCodeReadingOrNameAndTheListNarrows) {
    model.setAccountTitles({"売上", "仕入", "旅費交通費", "", "消耗品費", "雑収入", "雑費", "", ""},
                           {"ウリアゲ", "シイレ", "リョヒコウツウヒ", "", "ショウモウヒンヒ",
                            "ザッシュウニュウ", "ザッピ"});
    for (int i = 0; i < 2; ++i) {
        unrecorded(ws).entries().append(
            QStringLiteral("d04=,2015/04/02,9,雑費,切手,0,84,,現金,現金出納帳,現金,現金出納帳,"));
    }
    openNew();
    QLineEdit* title = edit("title");
    const struct {
        const char* typed;
        QStringList shown;
        const char* picked;
    } cases[] = {
        {"7", {"7 雑費"}, "雑費"},
        {"za", {"7 雑費", "6 雑収入"}, "雑費"},  // used twice this year
        {"shoumou", {"5 消耗品費"}, "消耗品費"},
        {"siire", {"2 仕入"}, "仕入"},
        {"しい", {"2 仕入"}, "仕入"},
        {"交通", {"3 旅費交通費"}, "旅費交通費"},
        {"q", {}, ""},  // nothing: no title, so none is registered by mistake
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        title->setFocus();
        title->selectAll();
        typeText(title, QString::fromUtf8(c.typed));
        EXPECT_EQ(listItems("titleList"), c.shown);
        EXPECT_EQ(model.title(), QString::fromUtf8(c.picked));
        EXPECT_EQ(title->text(), QString::fromUtf8(c.typed));
    }

    // Down and Up move the highlight among the matches, Enter takes it.
    title->selectAll();
    typeText(title, QStringLiteral("za"));
    press(Qt::Key_Down);
    EXPECT_EQ(model.title(), QStringLiteral("雑収入"));
    EXPECT_EQ(widget<QListWidget>("titleList")->currentRow(), 1);
    press(Qt::Key_Down);  // stays on the last match
    press(Qt::Key_Up);
    EXPECT_EQ(model.title(), QStringLiteral("雑費"));
    press(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("description"));
    EXPECT_EQ(title->text(), QStringLiteral("雑費"));
    EXPECT_EQ(listItems("titleList").size(), 6);  // every title again

    // The petty-cash page the same way, by its list number.
    title->setFocus();
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(model.page(), ListPage::PettyCashBooks);
    EXPECT_EQ(focusedName(), QStringLiteral("title"));
    typeText(title, QStringLiteral("1"));
    press(Qt::Key_Return);
    EXPECT_EQ(model.title(), QStringLiteral("営業部"));
    EXPECT_EQ(focusedName(), QStringLiteral("description"));
    // A book by the kana its name begins with.
    title->setFocus();
    press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(model.page(), ListPage::BankBooks);
    EXPECT_EQ(title->text(), QString());
    typeText(title, QStringLiteral("mizu"));
    EXPECT_EQ(title->text(), QStringLiteral("mizu"));
    EXPECT_EQ(listItems("bankList"), QStringList{QStringLiteral("1 みずほ銀行")});
    press(Qt::Key_Return);
    EXPECT_EQ(model.title(), QStringLiteral("みずほ銀行"));
    // Back on the title page its title is shown, ready to be typed over.
    title->setFocus();
    press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(model.page(), ListPage::AccountTitles);
    EXPECT_EQ(title->selectedText(), QStringLiteral("雑費"));
    typeText(title, QStringLiteral("5"));
    EXPECT_EQ(model.title(), QStringLiteral("消耗品費"));
    EXPECT_EQ(beeper.beeps, 0);
    EXPECT_EQ(ws.entries().count(), before.size());
}

TEST_F(EntryDialogTest, EnterInAListTakesTheFirstItemAfterADateOrPageChange) {
    openNew();
    auto* titles = widget<QListWidget>("titleList");
    edit("description")->setFocus();
    press(Qt::Key_PageDown);
    ASSERT_EQ(model.entryDate(), QDate(2015, 4, 7));
    titles->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(model.title(), QStringLiteral("売上"));
    EXPECT_EQ(focusedName(), QStringLiteral("description"));

    titles->setFocus();
    press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(focusedName(), QStringLiteral("pettyCashList"));
    press(Qt::Key_Return);
    EXPECT_EQ(model.title(), QStringLiteral("営業部"));
    EXPECT_EQ(focusedName(), QStringLiteral("description"));
}

TEST_F(EntryDialogTest, BlankSlotsAreNeverHighlightedAndPageKeysScrollTheList) {
    model.setAccountTitles({"売上", "仕入", "旅費交通費", "", "消耗品費", "", "", ""});
    openNew();
    auto* titles = widget<QListWidget>("titleList");
    titles->setFocus();
    press(Qt::Key_End);
    EXPECT_EQ(model.title(), QStringLiteral("消耗品費"));
    EXPECT_EQ(titles->currentItem()->text(), QStringLiteral("5 消耗品費"));
    press(Qt::Key_Up);
    EXPECT_EQ(model.title(), QStringLiteral("旅費交通費"));
    press(Qt::Key_Home);
    EXPECT_EQ(model.title(), QStringLiteral("売上"));

    // Page Down in the list moves in the list, not the date.
    press(Qt::Key_PageDown);
    EXPECT_EQ(model.entryDate(), QDate(2015, 4, 6));
    EXPECT_EQ(model.title(), QStringLiteral("消耗品費"));
    press(Qt::Key_PageUp);
    EXPECT_EQ(model.entryDate(), QDate(2015, 4, 6));
    EXPECT_EQ(model.title(), QStringLiteral("売上"));
    // In the title field they still move the date.
    edit("title")->setFocus();
    press(Qt::Key_PageDown);
    EXPECT_EQ(model.entryDate(), QDate(2015, 4, 7));
}

}  // namespace
