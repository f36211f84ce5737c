#include "yearfile/previous_year.h"

#include <gtest/gtest.h>

#include "tests/yearfile/year_fixture.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

TEST(PreviousYear, NamesWithOneNumberOneLower) {
    const struct {
        const char* name;
        QStringList expected;
    } cases[] = {
        {"2016.exv", {"2015.exv"}},
        {"令和8年度.exv", {"令和7年度.exv"}},
        {"shop_08.exv", {"shop_07.exv"}},
        {"R8_2026.exv", {"R7_2026.exv", "R8_2025.exv"}},
        {"2000.exv", {"1999.exv"}},
        {"cash book.exv", {}},
        {"20160401.exv", {}},  // a date stamp, no year number
        {"0.exv", {}},
        {"2016", {"2015"}},
        {"v2.exv3", {"v1.exv3"}},  // the extension's digits are no year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList expected;
        for (const QString& name : c.expected) {
            expected.append("/years/" + name);
        }
        EXPECT_EQ(previousYearNames(QStringLiteral("/years/") + QString::fromUtf8(c.name)),
                  expected);
    }
}

class PreviousYearTest : public ::testing::Test, public YearFixture {};

TEST_F(PreviousYearTest, TheYearCarriedOverFromElseTheFileNamedForTheYearBefore) {
    const QString source = copyOfFixture("business_2015.exv");
    ASSERT_TRUE(files.openYearFile(source));
    EXPECT_EQ(readPreviousYear(ws, clock.date()), nullptr);

    // The next year under a name that tells nothing still knows where it came from.
    const QString next = yearsDir.file("next.exv");
    prompter.answerText(next);
    newYear.makeNextYear();
    auto before = readPreviousYear(ws, clock.date());
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->entries().count(), 8);
    EXPECT_EQ(before->periods().startYear, 2015);

    // Opened again it is a year like any other: its name must lead the way.
    ASSERT_TRUE(files.openYearFile(next));
    EXPECT_EQ(readPreviousYear(ws, clock.date()), nullptr);
    ASSERT_TRUE(QFile::copy(source, yearsDir.file("shop2015.exv")));
    ASSERT_TRUE(QFile::copy(next, yearsDir.file("shop2016.exv")));
    ASSERT_TRUE(files.openYearFile(yearsDir.file("shop2016.exv")));
    before = readPreviousYear(ws, clock.date());
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->entries().count(), 8);

    // A file named for the year before that begins another year is not it, nor
    // one that cannot be read.
    ASSERT_TRUE(QFile::copy(next, yearsDir.file("shop2017.exv")));
    ASSERT_TRUE(files.openYearFile(yearsDir.file("shop2017.exv")));
    EXPECT_EQ(readPreviousYear(ws, clock.date()), nullptr);
    writeBytes(yearsDir.file("shop2015.exv"), "d04=,2015/13/45,x,\r\n");
    ASSERT_TRUE(files.openYearFile(yearsDir.file("shop2016.exv")));
    EXPECT_EQ(readPreviousYear(ws, clock.date()), nullptr);

    // A new empty year has no year before.
    newYear.newBusinessYear();
    EXPECT_EQ(readPreviousYear(ws, clock.date()), nullptr);
}

}  // namespace
