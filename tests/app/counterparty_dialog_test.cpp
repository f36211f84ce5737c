#include "app/counterparty_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "app/main_window.h"
#include "core/scripted_prompter.h"
#include "tests/support/gui_events.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// The main window without a year, on a data folder of its own.
class CounterpartyDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(prompter, folders,
                                              QStringList{QStringLiteral("tallyrix6")});
        EXPECT_TRUE(showActive(window.get()));
        prompter.clear();
    }
    QString listPath() const { return folders.dataFile(counterpartiesFile()); }
    void useFixtureList() {
        QDir().mkpath(QFileInfo(listPath()).absolutePath());
        QFile::copy(fixture(QStringLiteral("entry/counterparties/good.dat")), listPath());
        QFile::setPermissions(listPath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    static void alt(QWidget* dialog, Qt::Key letter) {
        QTest::keyClick(dialog, letter, Qt::AltModifier);
    }
    static QString focusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus == nullptr ? QString() : focus->objectName();
    }

    TempDir tmp;
    Folders folders{installFolderFor(QStringLiteral(TALLYRIX_BIN_DIR)), tmp.file("data")};
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
};

// A counterparty entered by keyboard alone: Alt and the letter of each field,
// the tax chosen by arrow key, 追加 and OK by their letters.
TEST_F(CounterpartyDialogTest, ACounterpartyIsAddedAndSavedByKeyboardAlone) {
    QStringList focus;
    int rows = -1;
    whenModalShows([&](QWidget* dialog) {
        alt(dialog, Qt::Key_N);
        focus.append(focusName());
        typeText(QApplication::focusWidget(), QStringLiteral("山田商事"));
        alt(dialog, Qt::Key_T);
        focus.append(focusName());
        typeText(QApplication::focusWidget(), QStringLiteral("T4011001098993"));
        alt(dialog, Qt::Key_X);
        focus.append(focusName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // 10%
        alt(dialog, Qt::Key_A);
        // A button's Alt key clicks it a moment later, as a pressed button shows.
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("table"));
        (void)QTest::qWaitFor([table] { return table->rowCount() > 0; }, 5000);
        rows = table->rowCount();
        alt(dialog, Qt::Key_O);
    });
    window->runCommand(Command::EditCounterparties);

    EXPECT_EQ(focus, (QStringList{"name", "registration", "tax"}));
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(prompter.records().empty());
    const CounterpartyList saved = readCounterparties(listPath());
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.at(0).code, QStringLiteral("C0001"));
    EXPECT_EQ(saved.at(0).name, QStringLiteral("山田商事"));
    EXPECT_EQ(saved.at(0).registrationNumber, QStringLiteral("T4011001098993"));
    EXPECT_EQ(saved.at(0).tax, QStringLiteral("10"));
}

// A row chosen in the table shows in the fields; Delete asks, and Esc asks
// before the deletion is dropped.
TEST_F(CounterpartyDialogTest, ARowIsChosenDeletedAndTheDeletionDroppedByEsc) {
    useFixtureList();
    const QByteArray before = readBytes(listPath());
    QString name;
    int rows = -1;
    bool closed = false;
    prompter.answer(DialogResult::Yes).answer(DialogResult::Yes);
    whenModalShows([&](QWidget* dialog) {
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("table"));
        ASSERT_EQ(QApplication::focusWidget(), table);
        QTest::keyClick(table, Qt::Key_Down);  // the first row
        QTest::keyClick(table, Qt::Key_Down);  // the second
        name = dialog->findChild<QLineEdit*>(QStringLiteral("name"))->text();
        QTest::keyClick(table, Qt::Key_Delete);
        rows = table->rowCount();
        QTest::keyClick(dialog, Qt::Key_Escape);
        closed = !dialog->isVisible();
    });
    window->runCommand(Command::EditCounterparties);

    EXPECT_EQ(name, QStringLiteral("有限会社 田中,工務店"));
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(closed);
    EXPECT_EQ(prompter.pendingAnswers(), 0);
    EXPECT_EQ(readBytes(listPath()), before);
}

}  // namespace
