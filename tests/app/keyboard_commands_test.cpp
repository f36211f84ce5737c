#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <set>

#include "app/main_window.h"
#include "core/scripted_prompter.h"
#include "print/report_catalogue.h"
#include "tests/support/gui_events.h"
#include "tests/support/temp_dir.h"
#include "widgets/ledger_grid.h"
#include "widgets/monthly_grid.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

using Page = MainWindowModel::WorkPage;

const QDateTime kNow(QDate(2015, 5, 10), QTime(9, 30));

// Every command the main menu holds, submenus included.
void menuCommands(const QMenu* menu, std::set<int>& out) {
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            menuCommands(a->menu(), out);
        } else if (!a->isSeparator() && a->data().isValid()) {
            out.insert(a->data().toInt());
        }
    }
}

// A year with a petty-cash book and three bank books, open in the main window.
class KeyboardCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = years.file("transfers_2015.exv");
        QFile::copy(fixture("yearfile/transfers_2015.exv"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        window = start();
    }
    std::unique_ptr<MainWindow> start() {
        auto w = std::make_unique<MainWindow>(
            prompter, folders, QStringList{QStringLiteral("tallyrix6"), path}, [] { return kNow; });
        EXPECT_TRUE(showActive(w.get()));
        prompter.clear();
        prompter.setCancelWhenUnscripted(true);
        return w;
    }
    template <class T>
    T* child(MainWindow& w, const char* name) const {
        T* found = w.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A key pressed where the keyboard is, as the user's hand would.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    // The action of a command as the main menu holds it.
    QAction* menuItem(MainWindow& w, Command command) const {
        for (QAction* top : w.menuBar()->actions()) {
            std::set<int> held;
            menuCommands(top->menu(), held);
            if (held.count(static_cast<int>(command)) != 0) {
                EXPECT_TRUE(top->menu()->isEnabled()) << top->menu()->title().toStdString();
                return w.action(command);
            }
        }
        ADD_FAILURE() << commandEntry(command).name << " is in no menu";
        return nullptr;
    }
    QString book() const {
        const BookWords shown = wordsOf(window->model().workspace().currentBook);
        return shown.kind + u'|' + shown.name;
    }
    // What a command leaves: the page, the side page, the edit menu, the tool
    // tab and the book.
    static QString state(MainWindow& w) {
        const MainWindowModel& m = w.model();
        const BookWords shown = wordsOf(w.model().workspace().currentBook);
        return QStringLiteral("page %1 side %2 edit %3 tab %4 book %5|%6 report %7")
            .arg(static_cast<int>(m.workPage()))
            .arg(static_cast<int>(m.sidePage()))
            .arg(m.editMenuEnabled())
            .arg(w.findChild<QTabWidget*>(QStringLiteral("toolTabs"))->currentIndex())
            .arg(shown.kind, shown.name)
            .arg(reportNumber(w.model().printPage()->state().report));
    }

    TempDir tmp;
    TempDir years;
    Folders folders{installFolderFor(QStringLiteral(TALLYRIX_BIN_DIR)),
                    tmp.file("data/orbelle/tallyrix6")};
    ScriptedPrompter prompter;
    QString path;
    std::unique_ptr<MainWindow> window;
};

TEST_F(KeyboardCommandsTest, EveryToolButtonHasAMenuItemAndTakesTheFocusByTab) {
    std::set<int> inMenus;
    for (QAction* top : window->menuBar()->actions()) {
        menuCommands(top->menu(), inMenus);
    }
    const QList<QToolButton*> buttons =
        child<QTabWidget>(*window, "toolTabs")->findChildren<QToolButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (QToolButton* button : buttons) {
        const int command = button->property("command").toInt();
        EXPECT_EQ(inMenus.count(command), 1u) << button->objectName().toStdString();
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << button->objectName().toStdString();
    }
    // Tab walks from one button of the cash-book tab to the next.
    auto* newEntry = child<QToolButton>(*window, "button_datainput");
    newEntry->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), newEntry);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child<QToolButton>(*window, "button_dataedit"));
}

// A menu item or its key does what its tool button does, from the tool tab
// the button is on: no item stays grey where its button works.
TEST_F(KeyboardCommandsTest, TheMenuItemDoesWhatTheToolButtonDoes) {
    const Command commands[] = {
        Command::ShowMainBook, Command::PrintLedger,    Command::PrintBalances,
        Command::RunSearch,    Command::TableBack,      Command::ComputeTable,
        Command::ShowGraph,    Command::ShowTaxSummary, Command::PrintTable,
        Command::PrintSummary, Command::PrintGraph,     Command::PrintTaxSummary};
    for (const Command command : commands) {
        const CommandEntry& entry = commandEntry(command);
        SCOPED_TRACE(entry.name);
        QString byButton;
        QString byMenu;
        for (QString* result : {&byButton, &byMenu}) {
            window.reset();
            window = start();
            auto* button =
                child<QToolButton>(*window, ("button_" + std::string(entry.name)).c_str());
            ASSERT_NE(button, nullptr);
            auto* tabs = child<QTabWidget>(*window, "toolTabs");
            for (int t = 0; t < tabs->count(); ++t) {
                if (tabs->widget(t)->isAncestorOf(button)) {
                    tabs->setCurrentIndex(t);
                }
            }
            if (result == &byButton) {
                button->click();
            } else {
                QAction* item = menuItem(*window, command);
                ASSERT_NE(item, nullptr);
                EXPECT_TRUE(item->isEnabled());
                item->trigger();
            }
            *result = state(*window) + u' ' + QString::number(prompter.records().size());
        }
        EXPECT_EQ(byMenu, byButton);
    }
}

