#include "app/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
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

}  // namespace
