#include <gtest/gtest.h>

#include <set>

#include "print/report_catalogue.h"

using namespace tallyrix;

namespace {

TEST(StyleFileName, FollowsTheReportAndTheChoices) {
    const struct {
        int report;
        StyleChoices choices;  // paper, font, column, colour
        const char* name;
    } cases[] = {
        {2, {0, 0, 0, 0}, "A4現金出納帳_月分1_ゴシックG.sle"},
        {2, {0, 1, 1, 3}, "A4現金出納帳_月分2_明朝.sle"},
        {3, {0, 0, 1, 1}, "A4現金出納帳_科目指定_ゴシックB.sle"},
        {7, {0, 1, 0, 2}, "A4経費明細帳_月分1_明朝P.sle"},
        {8, {0, 0, 0, 0}, "A4経費明細帳_科目指定_ゴシックG.sle"},
        {10, {0, 0, 0, 0}, "A4銀行勘定帳_科目指定_ゴシックG.sle"},
        // The forms have one style whatever the font and colour.
        {2, {1, 1, 1, 2}, "コクヨ金銭出納帳_リ-101.sle"},
        {8, {2, 0, 0, 0}, "コクヨ経費明細帳_リ-113.sle"},
        {9, {1, 1, 0, 3}, "コクヨ銀行勘定帳_リ-108.sle"},
        {10, {2, 0, 0, 0}, "コクヨ経費明細帳_リ-113.sle"},
        {5, {0, 0, 0, 0}, "A4月別一覧表_科目_ゴシックG.slf"},
        {6, {1, 0, 0, 2}, "B4月別一覧表_摘要_ゴシックP.slf"},
        {6, {1, 1, 0, 3}, "B4月別一覧表_摘要_明朝.slf"},
        {20, {0, 1, 1, 1}, "入出金集計表.sle"},
        {30, {}, "月別帳簿別残高一覧表.sle"},
        {40, {}, "入出金集計グラフ.sle"},
    };
    for (const auto& c : cases) {
        const std::optional<Report> report = reportOfNumber(c.report);
        ASSERT_TRUE(report) << c.report;
        EXPECT_EQ(styleFileName(*report, c.choices), QString::fromUtf8(c.name)) << c.report;
    }
}

TEST(ReportCatalogue, FilesPapersAndRuns) {
    EXPECT_EQ(reportSpec(Report::CashBookFiltered).settingsFile, "config/note2.conf");
    EXPECT_EQ(reportSpec(Report::TableByDescription).settingsFile, "config/table1.conf");
    EXPECT_EQ(reportSpec(Report::Graph).settingsFile, "config/total3.conf");
    EXPECT_EQ(printerSettingsFile(Report::CashBook, 1), QStringLiteral("config/2-1.conf"));
    EXPECT_EQ(reportSpec(Report::BankFiltered).paperChoices,
              (QStringList{"A4用紙", "コクヨ勘定帳", "コクヨ経費帳"}));
    EXPECT_EQ(reportSpec(Report::TableByTitle).paperChoices, (QStringList{"A4", "B4"}));
    EXPECT_EQ(reportSpec(Report::Balances).paperChoices, QStringList{"A4"});
    const struct {
        int report;
        PrintRun run;
    } runs[] = {{2, PrintRun::Months},     {9, PrintRun::Months},   {10, PrintRun::Current},
                {6, PrintRun::Current},    {30, PrintRun::Current}, {20, PrintRun::SinglePage},
                {40, PrintRun::SinglePage}};
    for (const auto& r : runs) {
        EXPECT_EQ(reportSpec(*reportOfNumber(r.report)).run, r.run) << r.report;
    }
    EXPECT_EQ(ledgerReportOf(std::nullopt, false), Report::CashBook);
    EXPECT_EQ(ledgerReportOf(BookKind::PettyCash, true), Report::PettyCashFiltered);
    EXPECT_EQ(ledgerReportOf(BookKind::Bank, true), Report::BankFiltered);
}

TEST(ReportCatalogue, EveryReportIsFoundByItsNumberAndItsNameAndNothingElseIs) {
    std::set<QString> names;
    for (const ReportSpec& spec : reportCatalogue()) {
        EXPECT_EQ(reportNamed(QString::number(reportNumber(spec.report))), spec.report);
        EXPECT_EQ(reportNamed(spec.commandName), spec.report);
        EXPECT_TRUE(names.insert(spec.commandName).second) << spec.commandName.toStdString();
    }
    for (const char* other : {"0", "4", "11", "", "cash", "2x"}) {
        EXPECT_FALSE(reportNamed(QString::fromUtf8(other))) << other;
    }
    EXPECT_EQ(reportNumbersText(),
              QStringLiteral("2, 3, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70 or 80"));
}

TEST(ReportCatalogue, EachTableLevelPrintsOneTableReportThatReadsTheTable) {
    EXPECT_EQ(reportNumber(tableReportOf(TableLevel::Accounts)), 5);
    EXPECT_EQ(reportNumber(tableReportOf(TableLevel::Descriptions)), 6);
    // A table report without a level, or two with one level, would print the
    // wrong report from the table page and the command line.
    for (const ReportSpec& spec : reportCatalogue()) {
        const int number = reportNumber(spec.report);
        EXPECT_EQ(spec.tableLevel.has_value(), spec.isTable()) << number;
        if (spec.tableLevel) {
            EXPECT_EQ(tableReportOf(*spec.tableLevel), spec.report) << number;
            EXPECT_EQ(spec.rows, RowSource::Table) << number;
        }
    }
}

TEST(ReportCatalogue, TheShippedStylesAreEveryNameThePrintPageCanAskFor) {
    const QStringList names = shippedStyleNames();
    // Plain-paper ledgers, tables, the seven reports of one style, three forms: no name twice.
    EXPECT_EQ(names.size(), 3 * 3 * 2 * 4 + 2 * 2 * 2 * 4 + 7 + 3);
    for (const ReportSpec& spec : reportCatalogue()) {
        for (int font = 0; font < kFontChoices; ++font) {
            for (int column = 0; column < kColumnChoices; ++column) {
                for (int colour = 0; colour < kColourChoices; ++colour) {
                    const QString name = styleFileName(spec.report, {0, font, column, colour});
                    EXPECT_TRUE(names.contains(name)) << name.toStdString();
                }
            }
        }
    }
    for (const ReportSpec& spec : reportCatalogue()) {
        for (int paper = 1; paper < spec.paperChoices.size() && spec.isLedger(); ++paper) {
            EXPECT_TRUE(names.contains(styleFileName(spec.report, {paper, 1, 1, 2})));
        }
    }
    for (const char* form : {"コクヨ金銭出納帳_リ-101.sle", "コクヨ銀行勘定帳_リ-108.sle",
                             "コクヨ経費明細帳_リ-113.sle"}) {
        EXPECT_TRUE(names.contains(QString::fromUtf8(form))) << form;
    }
}

}  // namespace
