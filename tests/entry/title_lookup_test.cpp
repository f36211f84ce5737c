#include "entry/title_lookup.h"

#include <gtest/gtest.h>

#include "core/line_store.h"
#include "entry/title_readings.h"
#include "yearfile/entry_list.h"

using namespace tallyrix;

namespace {

// The shipped master of a usage type, with the shipped readings.
QList<TitleChoice> shippedMaster(int usageType) {
    LineStore lines;
    lines.loadFromFile(QStringLiteral(TALLYRIX6_ASSETS_DIR "/cldata/kamoku%1.dat").arg(usageType));
    const QStringList names = lines.toStringList();
    return titleChoices(names, loadTitleReadings(QStringLiteral("/nonexistent/yomi.dat"), names));
}

QString firstMatch(const QList<TitleChoice>& titles, const QString& typed,
                   const QHash<QString, int>& uses = {}) {
    const QList<TitleChoice> found = lookupTitles(titles, typed, uses);
    return found.isEmpty() ? QStringLiteral("(none)")
                           : QString::number(found.first().code) + u' ' + found.first().name;
}

TEST(TitleLookupTest, EveryShippedTitleHasAReading) {
    for (const int usage : {1, 2}) {
        for (const TitleChoice& title : shippedMaster(usage)) {
            if (!title.name.isEmpty()) {
                EXPECT_FALSE(title.reading.isEmpty()) << title.name.toStdString();
                EXPECT_EQ(normalizedReading(title.reading), title.reading)
                    << title.name.toStdString();
            }
        }
    }
}

TEST(TitleLookupTest, TypedTextFindsTheTitleByCodeReadingOrName) {
    QList<TitleChoice> business = shippedMaster(1);
    // A title the user added in a blank slot, with the reading the user gave.
    business[29] = {30, QStringLiteral("ＥＴＣ代"), QStringLiteral("イーティーシーダイ")};
    const QList<TitleChoice> pocket = shippedMaster(2);
    const struct {
        const QList<TitleChoice>& master;
        const char* typed;
        const char* first;
    } cases[] = {
        {business, "14", "14 消耗品費"},
        {business, "１４", "14 消耗品費"},  // full-width digits
        {business, "1", "1 売上"},          // the exact code before 10..19
        {business, "4", "4 仕入"},
        {business, "41", "41 前払金"},
        {business, "shiire", "4 仕入"},  // Hepburn
        {business, "siire", "4 仕入"},   // kunrei, as IMEs take it
        {business, "SHIIRE", "4 仕入"},
        {business, "shoumou", "14 消耗品費"},   // long vowel as an IME takes it
        {business, "shomohin", "14 消耗品費"},  // long vowels left out
        {business, "syoumou", "14 消耗品費"},
        {business, "tuusin", "9 通信費"},       // tu, si, n
        {business, "tsuushinnhi", "9 通信費"},  // nn
        {business, "tsuushin'hi", "9 通信費"},  // n'
        {business, "zappi", "29 雑費"},         // doubled consonant
        {business, "zapp", "29 雑費"},          // a syllable half typed
        {business, "zat", "2 雑収入"},
        {business, "settai", "12 接待交際費"},
        {business, "jimu", "15 事務用品費"},
        {business, "zimu", "15 事務用品費"},
        {business, "chidai", "17 地代家賃"},
        {business, "tidai", "17 地代家賃"},
        {business, "fuku", "7 福利厚生費"},
        {business, "huku", "7 福利厚生費"},
        {business, "shimbun", "24 新聞図書費"},  // Hepburn m before b
        {business, "shinbun", "24 新聞図書費"},
        {business, "jigyounushikari", "33 事業主借"},
        {business, "iithiishi", "30 ＥＴＣ代"},   // the user's reading, ー as the vowel
        {business, "i-thi-", "30 ＥＴＣ代"},      // ー typed as -
        {business, "ithishi", "30 ＥＴＣ代"},     // ー left out
        {business, "しょうもう", "14 消耗品費"},  // hiragana
        {business, "ショウモウ", "14 消耗品費"},  // katakana
        {business, "ｼｮｳﾓｳ", "14 消耗品費"},       // half-width katakana
        {business, "消耗", "14 消耗品費"},        // kanji: a beginning
        {business, "交際", "12 接待交際費"},      // kanji: inside the name
        {business, "ETC", "30 ＥＴＣ代"},         // letters of the name itself
        {business, "xyz", "(none)"},
        {business, "99", "(none)"},
        {pocket, "8", "8 日用品"},
        {pocket, "okodukai", "1 お小遣い"},
        {pocket, "okozukai", "1 お小遣い"},
        {pocket, "shokuhi", "6 食費"},
        {pocket, "syumi", "11 趣味・娯楽"},
        {pocket, "娯楽", "11 趣味・娯楽"},
        {pocket, "kyuuyo", "2 給与"},
        {pocket, "kyu", "2 給与"},
        {pocket, "きゅう", "2 給与"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstMatch(c.master, QString::fromUtf8(c.typed)), QString::fromUtf8(c.first))
            << c.typed;
    }
}

TEST(TitleLookupTest, MatchesComeMostUsedFirstThenByCodeAndTheExactCodeLeads) {
    const QList<TitleChoice> business = shippedMaster(1);
    const QHash<QString, int> uses{{QStringLiteral("雑費"), 5}, {QStringLiteral("雑収入"), 2}};
    QStringList order;
    for (const TitleChoice& title : lookupTitles(business, QStringLiteral("za"), uses)) {
        order.append(title.name);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("雑費"), QStringLiteral("雑収入")}));
    // Without uses: by code.
    EXPECT_EQ(firstMatch(business, QStringLiteral("za")), QStringLiteral("2 雑収入"));

    // "2" is 2 itself before the more used 20..29.
    EXPECT_EQ(firstMatch(business, QStringLiteral("2"), uses), QStringLiteral("2 雑収入"));
    const QList<TitleChoice> twos =
        lookupTitles(business, QStringLiteral("2"), {{QStringLiteral("雑費"), 5}});
    ASSERT_GE(twos.size(), 2);
    EXPECT_EQ(twos[1].name, QStringLiteral("雑費"));

    // Nothing typed: every title, blank slots never.
    const QList<TitleChoice> all = lookupTitles(business, QString(), uses);
    EXPECT_EQ(all.size(), 40);
    EXPECT_EQ(all.first().name, QStringLiteral("雑費"));
}

