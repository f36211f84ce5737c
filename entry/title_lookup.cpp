#include "entry/title_lookup.h"

#include <algorithm>
#include <utility>

#include "yearfile/entry_list.h"

namespace tallyrix {
namespace {

struct Syllable {
    const char* romaji;
    const char16_t* kana;
};

// The spellings input methods take (Hepburn and the kunrei forms side by side).
constexpr Syllable kSyllables[] = {
    {"a", u"ア"},     {"i", u"イ"},     {"u", u"ウ"},     {"e", u"エ"},     {"o", u"オ"},
    {"ka", u"カ"},    {"ki", u"キ"},    {"ku", u"ク"},    {"ke", u"ケ"},    {"ko", u"コ"},
    {"ca", u"カ"},    {"cu", u"ク"},    {"co", u"コ"},    {"qa", u"クァ"},  {"kya", u"キャ"},
    {"kyu", u"キュ"}, {"kyo", u"キョ"}, {"kye", u"キェ"}, {"sa", u"サ"},    {"shi", u"シ"},
    {"si", u"シ"},    {"su", u"ス"},    {"se", u"セ"},    {"so", u"ソ"},    {"sha", u"シャ"},
    {"sya", u"シャ"}, {"shu", u"シュ"}, {"syu", u"シュ"}, {"sho", u"ショ"}, {"syo", u"ショ"},
    {"she", u"シェ"}, {"sye", u"シェ"}, {"ta", u"タ"},    {"chi", u"チ"},   {"ti", u"チ"},
    {"tsu", u"ツ"},   {"tu", u"ツ"},    {"te", u"テ"},    {"to", u"ト"},    {"cha", u"チャ"},
    {"tya", u"チャ"}, {"cya", u"チャ"}, {"chu", u"チュ"}, {"tyu", u"チュ"}, {"cyu", u"チュ"},
    {"cho", u"チョ"}, {"tyo", u"チョ"}, {"cyo", u"チョ"}, {"che", u"チェ"}, {"tye", u"チェ"},
    {"thi", u"ティ"}, {"na", u"ナ"},    {"ni", u"ニ"},    {"nu", u"ヌ"},    {"ne", u"ネ"},
    {"no", u"ノ"},    {"nya", u"ニャ"}, {"nyu", u"ニュ"}, {"nyo", u"ニョ"}, {"ha", u"ハ"},
    {"hi", u"ヒ"},    {"fu", u"フ"},    {"hu", u"フ"},    {"he", u"ヘ"},    {"ho", u"ホ"},
    {"hya", u"ヒャ"}, {"hyu", u"ヒュ"}, {"hyo", u"ヒョ"}, {"fa", u"ファ"},  {"fi", u"フィ"},
    {"fe", u"フェ"},  {"fo", u"フォ"},  {"ma", u"マ"},    {"mi", u"ミ"},    {"mu", u"ム"},
    {"me", u"メ"},    {"mo", u"モ"},    {"mya", u"ミャ"}, {"myu", u"ミュ"}, {"myo", u"ミョ"},
    {"ya", u"ヤ"},    {"yu", u"ユ"},    {"yo", u"ヨ"},    {"ra", u"ラ"},    {"ri", u"リ"},
    {"ru", u"ル"},    {"re", u"レ"},    {"ro", u"ロ"},    {"rya", u"リャ"}, {"ryu", u"リュ"},
    {"ryo", u"リョ"}, {"wa", u"ワ"},    {"wo", u"ヲ"},    {"wi", u"ウィ"},  {"we", u"ウェ"},
    {"ga", u"ガ"},    {"gi", u"ギ"},    {"gu", u"グ"},    {"ge", u"ゲ"},    {"go", u"ゴ"},
    {"gya", u"ギャ"}, {"gyu", u"ギュ"}, {"gyo", u"ギョ"}, {"za", u"ザ"},    {"ji", u"ジ"},
    {"zi", u"ジ"},    {"zu", u"ズ"},    {"ze", u"ゼ"},    {"zo", u"ゾ"},    {"ja", u"ジャ"},
    {"zya", u"ジャ"}, {"jya", u"ジャ"}, {"ju", u"ジュ"},  {"zyu", u"ジュ"}, {"jyu", u"ジュ"},
    {"jo", u"ジョ"},  {"zyo", u"ジョ"}, {"jyo", u"ジョ"}, {"je", u"ジェ"},  {"zye", u"ジェ"},
    {"da", u"ダ"},    {"di", u"ヂ"},    {"du", u"ヅ"},    {"zu", u"ヅ"},    {"ji", u"ヂ"},
    {"de", u"デ"},    {"do", u"ド"},    {"dhi", u"ディ"}, {"dya", u"ヂャ"}, {"dyu", u"ヂュ"},
    {"dyo", u"ヂョ"}, {"ba", u"バ"},    {"bi", u"ビ"},    {"bu", u"ブ"},    {"be", u"ベ"},
    {"bo", u"ボ"},    {"bya", u"ビャ"}, {"byu", u"ビュ"}, {"byo", u"ビョ"}, {"pa", u"パ"},
    {"pi", u"ピ"},    {"pu", u"プ"},    {"pe", u"ペ"},    {"po", u"ポ"},    {"pya", u"ピャ"},
    {"pyu", u"ピュ"}, {"pyo", u"ピョ"}, {"va", u"ヴァ"},  {"vi", u"ヴィ"},  {"vu", u"ヴ"},
    {"ve", u"ヴェ"},  {"vo", u"ヴォ"},  {"xa", u"ァ"},    {"xi", u"ィ"},    {"xu", u"ゥ"},
    {"xe", u"ェ"},    {"xo", u"ォ"},    {"la", u"ァ"},    {"li", u"ィ"},    {"lu", u"ゥ"},
    {"le", u"ェ"},    {"lo", u"ォ"},    {"xya", u"ャ"},   {"xyu", u"ュ"},   {"xyo", u"ョ"},
    {"lya", u"ャ"},   {"lyu", u"ュ"},   {"lyo", u"ョ"},   {"xtu", u"ッ"},   {"xtsu", u"ッ"},
    {"ltu", u"ッ"},   {"ltsu", u"ッ"},  {"nn", u"ン"},    {"n'", u"ン"},    {"xn", u"ン"},
    {"-", u"ー"},
};

bool isVowel(QChar c) {
    return c == u'a' || c == u'i' || c == u'u' || c == u'e' || c == u'o';
}

bool isConsonant(QChar c) {
    return c >= u'a' && c <= u'z' && !isVowel(c);
}

// The vowel a katakana ends on, for the long vowels written out or left away.
QChar vowelOf(QChar kana) {
    static const QString rows[] = {
        QStringLiteral("アカサタナハマヤラワガザダバパァャヮ"),
        QStringLiteral("イキシチニヒミリギジヂビピィ"),
        QStringLiteral("ウクスツヌフムユルグズヅブプゥュヴ"),
        QStringLiteral("エケセテネヘメレゲゼデベペェ"),
        QStringLiteral("オコソトノホモヨロヲゴゾドボポォョ"),
    };
    static const char vowels[] = "aiueo";
    for (int i = 0; i < 5; ++i) {
        if (rows[i].contains(kana)) {
            return QChar(vowels[i]);
        }
    }
    return {};
}

// Letters as the lookup compares them: lower case, full-width forms and
// macrons folded ("Ｓｈō" → "sho").
QString foldedRomaji(const QString& text) {
    QString folded;
    for (QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        folded.append(c.toLower());
    }
    return folded;
}

bool isRomaji(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'a' && c <= u'z') || c == u'\'' || c == u'-'; });
}

