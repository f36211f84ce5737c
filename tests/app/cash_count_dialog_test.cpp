#include "app/cash_count_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "app/main_window.h"
#include "core/scripted_prompter.h"
#include "print/print_page_model.h"
#include "print/report_catalogue.h"
#include "tests/support/gui_events.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// The main window on the till year, today 2015/04/10: the cash book ends the
// day at 142,000.
class CashCountWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = years.file("till_2015.exv");
        QFile::copy(fixture("ledger/till_2015.exv"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        window = std::make_unique<MainWindow>(
            prompter, folders, QStringList{QStringLiteral("tallyrix6"), path},
            [] { return QDateTime(QDate(2015, 4, 10), QTime(18, 0)); });
        EXPECT_TRUE(showActive(window.get()));
        prompter.clear();
    }
    // Types the pieces into the box that has the keyboard, then Enter.
    static void enterPieces(const QString& pieces) {
        QWidget* box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);
        typeText(box, pieces);
        key(box, Qt::Key_Return);
    }
    static QString labelText(QWidget* dialog, const char* name) {
        return dialog->findChild<QLabel*>(QString::fromUtf8(name))->text();
    }
    QStringList ledgerTexts() const {
        QStringList texts;
        for (const LedgerRow& row : window->model().ledger().rows()) {
            texts.append(row.title + u'|' + row.description + u'|' + row.expense);
        }
        return texts;
    }

    TempDir tmp;
    TempDir years;
    Folders folders{installFolderFor(QStringLiteral(TALLYRIX_BIN_DIR)), tmp.file("data")};
    ScriptedPrompter prompter;
    QString path;
    std::unique_ptr<MainWindow> window;
};

// 141,950 yen counted by keyboard alone: 50 short; the shortage booked is an
// expense of 雑費 in the cash book, the window then shows 一致, and undo
// takes it back.
TEST_F(CashCountWindowTest, ATillCountedByKeyboardBooksItsShortage) {
    QString before;
    QString after;
    whenModalShows([&](QWidget* dialog) {
        // The first box has the keyboard; Enter goes down the rows.
        for (const char* pieces : {"14", "", "", "1", "1", "4", "1", "", "", ""}) {
            enterPieces(QString::fromUtf8(pieces));
        }
        EXPECT_EQ(QApplication::focusWidget(),
                  dialog->findChild<QPushButton*>(QStringLiteral("bookButton")));
        EXPECT_EQ(labelText(dialog, "total"), QStringLiteral("141,950円"));
        EXPECT_EQ(labelText(dialog, "balance"), QStringLiteral("142,000円"));
        before = labelText(dialog, "difference");
        key(QApplication::focusWidget(), Qt::Key_Space, QStringLiteral(" "));
        after = labelText(dialog, "difference");
        key(dialog, Qt::Key_Escape);
    });
    window->runCommand(Command::StartDenominationCalculator);
    EXPECT_EQ(before, QStringLiteral("不足 50円"));
    EXPECT_EQ(after, QStringLiteral("一致"));
    EXPECT_TRUE(prompter.records().empty());
    EXPECT_TRUE(ledgerTexts().contains(QStringLiteral("雑費|現金過不足（金種計算）|50")));
    EXPECT_TRUE(window->model().workspace().modified);

    window->runCommand(Command::Undo);
    EXPECT_FALSE(ledgerTexts().contains(QStringLiteral("雑費|現金過不足（金種計算）|50")));
}

// A day typed into the day box counts once it is entered, not at each key.
TEST_F(CashCountWindowTest, ADayTypedIntoTheDayBoxIsTakenWhenEntered) {
    QString balance;
    whenModalShows([&](QWidget* dialog) {
        auto* day = dialog->findChild<QLineEdit*>(QStringLiteral("day"));
        day->setFocus(Qt::TabFocusReason);
        day->selectAll();
        typeText(day, QStringLiteral("2015/03/3"));
        // Not yet a day of its own: the balance of 04/10 stays.
        EXPECT_EQ(labelText(dialog, "balance"), QStringLiteral("142,000円"));
        typeText(day, QStringLiteral("1"));
        key(day, Qt::Key_Return);
        balance = labelText(dialog, "balance");
        key(dialog, Qt::Key_Escape);
    });
    window->runCommand(Command::StartDenominationCalculator);
    EXPECT_EQ(balance, QStringLiteral("100,000円"));  // before the year's first entry
}

// The count comes back for the same book and day, and 印刷 prints its sheet.
TEST_F(CashCountWindowTest, TheCountComesBackAndPrintsItsSheet) {
    whenModalShows([&](QWidget* dialog) {
        enterPieces(QStringLiteral("15"));
        key(dialog, Qt::Key_Escape);
    });
    window->runCommand(Command::StartDenominationCalculator);
    QString kept;
    whenModalShows([&](QWidget* dialog) {
        kept = labelText(dialog, "total");
        dialog->findChild<QPushButton*>(QStringLiteral("printButton"))->click();
    });
    window->runCommand(Command::StartDenominationCalculator);
    EXPECT_EQ(kept, QStringLiteral("150,000円"));
    const PrintPageModel* print = window->model().printPage();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->state().report, Report::CashCount);
    EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("workPages"))
                  ->currentWidget()
                  ->objectName(),
              QStringLiteral("印刷プレビュー"));
    const QString page = print->page().join(u'\n');
    for (const char* text :
         {"2015年04月10日", "現金出納帳", "150,000", "142,000", "過剰", ";8,000;"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
    }
}

}  // namespace
