#include "session/main_window_model.h"

#include <gtest/gtest.h>

#include "tests/session/window_double.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

const QDateTime kMay2015(QDate(2015, 5, 10), QTime(9, 30));

QStringList descriptionsShown(const LedgerModel& ledger) {
    QStringList texts;
    for (const LedgerRow& row : ledger.rows()) {
        texts.append(row.description);
    }
    return texts;
}

// A new entry as the user makes it: the first title, a description, an income.
void enterIncome(EntryDialogModel& entry, const QString& description, qint64 yen) {
    entry.pick(0);
    entry.setDescription(description);
    entry.setIncome(Amount::fromYen(yen));
    entry.registerEntry();
    entry.close();
}

}  // namespace

TEST(MainWindowModel, StartsOnTodaysMonthOfTheYearNamedOnTheCommandLine) {
    StartedModel started(kMay2015, QStringLiteral("business_2015.exv"));
    MainWindowModel& model = *started.model;
    EXPECT_EQ(model.workspace().currentFilePath, started.path);
    EXPECT_EQ(model.ledger().state().currentMonth, 5);
    EXPECT_EQ(model.statusPanels().tabMonth, QStringLiteral("5"));

    started.window.onEntryDialog = [](EntryDialogModel& entry) {
        enterIncome(entry, QStringLiteral("五月の売上"), 1200);
    };
    model.newEntry();
    EXPECT_TRUE(descriptionsShown(model.ledger()).contains(QStringLiteral("五月の売上")));
    EXPECT_TRUE(model.workspace().modified);
}
