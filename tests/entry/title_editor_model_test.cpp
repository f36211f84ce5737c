#include "entry/title_editor_model.h"

#include <gtest/gtest.h>

#include "core/scripted_prompter.h"
#include "core/text_checks.h"

using namespace tallyrix;

namespace {

TEST(TitleEditorTest, TypingBeyondSixteenBytesKeepsTheFirstSixteen) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"あいうえおかきくけ", "あいうえおかきく"},  // 9 full-width keep 8
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},   // 17 single bytes
        {"ABCDEFGHIJKLMNOあ", "ABCDEFGHIJKLMNO"},    // a split character goes whole
        {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁ", "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ"},   // half-width kana are one byte
    };
    for (const auto& c : cases) {
        ScriptedPrompter prompter;
        TitleEditorModel editor(prompter, QString());
        const QString typed = QString::fromUtf8(c.typed);
        // The caret sat in the middle; after the cut it is at the end.
        editor.editChange(typed, 3);
        EXPECT_EQ(editor.text(), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(editor.caret(), editor.text().size()) << c.typed;
    }
}

TEST(TitleEditorTest, ATitleThatFitsKeepsTextAndCaret) {
    ScriptedPrompter prompter;
    TitleEditorModel editor(prompter, QStringLiteral("売上"));
    EXPECT_EQ(editor.caret(), 2);
    editor.editChange(QStringLiteral("あいうえおかきく"), 3);
    EXPECT_EQ(editor.text(), QStringLiteral("あいうえおかきく"));
    EXPECT_EQ(editor.caret(), 3);
}

TEST(TitleEditorTest, ExecuteStoresAndCancelLeaves) {
    ScriptedPrompter prompter;
    TitleEditorModel stored(prompter, QStringLiteral("旧科目"));
    stored.editChange(QStringLiteral("新科目"), 3);
    stored.readingChange(QStringLiteral("しんかもく"));
    stored.execute();
    EXPECT_TRUE(stored.closed());
    EXPECT_TRUE(stored.stored());
    EXPECT_EQ(stored.text(), QStringLiteral("新科目"));
    EXPECT_EQ(stored.reading(), QStringLiteral("シンカモク"));

    TitleEditorModel cancelled(prompter, QStringLiteral("旧科目"));
    cancelled.editChange(QStringLiteral("新科目"), 3);
    cancelled.cancel();
    EXPECT_TRUE(cancelled.closed());
    EXPECT_FALSE(cancelled.stored());
    EXPECT_TRUE(prompter.records().empty());
}

TEST(TitleEditorTest, ATitleTheMasterCannotHoldIsRefusedAndTheEditorStaysOpen) {
    ScriptedPrompter prompter;
    TitleEditorModel editor(prompter, QStringLiteral("会議費"));
    const QString bad = QStringLiteral("カフェ☕代");
    editor.editChange(bad, 5);
    editor.execute();
    EXPECT_FALSE(editor.closed());
    EXPECT_FALSE(editor.stored());
    EXPECT_EQ(prompter.notices(),
              QStringList{"確認してください。: " + *unsavableCharacterMessage(bad)});
    EXPECT_TRUE(prompter.notices().value(0).contains(QStringLiteral("☕")));

    editor.editChange(QStringLiteral("カフェ代"), 4);
    editor.readingChange(QStringLiteral("カフェダイ"));
    editor.execute();
    EXPECT_TRUE(editor.stored());
    EXPECT_EQ(editor.text(), QStringLiteral("カフェ代"));
}

TEST(TitleEditorTest, AnAddedOrRenamedTitleIsAskedItsReading) {
    ScriptedPrompter prompter;
    // A title of its own: asked, then refused until the reading is kana.
    TitleEditorModel added(prompter, QString());
    added.editChange(QStringLiteral("ＥＴＣ代"), 4);
    added.execute();
    added.readingChange(QStringLiteral("ETC"));
    added.execute();
    EXPECT_FALSE(added.closed());
    EXPECT_EQ(prompter.notices(),
              (QStringList{QStringLiteral("確認してください。: ヨミを入力してください"),
                           QStringLiteral("確認してください。: "
                                          "ヨミはカタカナかひらがなで入力してください")}));
    added.readingChange(QStringLiteral("いーてぃーしー だい"));
    added.execute();
    EXPECT_TRUE(added.stored());
    EXPECT_EQ(added.reading(), QStringLiteral("イーティーシーダイ"));
    // Romaji typed without the input method is taken as the kana it spells.
    TitleEditorModel typed(prompter, QString());
    typed.editChange(QStringLiteral("打合せ費"), 4);
    typed.readingChange(QStringLiteral("uchiawasehi"));
    typed.execute();
    EXPECT_EQ(typed.reading(), QStringLiteral("ウチアワセヒ"));

    const struct {
        const char* title;
        const char* reading;
        const char* typed;
        const char* readingAfter;
    } cases[] = {
        {"", "", "雑費", "ザッピ"},                    // a shipped title brings its reading
        {"会議費", "カイギヒ", "打合せ費", ""},        // renamed: asked anew
        {"会議費", "カイギヒ", "会議費", "カイギヒ"},  // typed back: its reading again
        {"会議費", "カイギ", "会議費", "カイギ"},      // the user's reading stays
        {"売上", "ウリアゲ", "", ""},                  // a cleared cell has none
    };
    for (const auto& c : cases) {
        TitleEditorModel editor(prompter, QString::fromUtf8(c.title), QString::fromUtf8(c.reading));
        editor.editChange(QStringLiteral("途中"), 2);
        editor.editChange(QString::fromUtf8(c.typed), 2);
        EXPECT_EQ(editor.reading(), QString::fromUtf8(c.readingAfter)) << c.typed;
    }
}

}  // namespace
