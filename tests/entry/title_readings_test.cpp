#include "entry/title_readings.h"

#include <gtest/gtest.h>

#include "core/cp932.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

TEST(TitleReadingsTest, AFolderWithoutReadingsGetsTheShippedOnes) {
    TempDir dir;
    const QStringList titles{QStringLiteral("売上"), QString(), QStringLiteral("自作科目")};
    EXPECT_EQ(loadTitleReadings(dir.file("yomi1.dat"), titles),
              (QStringList{QStringLiteral("ウリアゲ"), QString(), QString()}));
}

TEST(TitleReadingsTest, SavedReadingsComeBackByTitleAndWinOverTheShippedOnes) {
    TempDir dir;
    const QString path = dir.file("yomi1.dat");
    saveTitleReadings(
        path,
        {QStringLiteral("売上"), QString(), QStringLiteral("自作科目"), QStringLiteral("雑費")},
        {QStringLiteral("ウリアゲダカ"), QString(), QStringLiteral("ジサクカモク"), QString()});
    // One line per title that is not blank, in code page 932.
    EXPECT_EQ(readBytes(path),
              encodeCp932(QStringLiteral("売上\tウリアゲダカ\r\n自作科目\tジサクカモク\r\n"
                                         "雑費\t\r\n")));
    // The master was rearranged since: the readings follow their titles, and a
    // title saved without one falls back to the shipped reading.
    EXPECT_EQ(loadTitleReadings(path, {QStringLiteral("雑費"), QStringLiteral("自作科目"),
                                       QStringLiteral("売上")}),
              (QStringList{QStringLiteral("ザッピ"), QStringLiteral("ジサクカモク"),
                           QStringLiteral("ウリアゲダカ")}));
}

}  // namespace
