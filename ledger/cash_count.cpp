/*
 * Supports counting cash by denomination for the cash and petty-cash books, and compares the count
 * with the book balance at the end of a day. CashCount holds the number of pieces per denomination
 * row. CashCountSheet renders those rows with the book's end-of-day balance. CashCountStore keeps
 * counts in a comma-separated text file, one line per book and day, each line beginning with the
 * day, the kind word and the book name.
 */
#include "ledger/cash_count.h"

#include <algorithm>

#include <QFileInfo>

#include "core/line_store.h"
#include "core/private_files.h"
#include "core/text_helpers.h"
#include "ledger/balances.h"
#include "yearfile/workspace.h"

namespace tallyrix {
namespace {

QString dayText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy/MM/dd"));
}

// The first three fields of a kept line: its day and book.
QString keyOf(const BookRef& book, const QDate& day) {
    // The trailing comma stops the key for a book "A" from matching the lines of a book "AB" as a
    // prefix.
    return dayText(day) + u',' + kindWord(book.kind) + u',' + book.name + u',';
}

}  // namespace

std::optional<qint64> readPieces(QStringView text) {
    // Only unsigned ASCII digits, at most kCountDigits of them, are accepted. An empty field is
    // refused.
    if (text.isEmpty() || text.size() > kCountDigits) {
        return std::nullopt;
    }
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    return text.toLongLong();
}

std::optional<size_t> denominationRow(QStringView yen) {
    bool ok = false;
    // A non-numeric text leaves ok false. The row returned is the value's index in kDenominations.
    const int value = yen.toInt(&ok);
    const auto found = std::find(kDenominations.begin(), kDenominations.end(), value);
    if (!ok || found == kDenominations.end()) {
        return std::nullopt;
    }
    return static_cast<size_t>(found - kDenominations.begin());
}

Amount CashCount::amountOf(size_t row) const {
    return Amount::fromYen(pieces[row] * kDenominations[row]);
}

Amount CashCount::total() const {
    Amount sum;
    for (size_t row = 0; row < pieces.size(); ++row) {
        sum += amountOf(row);
    }
    return sum;
}

bool CashCount::isEmpty() const {
    // A count is empty when it compares equal to a default-constructed one.
    return *this == CashCount{};
}

QString tillBookCaption(const BookRef& book) {
    // The main cash book shows its name alone, and every other book is prefixed with the
    // petty-cash label.
    return book.kind == BookKind::Cash ? book.name : QStringLiteral("小口現金 ") + book.name;
}

QStringList CashCountSheet::rows() const {
    QStringList rows;
    for (size_t row = 0; row < kDenominations.size(); ++row) {
        // Each row is the denomination, its piece count and its amount, separated by tabs.
        rows.append(Amount::fromYen(kDenominations[row]).toDisplayString() +
                    QStringLiteral("円\t") + Amount::fromYen(count.pieces[row]).toDisplayString() +
                    u'\t' + count.amountOf(row).toDisplayString());
    }
    return rows;
}

Amount balanceAtEndOfDay(const Workspace& ws, const BookRef& book, const QDate& day) {
    // The balance starts from the book's opening balance, which is also what a book unknown to the
    // entry list returns.
    Amount balance = bookOpeningBalance(ws, book);
    const int id = ws.entries().bookId(book);
    if (id < 0) {
        return balance;
    }
    const qint64 last = day.toJulianDay();
    for (const Entry& entry : ws.entries()) {
        // Entries after the day are skipped whatever their position in the list, and all earlier
        // ones count.
        if (entry.day() > last) {
            continue;
        }
        // A line whose own and counter book are both this book is counted once, as its own.
        if (entry.ownBook() == id) {
            balance += entry.income() - entry.expense();
        } else if (entry.counterBook() == id) {
            // A transfer seen from the other book.
            balance += entry.expense() - entry.income();
        }
    }
    return balance;
}

QList<BookRef> tillBooks(const Workspace& ws) {
    QList<BookRef> books;
    for (const BookRef& book : booksInPanelOrder(ws)) {
        // Cash and petty-cash books are kept, and bank books are dropped.
        if (book.kind != BookKind::Bank) {
            books.append(book);
        }
    }
    return books;
}

CashCountSheet tillSheet(const Workspace& ws, const BookRef& book, const QDate& day,
                         const CashCount& count) {
    return {day, tillBookCaption(book), count, balanceAtEndOfDay(ws, book, day)};
}

QString differenceText(Amount difference) {
    if (difference == Amount()) {
        return QStringLiteral("一致");
    }
    // A positive difference gets the excess label and a negative one the shortage label, with the
    // size shown unsigned. For example, -1500 gives the shortage label with 1500.
    const bool excess = difference > Amount();
    const Amount size = excess ? difference : -difference;
    return (excess ? QStringLiteral("過剰 ") : QStringLiteral("不足 ")) + size.toDisplayString() +
           QStringLiteral("円");
}

std::optional<CashCount> CashCountStore::find(const BookRef& book, const QDate& day) const {
    const QString key = keyOf(book, day);
    const QStringList lines = readLinesIfPresent(m_path);
    // The last line of the book and day is its count.
    for (qsizetype k = lines.size() - 1; k >= 0; --k) {
        if (!lines[k].startsWith(key)) {
            continue;
        }
        // Only the first pieces.size() fields are read. The empty field after the final trailing
        // comma is ignored, and a missing field reads as empty and raises the error.
        const QStringList fields = lines[k].mid(key.size()).split(u',');
        CashCount count;
        for (size_t row = 0; row < count.pieces.size(); ++row) {
            const std::optional<qint64> pieces =
                readPieces(fields.value(static_cast<qsizetype>(row)));
            if (!pieces) {
                // The line number is 1-based.
                throwListLineError(
                    m_path, static_cast<int>(k) + 1,
                    QStringLiteral("%1円の枚数が読めません").arg(kDenominations[row]));
            }
            count.pieces[row] = *pieces;
        }
        return count;
    }
    return std::nullopt;
}

void CashCountStore::keep(const BookRef& book, const QDate& day, const CashCount& count) const {
    const QString key = keyOf(book, day);
    QStringList lines = readLinesIfPresent(m_path);
    // Every earlier line for this book and day is removed first, so the file keeps one line per
    // book and day.
    lines.removeIf([&key](const QString& line) { return line.startsWith(key); });
    QString line = key;
    for (const qint64 pieces : count.pieces) {
        line += QString::number(pieces) + u',';
    }
    lines.append(line);
    // A data folder of an older version may lack the folder.
    makeFolder(QFileInfo(m_path).absolutePath());
    // The whole file is rewritten with the updated lines.
    saveLines(m_path, lines);
}

}  // namespace tallyrix
