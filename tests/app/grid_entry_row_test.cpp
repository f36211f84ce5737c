/*
 * GUI tests that drive the main window with real key events to check entering ledger rows straight
 * into the grid. The fixture copies a year file into a temporary folder, builds the window with a
 * fixed clock and, when asked, writes the grid-entry setting and reloads the settings. Each test
 * calls start first. Every helper key then goes to whichever widget holds focus, so the tests
 * follow focus from the grid through the date, title, description and amount edits and back again.
 */
#include "app/grid_entry_row.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <optional>
#include <utility>

#include "app/input_method_switch.h"
#include "app/main_window.h"
#include "app/qt_prompter.h"
#include "core/bracket_keys.h"
#include "core/program_settings.h"
#include "tests/support/gui_events.h"
#include "tests/support/temp_dir.h"
#include "widgets/ledger_grid.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// Passed to the window as its clock, so every run sees the same moment; the first test expects a
// day typed as 12 to come out as 2015/05/12.
const QDateTime kNow(QDate(2015, 5, 10), QTime(9, 30));

// The main window over the business year of 2015 (cash 96,500 after
// 2015/05/01), asking its questions in real message boxes.
class GridEntryWindowTest : public ::testing::Test {
protected:
    void start(bool gridEntry) {
        const QString path = years.file(QStringLiteral("business_2015.exv"));
        // The window works on a copy in a temporary folder, so entries made by a test never touch
        // the fixture file.
        QFile::copy(fixture("yearfile/business_2015.exv"), path);
        // Makes the copy readable and writable by the owner, whatever permissions the fixture file
        // has.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        window = std::make_unique<MainWindow>(prompter, folders, QStringList{"tallyrix6", path},
                                              [] { return kNow; });
        // Set only after the window exists, because the prompter is constructed before it as a
        // member.
        prompter.setParentWindow(window.get());
        // The window must be shown and active, or focus never arrives and the keys sent by press
        // have nowhere to go.
        ASSERT_TRUE(showActive(window.get()));
        if (gridEntry) {
            // Switched on as the settings dialog does: the file, read again.
            BracketWriter()
                .add(QStringLiteral("[GRID_ENTRY]"), QStringLiteral("TRUE"))
                .save(folders.dataFile(programSettingsFileName()));
            // The setting is read again after the file is written, and refreshView then shows the
            // model's new state.
            window->model().loadStartSettings(false);
            window->refreshView();
        }
        grid = window->findChild<LedgerGrid*>(QStringLiteral("ledgerGrid"));
        ASSERT_NE(grid, nullptr);
        // Waits up to 2000 ms for the grid to take focus, because the first press goes to
        // whichever widget has focus at that moment.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == grid; }, 2000));
    }
    QLineEdit* edit(const char* name) const {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // Keys go where the keyboard is, as a user's do.
    void press(int code, const QString& text = QString()) {
        key(QApplication::focusWidget(), code, text);
    }
    void typeHere(const QString& text) { typeText(QApplication::focusWidget(), text); }
    int entries() { return window->model().workspace().entries().count(); }
    // Returns the first ledger row with this description, or nullptr when there is none.
    const LedgerRow* rowOf(const QString& description) {
        for (const LedgerRow& row : window->model().ledger().rows()) {
            if (row.description == description) {
                return &row;
            }
        }
        return nullptr;
    }

    TempDir data;
    TempDir years;
    // The settings file written in start lands under the temporary data folder, so the setting
    // never leaks between tests.
    Folders folders{installFolderFor(QStringLiteral(TALLYRIX_BIN_DIR)),
                    data.file("data/orbelle/tallyrix6")};
    QtPrompter prompter;
    std::unique_ptr<MainWindow> window;
    LedgerGrid* grid = nullptr;
};

TEST_F(GridEntryWindowTest, ARowTypedIntoTheLedgerIsRegisteredAndTheKeysStayThere) {
    start(true);
    const int before = entries();
    // Entry starts only from the empty row at the end, so it is selected before any key is typed.
    grid->selectRowAt(window->model().gridEntry().endRow());
    // Typing on the empty row at the end starts the row with its date.
    press(Qt::Key_1, QStringLiteral("1"));
    ASSERT_EQ(QApplication::focusWidget(), edit("gridDate"));
    typeHere(QStringLiteral("2"));
    press(Qt::Key_Return);
    // The keys "1" then "2" give day 12, which is filled out into a full date.
    EXPECT_EQ(edit("gridDate")->text(), QStringLiteral("2015/05/12"));
    ASSERT_EQ(QApplication::focusWidget(), edit("gridTitle"));
    // A partial title opens the choice list with the full title current, and Return takes that
    // choice.
    typeHere(QStringLiteral("消耗"));
    auto* choices = window->findChild<QListWidget*>(QStringLiteral("gridChoices"));
    ASSERT_NE(choices, nullptr);
    EXPECT_TRUE(choices->isVisible());
    EXPECT_EQ(choices->currentItem() ? choices->currentItem()->text() : QString(),
              QStringLiteral("消耗品費"));
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), edit("gridDescription"));
    EXPECT_TRUE(edit("gridDescription")->testAttribute(Qt::WA_InputMethodEnabled));
    typeHere(QStringLiteral("コピー用紙"));
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), edit("gridExpense"));
    typeHere(QStringLiteral("1200"));
    QList<InputMethodSwitch::Mode> asked;
    // Records each requested mode instead of switching the desktop's input method; the backend is
    // cleared again right after so later tests are not affected.
    InputMethodSwitch::desktop().setBackend(
        [&asked](InputMethodSwitch::Mode m) { asked.append(m); });
    press(Qt::Key_Return);
    // Switch requests can arrive after the key, so the test waits 600 ms before reading them.
    QTest::qWait(600);
    InputMethodSwitch::desktop().setBackend({});
    // The next row's code or date is typed without the input method 摘要 left on.
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last(), InputMethodSwitch::Mode::Off);

    ASSERT_EQ(entries(), before + 1);
    const LedgerRow* row = rowOf(QStringLiteral("コピー用紙"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->expense, QStringLiteral("1,200"));
    // 96,500 in cash minus the 1,200 expense gives 95,300.
    EXPECT_EQ(row->balance, QStringLiteral("95,300"));
    // Ready for the next entry: the ledger has the keys, on the empty row.
    EXPECT_FALSE(edit("gridDate")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->selectedRow(), window->model().gridEntry().endRow());
    // Insert opens the entry on the date field, and Escape drops it without adding a row.
    press(Qt::Key_Insert);
    EXPECT_EQ(QApplication::focusWidget(), edit("gridDate"));
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(entries(), before + 1);
}

