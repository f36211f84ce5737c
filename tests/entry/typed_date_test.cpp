#include "entry/typed_date.h"

#include <gtest/gtest.h>

using namespace tallyrix;

namespace {

const DateSpan kAprilToMarch{QDate(2015, 4, 1), QDate(2016, 3, 31)};
// Closing on the 20th: the year starts on 21 March.
const DateSpan kClosingOnThe20th{QDate(2015, 3, 21), QDate(2016, 3, 20)};
const QDate kShown(2015, 6, 15);

const QString kUnreadable = QStringLiteral(
    "は日付として読めません。年/月/日（2015/4/10）、月/日（4/10）、月日4桁（0410）、日（10）"
    "のどれかで入力して下さい");
const QString kNoSuchDay = QStringLiteral("という日付はありません");
const QString kOutside = QStringLiteral(
    "は会計年度（2015/04/01～2016/03/31）の日付ではありません。年度内の日付を入力して下さい");
const QString kOutsideClosingOnThe20th = QStringLiteral(
    "は会計年度（2015/03/21～2016/03/20）の日付ではありません。年度内の日付を入力して下さい");

TEST(TypedDateTest, EachFormReadsTheDayInsideTheFiscalYear) {
    const struct {
        const char* typed;
        QDate date;
        DateSpan year = kAprilToMarch;
    } cases[] = {
        {"2015/07/03", QDate(2015, 7, 3)},
        {"2016/2/29", QDate(2016, 2, 29)},
        {"20150703", QDate(2015, 7, 3)},
        {"12/7", QDate(2015, 12, 7)},
        {"1207", QDate(2015, 12, 7)},
        // Months before the start month are in the year's second calendar year.
        {"3/10", QDate(2016, 3, 10)},
        {"0310", QDate(2016, 3, 10)},
        {"2/29", QDate(2016, 2, 29)},
        {"4/1", QDate(2015, 4, 1)},
        // A lone day is in the month shown.
        {"7", QDate(2015, 6, 7)},
        {"30", QDate(2015, 6, 30)},
        // Full-width digits and slashes, blanks around.
        {"１２／７", QDate(2015, 12, 7)},
        {" 1207 ", QDate(2015, 12, 7)},
        // With closing days the same month falls on both ends of the year.
        {"3/25", QDate(2015, 3, 25), kClosingOnThe20th},
        {"3/10", QDate(2016, 3, 10), kClosingOnThe20th},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedDate read = readTypedDate(QString::fromUtf8(c.typed), kShown, c.year);
        EXPECT_EQ(read.problem, QString());
        EXPECT_EQ(read.date, c.date);
    }
}

TEST(TypedDateTest, TextThatNamesNoDayOfTheYearIsRefusedWithWhy) {
    const struct {
        const char* typed;
        QString problem;
        DateSpan year = kAprilToMarch;
        QDate shown = kShown;
    } cases[] = {
        {"", QStringLiteral("「」") + kUnreadable},
        {"abc", QStringLiteral("「abc」") + kUnreadable},
        {"123", QStringLiteral("「123」") + kUnreadable},
        {"201507", QStringLiteral("「201507」") + kUnreadable},
        {"15/7/3", QStringLiteral("「15/7/3」") + kUnreadable},
        {"7/", QStringLiteral("「7/」") + kUnreadable},
        {"1/2/3/4", QStringLiteral("「1/2/3/4」") + kUnreadable},
        {"-5", QStringLiteral("「-5」") + kUnreadable},
        {"4/31", QStringLiteral("「4/31」") + kNoSuchDay},
        {"1301", QStringLiteral("「1301」") + kNoSuchDay},
        {"31", QStringLiteral("「31」") + kNoSuchDay},  // June has 30 days
        {"0", QStringLiteral("「0」") + kNoSuchDay},
        {"2015/2/29", QStringLiteral("「2015/2/29」") + kNoSuchDay},
        // A year without 29 February.
        {"2/29",
         QStringLiteral("「2/29」は会計年度（2016/04/01～2017/03/31）の日付ではありません。"
                        "年度内の日付を入力して下さい"),
         DateSpan{QDate(2016, 4, 1), QDate(2017, 3, 31)}},
        {"2015/3/31", QStringLiteral("「2015/3/31」") + kOutside},
        {"20160401", QStringLiteral("「20160401」") + kOutside},
        // After the last closing day, in the month the year ends in.
        {"2016/3/25", QStringLiteral("「2016/3/25」") + kOutsideClosingOnThe20th,
         kClosingOnThe20th},
        {"25", QStringLiteral("「25」") + kOutsideClosingOnThe20th, kClosingOnThe20th,
         QDate(2016, 3, 18)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedDate read = readTypedDate(QString::fromUtf8(c.typed), c.shown, c.year);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_FALSE(read.date.isValid());
    }
}

}  // namespace
