#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "print/style_template.h"

#include "yearfile/book.h"

namespace tallyrix {

// How a form prints a negative balance ("コクヨ用紙の残高"): without its sign
// (in red when negatives are red), with its minus sign, or after "△", which a
// black-only printer shows as well as any other.
inline constexpr int kMinusUnsigned = 0;  // "整数での表示"
inline constexpr int kMinusSigned = 1;    // "マイナスでの表示"
inline constexpr int kMinusTriangle = 2;  // "△での表示"

// What a ledger page shows besides its rows, as the main window holds it.
struct LedgerPrintValues {
    std::optional<BookKind> bookKind;  // none in the all-books view
    QString bookName;
    bool allBooksMode = false;
    QString accountFilter;  // the title of a title search; empty when none
    int usageType = 1;
    QString mainTitle;
    int startYear = 0;
    QString shownYear;     // the calendar year of the shown month
    QString shownMonth;    // its month number
    int currentMonth = 1;  // 13: all months
    QString companyName;
    bool negativeInRed = false;
    int paperChoice = 0;  // 0 plain paper, 1 and 2 the pre-printed forms
    int minusOption = 0;  // on the forms: the kMinus… values
    QDate today;
    QString periodRange;  // "#PR": the dates the shown period covers, as the ledger shows them
};

// The rows a sheet ends and begins with when a month goes on to the next
// sheet: each carries the balance of the last row above it, so that every
// sheet can be read alone.
inline constexpr char16_t kCarriedToNextSheet[] = u"   次頁へ繰越";
inline constexpr char16_t kCarriedFromPreviousSheet[] = u"   前頁より繰越";

// The book title of the page: the book name, followed by "－" and the account
// filter when there is one ("おこづかい帳" for the pocket-money main book).
QString ledgerBookTitle(const LedgerPrintValues& values);

// The centring prefix of "#tl": blanks that centre a full-width title in 56
// half-width columns (a full-width blank counts as two).
QString centredTitlePrefix(const QString& title);

// Composes page `pageCounter` (1-based) of the ledger into the freshly loaded
// template: "#maxline=" gives the M row slots, a page takes M − 1 rows of the
// print list and its last slot either the final row or the continuation row.
// Sets the counter to 0 when the page took the last row. A template without a
// usable row count (fewer than 2 slots) gets its page texts and no rows, and
// is a one-page report.
void composeLedgerPage(StyleTemplate& lines, const QStringList& printList, int& pageCounter,
                       const LedgerPrintValues& values);

}  // namespace tallyrix
