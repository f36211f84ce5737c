#include "app/range_search_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialog_host.h"
#include "ledger/ledger_search.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/gui_events.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

class RangeSearchDialogTest : public ::testing::Test, public LedgerFixture {
protected:
    RangeSearchDialogTest() : search(view, prompter) { view.showPeriod(5); }
    LedgerSearch search;
    DialogHost windows;
};

TEST_F(RangeSearchDialogTest, TheRangesTypedSearchTheYear) {
    RangeSearchModel model(view, search, prompter);
    whenModalShows([](QWidget* dialog) {
        typeText(dialog->findChild<QLineEdit*>(QStringLiteral("dateFrom")),
                 QStringLiteral("2015/04/10"));
        typeText(dialog->findChild<QLineEdit*>(QStringLiteral("expenseFrom")),
                 QStringLiteral("10,000"));
        dialog->findChild<QCheckBox*>(QStringLiteral("wholeYear"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("runButton"))->click();
    });
    windows.showRangeSearch(model);
    EXPECT_TRUE(model.applied());
    EXPECT_EQ(view.state().currentMonth, PeriodTable::kAllMonths);
    EXPECT_EQ(view.state().ranges.dateFrom, QDate(2015, 4, 10));
    EXPECT_EQ(view.state().ranges.expenseFrom, Amount::fromYen(10000));
}

// The empty date fields hint at dates of the year open, not of another.
TEST_F(RangeSearchDialogTest, TheDateFieldsHintAtThePeriodShown) {
    RangeSearchModel model(view, search, prompter);
    QStringList hints;
    whenModalShows([&](QWidget* dialog) {
        for (const char* name : {"dateFrom", "dateTo"}) {
            hints.append(
                dialog->findChild<QLineEdit*>(QString::fromLatin1(name))->placeholderText());
        }
        key(dialog, Qt::Key_Escape);
    });
    windows.showRangeSearch(model);
    EXPECT_EQ(hints, (QStringList{"2015/04/21", "2015/05/20"}));
}

TEST_F(RangeSearchDialogTest, AFieldThatIsNoDateKeepsTheDialogAndEscCancels) {
    RangeSearchModel model(view, search, prompter);
    whenModalShows([](QWidget* dialog) {
        auto* to = dialog->findChild<QLineEdit*>(QStringLiteral("dateTo"));
        typeText(to, QStringLiteral("5月"));
        dialog->findChild<QPushButton*>(QStringLiteral("runButton"))->click();
        // Still open, the text as typed.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(to->text(), QStringLiteral("5月"));
        key(dialog, Qt::Key_Escape);
    });
    windows.showRangeSearch(model);
    EXPECT_FALSE(model.applied());
    EXPECT_EQ(prompter.notices().size(), 1);
    EXPECT_FALSE(view.state().anyRange());
}

}  // namespace
