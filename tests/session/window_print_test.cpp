#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <set>

#include "core/scripted_prompter.h"
#include "ledger/periods.h"
#include "print/print_page_model.h"
#include "print/recording_printer.h"
#include "session/main_window_model.h"
#include "tests/session/window_double.h"
#include "tests/support/temp_dir.h"

namespace tallyrix {
namespace {

using test::fixture;
using test::TempDir;

// One report printed from the window and composed by `tallyrix6-cli compose`:
// the year, what the user does in the window before the print command, the
// command, and the options that ask the command line for the same.
struct ReportCase {
    const char* name;
    const char* year;  // under tests/data, with its history beside it when there is one
    Report report;
    std::function<void(MainWindowModel&, test::WindowDouble&)> printInWindow;
    QStringList options;
};

void showLedger(MainWindowModel& model, const BookRef& book, int month) {
    model.ledger().showBook(book);
    model.ledger().showPeriod(month);
}

const BookRef kMainBook{BookKind::Cash, QStringLiteral("現金出納帳")};

std::vector<ReportCase> reportCases() {
    return {
        {"CashBookOfAMonth",
         "yearfile/business_2015.exv",
         Report::CashBook,
         [](MainWindowModel& m, test::WindowDouble&) {
             showLedger(m, kMainBook, 4);
             m.printLedger();
         },
         {QStringLiteral("--month"), QStringLiteral("4")}},
        {"TitleSearchOverTheYear",
         "yearfile/business_2015.exv",
         Report::CashBookFiltered,
         [](MainWindowModel& m, test::WindowDouble&) {
             m.ledger().state().accountFilter = QStringLiteral("預金");
             m.ledger().showPeriod(PeriodTable::kAllMonths);
             m.printLedger();
         },
         {QStringLiteral("--month"), QStringLiteral("ALL"), QStringLiteral("--account"),
          QStringLiteral("預金")}},
        {"PettyCashBook",
         "yearfile/business_2015.exv",
         Report::PettyCash,
         [](MainWindowModel& m, test::WindowDouble&) {
             showLedger(m, BookRef{BookKind::PettyCash, QStringLiteral("営業部")}, 4);
             m.printLedger();
         },
         {QStringLiteral("--book"), QStringLiteral("小口"), QStringLiteral("営業部"),
          QStringLiteral("--month"), QStringLiteral("4")}},
        {"BankBookOnItsForm",
         "yearfile/business_2015.exv",
         Report::Bank,
         [](MainWindowModel& m, test::WindowDouble&) {
             showLedger(m, BookRef{BookKind::Bank, QStringLiteral("みずほ銀行")}, 5);
             m.printLedger();
             m.printPage()->choosePaper(1);
         },
         {QStringLiteral("--book"), QStringLiteral("預金"), QStringLiteral("みずほ銀行"),
          QStringLiteral("--month"), QStringLiteral("5"), QStringLiteral("--paper"),
          QStringLiteral("1")}},
        {"BalancesOfEveryBook",
         "yearfile/business_2015.exv",
         Report::Balances,
         [](MainWindowModel& m, test::WindowDouble&) {
             showLedger(m, kMainBook, 5);
             m.printBalances();
         },
         {QStringLiteral("--month"), QStringLiteral("5")}},
        {"TableOfTitles",
         "analysis/table_2015.exv",
         Report::TableByTitle,
         [](MainWindowModel& m, test::WindowDouble&) {
             m.showMonthlyTable();
             m.printTable();
         },
         {}},
        {"TableOfATitlesDescriptions",
         "analysis/table_2015.exv",
         Report::TableByDescription,
         [](MainWindowModel& m, test::WindowDouble&) {
             m.showMonthlyTable();
             m.table().openTitle(QStringLiteral("売上"));
             m.printTable();
         },
         {QStringLiteral("--title"), QStringLiteral("売上")}},
        {"Summary",
         "analysis/table_2015.exv",
         Report::Summary,
         [](MainWindowModel& m, test::WindowDouble&) {
             m.showMonthlyTable();
             m.printSummary();
         },
         {}},
        {"GraphOfOneBook",
         "analysis/table_2015.exv",
         Report::Graph,
         [](MainWindowModel& m, test::WindowDouble&) {
             m.showMonthlyTable();
             m.chooseTableBook(1);
             m.printGraph();
         },
         {QStringLiteral("--book"), QStringLiteral("現金"), QStringLiteral("現金出納帳")}},
        {"HistoryOfChanges",
         "yearfile/business_2015.exv",
         Report::History,
         [](MainWindowModel& m, test::WindowDouble& window) {
             window.onHistory = [](ChangeHistoryModel& dialog) { dialog.requestPrint(); };
             m.showHistory();
         },
         {}},
        {"TaxSummary",
         "analysis/table_2015.exv",
         Report::TaxSummary,
         [](MainWindowModel& m, test::WindowDouble&) { m.printTaxSummary(); },
         {}},
        {"ConsumptionTax",
         "analysis/consumption_tax_2026.exv",
         Report::ConsumptionTax,
         [](MainWindowModel& m, test::WindowDouble&) { m.printConsumptionTax(); },
         {}},
        {"TillOfAPettyCashBook",
         "ledger/till_2015.exv",
         Report::CashCount,
         [](MainWindowModel& m, test::WindowDouble& window) {
             window.onCashCount = [](CashCountModel& dialog) {
                 dialog.chooseBook(1);
                 dialog.setDayText(QStringLiteral("2015/04/10"));
                 dialog.setPiecesText(3, QStringLiteral("6"));  // 1,000 yen
                 dialog.setPiecesText(4, QStringLiteral("1"));  // 500 yen
                 dialog.requestPrint();
             };
             m.startDenominationCalculator();
         },
         {QStringLiteral("--book"), QStringLiteral("小口"), QStringLiteral("営業部"),
          QStringLiteral("--date"), QStringLiteral("2015/04/10"), QStringLiteral("--count"),
          QStringLiteral("1000=6"), QStringLiteral("--count"), QStringLiteral("500=1")}},
    };
}

class WindowPrintTest : public ::testing::TestWithParam<ReportCase> {};

// The page the window's print page composes for a report is the page the
// command line composes for it from the same style, line for line: the two
// ask one year session for the report. Line 0, the header the print page
// writes its offsets and printer into, is the print page's own.
TEST_P(WindowPrintTest, TheWindowComposesThePageTheCommandLineComposes) {
    const ReportCase& c = GetParam();
    TempDir data;
    TempDir years;
    const QString fixturePath = fixture(QString::fromUtf8(c.year));
    const QString path = years.file(QFileInfo(fixturePath).fileName());
    ASSERT_TRUE(QFile::copy(fixturePath, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QString history = QFileInfo(fixturePath).path() + u'/' +
                            QFileInfo(fixturePath).completeBaseName() +
                            QStringLiteral(".history.csv");
    if (QFileInfo::exists(history)) {
        ASSERT_TRUE(QFile::copy(history, years.file(QFileInfo(history).fileName())));
    }

    ScriptedPrompter prompter;
    test::WindowDouble window;
    const QString dataFolder = data.file(QStringLiteral("tallyrix6"));
    MainWindowModel model(prompter,
                          Folders{installFolderFor(QStringLiteral(TALLYRIX_BIN_DIR)), dataFolder},
                          {QStringLiteral("tallyrix6"), path},
                          [] { return QDateTime(QDate(2016, 5, 1), QTime(9, 0)); });
    model.setWindow(&window);
    window.model = &model;
    model.initWorkspace();
    model.prepareMainWindow();
    model.offerRecovery();
    RecordingPrinter printer;
    model.setPrinter(printer);
    prompter.clear();
    c.printInWindow(model, window);
    ASSERT_EQ(model.workPage(), MainWindowModel::WorkPage::PrintPreview);
    const PrintPageModel& page = *model.printPage();
    ASSERT_EQ(page.state().report, c.report);
    ASSERT_TRUE(prompter.notices().isEmpty()) << prompter.notices().join(u'\n').toStdString();

    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALLYRIX6_DATA_DIR"), dataFolder);
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(TALLYRIX_BIN_DIR "/tallyrix6-cli"),
              QStringList{QStringLiteral("--today"), QStringLiteral("2016/05/01"),
                          QStringLiteral("compose"), path, QStringLiteral("--report"),
                          QString::number(reportNumber(c.report)), QStringLiteral("--style"),
                          page.state().stylePath} +
                  c.options);
    ASSERT_TRUE(cli.waitForFinished(120000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    QStringList composed;
    for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n')) {
        if (!line.isEmpty() && !line.startsWith(u'#')) {
            composed.append(line);
        }
    }
    ASSERT_GT(composed.size(), 1);
    EXPECT_EQ(page.page().mid(1), composed.mid(1));
}

INSTANTIATE_TEST_SUITE_P(EveryReport, WindowPrintTest, ::testing::ValuesIn(reportCases()),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                             return std::string(info.param.name);
                         });

// Every report of the catalogue is among the cases above.
TEST(WindowPrint, EveryReportOfTheCatalogueIsCompared) {
    std::set<Report> compared;
    for (const ReportCase& c : reportCases()) {
        compared.insert(c.report);
    }
    for (const ReportSpec& spec : reportCatalogue()) {
        if (spec.report == Report::PettyCashFiltered || spec.report == Report::BankFiltered) {
            continue;  // a title search of another book: as the cash book's
        }
        EXPECT_TRUE(compared.contains(spec.report)) << reportNumber(spec.report);
    }
}

}  // namespace
}  // namespace tallyrix
