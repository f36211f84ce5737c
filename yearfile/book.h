#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <optional>

namespace tallyrix {

// The three kinds of books a year holds.
enum class BookKind : quint8 { Cash, PettyCash, Bank };

// The word a year file and the labels write for a kind: 現金, 小口, 預金.
QString kindWord(BookKind kind);
// The kind a word names; none for any other word (a damaged line).
std::optional<BookKind> kindOfWord(QStringView word);

// Not a kind of book: the word the all-books view and the table's book
// chooser show for every book at once.
inline QString allBooksText() {
    return QStringLiteral("全帳簿");
}

// The usage types and the main cash book's name that follows from them.
inline constexpr int kBusinessUsage = 1;     // 現金出納帳
inline constexpr int kPocketMoneyUsage = 2;  // おこづかい帳
inline QString businessTitle() {
    return QStringLiteral("現金出納帳");
}
inline QString pocketMoneyTitle() {
    return QStringLiteral("おこづかい帳");
}
inline QString mainTitleFor(int usageType) {
    return usageType == kBusinessUsage ? businessTitle() : pocketMoneyTitle();
}

// A book is named by its kind and its name.
struct BookRef {
    BookKind kind = BookKind::Cash;
    QString name;

    // "kind name", as the labels and messages name a book.
    QString text() const { return kindWord(kind) + u' ' + name; }
    friend bool operator==(const BookRef&, const BookRef&) = default;
};

// The words of kind and name a line gives a book, to set against the words of
// a line; 全帳簿 twice for every book at once (no book).
struct BookWords {
    QString kind;
    QString name;
};
inline BookWords wordsOf(const std::optional<BookRef>& book) {
    return book ? BookWords{kindWord(book->kind), book->name}
                : BookWords{allBooksText(), allBooksText()};
}

inline size_t qHash(const BookRef& book, size_t seed = 0) {
    return qHashMulti(seed, static_cast<int>(book.kind), book.name);
}

}  // namespace tallyrix
