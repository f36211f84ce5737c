/*
 * Drives the real main window against a fresh data folder under a temporary directory and against
 * year files copied from fixtures. The ScriptedPrompter records every notice, question and file
 * dialog, and answers from a script, so tests can check exactly what the user would have been
 * asked. A fixed clock chooses the month shown. MainWindowTest provides start, yearCopy and
 * noticeTexts; ShortcutTest and OpenYearTest open the business year in SetUp and clear the
 * start-up records, so that only the prompts of the test itself count. Commands that open a modal
 * dialog return only after it closes, so the dialogs are driven from whenModalShows or single-shot
 * timer callbacks that run inside the modal loop.
 */
#include "app/main_window.h"
#include "core/version.h"
#include "tests/support/unrecorded_edit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <optional>

#include "app/program.h"
#include "app/qt_prompter.h"
#include "core/format_settings.h"
#include "core/line_store.h"
#include "core/private_files.h"
#include "core/scripted_prompter.h"
#include "tests/support/gui_events.h"
#include "tests/support/temp_dir.h"
#include "widgets/book_grid.h"
#include "widgets/ledger_grid.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// Every window gets this instant as "now" through the clock lambda in start, so the month tab
// chosen at start-up (May) and the default entry dates never depend on the real date.
const QDateTime kNow(QDate(2015, 5, 10), QTime(9, 30));

// The Folders member below takes this as its install folder; the first start provisions the data
// folder from it, which the first test checks by the files it finds there.
QString buildInstallFolder() {
    return installFolderFor(QStringLiteral(TALLYRIX_BIN_DIR));
}

