#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tallyrix {

class EntryList;

// A title (or a book) as the keyboard finds it: its code is its number in its
// list (a title's position in the master, 1..60), its reading is in katakana.
struct TitleChoice {
    int code = 0;
    QString name;
    QString reading;
    friend bool operator==(const TitleChoice&, const TitleChoice&) = default;
};

// The titles a typed text names, best first. Blank names never match.
//
//  - digits (ASCII or full-width): the codes starting with them, the code equal
//    to them first ("1" finds 1, then 10..19);
//  - ASCII letters: the readings they spell in romaji, as typed for an input
//    method or in Hepburn (shi/si, chi/ti, tsu/tu, fu/hu, ji/zi, sha/sya, n/nn/n',
//    doubled consonants, long vowels typed or left out: "shouhin", "shohin");
//  - kana (hiragana or katakana): the readings starting with them;
//  - any text: the names starting with or containing it.
//
// An empty text matches every title. Matches come in order of uses (most
// first; `uses` maps a name to its count, missing names count 0), then code.
QList<TitleChoice> lookupTitles(const QList<TitleChoice>& titles, const QString& typed,
                                const QHash<QString, int>& uses = {});

// True when the romaji spells the katakana reading or a beginning of it.
bool romajiMatchesReading(const QString& romaji, const QString& reading);

// Romaji typed as an input method takes it ("shouhinn" → "ショウヒン", "nn" is
// always ン: "konnnichiha" → "コンニチハ"); letters
// not yet a syllable are left at the end as they are ("kyuu" → "キュウ",
// "sh" → "sh").
QString romajiToKatakana(const QString& romaji);

// Hiragana become katakana; everything else stays.
QString toKatakana(const QString& text);

// A reading as kept: hiragana as katakana, blanks dropped. Empty when the text
// holds anything else than kana and the long-vowel mark.
QString normalizedReading(const QString& text);

// The kana a name begins with, in katakana ("ゆうちょ銀行" → "ユウチョ"): the
// reading of a name that has none of its own, or the beginning of it.
QString leadingKana(const QString& name);

// The account titles of a master (every line, blanks included) with their
// readings: code = line number.
QList<TitleChoice> titleChoices(const QStringList& names, const QStringList& readings);

// How often each title was used by the entries (one pass over the list).
QHash<QString, int> titleUses(const EntryList& entries);

}  // namespace tallyrix
