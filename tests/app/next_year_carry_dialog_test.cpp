/*
 * Drives NextYearCarryModel through its carry dialog, with the 2015 year file open and the 2016
 * file as the target. Each run first sets the prompter's answer to the next year's path and
 * installs a callback for the modal dialog, and only then calls run(). The callback reads what the
 * dialog shows and answers it by key or click. The tests then compare the 2016 file's bytes and
 * the prompter's notices to tell an update from a cancel.
 */
#include "app/next_year_carry_dialog.h"

#include "app/dialog_host.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "core/app_title.h"
#include "core/line_store.h"
#include "tests/support/gui_events.h"
#include "tests/yearfile/year_fixture.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// The open year 2015 and the next year 2016 of the carry fixtures.
class NextYearCarryDialogTest : public ::testing::Test, public YearFixture {
protected:
    // The copies are made owner-writable so the model can update them even when the fixture file
    // is read-only; clearing the prompter afterwards keeps anything recorded while opening the
    // year out of the checks.
    NextYearCarryDialogTest() {
        for (const char* name : {"carry_2015.exv", "carry_2016.exv"}) {
            const QString path = yearsDir.file(QLatin1String(name));
            QFile::copy(fixture(QStringLiteral("ledger/") + QLatin1String(name)), path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
        files.openYearFile(yearsDir.file("carry_2015.exv"));
        prompter.clear();
    }

    // Runs the command with the next year chosen; `user` acts on the dialog.
    void carry(const std::function<void(QWidget*)>& user) {
        // The answer is set first, so the model's question for the next year's file gets the 2016
        // copy.
        prompter.answerText(nextYear);
        whenModalShows(user);
        NextYearCarryModel model(files, windows);
        model.run();
    }

    // Renders each row as five cells joined by '|'; the last cell is either a check box, written
    // as its text plus "[x]" or "[ ]", or a plain item, as in "預金|りそな銀行||10,012|追加する[x]".
    static QStringList shownRows(QWidget* dialog) {
        auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("carryGrid"));
        QStringList rows;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column) {
                cells.append(grid->item(row, column)->text());
            }
            auto* box = qobject_cast<QCheckBox*>(grid->cellWidget(row, 4));
            cells.append(box ? box->text() + (box->isChecked() ? "[x]" : "[ ]")
                             : grid->item(row, 4)->text());
            rows.append(cells.join(u'|'));
        }
        return rows;
    }

    QString nextYear = yearsDir.file("carry_2016.exv");
    DialogHost windows;
};

TEST_F(NextYearCarryDialogTest, ShowsTheRowsAndHandsTheAnswersToTheModel) {
    // Snapshot taken so the cancel can be shown to leave the file byte-for-byte unchanged.
    const QByteArray before = readBytes(nextYear);
    QStringList headers;
    QStringList rows;
    carry([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), applicationTitle());
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("heading"))->text(),
                  QStringLiteral("次年度のファイル：") + nextYear);
        auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("carryGrid"));
        for (int column = 0; column < grid->columnCount(); ++column) {
            headers.append(grid->horizontalHeaderItem(column)->text());
        }
        // Only the first row's two amount columns are checked for right alignment.
        EXPECT_TRUE(grid->item(0, 2)->textAlignment() & Qt::AlignRight);
        EXPECT_TRUE(grid->item(0, 3)->textAlignment() & Qt::AlignRight);
        rows = shownRows(dialog);
        key(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(headers, (QStringList{"帳簿種別", "帳簿名", "次年度の前年度残", "今年度の期末残高",
                                    "次年度への反映"}));
    EXPECT_EQ(rows, (QStringList{
                        "現金|現金出納帳|100,500|110,000|更新",
                        "小口|営業部|14,200|14,200|変更なし",
                        "預金|みずほ銀行|200,000|230,000|更新",
                        "預金|りそな銀行||10,012|追加する[x]",
                        "預金|新生銀行|50,000||次年度のみ（そのまま）",
                    }));
    EXPECT_EQ(readBytes(nextYear), before);  // Esc is キャンセル
    EXPECT_TRUE(prompter.notices().isEmpty());

    // The check box cleared, then はい: the book stays out of the next year.
    carry([](QWidget* dialog) {
        // "add3" is the check box of row index 3, the りそな銀行 row, the only row that shows one.
        dialog->findChild<QCheckBox*>(QStringLiteral("add3"))->click();
        EXPECT_EQ(shownRows(dialog)[3], QStringLiteral("預金|りそな銀行||10,012|追加する[ ]"));
        dialog->findChild<QPushButton*>(QStringLiteral("yesButton"))->click();
    });
    EXPECT_EQ(prompter.notices().last(), "確認: " + nextYear + "の前年度残を更新しました。");
    LineStore saved;
    saved.loadFromFile(nextYear);
    EXPECT_EQ(saved.at(saved.count() - 1), QStringLiteral("g,110000,4,1,2016,"));
    // With the box cleared, the line that adding the book would write is absent.
    EXPECT_FALSE(saved.toStringList().contains(QStringLiteral("z,預金,りそな銀行,10012,")));
}

// Enter answers as the button that has the keyboard, as Space does; before any
// button has it, Enter is the question's はい.
TEST_F(NextYearCarryDialogTest, EnterPressesTheFocusedButtonAndAtFirstYes) {
    // Each case names the button given focus, the key sent and whether the 2016 file should change
    // and a notice appear.
    const struct {
        const char* focus;  // the button given the keyboard; none: as the dialog opens
        int key;
        bool updated;
    } cases[] = {
        {nullptr, Qt::Key_Return, true},         {"yesButton", Qt::Key_Return, true},
        {"yesButton", Qt::Key_Enter, true},      {"yesButton", Qt::Key_Space, true},
        {"cancelButton", Qt::Key_Return, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.focus ? c.focus : "first") << " " << c.key);
        // The file is restored before each case, since an earlier case may have updated it; it is
        // removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(nextYear);
        QFile::copy(fixture(QStringLiteral("ledger/carry_2016.exv")), nextYear);
        QFile::setPermissions(nextYear, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = readBytes(nextYear);
        prompter.clear();
        carry([&](QWidget* dialog) {
            if (c.focus != nullptr) {
                dialog->findChild<QPushButton*>(QLatin1String(c.focus))
                    ->setFocus(Qt::TabFocusReason);
            }
            // The key goes to the focused button so it acts on that button; before any focus is
            // set it goes to the dialog.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
            // Space needs the text " " to act as a button press.
            key(target, c.key, c.key == Qt::Key_Space ? QStringLiteral(" ") : QString());
            // A key that answered nothing leaves the dialog open.
            QTimer::singleShot(300, dialog, [dialog] {
                if (dialog->isVisible()) {
                    key(dialog, Qt::Key_Escape);
                }
            });
        });
        EXPECT_EQ(readBytes(nextYear) != before, c.updated);
        EXPECT_EQ(!prompter.notices().isEmpty(), c.updated)
            << prompter.notices().join(u' ').toStdString();
    }
}

}  // namespace