TEST_F(GridEntryWindowTest, OnlyTheTitleAndTheDescriptionTakeTheInputMethod) {
    start(true);
    grid->selectRowAt(window->model().gridEntry().endRow());
    press(Qt::Key_Insert);
    // What the input method asks, not the attribute: a line edit answers by
    // itself unless told otherwise.
    const struct {
        const char* field;
        bool enabled;
    } cases[] = {
        {"gridDate", false},   {"gridTitle", true},    {"gridDescription", true},
        {"gridIncome", false}, {"gridExpense", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Asks the widget itself, as the input method would.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(edit(c.field), &query);
        EXPECT_EQ(query.value(Qt::ImEnabled).toBool(), c.enabled);
    }
}

TEST_F(GridEntryWindowTest, AnEnterThatCommitsTheInputMethodsTextOnlyCommitsIt) {
    start(true);
    QList<InputMethodSwitch::Mode> asked;
    InputMethodSwitch::desktop().setBackend(
        [&asked](InputMethodSwitch::Mode m) { asked.append(m); });
    // Asked once or more, and only for that mode.
    const auto askedAfterAWhile = [&asked] {
        QTest::qWait(600);
        const QList<InputMethodSwitch::Mode> modes = std::exchange(asked, {});
        return modes.isEmpty() || modes.count(modes.first()) != modes.size()
                   ? std::optional<InputMethodSwitch::Mode>()
                   : modes.first();
    };
    const int before = entries();
    press(Qt::Key_Insert);
    press(Qt::Key_Return);
    // The title by its reading in romaji, the description in Japanese.
    EXPECT_EQ(askedAfterAWhile(), InputMethodSwitch::Mode::Off);
    // The romaji reading "shoumou" turns into the title 消耗品費, as checked below.
    typeHere(QStringLiteral("shoumou"));
    press(Qt::Key_Return);
    QLineEdit* description = edit("gridDescription");
    ASSERT_EQ(QApplication::focusWidget(), description);
    EXPECT_EQ(askedAfterAWhile(), InputMethodSwitch::Mode::On);
    InputMethodSwitch::desktop().setBackend({});
    EXPECT_EQ(edit("gridTitle")->text(), QStringLiteral("消耗品費"));
    // A reading being converted: Enter is the input method's.
    QInputMethodEvent composing(QStringLiteral("ようし"), {});
    QApplication::sendEvent(description, &composing);
    // Return while preedit is pending must neither move focus nor register the row.
    press(Qt::Key_Return);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("用紙"));
    QApplication::sendEvent(description, &committed);
    EXPECT_EQ(QApplication::focusWidget(), description);
    EXPECT_EQ(description->text(), QStringLiteral("用紙"));
    EXPECT_EQ(window->model().gridEntry().text(GridEntryModel::Column::Description),
              QStringLiteral("用紙"));
    EXPECT_EQ(entries(), before);
}

TEST_F(GridEntryWindowTest, NoToTheNegativeCashQuestionKeepsTheRowAndItsKeys) {
    start(true);
    const int before = entries();
    press(Qt::Key_Insert);
    typeHere(QStringLiteral("12"));
    press(Qt::Key_Return);
    typeHere(QStringLiteral("仕入"));
    press(Qt::Key_Return);
    typeHere(QStringLiteral("大口仕入"));
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), edit("gridExpense"));
    // 500,000 is far above the 96,500 in cash, so saving the row raises the negative-cash
    // question.
    typeHere(QStringLiteral("500000"));
    QString question;
    // Runs when the message box opens: it keeps the box's text and informative text, then answers
    // N to the focused widget, or to the box when nothing has focus.
    whenModalShows([&](QWidget* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        question = message ? message->text() + message->informativeText() : QString();
        key(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_N,
            QStringLiteral("n"));
    });
    press(Qt::Key_Return);
    EXPECT_TRUE(question.contains(QStringLiteral("現金残高がマイナスになります")))
        << question.toStdString();
    EXPECT_EQ(entries(), before);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QApplication::focusWidget() == edit("gridExpense"); }, 2000));
    EXPECT_EQ(edit("gridExpense")->text(), QStringLiteral("500000"));
}

TEST_F(GridEntryWindowTest, WithTheSettingOffTheLedgersKeysDoNothingNew) {
    // With no setting written, Insert, a digit and F2 must all leave the grid as it was, with no
    // entry row and no new entry.
    start(false);
    const int before = entries();
    grid->selectRowAt(window->model().gridEntry().endRow());
    press(Qt::Key_Insert);
    press(Qt::Key_5, QStringLiteral("5"));
    press(Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_FALSE(edit("gridDate")->isVisible());
    EXPECT_FALSE(window->model().gridEntry().active());
    EXPECT_EQ(entries(), before);
}

}  // namespace