// The main window on a data folder of its own, shown on the offscreen screen.
class MainWindowTest : public ::testing::Test {
protected:
    // With only the program name as argument, no year file is given and the start-up falls back to
    // what the data folder holds. The prompter is passed by reference, so its records keep growing
    // across calls until a test clears them. The window is returned as a unique_ptr so that a test
    // can close it, drop it and start another on the same folders.
    std::unique_ptr<MainWindow> start(const QStringList& arguments = {
                                          QStringLiteral("tallyrix6")}) {
        auto window =
            std::make_unique<MainWindow>(prompter, folders, arguments, [] { return kNow; });
        EXPECT_TRUE(showActive(window.get()));  // the start-up sequence follows the first show
        return window;
    }
    // QFile::copy does not overwrite an existing file, so a second copy under the same name keeps
    // the first one, including any changes saved to it. The owner read and write permissions are
    // set on every copy so that the window can save over it.
    QString yearCopy(const QString& name) {
        const QString path = years.file(name);
        QFile::copy(fixture("yearfile/" + name), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // Keeps only the Notice records, in the order they were made; questions and file dialogs are
    // left out, so a test can compare the plain messages the user saw.
    QStringList noticeTexts() const {
        QStringList texts;
        for (const auto& r : prompter.records()) {
            if (r.kind == ScriptedPrompter::Kind::Notice) {
                texts.append(r.text);
            }
        }
        return texts;
    }

    // Members are initialised in declaration order, so tmp exists before folders calls tmp.file;
    // the data folder itself is not created here but by the window's first start.
    TempDir tmp;
    TempDir years;
    Folders folders{buildInstallFolder(), tmp.file("data/orbelle/tallyrix6")};
    ScriptedPrompter prompter;
};

// With no file argument and no backup list there is nothing to open, so the start provisions the
// data folder and prepares an empty year, and the only notice asks for the start month and closing
// day. The tabs are "ALL" followed by twelve months; here tab 1 is 1月, so May, the month of the
// fixed clock, is tab 5.
TEST_F(MainWindowTest, AFirstStartProvisionsAndPreparesAnEmptyYear) {
    auto window = start();
    EXPECT_TRUE(QFile::exists(folders.dataFile("cldata/kamoku1.dat")));
    EXPECT_TRUE(QFile::exists(folders.dataFile("config/SDAYLIST.DAT")));
    EXPECT_EQ(noticeTexts(), QStringList{"環境設定にて開始月と締日を設定して下さい"});
    auto* tabs = window->findChild<QTabBar*>(QStringLiteral("monthTabs"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 13);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("ALL"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("1月"));
    EXPECT_EQ(tabs->tabText(12), QStringLiteral("12月"));
    EXPECT_EQ(tabs->currentIndex(), 5);  // May
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tallyrix6-Tallyrix Version6"));
    EXPECT_EQ(window->minimumSize(), QSize(1279, 749));
    EXPECT_FALSE(window->model().accountTitles().isEmpty());
    EXPECT_EQ(window->model().statusPanels().bookKind, QStringLiteral("現金"));
    EXPECT_EQ(window->model().statusPanels().bookName, QStringLiteral("現金出納帳"));
}

// backup.conf names a different year as the last one, so the file that opens shows which source
// wins. The business year starts in April, so tab 1 is 4月 and May, the current month, lands on tab
// 2.
TEST_F(MainWindowTest, TheCommandLineFileOpensAndWins) {
    QDir().mkpath(folders.dataFile("ini"));
    const QString last = yearCopy("pocket_2015.exv");
    const QString given = yearCopy("business_2015.exv");
    writeBytes(folders.dataFile("ini/backup.conf"), ("[Last_Filename]=" + last + "\r\n").toUtf8());
    tightenPrivateFolder(folders.data);  // as the program leaves its folder
    auto window = start({QStringLiteral("tallyrix6"), given});
    EXPECT_EQ(window->model().workspace().currentFilePath, given);
    EXPECT_EQ(window->model().workspace().mainTitle(), QStringLiteral("現金出納帳"));
    EXPECT_TRUE(noticeTexts().isEmpty());
    auto* tabs = window->findChild<QTabBar*>(QStringLiteral("monthTabs"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("4月"));
    EXPECT_EQ(tabs->currentIndex(), 2);  // "5月", the month of today
}

// With no argument, the year named by [Last_Filename] in backup.conf opens, and it does so without
// any notice.
TEST_F(MainWindowTest, TheLastFileOpensWithStartOptionOne) {
    QDir().mkpath(folders.dataFile("ini"));
    const QString last = yearCopy("pocket_2015.exv");
    writeBytes(folders.dataFile("ini/backup.conf"), ("[Last_Filename]=" + last + "\r\n").toUtf8());
    tightenPrivateFolder(folders.data);
    auto window = start();
    EXPECT_EQ(window->model().workspace().mainTitle(), QStringLiteral("おこづかい帳"));
    EXPECT_TRUE(noticeTexts().isEmpty());
}

// All three cases share one copied file, and only the Yes case writes to it, so that case goes
// last: the earlier cases still read the unchanged 23 lines. tallyrix6.ini is removed just before
// each close, so finding it afterwards proves that the placement is written even when Cancel keeps
// the window open.
TEST_F(MainWindowTest, TheCloseGuardAsksAndWritesThePlacementInAnyCase) {
    const QString path = yearCopy("business_2015.exv");
    const struct {
        DialogResult answer;
        bool closes;
        bool saved;
    } cases[] = {{DialogResult::Cancel, false, false},
                 {DialogResult::No, true, false},
                 {DialogResult::Yes, true, true}};
    for (const auto& c : cases) {
        auto window = start({QStringLiteral("tallyrix6"), path});
        unrecorded(window->model().workspace()).entries().remove(0);
        // The edit goes through the unrecorded helper, so modified is set by hand; without it the
        // close guard would have nothing to ask about.
        window->model().workspace().modified = true;
        QFile::remove(folders.dataFile("ini/tallyrix6.ini"));
        prompter.clear();
        prompter.answer(c.answer);
        EXPECT_EQ(window->close(), c.closes);
        ASSERT_GE(prompter.records().size(), 1u);
        EXPECT_EQ(prompter.records()[0].text,
                  QStringLiteral("データが変更されています。現在の状態を保存しますか？"));
        EXPECT_EQ(prompter.records()[0].buttons, (QStringList{"はい", "いいえ", "キャンセル"}));
        EXPECT_TRUE(QFile::exists(folders.dataFile("ini/tallyrix6.ini")));
        EXPECT_TRUE(QFile::exists(folders.dataFile("ini/backup.conf")));
        LineStore saved;
        saved.loadFromFile(path);
        EXPECT_EQ(saved.count() == 22, c.saved);  // one entry line fewer
    }
}

// Both cases answer Yes to the close question, but the save does not finish. After forgetFile the
// save must ask for a name, and cancel-when-unscripted cancels that dialog. With a full disk the
// write fails instead. In both cases the window must stay open and keep the unsaved removal: the
// entry count is 7 and modified is still set.
TEST_F(MainWindowTest, AClosePromisedASaveStaysOpenWhenTheSaveDoesNotHappen) {
    const QString path = yearCopy("business_2015.exv");
    const struct {
        const char* name;
        bool unnamed;  // the save asks for a name, and the dialog is cancelled
        bool diskFull;
    } cases[] = {{"save dialog cancelled", true, false}, {"disk full", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = start({QStringLiteral("tallyrix6"), path});
        Workspace& ws = window->model().workspace();
        if (c.unnamed) {
            window->model().files().forgetFile();
        }
        YearEdit(ws).entries().remove(0);
        prompter.clear();
        prompter.setCancelWhenUnscripted(true);
        prompter.answer(DialogResult::Yes);
        bool closed = true;
        {
            // The full-disk condition lasts only while this guard is in scope, so the inner block
            // limits it to the close and nothing else.
            const auto full = fullDiskIf(c.diskFull);
            closed = window->close();
        }
        EXPECT_FALSE(closed);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(ws.modified);
        EXPECT_EQ(ws.entries().count(), 7);
        prompter.setCancelWhenUnscripted(false);
    }
}

// After start-up the records are cleared and unscripted prompts are cancelled, so any stray
// question or file dialog still shows up in the records instead of waiting for an answer.
class ShortcutTest : public MainWindowTest {
protected:
    void SetUp() override {
        path = yearCopy("business_2015.exv");
        window = start({QStringLiteral("tallyrix6"), path});
        prompter.clear();
        prompter.setCancelWhenUnscripted(true);
    }
    // The key goes where the keyboard focus is, as a real key press would, so the shortcut
    // contexts and the widgets' own key handling decide what happens. When nothing has focus it
    // goes to the main window.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    // back() on an empty record list is undefined, so callers assert the size first.
    ScriptedPrompter::Kind lastKind() const { return prompter.records().back().kind; }
    QString path;
    std::unique_ptr<MainWindow> window;
};

// The Ctrl+O file dialog is cancelled by the fixture's setting and only recorded. Ctrl+B records
// the version box as the second prompt. CSV export is reachable from the menu text only and has no
// key.
TEST_F(ShortcutTest, CtrlOOpensAFileAndCtrlBShowsTheRelease) {
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(lastKind(), ScriptedPrompter::Kind::OpenFile);
    press(Qt::Key_B, Qt::ControlModifier);
    ASSERT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(prompter.records()[1].title, QStringLiteral("バージョン情報"));
    EXPECT_TRUE(prompter.records()[1].text.startsWith(QStringLiteral("ReleaseVersion 20180701A")));
    // The version the build declares, as the package and tallyrix6-cli --version tell it.
    EXPECT_TRUE(prompter.records()[1].text.contains(
        QStringLiteral("Tallyrix6 %1 ").arg(QLatin1String(kProgramVersion))));
    EXPECT_TRUE(window->action(Command::ExportCsv)->shortcut().isEmpty());
    EXPECT_EQ(window->action(Command::ExportCsv)->text(), QStringLiteral("CSV出力"));
}

// On the monthly-table tool tab the edit menu is grey, so F5 and Esc must neither prompt nor clear
// the description filter. Ctrl+F works on every tab; with "all books" set it switches the current
// book to allBooks(). Back on the cash-book tab, Esc clears every filter and returns to the main
// book.
TEST_F(ShortcutTest, TheEditMenuKeysRunOnlyWhileTheMenuIsEnabled) {
    window->model().ledger().state().descriptionFilter = QStringLiteral("x");
    window->model().ledger().refresh();
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("toolTabs"));
    tabs->setCurrentIndex(2);  // the monthly table: the edit menu is disabled
    EXPECT_FALSE(window->menu(1)->isEnabled());
    press(Qt::Key_F5);
    press(Qt::Key_Escape);
    EXPECT_TRUE(prompter.records().empty());
    EXPECT_EQ(window->model().ledger().state().descriptionFilter, QStringLiteral("x"));
    window->model().search().setAllBooks(true);
    press(Qt::Key_F, Qt::ControlModifier);  // the search itself is no menu item
    EXPECT_EQ(window->model().workspace().currentBook, allBooks());

    tabs->setCurrentIndex(1);  // the cash book again
    EXPECT_TRUE(window->menu(1)->isEnabled());
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->model().ledger().state().anyFilter());
    EXPECT_EQ(window->model().workspace().currentBook, window->model().workspace().mainBook());
}

// The window handles the page keys before the grid's own scrolling would, so the selection moves
// within the period shown: Page Down to its last row, Page Up to row 0.
TEST_F(ShortcutTest, PageKeysMoveTheSelectionBeforeTheGridSeesThem) {
    auto* grid = window->findChild<LedgerGrid*>(QStringLiteral("ledgerGrid"));
    grid->setFocus();
    window->model().ledger().showPeriod(4);
    window->refreshView();
    press(Qt::Key_PageDown);
    EXPECT_EQ(window->model().ledger().selectedRow(), 3);  // the row above the carry-out row
    press(Qt::Key_PageUp);
    EXPECT_EQ(window->model().ledger().selectedRow(), 0);
}

// The calendar's arrow keys act like day clicks. Right from 2015/04/30 selects 5/1 and shows May's
// period; Up goes back a week to 4/24 and April. Page Down is still handled by the ledger: it
// moves the row and leaves the date alone. Enter in the title list filters the ledger by the
// chosen item's text.
TEST_F(ShortcutTest, TheCalendarMovesByArrowsAndTheTitleListChoosesOnEnter) {
    auto* calendar = window->findChild<QWidget*>(QStringLiteral("calendar"));
    LedgerModel& ledger = window->model().ledger();
    ledger.chooseDay(QDate(2015, 4, 30), false);
    calendar->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), calendar);
    press(Qt::Key_Right);  // a move is a day click: May's period shows
    EXPECT_EQ(ledger.state().selectedDate, QDate(2015, 5, 1));
    EXPECT_EQ(ledger.state().currentMonth, 5);
    EXPECT_EQ(window->model().calendar().shownMonth(), QDate(2015, 5, 1));
    press(Qt::Key_Up);
    EXPECT_EQ(ledger.state().selectedDate, QDate(2015, 4, 24));
    EXPECT_EQ(ledger.state().currentMonth, 4);
    // Page Up and Page Down stay the ledger's commands.
    press(Qt::Key_PageDown);
    EXPECT_EQ(ledger.state().selectedDate, QDate(2015, 4, 24));
    EXPECT_EQ(ledger.selectedRow(), 3);
    EXPECT_TRUE(prompter.records().empty());

    auto* titles = window->findChild<QListWidget*>(QStringLiteral("accountList"));
    titles->setFocus();
    titles->setCurrentRow(3);
    press(Qt::Key_Return);
    EXPECT_EQ(ledger.state().accountFilter, titles->item(3)->text());
    EXPECT_FALSE(ledger.state().accountFilter.isEmpty());
}

}  // namespace

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// The settings dialog from the main window: its refusals keep it open, and an
// apply closes it and the window re-reads the settings.
TEST_F(MainWindowTest, SettingsRefuseThenApplyAndAreReadAgain) {
    // The single-shot timer fires once the settings dialog's modal loop is running, while
    // trigger() below is still blocked. There are three applies: a start year of 1899 is refused,
    // then a May start of 2015/04/10 is refused because it comes before April ends, and the third
    // apply succeeds and closes the dialog. seen is taken before the third apply, so it holds only
    // the two refusals.
    const QString path = yearCopy("business_2015.exv");
    auto window = start({QStringLiteral("tallyrix6"), path});
    prompter.clear();
    QStringList seen;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* year = dialog->findChild<QSpinBox*>(QStringLiteral("startYear"));
        auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("applyButton"));
        auto* may = dialog->findChild<QLineEdit*>(QStringLiteral("periodStart5"));
        ASSERT_TRUE(year && apply && may);

        year->setValue(1899);
        apply->click();
        year->setValue(2015);
        may->selectAll();
        typeText(may, QStringLiteral("2015/04/10"));  // "5月" starts before "4月" ends
        apply->click();
        may->selectAll();
        typeText(may, QStringLiteral("2015/04/21"));
        typeText(dialog->findChild<QLineEdit*>(QStringLiteral("companyName")),
                 QStringLiteral("山田商店"));
        seen = noticeTexts();
        apply->click();
    });
    window->action(Command::ShowSettings)->trigger();
    EXPECT_EQ(seen,
              (QStringList{"開始年度が小さすぎます。", "5月の締日設定：前月より前になっています"}));
    EXPECT_EQ(noticeTexts().last(), QStringLiteral("環境設定を登録しました。"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window->model().statusPanels().companyName, QStringLiteral("山田商店"));
    EXPECT_TRUE(window->model().workspace().modified);
    // The company name is checked in the conf file on disk as well as in the status panel, which
    // shows that the apply writes the settings out and does not only change them in memory.
    LineStore conf;
    conf.loadFromFile(folders.dataFile("tallyrix.conf"));
    EXPECT_EQ(conf.at(1), QStringLiteral("[COMPANY_NAME]=山田商店"));
}