TEST(TitleLookupTest, UsesAreCountedFromTheEntries) {
    EntryList entries;
    entries.append(
        QStringLiteral("d01=,2026/04/01,0,雑費,a,0,100,,現金,現金出納帳,現金,現金出納帳,"));
    entries.append(
        QStringLiteral("d01=,2026/04/02,1,雑費,b,0,200,,現金,現金出納帳,現金,現金出納帳,"));
    entries.append(
        QStringLiteral("d01=,2026/04/03,2,売上,c,300,0,,現金,現金出納帳,現金,現金出納帳,"));
    const QHash<QString, int> uses = titleUses(entries);
    EXPECT_EQ(uses.value(QStringLiteral("雑費")), 2);
    EXPECT_EQ(uses.value(QStringLiteral("売上")), 1);
}

TEST(TitleLookupTest, ANameBeginningInKanaIsReadByIt) {
    EXPECT_EQ(leadingKana(QStringLiteral("ゆうちょ銀行")), QStringLiteral("ユウチョ"));
    EXPECT_EQ(leadingKana(QStringLiteral("お小遣い")), QStringLiteral("オ"));
    EXPECT_EQ(leadingKana(QStringLiteral("営業部")), QString());
    const QList<TitleChoice> books{{1, QStringLiteral("みずほ銀行"), QStringLiteral("ミズホ")},
                                   {2, QStringLiteral("ゆうちょ銀行"), QStringLiteral("ユウチョ")}};
    EXPECT_EQ(firstMatch(books, QStringLiteral("yuucho")), QStringLiteral("2 ゆうちょ銀行"));
    EXPECT_EQ(firstMatch(books, QStringLiteral("yuuchogi")), QStringLiteral("(none)"));
}

TEST(TitleLookupTest, RomajiBecomesKatakanaAsAnInputMethodTypesIt) {
    const struct {
        const char* romaji;
        const char* kana;
    } cases[] = {
        {"shouhinn", "ショウヒン"},
        {"syouhin", "ショウヒン"},
        {"zappi", "ザッピ"},
        {"kyuu", "キュウ"},
        {"sh", "sh"},
        {"konnnichiha", "コンニチハ"},
        {"konnichiha", "コンイチハ"},
        {"ko-hi-", "コーヒー"},
        {"tsu", "ツ"},
        {"n'a", "ンア"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(romajiToKatakana(QString::fromUtf8(c.romaji)), QString::fromUtf8(c.kana))
            << c.romaji;
    }
}

}  // namespace
