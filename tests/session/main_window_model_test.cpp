#include "session/main_window_model.h"

#include <gtest/gtest.h>

#include "core/bracket_keys.h"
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

TEST(MainWindowModel, TheFirstPlaceOfTheWindowKeepsItsTitleBarOnTheScreen) {
    StartedModel started(kMay2015);
    const MainWindowModel& model = *started.model;
    // Nothing saved: 10/10 at the minimum size, by the frame, inside the area
    // left by the desktop's panels.
    const struct {
        QRect available;
        QRect placed;
    } cases[] = {
        {QRect(0, 0, 1920, 1080), QRect(10, 10, 1279, 749)},
        {QRect(0, 27, 1280, 773), QRect(1, 27, 1279, 749)},
        {QRect(), QRect(10, 10, 1279, 749)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available.y());
        const MainWindowModel::WindowPlace place = model.initialGeometry(c.available);
        EXPECT_EQ(place.rect, c.placed);
        EXPECT_TRUE(place.frameAt);
    }
    // A saved place is the window's inside, as it was saved.
    saveWindowPlacement(model.folders().dataFile(QStringLiteral("ini")),
                        QStringLiteral("tallyrix6"), 40, 50, 1400, 900);
    const MainWindowModel::WindowPlace saved = model.initialGeometry(QRect(0, 0, 1920, 1080));
    EXPECT_EQ(saved.rect, QRect(50, 40, 1400, 900));
    EXPECT_FALSE(saved.frameAt);
}
