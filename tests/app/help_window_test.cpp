#include "app/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "tests/support/gui_events.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

void writeText(const QString& path, const QString& html) {
    writeBytes(path, html.toUtf8());
}

// A manual of two pages: contents with a link, and a chapter.
class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeText(dir.file("index.html"),
                  QStringLiteral("<html><head><meta charset=\"utf-8\"><title>目次</title></head>"
                                 "<body><h1>マニュアル</h1><a href=\"print.html\">印刷</a>"
                                 "<p>入力の章。</p><p>入力の続き。</p></body></html>"));
        writeText(dir.file("print.html"),
                  QStringLiteral("<html><head><meta charset=\"utf-8\"><title>印刷</title></head>"
                                 "<body><h1>印刷</h1><p>市販の用紙に印刷する。</p></body></html>"));
        window.showPage(dir.file("index.html"));
        EXPECT_TRUE(showActive(&window));
    }
    QString shownText() const { return window.browser()->toPlainText(); }

    TempDir dir;
    HelpWindow window;
};

TEST_F(HelpWindowTest, ShowsTheManualAndFollowsItsLinksBackAndForth) {
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(shownText().contains(QStringLiteral("入力の章")));
    window.browser()->setSource(QUrl(QStringLiteral("print.html")));
    EXPECT_TRUE(shownText().contains(QStringLiteral("市販の用紙")));
    auto* back = window.findChild<QToolButton*>(QStringLiteral("backButton"));
    ASSERT_TRUE(back->isEnabled());
    back->click();
    EXPECT_TRUE(shownText().contains(QStringLiteral("入力の章")));
    // Shown again, the page the reader was on stays.
    window.showPage(dir.file("index.html"));
    EXPECT_TRUE(window.findChild<QToolButton*>(QStringLiteral("forwardButton"))->isEnabled());
}

// Ctrl+F goes to the search field; Enter finds each place in turn and comes
// round again at the end; a text the page does not hold finds nothing.
TEST_F(HelpWindowTest, SearchesThePageShown) {
    QTest::keyClick(window.browser(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), window.searchField());
    window.searchField()->setText(QStringLiteral("入力"));
    const auto found = [this] { return window.browser()->textCursor().position(); };
    ASSERT_TRUE(window.findNext());
    const int first = found();
    ASSERT_TRUE(window.findNext());
    EXPECT_GT(found(), first);
    ASSERT_TRUE(window.findNext());
    EXPECT_EQ(found(), first);
    window.searchField()->setText(QStringLiteral("見つからない言葉"));
    EXPECT_FALSE(window.findNext());
}

// A frame is moved, and shrunk where it must be, into the screen's area
// (1366x768 with a panel of 32 at the bottom).
TEST(HelpWindowPlace, AFrameIsFittedIntoTheArea) {
    const QRect area(0, 0, 1366, 736);
    const struct {
        const char* what;
        QRect frame;
        QRect fitted;
    } cases[] = {
        {"inside", QRect(100, 10, 916, 760 - 40), QRect(100, 10, 916, 720)},
        {"below the bottom", QRect(200, 300, 916, 760), QRect(200, 0, 916, 736)},
        {"off the right and bottom", QRect(1000, 500, 916, 400), QRect(450, 336, 916, 400)},
        {"left of and above the screen", QRect(-50, -20, 400, 300), QRect(0, 0, 400, 300)},
        {"larger than the area", QRect(0, 0, 2000, 1000), QRect(0, 0, 1366, 736)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitFrameWithin(c.frame, area), c.fitted) << c.what;
    }
}

// The manual opens whole on the screen, over the program's window wherever
// that stands: never partly below or beside the screen's available area.
TEST(HelpWindowPlace, TheWindowStandsWholeOnTheScreen) {
    TempDir dir;
    writeText(dir.file("index.html"), QStringLiteral("<html><body>目次</body></html>"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint corners[] = {area.topLeft(), area.bottomRight() - QPoint(200, 150), area.center()};
    for (const QPoint& at : corners) {
        QWidget program;
        program.setGeometry(QRect(at, QSize(200, 150)));
        ASSERT_TRUE(showActive(&program));
        auto* help = new HelpWindow(&program);
        help->showPage(dir.file("index.html"));
        QTest::qWait(400);  // and once the frame is known
        EXPECT_TRUE(area.contains(help->frameGeometry()))
            << help->frameGeometry().x() << "," << help->frameGeometry().y() << " "
            << help->frameGeometry().width() << "x" << help->frameGeometry().height() << " in "
            << area.width() << "x" << area.height();
        EXPECT_GT(help->width(), 300);
    }
}

}  // namespace
