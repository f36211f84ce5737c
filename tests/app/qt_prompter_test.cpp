/*
 * Tests QtPrompter against the real Qt dialogs it shows. Each test registers a callback with
 * whenModalShows before calling the prompter; the callback gets the modal widget, reads its title,
 * texts, buttons or labels, then closes it with a button, a key, accept or reject, so that the
 * prompter call returns. Results are checked after that return. The input-method test swaps
 * InputMethodSwitch's backend for a recorder, the translation test installs Qt's Japanese
 * translator, and each undoes its change at the end.
 */
#include "app/qt_prompter.h"

#include <gtest/gtest.h>

#include "tests/support/gui_events.h"

#include "app/input_method_switch.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// First push button whose caption equals text exactly, mnemonic included, or null if there is
// none.
QPushButton* buttonWithText(QWidget* window, const QString& text) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

TEST(QtPrompter, NoticeShowsTitleHeadingAndTextWithLineBreaks) {
    QtPrompter prompter;
    QString title;
    QString heading;
    QString text;
    int buttons = 0;
    whenModalShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        heading = box->text();
        text = box->informativeText();
        buttons = static_cast<int>(box->buttons().size());
        box->accept();
    });
    // The body's \r\n line break is expected to reach the box as \n, under the program's own
    // title, with the heading as the main text and a single button.
    prompter.showNotice(QStringLiteral("確認"), QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(title, QStringLiteral("Tallyrix6-Tallyrix Version6"));
    EXPECT_EQ(heading, QStringLiteral("確認"));
    EXPECT_EQ(text, QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(buttons, 1);
}

TEST(QtPrompter, YesNoCancelAnswersByTheButtonPressedOrItsKey) {
    // A button by its caption, or a key without a button.
    const struct {
        const char* press;
        int key;
        DialogResult expected;
    } cases[] = {
        {"はい(&Y)", 0, DialogResult::Yes},      {"いいえ(&N)", 0, DialogResult::No},
        {"キャンセル", 0, DialogResult::Cancel}, {nullptr, Qt::Key_Y, DialogResult::Yes},
        {nullptr, Qt::Key_N, DialogResult::No},  {nullptr, Qt::Key_Escape, DialogResult::Cancel}};
    // A case whose press is null closes the box by its key rather than by a button.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press ? c.press : "key");
        QtPrompter prompter;
        bool handCursor = true;
        QStringList captions;
        whenModalShows([&](QWidget* w) {
            for (auto* button : qobject_cast<QMessageBox*>(w)->buttons()) {
                captions.append(button->text());
                // Stays true only if every button shows the pointing hand cursor.
                handCursor = handCursor && button->cursor().shape() == Qt::PointingHandCursor;
            }
            // The box is expected to show no close button in its title bar.
            EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
            if (c.press == nullptr) {
                // Keys beyond the letters (Escape) carry no text.
                key(w, c.key, c.key <= 0xffff ? QString(QChar(c.key)).toLower() : QString());
                return;
            }
            QPushButton* button = buttonWithText(w, QString::fromUtf8(c.press));
            ASSERT_NE(button, nullptr);
            button->click();
        });
        const DialogResult result = prompter.askYesNoCancel(
            QStringLiteral("データが変更されています。現在の状態を保存しますか？"),
            QStringLiteral("はい"), QStringLiteral("いいえ"), QStringLiteral("キャンセル"));
        EXPECT_EQ(result, c.expected);
        // However the box was closed, all three captions, with their mnemonics, must have been
        // shown.
        EXPECT_EQ(captions.size(), 3);
        for (const char* caption : {"はい(&Y)", "いいえ(&N)", "キャンセル"}) {
            EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
        }
        EXPECT_TRUE(handCursor);
    }
}

TEST(QtPrompter, InputBoxReturnsTheTextOrNothing) {
    QtPrompter prompter;
    whenModalShows([](QWidget* w) {
        auto* dialog = qobject_cast<QDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // Rejecting the dialog yields nullopt, not the initial text.
        dialog->reject();
    });
    EXPECT_EQ(prompter.inputBox("題", "入力", "初期値"), std::nullopt);
}

// The input box asks for text in Japanese (a description, a search text): the
// input method is switched on once its field has the keyboard.
TEST(QtPrompter, TheInputBoxSwitchesTheInputMethodOn) {
    QList<InputMethodSwitch::Mode> asked;
    // Replaces the backend with a recorder of every requested mode; it is cleared again after the
    // call.
    InputMethodSwitch::desktop().setBackend(
        [&asked](InputMethodSwitch::Mode m) { asked.append(m); });
    QtPrompter prompter;
    QList<InputMethodSwitch::Mode> whileOpen;
    whenModalShows([&](QWidget* w) {
        // Waits 600 ms inside the open dialog before taking the snapshot, so switching done once
        // the field has focus is recorded; every mode asked while the dialog is open must be On.
        QTest::qWait(600);
        whileOpen = asked;
        // Typed into whichever widget holds focus, so the returned abc also shows that the field
        // had the keyboard.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        qobject_cast<QDialog*>(w)->accept();
    });
    EXPECT_EQ(prompter.inputBox("題", "摘要登録", ""), QStringLiteral("abc"));
    InputMethodSwitch::desktop().setBackend({});
    ASSERT_FALSE(whileOpen.isEmpty());
    EXPECT_EQ(whileOpen.count(InputMethodSwitch::Mode::On), whileOpen.size());
}