// While a title search is active, the settings command refuses with a notice and opens no dialog;
// if it did open one, nothing would close it.
TEST_F(MainWindowTest, SettingsAreRefusedDuringATitleSearch) {
    auto window = start({QStringLiteral("tallyrix6"), yearCopy("business_2015.exv")});
    prompter.clear();
    window->model().search().accountListClick(QStringLiteral("売上"));
    window->action(Command::ShowSettings)->trigger();
    EXPECT_EQ(noticeTexts(), QStringList{"科目検索指定時は環境設定の変更はできません"});
}

}  // namespace

namespace {

// Closing the settings dialog re-reads the start settings, but the last file
// name stays that of the year open now, so the next start opens it again.
TEST_F(MainWindowTest, TheSettingsDialogKeepsTheLastFileName) {
    // backup.conf first names the pocket year. The business year given on the command line must
    // replace it at start-up, keep it through the settings close and be the name written out when
    // the window closes.
    QDir().mkpath(folders.dataFile("ini"));
    const QString older = yearCopy("pocket_2015.exv");
    writeBytes(folders.dataFile("ini/backup.conf"), ("[Last_Filename]=" + older + "\r\n").toUtf8());
    const QString given = yearCopy("business_2015.exv");
    auto window = start({QStringLiteral("tallyrix6"), given});
    ASSERT_EQ(window->model().files().backupMenu().lastFileName, given);
    whenModalShows([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    });
    window->action(Command::ShowSettings)->trigger();
    EXPECT_EQ(window->model().files().backupMenu().lastFileName, given);
    window->close();
    LineStore list;
    list.loadFromFile(folders.dataFile("ini/backup.conf"));
    EXPECT_EQ(list.at(20), "[Last_Filename]=" + given);
}

}  // namespace

