/*
 * Tests PrintPageModel, the logic of the print page, against a fake data source, a printer that
 * records its calls and a prompter that answers from a script. FakeSources supplies a year
 * starting in April 2015 and generated ledger rows for each month. PrintPageTest writes style
 * templates and config files into a temporary folder that serves as both install and data folder,
 * then drives the model. Each test checks the model's state, the lines of the composed page, the
 * documents the printer recorded and the prompter's records. The tests cover page stepping, odd
 * and even filters over runs of several months, form paper with its sheet pairs, style lookup,
 * remembered printers, the negative-balance option, the page limit, failed runs and PDF output.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

#include "core/bracket_keys.h"
#include "core/errors.h"
#include "core/line_store.h"
#include "core/scripted_prompter.h"
#include "core/text_helpers.h"
#include "print/pdf_printer.h"
#include "print/print_list.h"
#include "print/print_page_model.h"
#include "print/print_sources.h"
#include "print/recording_printer.h"
#include "print/style_template.h"
#include "tests/print/print_fixture.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// A year from April with a number of ledger rows in each month.
class FakeSources : public PrintSources {
public:
    // Periods 1 to 12 are the calendar months with those numbers. Months 4 to 12 fall in 2015 and
    // months 1 to 3 in 2016. Each period ends the day before the next month starts, so period 2
    // runs from 2016-02-01 to 2016-02-29.
    FakeSources() {
        table.startMonth = 4;
        table.startYear = 2015;
        for (int m = 1; m <= 12; ++m) {
            const QDate first(m >= 4 ? 2015 : 2016, m, 1);
            table[m] = {first, first.addMonths(1).addDays(-1)};
        }
    }

    PeriodTable table;
    // The number of generated rows ledgerPrintRows adds for a month. A month with no entry reads
    // as 0 through operator[], so it gets no rows.
    std::map<int, int> rowsOfMonth;
    std::map<int, QStringList> rowsText;  // rows of a month as they are
    // The month shown. showLedgerMonth changes it during a run, and tests read it afterwards to
    // see that the month shown before came back.
    int month = 4;
    QString kind = QStringLiteral("現金");
    QString name = QStringLiteral("現金出納帳");
    QString filter;
    // Every month the model asked to show, in the order asked.
    QList<int> shown;
    AnalysisFigures figures;

    const PeriodTable& periods() const override { return table; }
    int currentMonth() const override { return month; }
    QDate today() const override { return {2016, 5, 1}; }
    bool negativeInRed() const override { return false; }
    int failingMonth = 0;  // its rows cannot be taken
    // Throws for failingMonth. Otherwise it returns the month's rowsText followed by rowsOfMonth
    // generated rows. For month 4 and i = 2 the row is "4月2日;売上;row2;1,000;;2,000;", because %2
    // fills both the row name and the balance.
    QStringList ledgerPrintRows() override {
        if (month == failingMonth) {
            throw FileError(QStringLiteral("no room for the print list"));
        }
        QStringList rows = rowsText[month];
        for (int i = 1; i <= rowsOfMonth[month]; ++i) {
            rows.append(QStringLiteral("%1月%2日;売上;row%2;1,000;;%2,000;").arg(month).arg(i));
        }
        return rows;
    }
    void showLedgerMonth(int m) override {
        month = m;
        shown.append(m);
    }
    LedgerPrintValues ledgerValues() const override {
        LedgerPrintValues v;
        v.bookKind = kindOfWord(kind);
        v.bookName = name;
        v.accountFilter = filter;
        v.mainTitle = QStringLiteral("現金出納帳");
        v.startYear = 2015;
        // April to December belong to 2015 and January to March to 2016, as in the period table.
        v.shownYear = QString::number(month >= 4 ? 2015 : 2016);
        v.shownMonth = QString::number(month);
        v.currentMonth = month;
        v.today = today();
        return v;
    }
    BalancePrintValues balanceValues() const override { return {}; }
    AnalysisFigures analysis() const override { return figures; }
    QString companyName() const override { return QStringLiteral("オルベル商店"); }
    QString folder;
    QString yearFileFolder() const override { return folder; }
};

// Logs each showBanner call: "banner" when shown and "preview" when hidden.
class RecordingView : public PrintPageView {
public:
    QStringList events;
    void showBanner(bool shown) override { events.append(shown ? "banner" : "preview"); }
};

// The ledger styles of the tests: three row slots, the page text "#PM月 p#pg"
// at x = 10 mm, and an even-sheet pair 10 mm to the right.
StyleTemplate ledgerStyle() {
    return {QStringLiteral("header;Ver1.1;0;0;9;0;0;100;0;10;0;0;0;;"),
            dataItem(QStringLiteral("#maxline=3")),
            dataItem(QStringLiteral("#PM月 p#pg")),
            dataItem(QStringLiteral("#ic_01"), QStringLiteral("30")),
            dataItem(QStringLiteral("#ic_02"), QStringLiteral("30")),
            dataItem(QStringLiteral("#ic_03"), QStringLiteral("30"))};
}

class PrintPageTest : public ::testing::Test {
protected:
    // The temporary folder is both folders of Folders. The style and config subfolders are made
    // before any file is written into them.
    PrintPageTest() : model(sources, printer, prompter, Folders{dir.path(), dir.path()}) {
        QDir(dir.path()).mkpath(QStringLiteral("style"));
        QDir(dir.path()).mkpath(QStringLiteral("config"));
        model.setView(&view);
        // A file dialog the test did not script answers as cancelled, so a test can see a style
        // request without answering it.
        prompter.setCancelWhenUnscripted(true);
        // The same ledger layout is written under four file names, so the choices that lead to
        // these names find a style without a dialog. The summary report gets its own one-item
        // layout below.
        for (const char* name :
             {"A4現金出納帳_月分1_ゴシックG.sle", "A4現金出納帳_科目指定_ゴシックG.sle",
              "A4銀行勘定帳_科目指定_ゴシックG.sle", "コクヨ金銭出納帳_リ-101.sle"}) {
            writeStyle(QString::fromUtf8(name), ledgerStyle());
        }
        writeStyle(QStringLiteral("入出金集計表.sle"),
                   {QStringLiteral("header;Ver1.1;0;0;9;0;0;100;0;0;0;0;0;;"),
                    dataItem(QStringLiteral("集計 #income01"))});
    }

    QString stylePath(const QString& name) const { return dir.file("style/" + name); }
    void writeStyle(const QString& name, const StyleTemplate& lines) {
        LineStore store;
        store.assign(lines);
        store.saveToFile(stylePath(name));
    }
    void writeConfig(const QString& name, const QStringList& lines) {
        LineStore store;
        store.assign(lines);
        store.saveToFile(dir.file("config/" + name));
    }
    // The page text of the composed ledger page.
    QString pageText() const { return styleField(model.page()[2], 20); }
    // What each printed sheet of the document shows, and where its page text starts.
    QStringList printedSheets(size_t document = 0) const {
        // value(0) gives an empty string for a sheet without text, so the list keeps one entry per
        // sheet.
        QStringList sheets;
        for (const auto& page : printer.documents().at(document).pages) {
            const QStringList texts = RecordingPrinter::texts(page);
            sheets.append(texts.value(0));
        }
        return sheets;
    }
    // For each sheet, takes the x of the first textOut call containing 'p', which in these layouts
    // is the page text "M月 pN". The x is read from the "textOut x,y" form of the recorded call.
    QList<int> pageTextX(size_t document = 0) const {
        QList<int> xs;
        for (const auto& page : printer.documents().at(document).pages) {
            for (const QString& call : page.calls) {
                if (call.startsWith(QLatin1String("textOut ")) && call.contains(u'p')) {
                    xs.append(call.section(u' ', 1, 1).section(u',', 0, 0).toInt());
                    break;
                }
            }
        }
        return xs;
    }

    // Members are built in declaration order. dir, sources, printer, prompter and view exist
    // before model, whose constructor takes them and dir's path.
    TempDir dir;
    FakeSources sources;
    // Laser is at index 0 and Inkjet at index 1, for the tests that remember a printer.
    RecordingPrinter printer{{QStringLiteral("Laser"), QStringLiteral("Inkjet")}};
    ScriptedPrompter prompter;
    RecordingView view;
    PrintPageModel model;
};

TEST_F(PrintPageTest, PagesStepForwardAndWrapToTheFirst) {
    sources.rowsOfMonth[4] = 5;  // three pages: two rows, one between the carried rows, two
    model.printLedger();
    // The cash ledger opens as report 2 on the first plain-paper style.
    EXPECT_EQ(reportNumber(model.state().report), 2);
    EXPECT_EQ(model.state().stylePath, stylePath("A4現金出納帳_月分1_ゴシックG.sle"));
    EXPECT_EQ(pageText(), QStringLiteral("4月 p1"));
    const struct {
        const char* text;
        int counter;
    } steps[] = {{"4月 p2", 2}, {"4月 p3", 0}, {"4月 p1", 1}, {"4月 p2", 2}};
    for (const auto& step : steps) {
        model.nextPage();
        EXPECT_EQ(pageText(), QString::fromUtf8(step.text));
        EXPECT_EQ(model.state().pageCounter, step.counter);
    }
    model.firstPage();
    EXPECT_EQ(pageText(), QStringLiteral("4月 p1"));
    EXPECT_EQ(styleField(model.page()[3], 20), QStringLiteral("row1"));
}

TEST_F(PrintPageTest, APrintBesideAnotherOnTheSameDataFolderKeepsItsOwnRows) {
    sources.rowsOfMonth[4] = 5;  // three pages
    model.printLedger();
    // Another print of one row starts on the same data folder meanwhile.
    FakeSources otherSources;
    otherSources.rowsOfMonth[4] = 1;
    RecordingPrinter otherPrinter{{QStringLiteral("Laser")}};
    ScriptedPrompter otherPrompter;
    PrintPageModel other(otherSources, otherPrinter, otherPrompter,
                         Folders{dir.path(), dir.path()});
    other.printLedger();
    model.nextPage();
    model.nextPage();
    EXPECT_EQ(pageText(), QStringLiteral("4月 p3"));
    EXPECT_EQ(model.state().pageCounter, 0);
    model.printReport();
    // This model still prints its own three sheets, and the other model keeps its own one-page
    // state.
    EXPECT_EQ(printedSheets(), (QStringList{"4月 p1", "4月 p2", "4月 p3"}));
    EXPECT_EQ(styleField(other.page()[2], 20), QStringLiteral("4月 p1"));
    EXPECT_EQ(other.state().pageCounter, 0);
}

TEST_F(PrintPageTest, MonthRunWithTheOddFilter) {
    sources.rowsOfMonth[4] = 5;  // April: 3 pages
    sources.rowsOfMonth[5] = 4;  // May: 2 pages
    model.printLedger();
    model.setMonthTicked(1, true);  // April is ticked as the month shown
    // Filter 1 counts sheets across the whole run. April p1, p2, p3 and May p1, p2 are sheets 1 to
    // 5, so odd sheets 1, 3 and 5 are April p1, April p3 and May p2.
    model.choosePageFilter(1);
    model.printReport();
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_TRUE(printer.documents()[0].ended);
    EXPECT_EQ(printedSheets(), (QStringList{"4月 p1", "4月 p3", "5月 p2"}));
    // The banner comes up once, before the two previews recorded after it.
    EXPECT_EQ(view.events, (QStringList{"banner", "preview", "preview"}));
    // The month shown before printing comes back.
    EXPECT_EQ(sources.month, 4);
    EXPECT_EQ(pageText(), QStringLiteral("4月 p1"));
    EXPECT_FALSE(model.state().printing);
}

TEST_F(PrintPageTest, FormsAlternateTheSheetPairsOverTheWholeRun) {
    sources.rowsOfMonth[4] = 5;
    sources.rowsOfMonth[5] = 4;
    model.printLedger();
    model.choosePaper(1);
    // Paper 1 selects the form style. Its state shows the even-sheet row and the 10 mm shift from
    // header field 10.
    EXPECT_EQ(model.state().stylePath, stylePath("コクヨ金銭出納帳_リ-101.sle"));
    EXPECT_TRUE(model.state().evenRowVisible);
    EXPECT_EQ(model.state().oddRowCaption, QStringLiteral("奇数ページ"));
    EXPECT_EQ(model.state().evenX, Decimal4::fromInt(10));
    model.setMonthTicked(1, true);
    model.printReport();
    // 10 mm at 600 dpi is 236 pixels; the even-sheet pair adds 10 mm more.
    // May's first sheet is the run's fourth: a back side.
    EXPECT_EQ(pageTextX(), (QList<int>{236, 472, 236, 472, 236}));

    // Starting on an even sheet swaps the pairs over the run, so the first sheet now takes 472 and
    // the rest alternate from there. This run is the second document, index 1.
    model.setStartEven(true);
    model.printReport();
    EXPECT_EQ(pageTextX(1), (QList<int>{472, 236, 472, 236, 472}));
}

TEST_F(PrintPageTest, TwoSidedRunsOfSeveralMonthsGiveEverySheetItsSide) {
    // April one sheet, May two, June one: sheets 1 to 4 of the run.
    sources.rowsOfMonth[4] = 2;
    sources.rowsOfMonth[5] = 4;
    sources.rowsOfMonth[6] = 2;
    const struct {
        int filter;
        QStringList sheets;
        QList<int> x;  // front 236, back 472
    } cases[] = {
        {1, {"4月 p1", "5月 p2"}, {236, 236}},
        {2, {"5月 p1", "6月 p1"}, {472, 472}},
    };
    // Each case prints one more document into the same recorder, so document is that case's index.
    size_t document = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        model.printLedger();
        model.choosePaper(1);
        model.setMonthTicked(1, true);
        model.setMonthTicked(2, true);
        // Run sheets are April p1 = 1, May p1 = 2, May p2 = 3, June p1 = 4. Filter 1 keeps 1 and
        // 3, and filter 2 keeps 2 and 4. Odd sheets are fronts at x 236, even sheets backs at x
        // 472.
        model.choosePageFilter(c.filter);
        // The preview shows the first sheet printed, on its side.
        EXPECT_EQ(pageText(), c.sheets[0]);
        // The selector is 1, the even pair, only when the first printed sheet is a back, as with
        // filter 2, whose first sheet is run sheet 2.
        EXPECT_EQ(model.state().sheetSelector, c.filter == 2 ? 1 : 0);
        model.printReport();
        EXPECT_EQ(printedSheets(document), c.sheets);
        EXPECT_EQ(pageTextX(document), c.x);
        ++document;
    }
}

TEST_F(PrintPageTest, TheNextPageButtonStepsThroughTheSheetsTheRunPrints) {
    sources.rowsOfMonth[4] = 2;
    sources.rowsOfMonth[5] = 4;
    sources.rowsOfMonth[6] = 2;
    model.printLedger();
    model.choosePaper(1);
    model.setMonthTicked(1, true);
    model.setMonthTicked(2, true);
    const struct {
        int filter;
        QStringList shown;  // the first sheet, then after each "→"
    } cases[] = {
        {0, {"4月 p1", "5月 p1", "5月 p2", "6月 p1", "4月 p1"}},
        {1, {"4月 p1", "5月 p2", "4月 p1"}},
        {2, {"5月 p1", "6月 p1", "5月 p1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        model.choosePageFilter(c.filter);
        QStringList shown{pageText()};
        for (qsizetype i = 1; i < c.shown.size(); ++i) {
            model.nextPage();
            shown.append(pageText());
            // Each sheet on the side it prints on.
            const bool back = c.filter == 2 || (c.filter == 0 && i % 2 == 1 && i < 4);
            EXPECT_EQ(model.state().sheetSelector, back ? 1 : 0) << i;
        }
        EXPECT_EQ(shown, c.shown);
        // After stepping past the end, firstPage goes to the first sheet the filter keeps, which
        // for filter 2 is May p1.
        model.nextPage();
        model.firstPage();
        EXPECT_EQ(pageText(), c.shown[0]);
    }
}

TEST_F(PrintPageTest, EachReportPrintsOnlyTheMonthsTickedForIt) {
    sources.rowsOfMonth[12] = 1;
    sources.rowsOfMonth[1] = 1;
    // Another report opened first (its month list is not the ledger's).
    model.printReportOf(Report::Summary);
    // December becomes the shown month.
    sources.month = 12;
    model.printLedger();
    // Index 0 is April, the year's first month, so index 8 is December. Only the shown month is
    // ticked.
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(model.state().monthTicked[static_cast<size_t>(k)], k == 8) << k;
    }
    // January ticked while printing December's ledger does not go with the next one.
    model.setMonthTicked(9, true);
    // Reopening the ledger clears the January tick, so only December prints.
    model.printLedger();
    EXPECT_EQ(pageText(), QStringLiteral("12月 p1"));
    model.printReport();
    EXPECT_EQ(printedSheets(), QStringList{"12月 p1"});
}

TEST_F(PrintPageTest, AFormWithoutItsStyleIsToldAndThePaperBeforeStays) {
    // The form's style is removed before the page opens.
    QFile::remove(stylePath("コクヨ金銭出納帳_リ-101.sle"));
    sources.rowsOfMonth[4] = 2;
    model.printLedger();
    model.choosePaper(1);
    // Not asked for any file: the form's values in another layout would miss its boxes.
    ASSERT_EQ(prompter.records().size(), 1u);
    EXPECT_EQ(prompter.records()[0].kind, ScriptedPrompter::Kind::Notice);
    const QString told = prompter.records()[0].text;
    EXPECT_TRUE(told.contains(QStringLiteral("コクヨ出納帳"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(stylePath("コクヨ金銭出納帳_リ-101.sle"))))
        << told.toStdString();
    const PrintPageState& s = model.state();
    // The state stays that of plain paper: no even row, the minus option off and the font choice
    // on.
    EXPECT_EQ(s.paper, 0);
    EXPECT_EQ(s.stylePath, stylePath("A4現金出納帳_月分1_ゴシックG.sle"));
    EXPECT_FALSE(s.evenRowVisible);
    EXPECT_FALSE(s.minusOptionEnabled);
    EXPECT_TRUE(s.fontEnabled);
    // Printed as shown: the plain paper keeps its thousands separators.
    model.printReport();
    ASSERT_EQ(printer.documents().size(), 1u);

    // A form remembered from the last print: the page opens on plain paper.
    writeConfig("note1.conf", {"[Paper_Sel]=1"});
    // The stored paper 1 cannot be used either. This gives a second notice in all, and plain paper
    // again.
    model.printLedger();
    EXPECT_EQ(prompter.notices().size(), 2);
    EXPECT_EQ(model.state().paper, 0);
    EXPECT_EQ(model.state().stylePath, stylePath("A4現金出納帳_月分1_ゴシックG.sle"));
}

TEST(PrintPageForms, AFormTheDataFolderLacksIsTakenFromTheInstallFolder) {
    TempDir install;
    TempDir data;
    QDir(install.path()).mkpath(QStringLiteral("style"));
    QDir(data.path()).mkpath(QStringLiteral("style"));
    // The plain style exists only in the data folder and the form style only in the install
    // folder.
    for (const auto& [folder, name] : {std::pair{&data, "A4現金出納帳_月分1_ゴシックG.sle"},
                                       std::pair{&install, "コクヨ金銭出納帳_リ-101.sle"}}) {
        LineStore store;
        store.assign(ledgerStyle());
        store.saveToFile(folder->file(QStringLiteral("style/") + QString::fromUtf8(name)));
    }
    FakeSources sources;
    sources.rowsOfMonth[4] = 1;
    RecordingPrinter printer;
    ScriptedPrompter prompter;
    prompter.setCancelWhenUnscripted(true);
    // The install folder comes first in Folders, the data folder second.
    PrintPageModel model(sources, printer, prompter, Folders{install.path(), data.path()});
    model.printLedger();
    model.choosePaper(1);
    // No notice and no dialog. The state's path names the data folder's style folder, though only
    // the install folder held the file.
    EXPECT_TRUE(prompter.records().empty());
    EXPECT_EQ(model.state().paper, 1);
    EXPECT_EQ(model.state().stylePath, data.file("style/コクヨ金銭出納帳_リ-101.sle"));
}

TEST_F(PrintPageTest, TheStyleDialogOfEveryReportHasItsTitleAndFilter) {
    // The summary's style is removed too, so every case below has to ask for its style.
    QFile::remove(stylePath("入出金集計表.sle"));
    const struct {
        const char* kind;  // the book shown; empty: the summary
        const char* title;
        const char* filter;
    } cases[] = {
        {"小口", "出納帳スタイルを指定して下さい", "出納帳スタイル|*.sle|すべてのファイル|*.*"},
        {"預金", "出納帳スタイルを指定して下さい", "出納帳スタイル|*.sle|すべてのファイル|*.*"},
        {"", "印刷スタイルを指定して下さい", "印刷スタイル|*.sle|すべてのファイル|*.*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Clearing the prompter leaves only this case's request to check.
        prompter.clear();
        if (*c.kind) {
            sources.kind = QString::fromUtf8(c.kind);
            model.printLedger();
        } else {
            model.printReportOf(Report::Summary);
        }
        // Exactly one record, a file dialog, which the prompter cancels because it is unscripted.
        ASSERT_EQ(prompter.records().size(), 1u);
        const FileDialogRequest& asked = prompter.records()[0].file;
        EXPECT_EQ(asked.title, QString::fromUtf8(c.title));
        EXPECT_EQ(asked.filter, QString::fromUtf8(c.filter));
        EXPECT_EQ(asked.defaultExt, QStringLiteral("sle"));
    }
}

TEST_F(PrintPageTest, ACheckSheetPrintsTheFormsBoxesOnlyOnAForm) {
    // A form whose box heading is shown on the preview only.
    StyleTemplate form = ledgerStyle();
    // A char item at x 50 flagged previewOnly. It must appear on a form's check sheet and nowhere
    // else in print.
    TextFields box;
    box.kind = QStringLiteral("char");
    box.x = QStringLiteral("50");
    box.text = QStringLiteral("摘要");
    box.previewOnly = QStringLiteral("1");
    form.append(textLine(box));
    writeStyle("コクヨ金銭出納帳_リ-101.sle", form);
    sources.rowsOfMonth[4] = 1;
    model.printLedger();
    // Each call prints a new document and returns the texts of its first sheet.
    const auto printedTexts = [&] {
        model.printReport();
        return RecordingPrinter::texts(printer.documents().back().pages.at(0));
    };
    model.setCheckSheet(true);  // no effect on plain paper
    EXPECT_FALSE(printedTexts().contains(QStringLiteral("摘要")));
    model.choosePaper(1);
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("摘要")));
    model.setCheckSheet(false);
    // With the check sheet off the box is gone again, while the row values still print.
    const QStringList values = printedTexts();
    EXPECT_FALSE(values.contains(QStringLiteral("摘要")));
    EXPECT_TRUE(values.contains(QStringLiteral("row1")));
}

TEST_F(PrintPageTest, BankLedgerWithAFilterPrintsTheShownMonthOnly) {
    sources.kind = QStringLiteral("預金");
    sources.name = QStringLiteral("みずほ銀行");
    sources.filter = QStringLiteral("支払手数料");
    sources.rowsOfMonth[4] = 5;
    sources.rowsOfMonth[5] = 4;
    model.printLedger();
    // A bank ledger with an account filter opens as report 10.
    EXPECT_EQ(reportNumber(model.state().report), 10);
    model.setMonthTicked(1, true);
    model.choosePageFilter(1);
    // Neither the May tick nor the odd filter applies: all three April sheets print in one
    // document.
    model.printReport();
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_EQ(printedSheets(), (QStringList{"4月 p1", "4月 p2", "4月 p3"}));
    EXPECT_EQ(view.events, (QStringList{"preview"}));  // no banner
}

TEST_F(PrintPageTest, OnlyReportsOfSeveralPagesAsTheyStandShowThePageButtons) {
    const struct {
        Report report;
        bool buttons;
    } cases[] = {
        {Report::Balances, true}, {Report::History, true}, {Report::TaxSummary, true},
        {Report::Summary, false}, {Report::Graph, false},  {Report::CashCount, false},
    };
    // Balances, History and TaxSummary show the page buttons. Summary, Graph and CashCount do not.
    for (const auto& c : cases) {
        SCOPED_TRACE(reportNumber(c.report));
        model.printReportOf(c.report);
        EXPECT_EQ(model.state().pageButtonsVisible, c.buttons);
    }
}

TEST_F(PrintPageTest, TheSummaryPrintsOneSheet) {
    // The first month's income fills #income01, so the single sheet reads "集計 1,000".
    sources.figures.summary.months[0].income = QStringLiteral("1,000");
    model.printReportOf(Report::Summary);
    EXPECT_FALSE(model.state().pageButtonsVisible);
    EXPECT_FALSE(model.state().pageFilterEnabled);
    EXPECT_EQ(model.state().previewHeading, QStringLiteral("入出金集計表"));
    model.printReport();
    ASSERT_EQ(printer.documents().size(), 1u);
    ASSERT_EQ(printer.documents()[0].pages.size(), 1u);
    EXPECT_EQ(printedSheets(), QStringList{"集計 1,000"});
}

TEST_F(PrintPageTest, EvenPagesOfAOnePageMonthAreRefused) {
    // Two rows fill one page, so the even filter leaves nothing to print.
    sources.rowsOfMonth[4] = 2;
    model.printLedger();
    model.choosePageFilter(2);
    model.printReport();
    // The run is refused before any document begins, with one notice.
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_EQ(prompter.notices(),
              QStringList{"確認: 偶数ページには印刷ページはありません。\r\n"
                          "印　刷(現金出納帳)設定で全てのページにチェックを入れてください。"});
    // The banner still comes up before the refusal, and the preview returns after it.
    EXPECT_EQ(view.events, (QStringList{"banner", "preview", "preview"}));
}

TEST_F(PrintPageTest, NoPagePassingTheFilterPrintsNothing) {
    sources.filter = QStringLiteral("売上");
    // Month 13 lies outside the twelve periods. With a filter the ledger opens as report 3 without
    // the month list.
    sources.month = 13;
    sources.rowsOfMonth[13] = 2;
    model.printLedger();
    EXPECT_EQ(reportNumber(model.state().report), 3);
    EXPECT_FALSE(model.state().monthListEnabled);
    model.choosePageFilter(2);
    model.printReport();
    // One page under the even filter prints nothing, and unlike report 2 no notice is given.
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(prompter.notices().isEmpty());
}

TEST_F(PrintPageTest, StyleFileNamesFollowTheChoices) {
    // These choices in note1.conf select the 月分2_明朝 style. The TrackBar1 value that cannot be read
    // as a number gives zoom 50.
    writeConfig("note1.conf", {"[Paper_Sel]=0", "[Font_Sel]=1", "[Kamoku_Sel]=1", "[Color_Sel]=3",
                               "[TrackBar1]=x"});
    writeStyle("A4現金出納帳_月分2_明朝.sle", ledgerStyle());
    sources.rowsOfMonth[4] = 1;
    model.printLedger();
    EXPECT_EQ(model.state().stylePath, stylePath("A4現金出納帳_月分2_明朝.sle"));
    EXPECT_EQ(model.state().zoom, 50);
    // The paper choices of the report and a stored choice outside them.
    writeConfig("note5.conf", {"[Paper_Sel]=7"});
    sources.kind = QStringLiteral("預金");
    // The bank ledger reads note5.conf. Its paper list has three entries, so the stored 7 falls
    // back to 0.
    model.printLedger();
    EXPECT_EQ(model.state().paperChoices, (QStringList{"A4用紙", "コクヨ勘定帳", "コクヨ経費帳"}));
    EXPECT_EQ(model.state().paper, 0);
}

TEST_F(PrintPageTest, AMissingStyleIsAskedFor) {
    sources.rowsOfMonth[4] = 1;
    model.printLedger();
    model.chooseFont(1);  // A4現金出納帳_月分1_明朝G.sle does not exist
    ASSERT_EQ(prompter.records().size(), 1u);
    const FileDialogRequest& asked = prompter.records()[0].file;
    EXPECT_EQ(asked.title, QStringLiteral("出納帳スタイルを指定して下さい"));
    EXPECT_EQ(asked.filter, QStringLiteral("出納帳スタイル|*.sle|すべてのファイル|*.*"));
    EXPECT_EQ(asked.defaultExt, QStringLiteral("sle"));
    // The dialog opens in the data folder's style folder.
    EXPECT_EQ(asked.initialDir, dir.file("style"));
    // Cancelled: the page that was shown stays.
    EXPECT_EQ(model.state().stylePath, stylePath("A4現金出納帳_月分1_ゴシックG.sle"));
    EXPECT_EQ(pageText(), QStringLiteral("4月 p1"));

    // The next dialog, opened by the colour change, is answered with an existing style, which
    // becomes the page's style.
    prompter.answerText(stylePath("A4現金出納帳_科目指定_ゴシックG.sle"));
    model.chooseColour(1);
    EXPECT_EQ(model.state().stylePath, stylePath("A4現金出納帳_科目指定_ゴシックG.sle"));
}

TEST_F(PrintPageTest, ConfirmKeepsTheOffsetsInTheStyleFile) {
    sources.rowsOfMonth[4] = 1;
    model.printLedger();
    // The offsets are given in the order odd x, odd y, even x, even y.
    model.setOffsets(Decimal4::parse(u"1.5").value(), Decimal4::fromInt(-2), Decimal4(),
                     Decimal4::fromInt(3));
    model.setZoom(75);
    model.confirm();
    const StyleTemplate saved = loadStyleTemplate(stylePath("A4現金出納帳_月分1_ゴシックG.sle"));
    // In the header, fields 3 and 4 hold the odd offsets 1.5 and -2 and field 8 holds zoom 75.
    // Field 10 holds the even x, now 0 instead of 10, and field 11 the even y of 3.
    EXPECT_EQ(saved[0], QStringLiteral("header;Ver1.1;1.5;-2;9;0;0;75;0;0;3;0;0;;"));
    // The saved file holds the placeholders, not the composed page.
    EXPECT_EQ(styleField(saved[2], 20), QStringLiteral("#PM月 p#pg"));
    // On reopening, the state reads the offsets back from the saved header.
    model.printLedger();
    EXPECT_EQ(model.state().oddX.toString(), QStringLiteral("1.5"));
    EXPECT_EQ(model.state().oddY.toString(), QStringLiteral("-2"));
    EXPECT_EQ(model.state().evenY.toString(), QStringLiteral("3"));
}

TEST_F(PrintPageTest, PrinterDialogRemembersThePrinterOfTheReportAndPaper) {
    sources.rowsOfMonth[4] = 1;
    model.printLedger();
    // A cancelled dialog writes no printer file, yet still stores the page's choices in
    // note1.conf.
    printer.answerDialog(std::nullopt);
    model.printerDialog();
    EXPECT_FALSE(QFileInfo::exists(dir.file("config/2-0.conf")));
    EXPECT_EQ(readSettingsLines(dir.file("config/note1.conf")),
              (QStringList{"[Paper_Sel]=0", "[Font_Sel]=0", "[Kamoku_Sel]=0", "[Color_Sel]=0",
                           "[TrackBar1]=100", "[Minus_Sel]=0"}));

    // The answer picks printer 1, three copies and paper 12.
    printer.answerDialog(RecordingPrinter::DialogAnswer{1, 3, 12});
    model.printerDialog();
    // The printer is stored both by index and by name.
    EXPECT_EQ(readSettingsLines(dir.file("config/2-0.conf")),
              (QStringList{"[PrinterIndex]=1", "[PrinterName]=Inkjet"}));
    const StyleTemplate saved = loadStyleTemplate(stylePath("A4現金出納帳_月分1_ゴシックG.sle"));
    // The header now carries paper 12 in field 5 and 1 in field 13.
    EXPECT_EQ(saved[0], QStringLiteral("header;Ver1.1;0;0;12;0;0;100;0;10;0;0;1;;"));
    EXPECT_EQ(model.state().copies, 3);

    // Opened again, the report goes to that printer.
    printer.selectPrinter(0);
    // The stored index 1 is applied on opening, overriding the selection made just above.
    model.printLedger();
    EXPECT_EQ(printer.currentPrinter(), 1);
    // An index the list does not hold keeps the current printer.
    writeConfig("2-0.conf", {"[PrinterIndex]=5"});
    model.printLedger();
    EXPECT_EQ(printer.currentPrinter(), 0);  // the default, selected on opening
}

TEST_F(PrintPageTest, APrinterChosenInTheDialogKeepsTheStylesPaper) {
    sources.rowsOfMonth[4] = 1;
    printer.setDriverPaper(1, 1);  // Inkjet's driver starts on Letter
    const struct {
        const char* name;
        RecordingPrinter::DialogAnswer answer;
        int paper;  // in the style file's header afterwards
    } cases[] = {
        {"another printer, its driver's paper", {1, 1, 0}, 9},
        {"another printer, B4 chosen", {1, 1, 12}, 12},
        {"the same printer, Letter chosen", {0, 1, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the original style with no stored printer, so earlier cases cannot
        // carry over.
        writeStyle("A4現金出納帳_月分1_ゴシックG.sle", ledgerStyle());
        QFile::remove(dir.file("config/2-0.conf"));
        model.printLedger();
        ASSERT_EQ(printer.currentPrinter(), 0);
        printer.answerDialog(c.answer);
        model.printerDialog();
        EXPECT_EQ(model.state().paperSize, c.paper);
        // The paper reaches the printer's device mode and field 5 of the saved header.
        EXPECT_EQ(printer.deviceMode().paperSize, c.paper);
        const StyleTemplate saved =
            loadStyleTemplate(stylePath("A4現金出納帳_月分1_ゴシックG.sle"));
        EXPECT_EQ(styleField(saved[0], 5), QString::number(c.paper));
    }
}

// A form whose balance row 1 is negative.
class NegativeBalanceTest : public PrintPageTest {
protected:
    NegativeBalanceTest() {
        StyleTemplate form = ledgerStyle();
        // A balance item at x 60 as the layout's last line, so balance() reads it from the
        // composed page's last line.
        form.append(dataItem(QStringLiteral("#cf_01"), QStringLiteral("60")));
        writeStyle("コクヨ金銭出納帳_リ-101.sle", form);
        // A single row whose balance is -2,000.
        sources.rowsText[4] = {QStringLiteral("4月1日;雑費;row1;;3,000;-2,000;")};
    }
    void printNegativeLedger() { model.printLedger(); }
    QString balance() const { return styleField(model.page().last(), 20); }
};

TEST_F(NegativeBalanceTest, ABlackOnlyPrinterIsOfferedTheTriangle) {
    printer.setBlackOnly(1);
    const struct {
        const char* name;
        int printer;  // chosen in the dialog
        int paper;
        std::optional<DialogResult> answer;  // nothing: not asked
        int option;
        const char* balance;
    } cases[] = {
        {"black printer, yes", 1, 1, DialogResult::Yes, 2, "△2000"},
        {"black printer, no", 1, 1, DialogResult::No, 0, "2000"},
        {"colour printer", 0, 1, std::nullopt, 0, "2000"},
        {"plain paper", 1, 0, std::nullopt, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored choices and printer files are removed, so each case opens fresh.
        QFile::remove(dir.file("config/note1.conf"));
        QFile::remove(dir.file("config/2-0.conf"));
        QFile::remove(dir.file("config/2-1.conf"));
        prompter.clear();
        printNegativeLedger();
        model.choosePaper(c.paper);
        if (c.answer) {
            prompter.answer(*c.answer);
        }
        printer.answerDialog(RecordingPrinter::DialogAnswer{c.printer, 1, 9});
        model.printerDialog();
        // Questions show up as records of kind Task.
        const auto asked =
            std::count_if(prompter.records().begin(), prompter.records().end(),
                          [](const auto& r) { return r.kind == ScriptedPrompter::Kind::Task; });
        EXPECT_EQ(asked, c.answer ? 1 : 0);
        EXPECT_EQ(model.state().minusOption, c.option);
        // On plain paper the balance item is not checked.
        if (c.paper > 0) {
            EXPECT_EQ(balance(), QString::fromUtf8(c.balance));
        }
        // The choice is the report's from now on.
        model.printLedger();
        EXPECT_EQ(model.state().minusOption, c.option);
    }
}

TEST_F(NegativeBalanceTest, TheTriangleIsKeptWithTheReportAndOldFilesPrintInRed) {
    writeConfig("note1.conf", {"[Paper_Sel]=1", "[Font_Sel]=0", "[Kamoku_Sel]=0", "[Color_Sel]=0",
                               "[TrackBar1]=100"});
    // note1.conf stores paper 1 but no minus option, so option 0 applies.
    printNegativeLedger();
    EXPECT_EQ(model.state().minusOption, 0);
    EXPECT_EQ(balance(), QStringLiteral("2000"));
    // Option 2 recomposes the page at once and is appended to note1.conf.
    model.chooseMinusOption(2);
    EXPECT_EQ(balance(), QStringLiteral("△2000"));
    EXPECT_EQ(readSettingsLines(dir.file("config/note1.conf")).last(),
              QStringLiteral("[Minus_Sel]=2"));
    printNegativeLedger();
    EXPECT_EQ(model.state().minusOption, 2);
    EXPECT_EQ(balance(), QStringLiteral("△2000"));
    // A value it does not know reads as the red form.
    writeConfig("note1.conf", {"[Paper_Sel]=1", "[Minus_Sel]=7"});
    printNegativeLedger();
    EXPECT_EQ(model.state().minusOption, 0);
}

TEST_F(PrintPageTest, APrinterIsRememberedByNameWhereverTheListPutsIt) {
    sources.rowsOfMonth[4] = 1;
    const struct {
        const char* name;
        QStringList config;
        int printer;  // the printer the report opens on
        bool told;    // the user hears that the remembered one is gone
    } cases[] = {
        // A printer added before it moved it from 1 to 2 in the list.
        {"moved", {"[PrinterIndex]=1", "[PrinterName]=Inkjet"}, 2, false},
        {"gone", {"[PrinterIndex]=1", "[PrinterName]=Plotter"}, 0, true},
        // A file of before: the index as it was.
        {"index only", {"[PrinterIndex]=1"}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is Laser, Fax, Inkjet, so Inkjet has moved from index 1 to 2.
        RecordingPrinter printers{
            {QStringLiteral("Laser"), QStringLiteral("Fax"), QStringLiteral("Inkjet")}};
        // A fresh prompter for each case, so its notices count only this opening.
        ScriptedPrompter quiet;
        PrintPageModel page(sources, printers, quiet, Folders{dir.path(), dir.path()});
        writeConfig("2-0.conf", c.config);
        page.printLedger();
        // The stored name wins over the stored index. With only an index, the index is used. A
        // name not in the list leaves printer 0 and gives one notice naming it.
        EXPECT_EQ(printers.currentPrinter(), c.printer);
        EXPECT_EQ(quiet.notices().size(), c.told ? 1 : 0)
            << quiet.notices().join(u'|').toStdString();
        if (c.told) {
            EXPECT_TRUE(quiet.notices()[0].contains(QStringLiteral("「Plotter」")));
            page.nextPage();  // told once, not at every page
            EXPECT_EQ(quiet.notices().size(), 1);
        }
    }
}

TEST_F(PrintPageTest, OffsetsTypedInTheBoxesReachThePaperAndStay) {
    sources.rowsOfMonth[4] = 4;  // two pages
    model.printLedger();
    model.setOffsets(Decimal4::fromInt(10), Decimal4(), Decimal4(), Decimal4());
    model.printReport();
    // The text's own 10 mm and the 10 mm typed, at 600 dpi, on every page.
    EXPECT_EQ(pageTextX(), (QList<int>{472, 472}));
    // The typed offset stays in the state across page changes.
    EXPECT_EQ(model.state().oddX, Decimal4::fromInt(10));
    model.nextPage();
    EXPECT_EQ(model.state().oddX, Decimal4::fromInt(10));
    // The style file itself changes only with the confirm button.
    EXPECT_EQ(loadStyleTemplate(stylePath("A4現金出納帳_月分1_ゴシックG.sle"))[0],
              QStringLiteral("header;Ver1.1;0;0;9;0;0;100;0;10;0;0;0;;"));
}

TEST_F(PrintPageTest, ThePreviewShowsTheFirstSheetTheRunPrints) {
    sources.rowsOfMonth[4] = 5;  // April: 3 pages
    sources.rowsOfMonth[7] = 4;  // July: 2 pages
    model.printLedger();
    // The July tab: July alone is ticked, and July is what prints.
    model.previewTabChosen(3);
    EXPECT_EQ(pageText(), QStringLiteral("7月 p1"));
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(model.state().monthTicked[static_cast<size_t>(k)], k == 3) << k;
    }
    model.printReport();
    EXPECT_EQ(printedSheets(), (QStringList{"7月 p1", "7月 p2"}));
    EXPECT_EQ(pageText(), QStringLiteral("7月 p1"));
    // The job is named in the printer's queue by the report, the book and the month.
    EXPECT_EQ(printer.documents()[0].name, QStringLiteral("現金出納帳_2015年7月"));
    // Ticking April too: the run starts with April, and so does the preview.
    model.setMonthTicked(0, true);
    EXPECT_EQ(pageText(), QStringLiteral("4月 p1"));
    // Even pages only: the first sheet printed is the second.
    model.choosePageFilter(2);
    EXPECT_EQ(pageText(), QStringLiteral("4月 p2"));
    model.printReport();
    // The first even sheet printed matches the preview.
    EXPECT_EQ(printedSheets(1).value(0), pageText());
}

TEST_F(PrintPageTest, EachReportOpensWithItsOwnPaperAndColour) {
    // table1.conf stores paper 1 and colour 2 for the accounts table.
    writeConfig("table1.conf", {"[Paper_Sel]=1", "[Color_Sel]=2"});
    writeStyle("B4月別一覧表_科目_ゴシックP.slf", ledgerStyle());
    model.printTable(TableLevel::Accounts);
    EXPECT_EQ(model.state().paper, 1);  // B4
    EXPECT_EQ(model.state().colour, 2);
    // The ledger has no settings file: plain paper and grey, not a form.
    sources.rowsOfMonth[4] = 1;
    prompter.clear();
    model.printLedger();
    EXPECT_EQ(model.state().paper, 0);
    EXPECT_EQ(model.state().colour, 0);
    EXPECT_EQ(model.state().stylePath, stylePath("A4現金出納帳_月分1_ゴシックG.sle"));
    EXPECT_TRUE(prompter.records().empty());  // no style was asked for
}

TEST_F(PrintPageTest, StartingOnAnEvenSheetShowsAtOnce) {
    sources.rowsOfMonth[4] = 1;
    model.printLedger();
    model.choosePaper(1);
    EXPECT_EQ(model.state().sheetSelector, 0);  // the odd pair
    model.setStartEven(true);
    EXPECT_EQ(model.state().sheetSelector, 1);  // repainted with the even pair
}

TEST_F(PrintPageTest, APrintRunThatFailsLeavesNoDocumentOpen) {
    StyleTemplate broken = ledgerStyle();
    // A line item with a field that cannot be converted makes the run throw ConversionError.
    broken.append(QStringLiteral("0;0;0;0;line;1O;0;20;0;1;実線;0;0;"));
    writeStyle("A4現金出納帳_月分1_ゴシックG.sle", broken);
    sources.rowsOfMonth[4] = 1;
    model.printLedger();
    EXPECT_THROW(model.printReport(), ConversionError);
    // The document was begun and then aborted. The page leaves the printing state and the preview
    // comes back.
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_TRUE(printer.documents()[0].aborted);
    EXPECT_FALSE(model.state().printing);
    EXPECT_EQ(view.events.last(), QStringLiteral("preview"));
}

// More pages than a run may print: the run says so and prints none of them,
// for a run month by month as for the run of the shown ledger alone.
TEST_F(PrintPageTest, ARunBeyondThePageLimitIsToldAndPrintsNothing) {
    const struct {
        const char* kind;
        const char* filter;
    } cases[] = {{"現金", ""}, {"預金", "支払手数料"}};
    for (const auto& c : cases) {
        sources.kind = QString::fromUtf8(c.kind);
        sources.filter = QString::fromUtf8(c.filter);
        sources.rowsOfMonth[4] = 10003;  // a row a page after the first: 10,002 pages
        model.printLedger();
        // Cleared after opening, so only the run's message is counted.
        prompter.clear();
        model.printReport();
        // Any document that was begun must be left unended.
        for (const auto& document : printer.documents()) {
            EXPECT_FALSE(document.ended) << c.kind;
        }
        ASSERT_EQ(prompter.records().size(), 1u) << c.kind;
        EXPECT_TRUE(prompter.records()[0].text.contains(QStringLiteral("10000ページを超える")))
            << prompter.records()[0].text.toStdString();
        EXPECT_EQ(pageText(), QStringLiteral("4月 p1"));
        EXPECT_FALSE(model.state().printing);
    }
}

TEST_F(PrintPageTest, ARunThatFailsInALaterMonthBringsThePreviewBack) {
    sources.rowsOfMonth[4] = 1;
    sources.rowsOfMonth[5] = 1;
    model.printLedger();
    model.setMonthTicked(1, true);  // April and May
    // April prints, and then taking May's rows throws FileError.
    sources.failingMonth = 5;
    EXPECT_THROW(model.printReport(), FileError);
    // After the throw, the month shown before the run and its first page come back.
    EXPECT_EQ(sources.month, 4);
    EXPECT_EQ(pageText(), QStringLiteral("4月 p1"));
}

TEST(PrintPagePdf, ThePdfEntryAsksForItsFileAndWritesEverySheet) {
    TempDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("style"));
    LineStore style;
    style.assign(ledgerStyle());
    style.saveToFile(dir.file("style/A4現金出納帳_月分1_ゴシックG.sle"));
    FakeSources sources;
    sources.rowsOfMonth[4] = 5;
    // A default-constructed PdfPrinter gets its file name from the prompter when the run starts.
    PdfPrinter printer;
    ScriptedPrompter prompter;
    PrintPageModel model(sources, printer, prompter, Folders{dir.path(), dir.path()});
    model.printLedger();

    // A cancelled file request writes no pages.
    prompter.answerText(std::nullopt);
    model.printReport();
    EXPECT_EQ(printer.pagesWritten(), 0);

    const QString pdf = dir.file("ledger.pdf");
    prompter.answerText(pdf);
    model.printReport();
    // Five April rows make three sheets, and all three are written to the file.
    EXPECT_EQ(printer.pagesWritten(), 3);
    EXPECT_TRUE(readBytes(pdf).startsWith("%PDF"));
    EXPECT_EQ(prompter.records().back().file.title, QStringLiteral("PDFファイルに印刷"));
}

TEST_F(PrintPageTest, SavingAsPdfAsksOnceAndWritesWhatThePrintRunWouldPrint) {
    sources.rowsOfMonth[4] = 5;  // three sheets
    sources.rowsOfMonth[7] = 4;  // two sheets
    sources.folder = dir.file("years");
    model.printLedger();
    model.previewTabChosen(3);  // July
    // Cancelled: nothing is written, nothing printed.
    prompter.answerText(std::nullopt);
    model.saveAsPdf();
    // The dialog proposes a name from the book and July, and opens in the year-file folder.
    const FileDialogRequest asked = prompter.records().back().file;
    EXPECT_EQ(asked.title, QStringLiteral("PDFに保存"));
    EXPECT_EQ(asked.fileName, QStringLiteral("現金出納帳_2015年7月.pdf"));
    EXPECT_EQ(asked.initialDir, dir.file("years"));
    EXPECT_EQ(asked.filter, QStringLiteral("PDFファイル|*.pdf"));
    EXPECT_TRUE(printer.documents().empty());

    const QString pdf = dir.file("july.pdf");
    prompter.clear();
    prompter.answerText(pdf);
    model.saveAsPdf();
    // No further question, no sheet on the machine's printer.
    EXPECT_EQ(prompter.records().size(), 2u);
    EXPECT_EQ(prompter.notices(), QStringList{"確認: " + pdf + "を保存しました。"});
    EXPECT_TRUE(printer.documents().empty());
    const QByteArray bytes = readBytes(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The two sheets of July, as the print run prints them.
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(page), 2);
    // The preview is the printer's again.
    EXPECT_EQ(model.printerGeometry().resolutionX, printer.geometry().resolutionX);

    // The name follows the months ticked, a search and the whole year.
    model.setMonthTicked(0, true);
    EXPECT_EQ(model.proposedPdfName(), QStringLiteral("現金出納帳_2015年4月～2015年7月.pdf"));
    // The filter follows the book after －, and its slash becomes an underscore.
    sources.filter = QStringLiteral("売上/雑収入");
    EXPECT_EQ(model.proposedPdfName(),
              QStringLiteral("現金出納帳－売上_雑収入_2015年4月～2015年7月.pdf"));
    sources.figures.sideCaption = QStringLiteral("月別科目一覧表");
    sources.figures.bookName = QStringLiteral("営業部");
    // The summary's name is its heading, the book name and the year 2015.
    model.printReportOf(Report::Summary);
    EXPECT_EQ(model.proposedPdfName(), QStringLiteral("入出金集計表_営業部_2015年度.pdf"));
}

}  // namespace

namespace {

TEST_F(PrintPageTest, OlderStylesGetTheirSecondTextPointBeforeTheyAreComposed) {
    // A Ver1.0 text item has no x2, y2: its type size is field 13, its colour field 17.
    writeStyle(
        "A4現金出納帳_月分1_ゴシックG.sle",
        {QStringLiteral("header;Ver1.0;0;0;9;0;0;100;0;0;0;0;0;;"),
         QStringLiteral("1;0;0;0;data;0.0001;0;0;0;0;0;ＭＳ 明朝;8;標準;0;0;0;#maxline=3;0;0;"),
         QStringLiteral("1;0;0;0;data;10;20;0;0;0;0;ＭＳ 明朝;10;標準;0;0;0;#if_01;0;0;")});
    // Composing the page upgrades the item: fields 8 and 9 repeat x 10 and y 20 from fields 6 and
    // 7. Field 20 gets the composed 1,000 and the header becomes Ver1.1.
    sources.rowsOfMonth[4] = 1;
    model.printLedger();
    const QString line = model.page()[2];
    EXPECT_EQ(styleField(line, 8), QStringLiteral("10"));
    EXPECT_EQ(styleField(line, 9), QStringLiteral("20"));
    EXPECT_EQ(styleField(line, 20), QStringLiteral("1,000"));
    EXPECT_EQ(model.page()[0].left(14), QStringLiteral("header;Ver1.1;"));
}

}  // namespace

namespace {

TEST(PaperSizeList, NamesTheSizeThePaperPrintsOn) {
    const QStringList list = paperSizeList();
    // For codes 9 and 12, each entry must end with the page size in whole millimetres, rounded
    // from the page size's own dimensions.
    for (int code : {9, 12}) {
        const QSizeF mm = pageSizeOfPaper(code).size(QPageSize::Millimeter);
        const QString size =
            QStringLiteral("%1 x %2 mm").arg(qRound(mm.width())).arg(qRound(mm.height()));
        EXPECT_TRUE(list.value(code).endsWith(size)) << list.value(code).toStdString();
    }
    EXPECT_EQ(list.value(12), QStringLiteral("B4 (JIS) 257 x 364 mm"));
}

}  // namespace
