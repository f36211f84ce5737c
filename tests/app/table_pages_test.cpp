#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "analysis/monthly_table.h"
#include "app/main_window.h"
#include "core/cp932.h"
#include "core/line_store.h"
#include "core/program_settings.h"
#include "core/scripted_prompter.h"
#include "print/print_page_model.h"
#include "print/report_catalogue.h"
#include "tests/support/gui_events.h"
#include "tests/support/temp_dir.h"
#include "widgets/monthly_grid.h"
#include "widgets/summary_graph.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

const QDateTime kNow(QDate(2015, 5, 10), QTime(9, 30));

// The main window on the table year of the analysis fixtures (start month 4,
// the cash book, 営業部, みずほ銀行 and ゆうちょ銀行).
class TablePagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = years.file("table_2015.exv");
        QFile::copy(fixture("analysis/table_2015.exv"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        window = start();
    }
    std::unique_ptr<MainWindow> start() {
        auto w = std::make_unique<MainWindow>(
            prompter, folders, QStringList{QStringLiteral("tallyrix6"), path}, [] { return kNow; });
        EXPECT_TRUE(showActive(w.get()));
        prompter.clear();
        return w;
    }
    template <class T>
    T* child(const char* name) const {
        T* found = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    MainWindowModel& model() { return window->model(); }
    MonthlyGrid* grid() const { return child<MonthlyGrid>("monthlyGrid"); }
    QString caption() const { return child<QLabel>("tableCaption")->text(); }
    QWidget* shownPage() const { return child<QStackedWidget>("workPages")->currentWidget(); }
    // Double-clicks the grid row of a table row, as the user's hand would.
    void openRow(int tableRow) {
        const QModelIndex index = grid()->gridModel().index(tableRow - 1, 1);
        grid()->scrollTo(index);
        doubleClick(grid()->viewport(), grid()->visualRect(index).center());
    }
    QStringList taskTexts() const {
        QStringList texts;
        for (const auto& r : prompter.records()) {
            if (r.kind == ScriptedPrompter::Kind::Task) {
                texts.append(r.text);
            }
        }
        return texts;
    }

    TempDir tmp;
    TempDir years;
    Folders folders{installFolderFor(QStringLiteral(TALLYRIX_BIN_DIR)),
                    tmp.file("data/orbelle/tallyrix6")};
    ScriptedPrompter prompter;
    QString path;
    std::unique_ptr<MainWindow> window;
};

TEST_F(TablePagesTest, CtrlEShowsTheTableOfAllBooksWithoutTheSidePane) {
    window->action(Command::ShowMonthlyTable)->trigger();
    EXPECT_EQ(shownPage()->objectName(), "月別一覧表");
    EXPECT_TRUE(child<QStackedWidget>("sidePages")->isHidden());
    EXPECT_FALSE(window->menu(1)->isEnabled());
    EXPECT_EQ(caption(), "月別科目一覧表");
    auto* books = child<QComboBox>("notes_select");
    ASSERT_EQ(books->count(), 5);
    EXPECT_EQ(books->itemText(0), "全帳簿");
    EXPECT_EQ(books->itemText(4), "ゆうちょ銀行");
    EXPECT_EQ(books->currentIndex(), 0);
    EXPECT_EQ(grid()->gridModel().headerData(2, Qt::Horizontal).toString(), "4月度");
    EXPECT_EQ(grid()->gridModel().tableCell(3, 1), "売上");
    EXPECT_EQ(grid()->gridModel().tableCell(15, 1), "【収　支　計】");
}

TEST_F(TablePagesTest, TheToolTabShowsTheTableAndItsButtonsDrillAndGoBack) {
    child<QTabWidget>("toolTabs")->setCurrentIndex(2);
    ASSERT_EQ(shownPage()->objectName(), "月別一覧表");
    openRow(3);
    EXPECT_EQ(caption(), "売上明細表");
    EXPECT_EQ(grid()->gridModel().tableCell(2, 1), "現金売上");
    EXPECT_EQ(grid()->gridModel().tableCell(3, 1), "振込入金");
    EXPECT_EQ(model().table().statusTitle(), "売上");

    openRow(1);  // a part heading at the description level: nothing at all
    EXPECT_EQ(caption(), "売上明細表");

    child<QToolButton>("button_back")->click();
    EXPECT_EQ(caption(), "月別科目一覧表");
    window->runCommand(Command::TableBack);
    EXPECT_EQ(taskTexts(), QStringList{"現在は科目一覧表示中です、これ以上は戻れません"});
}

// At the smallest window the table is used by keyboard alone and its yearly
// totals stay in sight.
TEST_F(TablePagesTest, TheTableIsUsedByKeyboardInASmallWindow) {
    window->resize(1280, 749);
    window->action(Command::ShowMonthlyTable)->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), grid());
    const QTableView* totals = grid()->frozenTotals();
    ASSERT_TRUE(totals->isVisible());
    const QRect shown = totals->geometry().intersected(grid()->viewport()->geometry());
    EXPECT_EQ(shown.width(), grid()->columnWidth(MonthlyTable::kYearColumn));

    // Down to 売上 (table row 3), Enter: its descriptions; Backspace: back.
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(caption(), "売上明細表");
    EXPECT_EQ(QApplication::focusWidget(), grid());
    QTest::keyClick(grid(), Qt::Key_Backspace);
    EXPECT_EQ(caption(), "月別科目一覧表");
    // Back on the title it left, ready for the next one.
    EXPECT_EQ(grid()->currentIndex().row() + 1, 3);
    QTest::keyClick(grid(), Qt::Key_Backspace);
    EXPECT_EQ(taskTexts(), QStringList{"現在は科目一覧表示中です、これ以上は戻れません"});
    // Alt+Left steps back as Backspace does, and from the titles to the ledger.
    openRow(3);
    QTest::keyClick(grid(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(caption(), "月別科目一覧表");
    QTest::keyClick(grid(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shownPage()->objectName(), "現金出納帳");
    EXPECT_EQ(taskTexts().size(), 1);
}

TEST_F(TablePagesTest, TheBookChooserComputesTheChosenBook) {
    window->action(Command::ShowMonthlyTable)->trigger();
    auto* books = child<QComboBox>("notes_select");
    books->setCurrentIndex(3);
    emit books->activated(3);
    EXPECT_EQ(grid()->gridModel().tableCell(2, 1), "現金");
    EXPECT_EQ(model().table().bookName(), "みずほ銀行");
    window->runCommand(Command::ComputeTable);  // "集計" keeps the chosen book
    EXPECT_EQ(child<QComboBox>("notes_select")->currentIndex(), 3);
}

TEST_F(TablePagesTest, TheGraphShowsTheSummaryOfTheLastTable) {
    window->action(Command::ShowMonthlyTable)->trigger();
    window->runCommand(Command::ShowGraph);
    EXPECT_EQ(shownPage()->objectName(), "入出金グラフ");
    EXPECT_TRUE(child<QStackedWidget>("sidePages")->isHidden());
    const SummaryFigures& shown = child<SummaryGraph>("summaryGraph")->figures();
    EXPECT_EQ(shown.slot(2).tincome.text, "120,000");
    EXPECT_EQ(shown.slot(2).income.height, 300);
    EXPECT_EQ(shown.range(), "2015年04月01日～2016年03月31日");
    // "集計" brings the table back.
    window->runCommand(Command::ComputeTable);
    EXPECT_EQ(shownPage()->objectName(), "月別一覧表");
}

// 収支内訳 sums the year by line of the tax return with the shipped list; the
// titles it does not name are listed; CSV出力 on its page writes it.
TEST_F(TablePagesTest, TheTaxSummaryPageShowsTheLinesAndExportsThem) {
    window->action(Command::ShowMonthlyTable)->trigger();
    window->runCommand(Command::ShowTaxSummary);
    ASSERT_EQ(shownPage()->objectName(), "taxSummary");
    EXPECT_TRUE(child<QStackedWidget>("sidePages")->isHidden());
    const auto* table = child<QTableWidget>("taxSummary");
    EXPECT_FALSE(table->tabKeyNavigation());  // Tab goes on to the next control
    EXPECT_EQ(table->item(0, 0)->text(), "売上(収入)金額");
    EXPECT_EQ(table->item(0, 1)->text(), "171,234");
    EXPECT_EQ(table->item(0, 2)->text(), "売上");
    EXPECT_EQ(table->item(21, 0)->text(), "経費計");
    EXPECT_EQ(table->item(22, 0)->text(), "差引金額");
    EXPECT_EQ(table->item(23, 0)->text(), "未割当");
    EXPECT_EQ(table->item(23, 2)->text(), "Web広告（収入 0・支出 3,000）");

    const QString csv = years.file("tax.csv");
    prompter.answerText(csv).answer(DialogResult::Yes);
    window->runCommand(Command::ExportCsv);
    const QByteArray bytes = readBytes(csv);
    EXPECT_TRUE(bytes.startsWith(encodeCp932("2015年度 収支内訳"))) << bytes.left(40).toStdString();
    EXPECT_TRUE(bytes.contains(
        encodeCp932("\r\n収支内訳書の行,金額,科目,収入,支出\r\n売上(収入)金額,171234,売上,,\r\n")));
}

// 消費税集計 shows the worksheet of a taxable year; Enter on a line shows the
// entries behind it in the ledger, every book over the whole year. A year of
// 免税事業者 has no worksheet and says where the method is chosen.
TEST_F(TablePagesTest, TheConsumptionTaxPageShowsTheWorksheetAndOpensTheEntriesOfALine) {
    window->runCommand(Command::ShowConsumptionTax);
    ASSERT_EQ(prompter.notices().size(), 1);
    EXPECT_TRUE(prompter.notices()[0].contains(QStringLiteral("環境設定の「消費税」")));
    EXPECT_NE(shownPage()->objectName(), "consumptionTax");
    prompter.clear();

    window.reset();
    path = years.file("consumption_tax_2026.exv");
    QFile::copy(fixture("analysis/consumption_tax_2026.exv"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    window = start();
    window->runCommand(Command::ShowConsumptionTax);
    ASSERT_EQ(shownPage()->objectName(), "consumptionTax");
    auto* table = child<QTableWidget>("consumptionTax");
    int transitional = -1;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 1)->text().startsWith(
                QStringLiteral("課税仕入 10% 経過措置 2026/10/01"))) {
            transitional = row;
        }
    }
    ASSERT_GE(transitional, 0);
    EXPECT_EQ(table->item(transitional, 3)->text(), "11,000");
    EXPECT_EQ(table->item(transitional, 4)->text(), "70%");
    EXPECT_EQ(table->item(transitional, 5)->text(), "546");
    EXPECT_EQ(table->item(table->rowCount() - 1, 1)->text(), "課税仕入 10%（控除区分なし）");

    table->setFocus();
    table->setCurrentCell(transitional, 1);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(model().workPage(), MainWindowModel::WorkPage::Ledger);
    QStringList dates;
    for (const LedgerRow& row : model().ledger().rows()) {
        if (row.isEntry()) {
            dates.append(row.date + u' ' + row.expense);
        }
    }
    EXPECT_EQ(dates, QStringList{"11月05日 11,000"});
    EXPECT_TRUE(prompter.notices().isEmpty());
}

// 収支内訳印刷 prints the summary the page shows through its own style; a
// pocket-money year has no summary to show or print and says so.
TEST_F(TablePagesTest, TheTaxSummaryPrintsThroughItsOwnStyle) {
    window->runCommand(Command::PrintTaxSummary);
    const PrintPageModel* print = model().printPage();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(shownPage()->objectName(), "印刷プレビュー");
    EXPECT_EQ(print->state().report, Report::TaxSummary);
    EXPECT_EQ(print->state().stylePath, folders.dataFile("style/収支内訳.sle"));
    const QString page = print->page().join(u'\n');
    for (const char* text :
         {"2015/04/01～2016/03/31", "売上(収入)金額", "171,234", "Web広告（収入 0・支出 3,000）"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_TRUE(prompter.records().empty());

    QFile::copy(fixture("yearfile/pocket_2015.exv"), years.file("pocket_2015.exv"));
    prompter.answerText(years.file("pocket_2015.exv"));
    window->runCommand(Command::OpenFile);
    prompter.clear();
    for (const Command command : {Command::ShowTaxSummary, Command::PrintTaxSummary}) {
        window->runCommand(command);
        EXPECT_EQ(prompter.notices(),
                  QStringList{"確認: 収支内訳は現金出納帳（事業用）の集計です。"});
        EXPECT_NE(shownPage()->objectName(), "taxSummary");
        prompter.clear();
    }
}

TEST_F(TablePagesTest, CsvExportsTheTableOnItsPageAndTheLedgerElsewhere) {
    const QString table = years.file("table.csv");
    const QString ledger = years.file("ledger.csv");
    window->action(Command::ShowMonthlyTable)->trigger();
    // The file, then its encoding (Shift_JIS), then the heading question.
    prompter.answerText(table).answer(DialogResult::Yes).answer(DialogResult::No);
    window->runCommand(Command::ExportCsv);
    EXPECT_TRUE(readBytes(table).startsWith(encodeCp932("■収入の部\r\n受取利息,0,")));

    child<QTabWidget>("toolTabs")->setCurrentIndex(0);
    child<QTabWidget>("toolTabs")->setCurrentIndex(1);
    ASSERT_EQ(shownPage()->objectName(), "現金出納帳");
    prompter.answerText(ledger)
        .answer(DialogResult::Yes)
        .answer(DialogResult::No)
        .answer(DialogResult::No);
    window->runCommand(Command::ExportCsv);
    EXPECT_TRUE(readBytes(ledger).startsWith(
        encodeCp932("現金,現金出納帳,現金,現金出納帳,2015/04/01,売上,現金売上,50000,0,\r\n")));
    EXPECT_EQ(prompter.records().front().file.initialDir, years.path());
    EXPECT_EQ(taskTexts().count("CSVファイルへ出力しました。"), 2);
}

TEST_F(TablePagesTest, TheCsvEncodingChosenIsOfferedAgainAfterARestart) {
    const QString conf = folders.dataFile("tallyrix.conf");
    ProgramSettings settings;
    settings.companyName = QStringLiteral("有限会社テスト");
    writeProgramSettings(conf, settings);
    window->close();
    window = start();
    const QByteArray before = readBytes(conf);
    const auto encodingQuestions = [this] {
        QStringList texts;
        for (const ScriptedPrompter::Record& r : prompter.records()) {
            if (r.kind == ScriptedPrompter::Kind::YesNoCancel) {
                texts.append(r.text);
            }
        }
        return texts;
    };
    const QString ledger = years.file("ledger.csv");
    // A cancel at the encoding writes nothing and remembers nothing.
    prompter.answerText(ledger).answer(DialogResult::Cancel);
    window->runCommand(Command::ExportCsv);
    EXPECT_FALSE(QFile::exists(ledger));
    EXPECT_EQ(readBytes(conf), before);

    prompter.answerText(ledger)
        .answer(DialogResult::No)
        .answer(DialogResult::No)
        .answer(DialogResult::No);
    window->runCommand(Command::ExportCsv);
    EXPECT_TRUE(readBytes(ledger).startsWith(
        "\xEF\xBB\xBF現金,現金出納帳,現金,現金出納帳,2015/04/01,売上,現金売上,50000,0,\r\n"));
    EXPECT_TRUE(encodingQuestions().last().endsWith("前回: Shift_JIS"));
    // Only the one line is added; the rest of the file stays as it was.
    EXPECT_EQ(readBytes(conf), before + "[CSV_ENCODING]=UTF8\r\n");

    window->close();
    window = start();
    prompter.clear();
    prompter.answerText(ledger).answer(DialogResult::Cancel);
    window->runCommand(Command::ExportCsv);
    ASSERT_EQ(encodingQuestions().size(), 1);
    EXPECT_TRUE(encodingQuestions().front().endsWith("前回: UTF-8 (BOM付き)"));
}

TEST_F(TablePagesTest, ColumnWidthsAreWrittenAtCloseAndReadAtStart) {
    window->action(Command::ShowMonthlyTable)->trigger();
    grid()->horizontalHeader()->resizeSection(1, 180);
    window->close();
    LineStore saved;
    saved.loadFromFile(folders.dataFile("ini/display2.dat"));
    ASSERT_EQ(saved.count(), 17);
    EXPECT_EQ(saved.at(0), "[Version]=1.00");
    EXPECT_EQ(saved.at(2), "[list_colwidths[1]]=180");
    EXPECT_EQ(saved.at(16), "[list_colwidths[15]]=100");

    window = start();
    EXPECT_EQ(grid()->columnWidth(1), 180);
    EXPECT_EQ(grid()->columnWidth(0), 30);
}

TEST_F(TablePagesTest, OpeningAYearEmptiesTheSummary) {
    window->action(Command::ShowMonthlyTable)->trigger();
    ASSERT_EQ(model().table().summary().slot(1).tincome.text, "50,000");
    prompter.answerText(path);
    window->runCommand(Command::OpenFile);
    EXPECT_EQ(model().table().summary().slot(1).tincome.text, "0");
    EXPECT_EQ(model().table().summary().slot(1).month.text, "1月");
    EXPECT_EQ(model().table().summary().maxlevel().text, "");
    EXPECT_EQ(shownPage()->objectName(), "現金出納帳");
}

}  // namespace