bool isKana(QChar c) {
    return (c >= QChar(0x3041) && c <= QChar(0x3096)) ||
           (c >= QChar(0x30A1) && c <= QChar(0x30FA)) || c == QChar(0x30FC);
}

bool isDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Does the typed romaji from `at` spell the reading from `from` (or its beginning)?
bool spells(const QString& reading, qsizetype from, const QString& typed, qsizetype at) {
    if (at >= typed.size()) {
        return true;
    }
    if (from >= reading.size()) {
        return false;
    }
    const QStringView rest = QStringView(typed).mid(at);
    const QChar kana = reading[from];
    const QChar before = from > 0 ? vowelOf(reading[from - 1]) : QChar();

    // A long vowel may be left out (Hepburn "shohin" for ショウヒン): ー, a
    // ウ after an o or u, a vowel repeating the one before.
    const bool longVowel =
        kana == u'ー' ||
        (!before.isNull() &&
         ((kana == u'ウ' && (before == u'o' || before == u'u')) ||
          (vowelOf(kana) == before && QStringLiteral("アイウエオ").contains(kana))));
    if (longVowel && spells(reading, from + 1, typed, at)) {
        return true;
    }
    // ー typed as the vowel it lengthens ("ko-hi-" or "koohii").
    if (kana == u'ー' && !before.isNull() && rest.front() == before &&
        spells(reading, from + 1, typed, at + 1)) {
        return true;
    }
    if (kana == u'ン') {
        // A single n, where the next letter cannot make it a syllable of n;
        // m before b, m, p (Hepburn "shimbun").
        const QChar next = rest.size() > 1 ? rest[1] : QChar();
        const bool single =
            (rest.front() == u'n' && (next.isNull() || !(isVowel(next) || next == u'y'))) ||
            (rest.front() == u'm' && (next == u'b' || next == u'm' || next == u'p'));
        if (single && spells(reading, from + 1, typed, at + 1)) {
            return true;
        }
    }
    if (kana == u'ッ' && isConsonant(rest.front()) && rest.front() != u'n') {
        // A doubled consonant ("kitte"; "matcha" in Hepburn).
        const QChar next = rest.size() > 1 ? rest[1] : QChar();
        if ((next.isNull() || next == rest.front() || (rest.front() == u't' && next == u'c')) &&
            spells(reading, from + 1, typed, at + 1)) {
            return true;
        }
    }
    for (const Syllable& syllable : kSyllables) {
        const QString kanaText = QString::fromUtf16(syllable.kana);
        if (QStringView(reading).mid(from, kanaText.size()) != kanaText) {
            continue;
        }
        const QString spelling = QString::fromLatin1(syllable.romaji);
        if (rest.startsWith(spelling)) {
            if (spells(reading, from + kanaText.size(), typed, at + spelling.size())) {
                return true;
            }
        } else if (spelling.startsWith(rest)) {
            return true;  // the last syllable is still being typed
        }
    }
    return false;
}

}  // namespace

