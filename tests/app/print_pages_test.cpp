/*
 * Tests the print settings page and the print preview as a user sees them, both built on one
 * PrintPageModel over the ledger fixture's business year. The fixture is also the model's
 * PrintPageView, so every page change refreshes both widgets and every banner change is recorded.
 * Commands the widgets run go through the run function, which turns a TallyError into an entry in
 * errors instead of an exception. Tests find widgets by object name, check the model's state, and
 * count what reaches the RecordingPrinter.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QWheelEvent>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>

#include "app/print_preview.h"
#include "app/print_settings_page.h"
#include "core/errors.h"
#include "print/print_page_model.h"
#include "print/print_sources.h"
#include "print/recording_printer.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/support/gui_events.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// The print page and its preview over the business year, with the fixture
// styles of four row slots in a data folder of their own.
class PrintPagesTest : public ::testing::Test, public PrintPageView {
protected:
    // Members are built in declaration order, not in this list's order: sources needs ledger and
    // settings, model needs data, printer and prompter, and page and preview need model and run,
    // so the fields below must keep their order.
    PrintPagesTest()
        : sources(ledger.view, settings),
          model(sources, printer, prompter, Folders{data.path(), data.path()}),
          run([this](const std::function<void()>& command) {
              try {
                  command();
              } catch (const TallyError& error) {
                  errors.append(error.message());
              }
          }),
          page(model, run),
          preview(model, run) {
        // The two fixture styles are copied into the data folder's style folder before printLedger
        // runs; the preprinted form's style path is later expected to end in the second name.
        QDir(data.path()).mkpath(QStringLiteral("style"));
        QFile::copy(fixture("print/compose/ledger_rows4.sle"),
                    data.file("style/A4現金出納帳_月分1_ゴシックG.sle"));
        QFile::copy(fixture("print/compose/ledger_form.sle"),
                    data.file("style/コクヨ金銭出納帳_リ-101.sle"));
        prompter.setCancelWhenUnscripted(true);
        // Set before printLedger, so whatever the model reports through the view from then on
        // reaches page, preview and bannerShown.
        model.setView(this);
        ledger.view.showPeriod(4);
        model.printLedger();
    }

    void printPageChanged() override {
        page.refresh();
        preview.refresh();
    }
    // Records, after each call, whether the banner is visible inside the preview; the printing
    // test expects the first entry true and the last false.
    void showBanner(bool shown) override {
        preview.showBanner(shown);
        bannerShown.append(banner()->isVisibleTo(&preview));
    }

    // Finds a child by object name; a missing one fails the test with its name, and null is
    // returned.
    template <typename T>
    T* in(QWidget& parent, const char* name) {
        T* widget = parent.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QWidget* banner() { return preview.findChild<QWidget*>(QStringLiteral("printingBanner")); }
    QString pageLabel() { return in<QLabel>(preview, "pageLabel")->text(); }

    LedgerFixture ledger;
    ProgramSettings settings;
    LedgerPrintSources sources;
    TempDir data;
    RecordingPrinter printer;
    ScriptedPrompter prompter;
    PrintPageModel model;
    QStringList errors;
    QList<bool> bannerShown;
    std::function<void(std::function<void()>)> run;
    PrintSettingsPage page;
    PrintPreviewWidget preview;
};

// Only visible paper buttons are counted, so hidden choices do not change the expected three; with
// A4 paper the even-sheet offset is hidden and the minus group is disabled.
TEST_F(PrintPagesTest, ShowsTheChoicesOfTheReport) {
    QGroupBox* paper = in<QGroupBox>(page, "paperGroup");
    QStringList captions;
    for (QRadioButton* button : paper->findChildren<QRadioButton*>()) {
        if (button->isVisibleTo(&page)) {
            captions.append(button->text());
        }
    }
    EXPECT_EQ(captions, (QStringList{"A4用紙", "コクヨ出納帳", "コクヨ経費帳"}));
    EXPECT_EQ(in<QCheckBox>(page, "month1")->text(), QStringLiteral("4月"));
    EXPECT_EQ(in<QCheckBox>(page, "month12")->text(), QStringLiteral("3月"));
    EXPECT_TRUE(in<QCheckBox>(page, "month1")->isChecked());
    EXPECT_EQ(in<QLabel>(page, "oddCaption")->text(), QStringLiteral("全体位置調整"));
    EXPECT_FALSE(in<QDoubleSpinBox>(page, "evenX")->isVisibleTo(&page));
    EXPECT_FALSE(in<QGroupBox>(page, "minusGroup")->isEnabled());
    QTabBar* tabs = in<QTabBar>(preview, "printMonthTabs");
    EXPECT_EQ(tabs->count(), 12);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("4月"));
    EXPECT_EQ(tabs->currentIndex(), 0);
}

// Right moves the current tab from index 0 to 1, and the month check boxes follow: month1 loses
// its tick and month2 gains it.
TEST_F(PrintPagesTest, TheArrowKeysOnTheMonthTabsChooseTheMonthThatPrints) {
    QTabBar* tabs = in<QTabBar>(preview, "printMonthTabs");
    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_Right);  // April → May
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_FALSE(in<QCheckBox>(page, "month1")->isChecked());
    EXPECT_TRUE(in<QCheckBox>(page, "month2")->isChecked());
}

TEST_F(PrintPagesTest, SpaceOnSaveAsPdfWritesTheFileFromEitherPage) {
    // Each pass scripts its own file name and presses Space on the focused button, so a PDF from
    // the first pass cannot satisfy the second.
    for (QWidget* parent : {static_cast<QWidget*>(&page), static_cast<QWidget*>(&preview)}) {
        const QString pdf = data.file(parent == &page ? "page.pdf" : "preview.pdf");
        prompter.answerText(pdf);
        QPushButton* button = in<QPushButton>(*parent, "saveAsPdf");
        EXPECT_EQ(button->text(), QStringLiteral("PDFに保存"));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_TRUE(readBytes(pdf).startsWith("%PDF")) << pdf.toStdString();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(PrintPagesTest, APreprintedFormShowsItsEvenSheetRow) {
    // Picks the paper by caption, not by position; the model's paper index then becomes 1 and its
    // style path points at the form's style file.
    for (QRadioButton* button : in<QGroupBox>(page, "paperGroup")->findChildren<QRadioButton*>()) {
        if (button->text() == u"コクヨ出納帳") {
            button->click();
        }
    }
    EXPECT_EQ(model.state().paper, 1);
    EXPECT_TRUE(model.state().stylePath.endsWith(QStringLiteral("コクヨ金銭出納帳_リ-101.sle")));
    EXPECT_EQ(in<QLabel>(page, "oddCaption")->text(), QStringLiteral("奇数ページ"));
    EXPECT_TRUE(in<QDoubleSpinBox>(page, "evenX")->isVisibleTo(&page));
    EXPECT_TRUE(in<QCheckBox>(page, "startEven")->isVisibleTo(&page));
    EXPECT_TRUE(in<QGroupBox>(page, "minusGroup")->isEnabled());
    EXPECT_FALSE(in<QGroupBox>(page, "fontGroup")->isEnabled());
    // The form's header puts the even sheets 5 mm to the right.
    EXPECT_EQ(in<QDoubleSpinBox>(page, "evenX")->text(), QStringLiteral("5"));
    // The check sheet is the form's: ticked, the print run prints its boxes.
    QCheckBox* checkSheet = in<QCheckBox>(page, "checkSheet");
    EXPECT_TRUE(checkSheet->isVisibleTo(&page));
    checkSheet->click();
    EXPECT_TRUE(model.state().checkSheet);
}

TEST_F(PrintPagesTest, TheWheelPassingOverAnOffsetOrAListLeavesItAlone) {
    QDoubleSpinBox* oddX = in<QDoubleSpinBox>(page, "oddX");
    QComboBox* paperSize = in<QComboBox>(page, "paperSize");
    const int size = paperSize->currentIndex();
    for (QWidget* widget : {static_cast<QWidget*>(oddX), static_cast<QWidget*>(paperSize)}) {
        // A downward wheel step of 120, one notch, at a point inside each widget; neither the spin
        // box value, the combo index nor the model's odd offset may change.
        QWheelEvent wheel(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(widget, &wheel);
    }
    EXPECT_EQ(oddX->value(), 0);
    EXPECT_EQ(paperSize->currentIndex(), size);
    EXPECT_TRUE(model.state().oddX.isZero());
}

TEST_F(PrintPagesTest, PageButtonsAndZoom) {
    EXPECT_EQ(pageLabel(), QStringLiteral("Page 1"));
    // Two clicks on nextPage go from page 1 to 2 and back to 1, matching the two pages the
    // printing test counts.
    in<QPushButton>(preview, "nextPage")->click();
    EXPECT_EQ(pageLabel(), QStringLiteral("Page 2"));
    in<QPushButton>(preview, "nextPage")->click();
    EXPECT_EQ(pageLabel(), QStringLiteral("Page 1"));

    const QSize full = preview.sheet()->size();
    // At 50 percent each side is half the full size within a pixel: a full width of 801 gives 400,
    // so 399 to 401 pass.
    in<QPushButton>(preview, "zoom50")->click();
    EXPECT_EQ(model.state().zoom, 50);
    EXPECT_NEAR(preview.sheet()->width(), full.width() / 2, 1);
    EXPECT_NEAR(preview.sheet()->height(), full.height() / 2, 1);
}

TEST_F(PrintPagesTest, EnterInTheOddOffsetShowsTheOffsetsAtOnce) {
    QDoubleSpinBox* oddX = in<QDoubleSpinBox>(page, "oddX");
    // Selecting the existing text first makes the typed 1.5 replace it; Return commits, and the
    // model's first page line, a semicolon list, then carries 1.5 as its third field and 0 as its
    // fourth.
    oddX->findChild<QLineEdit*>()->selectAll();
    typeText(oddX, QStringLiteral("1.5"));
    key(oddX, Qt::Key_Return);
    EXPECT_TRUE(model.page()[0].startsWith(QStringLiteral("header;Ver1.1;1.5;0;")))
        << model.page()[0];
}

TEST_F(PrintPagesTest, TheBannerShowsWhilePrinting) {
    // The button's command goes through run, so a TallyError would show in errors; one document of
    // two pages reaches the recording printer.
    in<QPushButton>(preview, "printRun")->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n');
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_EQ(printer.documents()[0].pages.size(), 2u);
    EXPECT_EQ(bannerShown.value(0), true);
    EXPECT_EQ(bannerShown.last(), false);
}

}  // namespace