// Esc and Alt+Left lead from every other page to the ledger, with its tool
// tab, its edit menu and the keyboard; from a title's descriptions they go
// back to the titles first.
TEST_F(KeyboardCommandsTest, EscAndAltLeftLeadBackToTheLedger) {
    const struct {
        const char* name;
        std::function<void(MainWindow&)> show;
        Page page;
    } pages[] = {
        {"Ctrl+E", [](MainWindow& w) { w.action(Command::ShowMonthlyTable)->trigger(); },
         Page::MonthlyTable},
        {"the table's tool tab",
         [](MainWindow& w) {
             w.findChild<QTabWidget*>(QStringLiteral("toolTabs"))->setCurrentIndex(2);
         },
         Page::MonthlyTable},
        {"the graph", [](MainWindow& w) { w.runCommand(Command::ShowGraph); }, Page::Graph},
        {"収支内訳", [](MainWindow& w) { w.runCommand(Command::ShowTaxSummary); },
         Page::TaxSummary},
        {"the print preview", [](MainWindow& w) { w.runCommand(Command::PrintLedger); },
         Page::PrintPreview},
    };
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                          {Qt::Key_Left, Qt::AltModifier}};
    for (const auto& shown : pages) {
        for (const auto& [key, modifiers] : keys) {
            SCOPED_TRACE(std::string(shown.name) + (key == Qt::Key_Escape ? " Esc" : " Alt+Left"));
            window->model().ledger().state().descriptionFilter = QStringLiteral("売");
            shown.show(*window);
            ASSERT_EQ(window->model().workPage(), shown.page);
            press(key, modifiers);
            EXPECT_EQ(window->model().workPage(), Page::Ledger);
            EXPECT_EQ(child<QTabWidget>(*window, "toolTabs")->currentIndex(), 1);
            EXPECT_TRUE(window->menu(1)->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), child<LedgerGrid>(*window, "ledgerGrid"));
            // Going back is no "検索解除": the search stays.
            EXPECT_EQ(window->model().ledger().state().descriptionFilter, QStringLiteral("売"));
        }
    }
    // On the ledger Esc is "検索解除" still.
    press(Qt::Key_Escape);
    EXPECT_TRUE(window->model().ledger().state().descriptionFilter.isEmpty());
    EXPECT_EQ(window->model().workPage(), Page::Ledger);

    // From a title's descriptions: the titles, then the ledger.
    window->action(Command::ShowMonthlyTable)->trigger();
    window->model().openTableRow(3);
    window->refreshView();
    ASSERT_EQ(window->model().table().level(), TableLevel::Descriptions);
    press(Qt::Key_Escape);
    EXPECT_EQ(window->model().table().level(), TableLevel::Accounts);
    EXPECT_EQ(window->model().workPage(), Page::MonthlyTable);
    press(Qt::Key_Escape);
    EXPECT_EQ(window->model().workPage(), Page::Ledger);
    EXPECT_TRUE(prompter.records().empty());
}

// Ctrl+1, Ctrl+2 and Ctrl+3 choose the kind of book; the book of a kind is
// then chosen by its number or its name, and Enter.
TEST_F(KeyboardCommandsTest, TheBookChooserSwitchesBooksByKeyboard) {
    const struct {
        int key;
        const char* typed;  // into the book dialog; nullptr: no dialog
        bool cancel;        // Esc instead of Enter
        const char* title;
        const char* book;
    } cases[] = {
        {Qt::Key_2, "", false, "小口現金帳簿選択", "小口|営業部"},  // the first book is selected
        {Qt::Key_3, "3", false, "預金帳簿選択", "預金|ゆうちょ銀行"},
        {Qt::Key_1, nullptr, false, "", "現金|現金出納帳"},
        {Qt::Key_3, "り", false, "預金帳簿選択", "預金|りそな銀行"},
        {Qt::Key_3, "2", true, "預金帳簿選択", "預金|りそな銀行"},   // cancelled: the book stays
        {Qt::Key_3, "9", false, "預金帳簿選択", "預金|みずほ銀行"},  // no 9th: the first stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + (c.typed ? c.typed : "-"));
        QString title;
        if (c.typed != nullptr) {
            whenModalShows([&](QWidget* dialog) {
                title = dialog->windowTitle();
                QWidget* grid = QApplication::focusWidget();
                ASSERT_NE(grid, nullptr);
                EXPECT_EQ(grid->objectName(), QStringLiteral("bookGrid"));
                typeText(grid, QString::fromUtf8(c.typed));
                QTest::keyClick(grid, c.cancel ? Qt::Key_Escape : Qt::Key_Return);
            });
        }
        // The keyboard is the window's again once the dialog before has gone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
        press(c.key, Qt::ControlModifier);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(book(), QString::fromUtf8(c.book));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

}  // namespace
