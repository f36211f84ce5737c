/*
 * Maps each book kind to the word a year file writes for it, and a word back to its kind.
 */
#include "yearfile/book.h"

namespace tallyrix {

QString kindWord(BookKind kind) {
    switch (kind) {
        case BookKind::Cash:
            return QStringLiteral("現金");
        case BookKind::PettyCash:
            return QStringLiteral("小口");
        // Bank shares the fallback, so a value outside the enum also gives 預金.
        case BookKind::Bank:
            break;
    }
    return QStringLiteral("預金");
}

std::optional<BookKind> kindOfWord(QStringView word) {
    // Compares with kindWord itself, so both directions use the same words.
    for (const BookKind kind : {BookKind::Cash, BookKind::PettyCash, BookKind::Bank}) {
        if (word == kindWord(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace tallyrix