QString toKatakana(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c >= QChar(0x3041) && c <= QChar(0x3096)) {
            c = QChar(c.unicode() + 0x60);
        }
    }
    return out;
}

QString normalizedReading(const QString& text) {
    QString kana = toKatakana(text.normalized(QString::NormalizationForm_KC));
    kana.remove(u' ');
    kana.remove(QChar(0x3000));
    if (!std::all_of(kana.begin(), kana.end(), isKana)) {
        return {};
    }
    return kana;
}

QString leadingKana(const QString& name) {
    const QString text = name.normalized(QString::NormalizationForm_KC);
    qsizetype end = 0;
    while (end < text.size() && isKana(text[end])) {
        ++end;
    }
    return toKatakana(text.left(end));
}

bool romajiMatchesReading(const QString& romaji, const QString& reading) {
    const QString typed = foldedRomaji(romaji);
    return !reading.isEmpty() && isRomaji(typed) && spells(reading, 0, typed, 0);
}

QString romajiToKatakana(const QString& romaji) {
    const QString typed = foldedRomaji(romaji);
    QString out;
    qsizetype at = 0;
    while (at < typed.size()) {
        const QStringView rest = QStringView(typed).mid(at);
        const QChar next = rest.size() > 1 ? rest[1] : QChar();
        if (isConsonant(rest.front()) && rest.front() != u'n' && next == rest.front()) {
            out.append(u'ッ');
            ++at;
            continue;
        }
        // n before a consonant, or last, is ン ("nn" and "n'" are in the table).
        if (rest.front() == u'n' && !isVowel(next) && next != u'y' && next != u'n' &&
            next != u'\'') {
            out.append(u'ン');
            ++at;
            continue;
        }
        qsizetype longest = 0;
        const char16_t* kana = nullptr;
        for (const Syllable& syllable : kSyllables) {
            const QString spelling = QString::fromLatin1(syllable.romaji);
            if (spelling.size() > longest && rest.startsWith(spelling)) {
                longest = spelling.size();
                kana = syllable.kana;
            }
        }
        if (kana == nullptr) {
            // Not a syllable (yet): kept as typed.
            out.append(rest.front());
            ++at;
            continue;
        }
        out.append(QString::fromUtf16(kana));
        at += longest;
    }
    return out;
}

QList<TitleChoice> lookupTitles(const QList<TitleChoice>& titles, const QString& typed,
                                const QHash<QString, int>& uses) {
    const QString text = typed.normalized(QString::NormalizationForm_KC).trimmed();
    const bool digits = isDigits(text);
    const QString romaji = foldedRomaji(text);
    const bool letters = isRomaji(romaji);
    const bool kana = !text.isEmpty() && std::all_of(text.begin(), text.end(), isKana);
    const QString kanaText = toKatakana(text);

    QList<TitleChoice> found;
    for (const TitleChoice& title : titles) {
        if (title.name.trimmed().isEmpty()) {
            continue;
        }
        bool matches = text.isEmpty();
        if (!matches && digits) {
            matches = QString::number(title.code).startsWith(text);
        } else if (!matches) {
            matches = title.name.normalized(QString::NormalizationForm_KC)
                          .contains(text, Qt::CaseInsensitive) ||
                      (letters && spells(title.reading, 0, romaji, 0)) ||
                      (kana && (title.reading.startsWith(kanaText) ||
                                toKatakana(title.name).startsWith(kanaText)));
        }
        if (matches) {
            found.append(title);
        }
    }
    const bool byCode = digits;
    const int code = digits ? text.toInt() : 0;
    std::stable_sort(found.begin(), found.end(), [&](const TitleChoice& a, const TitleChoice& b) {
        if (byCode && (a.code == code) != (b.code == code)) {
            return a.code == code;
        }
        const int usesA = uses.value(a.name);
        const int usesB = uses.value(b.name);
        if (usesA != usesB) {
            return usesA > usesB;
        }
        return a.code < b.code;
    });
    return found;
}

QList<TitleChoice> titleChoices(const QStringList& names, const QStringList& readings) {
    QList<TitleChoice> choices;
    for (qsizetype i = 0; i < names.size(); ++i) {
        choices.append({static_cast<int>(i) + 1, names[i], readings.value(i)});
    }
    return choices;
}

QHash<QString, int> titleUses(const EntryList& entries) {
    QHash<QString, int> uses;
    for (int i = 0; i < entries.count(); ++i) {
        ++uses[entries.at(i).field(TitleField)];
    }
    return uses;
}

}  // namespace tallyrix