#include <QDialog>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>

#include "ledger/periods.h"

namespace {

// The main window on the business year (start month 4, today 2015/05/10).
class OpenYearTest : public MainWindowTest {
protected:
    // Unlike ShortcutTest, this SetUp does not cancel unscripted prompts, so a test that expects a
    // question must script its answer.
    void SetUp() override {
        path = yearCopy("business_2015.exv");
        window = start({QStringLiteral("tallyrix6"), path});
        prompter.clear();
    }
    // EXPECT_NE rather than ASSERT_NE, so a missing child is reported with its name and the null
    // pointer is returned to the caller.
    template <class T>
    T* child(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A real mouse click makes the tab bar signal a click even on the tab already current, which
    // setCurrentIndex would not. processEvents then lets the window's queued reactions run before
    // the test checks anything.
    void clickTab(QTabBar* bar, int index) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCoreApplication::processEvents();
    }
    MainWindowModel& model() { return window->model(); }

    QString path;
    std::unique_ptr<MainWindow> window;
};

// Two numbered name/file pairs are written, and the menu still has ten entries: the filled ones in
// the order of their key numbers, and "---" in every unused slot. Ctrl+Shift+F1 to F10 go to the
// slots by position. The dates come from "0%1", so n=1 gives 2015/07/01.
TEST_F(MainWindowTest, TheBackupMenuListsItsTenEntriesNewestFirst) {
    QDir().mkpath(folders.dataFile("ini"));
    QByteArray list;
    for (int n = 1; n <= 2; ++n) {
        list +=
            QStringLiteral("[BACK_NAME_%1]=2015年度.exv(2015/07/0%1 12:00:00)\r\n").arg(n).toUtf8();
        list += ("[BACK_FILE_" + QString::number(n) +
                 "]=" + folders.dataFile("2015070" + QString::number(n) + "120000.dat") + "\r\n")
                    .toUtf8();
    }
    LineStore lines;
    lines.setText(QString::fromUtf8(list));
    lines.saveToFile(folders.dataFile("ini/backup.conf"));
    auto window = start();
    QMenu* backups = window->menu(5);
    ASSERT_NE(backups, nullptr);
    EXPECT_EQ(backups->title(), QStringLiteral("バックアップファイル(&B)"));
    const QList<QAction*> entries = backups->actions();
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("2015年度.exv(2015/07/01 12:00:00)"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("2015年度.exv(2015/07/02 12:00:00)"));
    EXPECT_EQ(entries[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    EXPECT_EQ(entries[9]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10));
    for (int n = 2; n < 10; ++n) {
        EXPECT_EQ(entries[n]->text(), QStringLiteral("---")) << n;
    }
}

// The left pane is set to 300 wide before Ctrl+E hides it, and the saved layout must still say
// 300. QTabWidget::setCurrentIndex does nothing when the index is already current, so the test
// passes through tab 0 to make the switch to tab 1 take effect and bring the pane back.
TEST_F(OpenYearTest, TheLayoutSavedWithTheSidePaneHiddenKeepsItsWidth) {
    auto* splitter = child<QSplitter>("splitter");
    splitter->setSizes({300, 900});
    window->action(Command::ShowMonthlyTable)->trigger();  // the side pane goes
    EXPECT_TRUE(child<QStackedWidget>("sidePages")->isHidden());
    window->action(Command::SaveScreenLayout)->trigger();
    LineStore saved;
    saved.loadFromFile(folders.dataFile("config/display.dat"));
    EXPECT_EQ(saved.at(1), QStringLiteral("[left_panel_width]=300"));
    child<QTabWidget>("toolTabs")->setCurrentIndex(0);
    child<QTabWidget>("toolTabs")->setCurrentIndex(1);  // the ledger and the pane again
    EXPECT_FALSE(child<QStackedWidget>("sidePages")->isHidden());
    EXPECT_EQ(splitter->sizes().value(0), 300);
}

// The title-master button opens its dialog even while the EditTitleMaster menu action is disabled.
// A dialog opened proves it, because shown is empty unless the modal callback runs.
TEST_F(OpenYearTest, ToolButtonsRunWhileTheEditMenuIsDisabled) {
    child<QTabWidget>("toolTabs")->setCurrentIndex(0);     // データファイル
    window->action(Command::ShowMonthlyTable)->trigger();  // Ctrl+E: the edit menu goes grey
    ASSERT_FALSE(window->menu(1)->isEnabled());
    EXPECT_FALSE(window->action(Command::EditTitleMaster)->isEnabled());
    QString shown;
    whenModalShows([&](QWidget* dialog) {
        shown = dialog->objectName();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    child<QToolButton>("button_masterKamoku")->click();
    EXPECT_FALSE(shown.isEmpty());
}

// No display.dat exists, so there is no saved layout the close could reload; the dragged width of
// 333 must survive only because the close leaves the grid's widths alone.
TEST_F(OpenYearTest, ClosingTheSettingsDialogKeepsTheWidthsTheUserDragged) {
    ASSERT_FALSE(QFile::exists(folders.dataFile("config/display.dat")));
    auto* grid = child<LedgerGrid>("ledgerGrid");
    grid->setColumnWidth(3, 333);
    whenModalShows([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    });
    window->action(Command::ShowSettings)->trigger();
    EXPECT_EQ(grid->columnWidth(3), 333);
}

// "<<" and ">>" select the first day of the month shown, as a day click would,
// without refreshing the ledger; a new entry then starts on that day.
TEST_F(OpenYearTest, CalendarStepsSelectTheFirstDayOfTheMonthShown) {
    // The row count and currentMonth stay the same after calendarNext, which shows that the ledger
    // is not refreshed. calendarNext followed by two calendarPrevious calls moves June to May to
    // April, and the new entry dialog starts on that selected first day.
    const auto rows = model().ledger().rows().size();
    model().calendarNext();
    EXPECT_EQ(model().ledger().state().selectedDate, QDate(2015, 6, 1));
    EXPECT_EQ(model().calendar().selectedDate(), QDate(2015, 6, 1));
    EXPECT_EQ(model().ledger().state().currentMonth, 5);  // not refreshed
    EXPECT_EQ(model().ledger().rows().size(), rows);
    model().calendarPrevious();
    model().calendarPrevious();
    EXPECT_EQ(model().ledger().state().selectedDate, QDate(2015, 4, 1));
    QDate entryDate;
    whenModalShows([&](QWidget* dialog) {
        entryDate = model().datain().entryDate();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    window->action(Command::NewEntry)->trigger();
    EXPECT_EQ(entryDate, QDate(2015, 4, 1));
}

// The keys reach the ledger after the start and after every dialog or message,
// wherever the focus was before: arrows move its row, Ctrl+F5 edits it.
TEST_F(OpenYearTest, TheLedgerHasTheKeysAfterTheStartAndAfterEveryDialog) {
    // Focus is moved to the title list before each dialog, so finding it on the grid afterwards
    // proves that the window hands the keys back to the ledger after a command dialog and also
    // after a message box parented to it.
    auto* grid = child<LedgerGrid>("ledgerGrid");
    EXPECT_EQ(QApplication::focusWidget(), grid);
    auto* titles = child<QListWidget>("accountList");
    const auto closeTheDialog = [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); };

    titles->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), titles);
    whenModalShows(closeTheDialog);
    window->action(Command::NewEntry)->trigger();
    QCoreApplication::processEvents();
    // The window has the keys again once it is active again.
    EXPECT_EQ(window->focusWidget(), grid);

    titles->setFocus();
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("題"), QStringLiteral("本文"),
                    QMessageBox::Ok, window.get());
    whenModalShows(closeTheDialog);
    box.exec();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->focusWidget(), grid);
}

// A deletion asks in a real message over the entry dialog, and both close at
// once: the window is active again and its ledger has the keys, with no click.
TEST_F(MainWindowTest, TheLedgerHasTheKeysAfterADeletionAnswered) {
    // A real QtPrompter parented to the window makes the deletion question a real QMessageBox over
    // the entry dialog. The loop selects the first entry row, skipping rows that are not entries,
    // so that EditEntry opens an entry that can be deleted.
    const QString path = yearCopy("business_2015.exv");
    QtPrompter asking;
    auto window = std::make_unique<MainWindow>(asking, folders, QStringList{"tallyrix6", path},
                                               [] { return kNow; });
    asking.setParentWindow(window.get());
    ASSERT_TRUE(showActive(window.get()));
    auto* grid = window->findChild<LedgerGrid*>(QStringLiteral("ledgerGrid"));
    ASSERT_NE(grid, nullptr);
    LedgerModel& ledger = window->model().ledger();
    for (int row = 0; row < static_cast<int>(ledger.rows().size()); ++row) {
        if (ledger.rows()[static_cast<size_t>(row)].isEntry()) {
            ledger.selectRow(row);
            break;
        }
    }
    window->refreshView();
    const int before = window->model().workspace().entries().count();
    QString question;
    whenModalShows([&](QWidget* dialog) {
        // The question comes over the dialog a moment later: はい by its key.
        auto* wait = new QTimer(dialog);
        QObject::connect(wait, &QTimer::timeout, [wait, &question] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || QApplication::activeWindow() != box) {
                return;
            }
            wait->stop();
            question = box->text() + box->informativeText();
            key(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Y,
                QStringLiteral("y"));
        });
        wait->start(10);
        QTest::keyClick(dialog, Qt::Key_D, Qt::AltModifier);
    });
    window->runCommand(Command::EditEntry);
    ASSERT_TRUE(question.contains(QStringLiteral("削除していいですか？")))
        << question.toStdString();
    ASSERT_EQ(window->model().workspace().entries().count(), before - 1);
    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 2000);
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

