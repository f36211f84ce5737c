#include "entry/entry_commands.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <vector>

#include "ledger/periods.h"
#include "tests/entry/entry_commands_fixture.h"
#include "yearfile/year_file.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// The entry commands over the business year, driven as the window drives them,
// by a random user: entries made, corrected, deleted and moved down, in any
// month that is not locked.
class RandomEditsTest : public ::testing::Test, public EntryCommandsFixture {
protected:
    RandomEditsTest() {
        // A question the user would be asked (cash below zero) is declined.
        prompter.setCancelWhenUnscripted(true);
    }

    void showEntryDialog(EntryDialogModel&) override {}

    int unlockedMonth() {
        for (;;) {
            const int m = static_cast<int>(random.bounded(1, 13));
            if (!isPeriodLocked(ws.periods(), m)) {
                return m;
            }
        }
    }

    // A day of the month chosen among a few, so that entries share days and
    // can be moved down.
    QDate dayIn(int month) {
        const Period& p = ws.periods()[month];
        const qint64 span = p.start.daysTo(p.end);
        return p.start.addDays(std::min<qint64>(span, random.bounded(4) * 7));
    }

    Amount someYen() { return Amount::fromYen(random.bounded(1, 200) * 10); }

    void add() {
        const int month = unlockedMonth();
        dialog.openNew(dayIn(month));
        const int titles[] = {0, 1, 2, 4};
        dialog.pick(titles[random.bounded(4)]);
        dialog.setDescription(QStringLiteral("記入%1").arg(random.bounded(100)));
        (random.bounded(2) ? dialog.setIncome(someYen()) : dialog.setExpense(someYen()));
        dialog.registerEntry();
    }

    // Selects a random entry row of a month not locked; false when it has none.
    bool selectEntryRow() {
        view.showPeriod(unlockedMonth());
        std::vector<int> rows;
        for (size_t r = 0; r < view.rows().size(); ++r) {
            if (view.rows()[r].isEntry()) {
                rows.push_back(static_cast<int>(r));
            }
        }
        if (rows.empty()) {
            return false;
        }
        view.selectRow(rows[random.bounded(static_cast<quint32>(rows.size()))]);
        return true;
    }

    void correct() {
        if (!selectEntryRow() || !commands.openEditEntry()) {
            return;
        }
        switch (random.bounded(3)) {
            case 0:
                dialog.setDescription(QStringLiteral("訂正%1").arg(random.bounded(100)));
                break;
            case 1:
                (dialog.income().isZero() ? dialog.setExpense(someYen())
                                          : dialog.setIncome(someYen()));
                break;
            default:
                dialog.moveDate(static_cast<int>(random.bounded(-10, 11)));
                break;
        }
        dialog.registerEntry();
    }

    void remove() {
        if (!selectEntryRow() || !commands.openEditEntry()) {
            return;
        }
        prompter.answer(DialogResult::Yes);
        dialog.deleteEntry();
    }

    void moveDown() {
        view.showPeriod(unlockedMonth());
        const std::vector<LedgerRow>& rows = view.rows();
        std::vector<int> movable;
        for (size_t r = 0; r + 1 < rows.size(); ++r) {
            if (rows[r].isEntry() && rows[r + 1].isEntry() && rows[r + 1].date.isEmpty()) {
                movable.push_back(static_cast<int>(r));
            }
        }
        if (movable.empty()) {
            return;
        }
        view.selectRow(movable[random.bounded(static_cast<quint32>(movable.size()))]);
        commands.moveEntryDown();
    }

    void randomEdit() {
        const quint32 kind = random.bounded(8);
        if (kind < 3) {
            add();
        } else if (kind < 5) {
            correct();
        } else if (kind < 6) {
            remove();
        } else {
            moveDown();
        }
        dialog.close();
        prompter.clear();
    }

    // The entry lines as the year holds them. The balances the ledger computes
    // into them are left out: they are those of the book shown, which an undo
    // may switch to show the entry it brings back.
    QStringList heldLines() const {
        QStringList lines;
        for (int i = 0; i < ws.entries().count(); ++i) {
            lines.append(ws.entries().at(i).text());
        }
        return lines;
    }

    QRandomGenerator random;
};

// Each edit is one step: undone one by one the year goes back through every
// state it passed, and redone forward through them again.
TEST_F(RandomEditsTest, UndoAndRedoPassThroughEveryEarlierState) {
    for (const quint32 seed : {1u, 7u, 42u, 2015u, 90210u}) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        parseYearFile(fixture(QStringLiteral("yearfile/business_2015.exv")), ws,
                      QDate(2015, 5, 10));
        ws.currentBook = ws.mainBook();
        view.yearLoaded(YearHost::Arrival::Opened);
        ws.markSaved();
        std::vector<QStringList> states{heldLines()};
        for (int edit = 0; edit < 100; ++edit) {
            randomEdit();
            // An edit refused or declined changes nothing and is no step.
            if (heldLines() != states.back()) {
                states.push_back(heldLines());
            }
        }
        ASSERT_GT(states.size(), 40u);

        for (size_t k = states.size() - 1; k-- > 0;) {
            ASSERT_TRUE(commands.undo()) << k;
            ASSERT_EQ(heldLines(), states[k]) << "undone back to " << k;
        }
        EXPECT_FALSE(commands.undo());
        EXPECT_FALSE(ws.modified);
        for (size_t k = 1; k < states.size(); ++k) {
            ASSERT_TRUE(commands.redo()) << k;
            ASSERT_EQ(heldLines(), states[k]) << "redone to " << k;
        }
        EXPECT_FALSE(commands.redo());
        EXPECT_TRUE(prompter.notices().isEmpty()) << prompter.notices().join(u'|').toStdString();
    }
}

}  // namespace
