/*
 * Drives NumericEdit with synthetic key presses and input-method commits, then checks the text it
 * shows and the Amount it reads back. type() sends one KeyPress per character, and commit() sends
 * a whole string in a single QInputMethodEvent, the way a confirmed conversion arrives. The tests
 * cover digit filtering and grouping, the digit limit, and where the cursor lands. They also cover
 * the input method being kept off, committed numerals with units, keeping unreadable commits when
 * asked, selecting the amount on focus, setValue and paste, and taking Enter.
 */
#include "widgets/numeric_edit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

using namespace tallyrix;

namespace {

// Types text key by key, as a keyboard would.
void type(NumericEdit& edit, const QString& text) {
    for (const QChar c : text) {
        // Qt key codes for ASCII letters are their upper-case code points, so the character is
        // upper-cased; a full-width character such as '１' gets Qt::Key_unknown and reaches the
        // edit only through the event's text.
        const int key = c.unicode() < 0x80 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        // The event's text carries the character itself, which is what the edit reads for every
        // character this helper sends.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &press);
    }
}

void commit(NumericEdit& edit, const QString& text) {
    // A default event carries no preedit text, so the commit string is all the edit receives.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&edit, &event);
}

TEST(NumericEditTest, TypedDigitsShowWithSeparatorsAndAnythingElseIsRefused) {
    const struct {
        const char* typed;
        int maxDigits;
        const char* shown;
        qint64 value;
    } cases[] = {
        {"1234567", 9, "1,234,567", 1234567},
        {"12a3", 9, "123", 123},         // the letter is dropped, the digits stay
        {"1-2.3 4", 9, "1,234", 1234},   // no sign, no decimals, no blanks
        {"１２３４", 9, "1,234", 1234},  // full-width digits from the keyboard
        {"１，２００", 9, "1,200", 1200},
        {"0070", 9, "70", 70},  // leading zeros go
        {"1234567890", 9, "123,456,789", 123456789},
        {"12345", 3, "123", 123},
        {"", 9, "", 0},
    };
    // Each case starts from a fresh edit with its own digit limit; with a limit of 9, "1234567890"
    // loses its tenth digit and shows 123,456,789, and with a limit of 3, "12345" keeps 123.
    for (const auto& c : cases) {
        // Labels any failure with the typed text, so a failing case in the table can be told
        // apart.
        SCOPED_TRACE(c.typed);
        NumericEdit edit;
        edit.setMaxDigits(c.maxDigits);
        type(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(edit.value(), Amount::fromYen(c.value));
    }
}

TEST(NumericEditTest, RefusedInputKeepsTheAmountAndTheCursor) {
    NumericEdit edit;
    edit.setValue(Amount::fromYen(98765));
    EXPECT_EQ(edit.text(), QStringLiteral("98,765"));
    // Position 1 lies between the 9 and the 8 of "98,765", which is where the refused 'x' and then
    // the '1' are typed.
    edit.setCursorPosition(1);
    type(edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("98,765"));
    EXPECT_EQ(edit.value(), Amount::fromYen(98765));

    // Typing inside the number keeps the cursor after the typed digit.
    type(edit, QStringLiteral("1"));
    EXPECT_EQ(edit.text(), QStringLiteral("918,765"));
    // Regrouping to 9,128,765 adds a separator before the cursor, yet the '2' still lands right
    // after the '1', so the cursor is placed by digits and not by text position.
    type(edit, QStringLiteral("2"));
    EXPECT_EQ(edit.text(), QStringLiteral("9,128,765"));
}

// Whether the input method would take the keys typed into the edit.
bool inputMethodOn(NumericEdit& edit) {
    // Asks the edit the way an input method does before taking its keys; only the ImEnabled answer
    // is used.
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QApplication::sendEvent(&edit, &query);
    return query.value(Qt::ImEnabled).toBool();
}

TEST(NumericEditTest, TheInputMethodStaysOffSoDigitsNeedNoCommit) {
    NumericEdit edit;
    EXPECT_FALSE(inputMethodOn(edit));
    const Qt::InputMethodHints hints = edit.inputMethodHints();
    EXPECT_TRUE(hints.testFlag(Qt::ImhDigitsOnly));
    EXPECT_TRUE(hints.testFlag(Qt::ImhPreferLatin));
    // Made read-only and editable again, a line edit would turn it back on.
    edit.setReadOnly(true);
    edit.setReadOnly(false);
    EXPECT_FALSE(inputMethodOn(edit));
    // With the input method off, full-width digits arrive as plain key presses and are still read,
    // here as 1200.
    type(edit, QStringLiteral("１２００"));
    EXPECT_EQ(edit.value(), Amount::fromYen(1200));
}

TEST(NumericEditTest, InputMethodCommitsOnlyDigitsAndMakesThemAscii) {
    NumericEdit edit;
    commit(edit, QStringLiteral("１２３"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    // The second commit is inserted at the cursor after 123, making seven digits regrouped as
    // 1,234,567.
    commit(edit, QStringLiteral("４５６７"));
    EXPECT_EQ(edit.text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(edit.value(), Amount::fromYen(1234567));

    // What cannot be read leaves the amount as it was.
    for (const QString& refused : {QStringLiteral("あ"), QStringLiteral("12345678")}) {
        // The kana is no number, and eight more digits would make fifteen; in both cases the whole
        // commit is refused and the text stays.
        SCOPED_TRACE(refused.toStdString());
        commit(edit, refused);
        EXPECT_EQ(edit.text(), QStringLiteral("1,234,567"));
    }
}

TEST(NumericEditTest, ConvertedNumeralsAreReadAsTheAmountTheyName) {
    const struct {
        const char* before;
        const char* committed;
        const char* shown;
    } cases[] = {
        {"", "千二百", "1,200"},
        {"", "三万五千円", "35,000"},
        {"", "５０００円", "5,000"},
        {"12", "万", "120,000"},  // the commit goes where the cursor is
    };
    // Kanji numerals, a trailing 円 and full-width digits are read within a single commit; in the
    // last case 万 committed after "12" scales it to 120,000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.committed);
        NumericEdit edit;
        // setText leaves the cursor at the end of the text, so the commit is placed after it.
        edit.setText(QString::fromUtf8(c.before));
        commit(edit, QString::fromUtf8(c.committed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(edit.holdsAmount());
    }
}

TEST(NumericEditTest, AnUnreadableCommitIsKeptAndReportedWhenTheOwnerAsks) {
    NumericEdit edit;
    QStringList reported;
    QObject::connect(&edit, &NumericEdit::unreadableTextCommitted,
                     [&](const QString& text) { reported.append(text); });
    // Without this setting an unreadable commit leaves the text as it was, as the kana case in the
    // test above shows; with it, the text is kept as committed and reported once through the
    // signal.
    edit.setKeepsUnreadableText(true);
    commit(edit, QStringLiteral("５０００えｎ"));
    EXPECT_EQ(edit.text(), QStringLiteral("５０００えｎ"));
    EXPECT_FALSE(edit.holdsAmount());
    // While the text does not read, value() is a default Amount.
    EXPECT_EQ(edit.value(), Amount());
    EXPECT_EQ(reported, QStringList{QStringLiteral("５０００えｎ")});

    // The text can be corrected key by key; once it reads, it is an amount again.
    for (int i = 0; i < 2; ++i) {
        // Two backspaces remove the trailing two characters, leaving full-width 5000, which reads
        // and is then shown as ASCII 5,000.
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(&edit, &backspace);
    }
    EXPECT_EQ(edit.text(), QStringLiteral("5,000"));
    EXPECT_TRUE(edit.holdsAmount());
    // Correcting the text by keys sends no further report.
    EXPECT_EQ(reported.size(), 1);
}

TEST(NumericEditTest, AsksForDigitsAndSelectsItsAmountWhenEnteredFromTheKeyboard) {
    EXPECT_TRUE(NumericEdit().inputMethodHints().testFlag(Qt::ImhDigitsOnly));

    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* edit = new NumericEdit(&window);
    window.show();
    // Qt gives focus only to widgets in the active window, so the window is made active before
    // focus is moved.
    QApplication::setActiveWindow(&window);
    for (const Qt::FocusReason reason :
         {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::OtherFocusReason}) {
        SCOPED_TRACE(reason);
        // Focus goes to the other line edit first, so each setFocus below is a real focus-in with
        // the given reason.
        before->setFocus();
        edit->setValue(Amount::fromYen(12800));
        // The cursor is set to the end (six characters), so any selection seen afterwards comes
        // from the focus-in.
        edit->setCursorPosition(6);
        edit->setFocus(reason);
        ASSERT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->selectedText(), QStringLiteral("12,800"));
        type(*edit, QStringLiteral("5"));
        // The typed digit replaces the selected amount rather than being added to it.
        EXPECT_EQ(edit->text(), QStringLiteral("5"));
    }
}

TEST(NumericEditTest, SetValueShowsZeroAsEmptyAndPastedSeparatorsAreKept) {
    NumericEdit edit;
    edit.setValue(Amount::fromYen(1500));
    EXPECT_EQ(edit.text(), QStringLiteral("1,500"));
    // A zero amount is shown as an empty text, and the empty text reads back as zero.
    edit.setValue(Amount());
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(edit.value(), Amount());

    // A negative amount cannot be typed, but what setValue() shows reads back.
    edit.setValue(Amount::fromYen(-1500));
    EXPECT_EQ(edit.value(), Amount::fromYen(-1500));
    EXPECT_TRUE(edit.holdsAmount());
    edit.clear();
    edit.insert(QStringLiteral("12,345,678"));  // as a paste does
    EXPECT_EQ(edit.value(), Amount::fromYen(12345678));
    // Only the horizontal part of the alignment is compared, so any vertical flag is allowed.
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(NumericEditTest, EnterAndReturnAreReportedAndTaken) {
    NumericEdit edit;
    int entered = 0;
    QObject::connect(&edit, &NumericEdit::enterPressed, [&] { ++entered; });
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(&edit, &press);
        // An accepted key event is not passed on to the parent, so a dialog around the edit does
        // not also act on Enter.
        EXPECT_TRUE(press.isAccepted());
    }
    EXPECT_EQ(entered, 2);
}

}  // namespace