TEST(QtPrompter, FileFiltersBecomeQtNameFilters) {
    // Filters come as description|pattern pairs: a description already carrying its pattern is
    // kept as it is, another gets the pattern appended in parentheses, and a ; between patterns
    // becomes a space.
    EXPECT_EQ(
        QtPrompter::qtNameFilters(QStringLiteral(
            "Tallyrix4～6-Tallyrix-ファイル(*.exv)|*.exv|Tallyrix(1～3)ファイル(*.clv)|*.clv")),
        (QStringList{"Tallyrix4～6-Tallyrix-ファイル(*.exv)", "Tallyrix(1～3)ファイル(*.clv)"}));
    EXPECT_EQ(QtPrompter::qtNameFilters(QStringLiteral("Tallyrix6-Tallyrix-ファイル|*.exv")),
              QStringList{"Tallyrix6-Tallyrix-ファイル (*.exv)"});
    EXPECT_EQ(QtPrompter::qtNameFilters(QStringLiteral("CSV|*.csv;*.txt")),
              QStringList{"CSV (*.csv *.txt)"});
}

}  // namespace

#include <QCoreApplication>
#include <QTranslator>

#include "app/translations.h"

namespace {

// Qt's own buttons read Japanese, as the program's own texts do.
TEST(QtPrompter, QuestionsAndFileDialogsReadJapanese) {
    // Null means Qt's Japanese translation could not be loaded; the translator is removed and
    // deleted at the end, so later tests see Qt's default texts.
    QTranslator* translator = installQtJapanese(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "Qt's Japanese translation (qt6-translations-l10n)";
    QtPrompter prompter;
    QStringList buttons;
    whenModalShows([&](QWidget* w) {
        for (QPushButton* button : w->findChildren<QPushButton*>()) {
            buttons.append(button->text());
        }
        qobject_cast<QDialog*>(w)->reject();
    });
    prompter.taskMessage(QStringLiteral("題"), QStringLiteral("見出し"), TaskButtons::YesNo,
                         TaskIcon::Question, QStringLiteral("本文"));
    EXPECT_TRUE(buttons.contains(QStringLiteral("はい(&Y)"))) << buttons.join(u' ').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("いいえ(&N)"))) << buttons.join(u' ').toStdString();

    QStringList labels;
    whenModalShows([&](QWidget* w) {
        for (QPushButton* button : w->findChildren<QPushButton*>()) {
            labels.append(button->text());
        }
        qobject_cast<QDialog*>(w)->reject();
    });
    FileDialogRequest request;
    request.filter = QStringLiteral("Tallyrix6-Tallyrix-ファイル|*.exv");
    // The file dialog gets only a filter here; rejecting it gives nullopt.
    EXPECT_EQ(prompter.openFileName(request), std::nullopt);
    EXPECT_TRUE(labels.contains(QStringLiteral("キャンセル"))) << labels.join(u' ').toStdString();
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// A message without a heading shows its text as the first line.
TEST(QtPrompter, AMessageWithoutHeadingStartsWithItsText) {
    QtPrompter prompter;
    QString first;
    QString informative;
    whenModalShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Only the first line of the main text is compared, because the body's lines make up that
        // text; the informative text must stay empty.
        first = box->text().section(u'\n', 0, 0);
        informative = box->informativeText();
        box->accept();
    });
    prompter.taskMessage(QStringLiteral("バージョン情報"), QString(), TaskButtons::Ok,
                         TaskIcon::Information,
                         QStringLiteral("ReleaseVersion 20180701A\r\nTallyrix6 for Linux"));
    EXPECT_EQ(first, QStringLiteral("ReleaseVersion 20180701A"));
    EXPECT_TRUE(informative.isEmpty());
}

// A Japanese sentence has no spaces to wrap at: the box is as wide as its
// longest line, so nothing of it is cut, in every kind of message.
TEST(QtPrompter, ALongJapaneseSentenceIsShownWhole) {
    const QString sentence =
        QStringLiteral("現金残高がマイナスになります（2026/12/10、-11,070円）。登録しますか？");
    // Three kinds of message, a task message, a notice and a yes/no/cancel question, each carrying
    // the same sentence.
    const std::vector<std::function<void(QtPrompter&)>> messages = {
        [&](QtPrompter& p) {
            p.taskMessage(QStringLiteral("題"), QString(), TaskButtons::YesNo, TaskIcon::Question,
                          sentence);
        },
        [&](QtPrompter& p) { p.showNotice(QStringLiteral("確認"), sentence); },
        [&](QtPrompter& p) {
            p.askYesNoCancel(sentence, QStringLiteral("はい"), QStringLiteral("いいえ"),
                             QStringLiteral("キャンセル"));
        },
    };
    for (const auto& show : messages) {
        QtPrompter prompter;
        // shown starts at -1, so a box with no label holding exactly the sentence fails the check
        // below.
        int shown = -1;
        int needed = 0;
        whenModalShows([&](QWidget* w) {
            for (const QLabel* label : w->findChildren<QLabel*>()) {
                if (label->text() == sentence) {
                    // The label's content width must be at least the sentence's advance in the
                    // label's own font, so the line is neither wrapped nor cut.
                    shown = label->contentsRect().width();
                    needed = label->fontMetrics().horizontalAdvance(sentence);
                }
            }
            qobject_cast<QMessageBox*>(w)->reject();
        });
        show(prompter);
        EXPECT_GE(shown, needed);
    }
}

}  // namespace