// With continuous input the ledger and the book panel show each entry as it is
// registered, while the dialog stays open.
TEST_F(OpenYearTest, ContinuousInputShowsEachEntryAtOnce) {
    // Continuous input is left on, so the register click keeps the dialog open, and the grid is
    // read while it is still the active modal widget.
    auto* grid = child<LedgerGrid>("ledgerGrid");
    QStringList seen;
    bool stillOpen = false;
    whenModalShows([&](QWidget* dialog) {
        EntryDialogModel& entry = model().datain();
        entry.pick(0);
        entry.setDescription(QStringLiteral("連続入力の一件目"));
        entry.setIncome(Amount::fromYen(1000));
        dialog->findChild<QPushButton*>(QStringLiteral("registerButton"))->click();
        stillOpen = QApplication::activeModalWidget() == dialog;
        for (const LedgerRow& row : grid->rows()) {
            seen.append(row.description);
        }
        qobject_cast<QDialog*>(dialog)->reject();
    });
    window->action(Command::NewEntry)->trigger();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(seen.contains(QStringLiteral("連続入力の一件目")));
}

// A book added in the book dialog shows in the book panel while the dialog is
// still open.
TEST_F(OpenYearTest, TheBookPanelShowsABookAddedWhileTheBookDialogIsOpen) {
    // The inner callback is registered before the add click so that it catches the data dialog the
    // click opens. The grid is then read while the book dialog is still open, and its rows must
    // already include the new bank book.
    auto* panel = child<BookGrid>("bookPanel");
    QStringList seen;
    whenModalShows([&](QWidget* dialog) {
        whenModalShows([](QWidget* data) {
            typeText(data->findChild<QLineEdit*>(QStringLiteral("name")),
                     QStringLiteral("ゆうちょ"));
            data->findChild<QPushButton*>(QStringLiteral("executeButton"))->click();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
        for (const BookPanelRow& row : panel->rows()) {
            seen.append(row.book.name);
        }
        qobject_cast<QDialog*>(dialog)->reject();
    });
    window->action(Command::ShowBankBook)->trigger();
    EXPECT_EQ(seen, (QStringList{"現金出納帳", "営業部", "みずほ銀行", "ゆうちょ"}));
}

// Ctrl+M: the notice comes over the empty year, its file panel cleared.
TEST_F(OpenYearTest, ANewYearIsShownBeforeItsNotice) {
    auto* grid = child<LedgerGrid>("ledgerGrid");
    auto* filePanel = child<QLabel>("status3");
    ASSERT_EQ(filePanel->text(), path);
    std::optional<QStringList> rowsAtNotice;
    QString fileAtNotice;
    // onRecord runs at the moment the notice is recorded, so the grid and the status panel are
    // captured as the user sees them behind the notice. Rows with an empty lineIndex are not
    // entries and are skipped. The hook is reset afterwards so that later prompts cannot write
    // into these locals.
    prompter.onRecord = [&](const ScriptedPrompter::Record&) {
        rowsAtNotice.emplace();
        for (const LedgerRow& row : grid->rows()) {
            if (!row.lineIndex.isEmpty()) {
                rowsAtNotice->append(row.description);
            }
        }
        fileAtNotice = filePanel->text();
    };
    window->action(Command::NewBusinessYear)->trigger();
    prompter.onRecord = nullptr;
    ASSERT_TRUE(rowsAtNotice.has_value());
    EXPECT_EQ(*rowsAtNotice, QStringList());
    EXPECT_EQ(fileAtNotice, QString());
}

// Whichever command chose the period shown, the month tab and the year and
// month of the status line name it.
TEST_F(OpenYearTest, TheMonthTabAndStatusFollowThePeriodShown) {
    auto* tabs = child<QTabBar>("monthTabs");
    // Month 13 stands for all months: tab 0, with the start year in the status line. Any other
    // period maps to its tab position and its own calendar year. In the April-start business year,
    // period 8 is at position 5 (4月 is tab 1) and its year is 2015.
    const auto expectShown = [&](const char* path) {
        const int m = model().ledger().state().currentMonth;
        const PeriodTable& t = model().workspace().periods();
        EXPECT_EQ(child<QTabBar>("monthTabs")->currentIndex(), m == 13 ? 0 : t.positionOfPeriod(m))
            << path;
        EXPECT_EQ(model().statusPanels().month, QString::number(m)) << path;
        EXPECT_EQ(model().statusPanels().year,
                  QString::number(m == 13 ? t.startYear : calendarYearOfPeriod(t, m)))
            << path;
    };
    // An entry registered in another month shows that month.
    whenModalShows([&](QWidget* dialog) {
        EntryDialogModel& entry = model().datain();
        // With continuous input off, a successful register closes the dialog. A dialog still open
        // therefore means refusal; it is reported with the notices and rejected so the test does
        // not hang.
        entry.setContinuousInput(false);
        entry.calendar().selectDate(QDate(2015, 8, 3));
        entry.calendarClick(8, false);  // 2015/08/03 is the ninth cell of August
        entry.pick(0);
        entry.setDescription(QStringLiteral("八月"));
        entry.setIncome(Amount::fromYen(10));
        dialog->findChild<QPushButton*>(QStringLiteral("registerButton"))->click();
        if (QApplication::activeModalWidget() == dialog) {
            ADD_FAILURE() << "not registered: " << prompter.notices().join(u' ');
            qobject_cast<QDialog*>(dialog)->reject();
        }
    });
    window->action(Command::NewEntry)->trigger();
    EXPECT_EQ(model().ledger().state().currentMonth, 8);
    expectShown("registered in August");

    // All months under a title search, then the search cleared.
    model().accountListClick(0);
    // Tab 0 shows all months under the title search, which makes currentMonth 13.
    clickTab(tabs, 0);
    EXPECT_EQ(model().ledger().state().currentMonth, 13);
    expectShown("all months");
    window->action(Command::ClearSearches)->trigger();
    expectShown("search cleared");

    // The already selected tab chosen again shows its month from its first day.
    model().calendarNext();
    // A mouse click on the current tab still counts as a choice. After calendarNext moved the
    // selection, it shows the tab's month again from day 1.
    clickTab(tabs, tabs->currentIndex());
    EXPECT_EQ(model().ledger().state().selectedDate.day(), 1);
    expectShown("the same tab again");

    // A new year, then the next year of a year.
    prompter.answer(DialogResult::Yes);
    // The Yes answer is scripted for the question the new-year command asks, for example whether
    // to save the year that is open.
    window->action(Command::NewBusinessYear)->trigger();
    expectShown("new year");
    window->close();
    // A new window is started on the same copied file, replacing the one that was closed. The
    // answerText supplies the file name that the next-year command asks for.
    auto again = start({QStringLiteral("tallyrix6"), path});
    window = std::move(again);
    prompter.clear();
    prompter.answerText(years.file("2016.exv"));
    window->action(Command::MakeNextYear)->trigger();
    expectShown("next year");
}

// Ctrl+E on the cash-book tool tab shows the monthly table; choosing that tool
// tab again brings the ledger back.
// The empty date boxes of the range search and of the history hint at dates
// of the year open, not of another year.
TEST_F(OpenYearTest, TheDateHintsAreOfTheOpenYear) {
    // Period 12 is shown, so the range search's empty date boxes must hint at that period's start
    // and end, while the history hints at the first and last day of the whole year. A missing box
    // adds "(none)", so the comparison fails with a clear difference and never dereferences null.
    const PeriodTable& t = model().workspace().periods();
    model().ledger().showPeriod(12);
    const QString first = formatDate(t[t.firstPeriod()].start);
    const QString last = formatDate(t[t.lastPeriod()].end);
    ASSERT_TRUE(first.startsWith(QStringLiteral("2015/")));
    const struct {
        Command command;
        const char* from;
        const char* to;
        QStringList hints;
    } cases[] = {
        {Command::SearchByRanges,
         "dateFrom",
         "dateTo",
         {formatDate(t[12].start), formatDate(t[12].end)}},
        {Command::ShowHistory, "fromDate", "toDate", {first, last}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(commandEntry(c.command).name);
        QStringList hints;
        whenModalShows([&](QWidget* dialog) {
            for (const char* name : {c.from, c.to}) {
                auto* box = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
                hints.append(box ? box->placeholderText() : QStringLiteral("(none)"));
            }
            qobject_cast<QDialog*>(dialog)->reject();
        });
        window->runCommand(c.command);
        EXPECT_EQ(hints, c.hints);
    }
}

// Tab 1 is already current after Ctrl+E, so only a click, and not setCurrentIndex, can choose it
// again; the click must bring the ledger and the edit menu back.
TEST_F(OpenYearTest, TheCashBookToolTabBringsTheLedgerBackAfterCtrlE) {
    auto* tools = child<QTabWidget>("toolTabs");
    ASSERT_EQ(tools->currentIndex(), 1);
    window->action(Command::ShowMonthlyTable)->trigger();
    EXPECT_EQ(model().workPage(), MainWindowModel::WorkPage::MonthlyTable);
    clickTab(tools->tabBar(), 1);
    EXPECT_EQ(model().workPage(), MainWindowModel::WorkPage::Ledger);
    EXPECT_TRUE(window->menu(1)->isEnabled());
}

}  // namespace

namespace {

TEST_F(OpenYearTest, ThePrintCommandsOpenThePrintPageAndThePreview) {
    // The styles of the install folder are in the data folder since its first start.
    EXPECT_TRUE(QFile::exists(folders.dataFile("style/A4現金出納帳_月分1_ゴシックG.sle")));
    window->action(Command::PrintLedger)->trigger();
    EXPECT_EQ(child<QStackedWidget>("workPages")->currentWidget()->objectName(),
              QStringLiteral("印刷プレビュー"));
    EXPECT_EQ(child<QStackedWidget>("sidePages")->currentWidget()->objectName(),
              QStringLiteral("印刷"));
    EXPECT_FALSE(window->menu(1)->isEnabled());
    PrintPageModel* print = model().printPage();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(reportNumber(print->state().report), 2);
    EXPECT_EQ(print->state().stylePath, folders.dataFile("style/A4現金出納帳_月分1_ゴシックG.sle"));
    EXPECT_TRUE(prompter.records().empty());

    // The cash-book tab brings the ledger and the edit menu back.
    child<QTabWidget>("toolTabs")->setCurrentIndex(0);
    child<QTabWidget>("toolTabs")->setCurrentIndex(1);
    EXPECT_EQ(child<QStackedWidget>("workPages")->currentWidget()->objectName(),
              QStringLiteral("現金出納帳"));
    EXPECT_TRUE(window->menu(1)->isEnabled());

    // A report whose style is missing asks for one; cancelled, the page stays blank.
    QFile::remove(folders.dataFile("style/月別帳簿別残高一覧表.sle"));
    prompter.answerText(std::nullopt);
    window->action(Command::PrintBalances)->trigger();
    EXPECT_EQ(reportNumber(print->state().report), 30);
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].kind, ScriptedPrompter::Kind::OpenFile);
    EXPECT_EQ(print->page(), QStringList{"header;Ver1.1;0;0;0;0;401;100;"});
}

}  // namespace
