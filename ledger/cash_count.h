#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/amount.h"
#include "yearfile/book.h"

namespace tallyrix {

struct Workspace;

// The notes and coins a till is counted in, largest first (yen).
inline constexpr std::array<int, 10> kDenominations{10000, 5000, 2000, 1000, 500,
                                                    100,   50,   10,   5,    1};
// The most digits the count of one denomination takes.
inline constexpr int kCountDigits = 7;

// The pieces of a denomination as written: 1 to kCountDigits ASCII digits.
std::optional<qint64> readPieces(QStringView text);
// The row of a denomination in yen ("10000" .. "1"); nothing for another text.
std::optional<size_t> denominationRow(QStringView yen);

// A count of the till: how many of each denomination, in kDenominations' order.
struct CashCount {
    std::array<qint64, kDenominations.size()> pieces{};

    Amount amountOf(size_t row) const;
    // 実際有高: the sum of every row.
    Amount total() const;
    bool isEmpty() const;
    friend bool operator==(const CashCount&, const CashCount&) = default;
};

// A book a till belongs to as the count names it: the main cash book by its
// name, a petty-cash book as "小口現金 " and its name.
QString tillBookCaption(const BookRef& book);

// A count as its sheet (金種表) prints it: the day, the book, the count and the
// book's balance at the end of the day.
struct CashCountSheet {
    QDate day;
    QString book;
    CashCount count;
    Amount balance;

    // A row a denomination: "10,000円<TAB>pieces<TAB>amount" ("#,##0").
    QStringList rows() const;
};

// The balance of a book at the end of a day (帳簿残高): its opening balance
// and every entry of the book up to and including that day, transfers in and
// out included. One pass over the entries.
Amount balanceAtEndOfDay(const Workspace& ws, const BookRef& book, const QDate& day);

// The books a till belongs to: the main cash book, then the petty-cash books.
QList<BookRef> tillBooks(const Workspace& ws);
// The sheet of a count of a book's till on a day, with the book's balance at
// the end of that day.
CashCountSheet tillSheet(const Workspace& ws, const BookRef& book, const QDate& day,
                         const CashCount& count);

// The difference 実際有高 − 帳簿残高 in words: "過剰 1,200円", "不足 50円", "一致".
QString differenceText(Amount difference);

// The last count of each book and day, kept in a file of the data folder, a
// line each: "yyyy/MM/dd,kind,name,n1,...,n10,". Lines it cannot read are
// kept as they are when it is written again.
class CashCountStore {
public:
    explicit CashCountStore(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }
    // The count kept for the book and day; nothing when there is none. A line
    // of that book and day that does not read raises a FileError naming the
    // file and the line.
    std::optional<CashCount> find(const BookRef& book, const QDate& day) const;
    // Keeps the count for the book and day in place of the one kept before.
    void keep(const BookRef& book, const QDate& day, const CashCount& count) const;

private:
    QString m_path;
};

}  // namespace tallyrix
