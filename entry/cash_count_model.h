#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/amount.h"
#include "core/folders.h"
#include "ledger/cash_count.h"
#include "yearfile/book.h"

namespace tallyrix {

class EntryDialogModel;
class LedgerModel;
class LedgerSearch;
class Prompter;

// "金種計算": the till counted by denomination and held against the balance
// of a cash book at the end of a day. The difference is booked as one entry
// through the entry dialog's own rules; the count is kept in the data folder
// for that book and day and can be printed.
class CashCountModel {
public:
    CashCountModel(LedgerModel& ledger, LedgerSearch& search, EntryDialogModel& entry,
                   Prompter& prompter, Folders folders);

    Prompter& prompter() const { return m_prompter; }

    // Opens on the current book when it is a cash book (else the main cash
    // book) and the day, with the titles of the master to book under.
    void open(const QDate& day, const QStringList& titles);
    bool closed() const { return m_closed; }
    // "閉じる": the count is kept.
    void close();

    // The books a till belongs to: the main cash book, then the petty-cash books.
    const QList<BookRef>& books() const { return m_books; }
    QStringList bookCaptions() const;
    int bookIndex() const { return m_bookIndex; }
    const BookRef& book() const { return m_books.at(m_bookIndex); }
    // Another book or day: the count shown is kept, and the one kept for the
    // new book and day comes back (an empty count when there is none).
    void chooseBook(int index);
    const QDate& day() const { return m_day; }
    void setDay(const QDate& day);
    // The day as typed, "yyyy/MM/dd"; a text that names no day is told and
    // the day stays.
    bool setDayText(const QString& text);

    // The count: a row's text is its number of pieces, digits only (empty is
    // none). Other text is refused and the row keeps what it had.
    const CashCount& count() const { return m_count; }
    bool setPiecesText(size_t row, const QString& text);
    QString amountText(size_t row) const;
    // 実際有高, 帳簿残高 (the book at the end of the day) and the difference.
    Amount total() const { return m_count.total(); }
    Amount bookBalance() const;
    Amount difference() const { return total() - bookBalance(); }
    QString totalText() const { return total().toDisplayString() + QStringLiteral("円"); }
    QString balanceText() const { return bookBalance().toDisplayString() + QStringLiteral("円"); }
    QString differenceText() const { return tallyrix::differenceText(difference()); }

    // The titles an excess (雑収入, else 臨時収入) and a shortage (雑費) are
    // booked under, chosen from the master's titles and those two.
    const QStringList& titleChoices() const { return m_titleChoices; }
    const QString& excessTitle() const { return m_excessTitle; }
    const QString& shortageTitle() const { return m_shortageTitle; }
    void setExcessTitle(const QString& title) { m_excessTitle = title; }
    void setShortageTitle(const QString& title) { m_shortageTitle = title; }
    // The description of the entry of a difference.
    static QString differenceDescription() { return QStringLiteral("現金過不足（金種計算）"); }

    // "差額を登録": an excess as an income, a shortage as an expense of the
    // book on the day; the ledger then shows that book. False when there was
    // no difference, or the entry dialog refused it or the user declined.
    bool bookDifference();

    // "印刷": the window closes and the main window prints the sheet.
    void requestPrint();
    bool printRequested() const { return m_printRequested; }
    CashCountSheet sheet() const;

private:
    void loadKept();
    void keep();

    LedgerModel& m_ledger;
    LedgerSearch& m_search;
    EntryDialogModel& m_entry;
    Prompter& m_prompter;
    CashCountStore m_store;
    QList<BookRef> m_books;
    int m_bookIndex = 0;
    QDate m_day;
    CashCount m_count;
    bool m_hadKept = false;  // a count was kept for the book and day shown
    QStringList m_titleChoices;
    QString m_excessTitle;
    QString m_shortageTitle;
    bool m_closed = true;
    bool m_printRequested = false;
};

}  // namespace tallyrix
