#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "core/amount.h"
#include "core/folders.h"
#include "entry/beeper.h"
#include "entry/description_lists.h"
#include "entry/list_page.h"
#include "entry/title_lookup.h"
#include "entry/title_sides.h"
#include "ledger/calendar_month.h"
#include "yearfile/book.h"

namespace tallyrix {

class LedgerModel;
class Prompter;
struct Workspace;

// The entry dialog: a new entry or the edit of one, with its date, its book and
// counterpart, the account title or book picked from the three list pages, the
// description and one amount. Registering checks everything, builds the line and
// puts it in date order; the ledger is refreshed after every change.
class EntryDialogModel {
public:
    // Where the dialog over this model tells what went wrong.
    Prompter& prompter() const { return m_prompter; }

    enum class Mode { New, Edit };
    enum class AmountField { Income, Expense };
    // The most digits an amount field takes.
    static constexpr int AmountDigits = 9;

    EntryDialogModel(LedgerModel& ledger, Prompter& prompter, Folders folders, Holidays& holidays,
                     Beeper& beeper);
    ~EntryDialogModel();

    // The account titles of the usage type, in master order (empty items
    // included), with their readings (one per title, empty for none).
    void setAccountTitles(const QStringList& titles, const QStringList& readings = {}) {
        m_titles = titles;
        m_readings = readings;
    }

    // Opens for a new entry of the current book on the date.
    void openNew(const QDate& date);
    // Opens for the entry at the line index of the entry list.
    void openEdit(int line);

    Mode mode() const { return m_mode; }
    bool closed() const { return m_closed; }
    int editedLine() const { return m_editedLine; }
    const QDate& entryDate() const { return m_date; }
    QString yearText() const { return m_date.toString(QStringLiteral("yyyy")); }
    QString monthText() const { return m_date.toString(QStringLiteral("MM")); }
    QString dayText() const { return m_date.toString(QStringLiteral("dd")); }
    // None for the books of a line that names a kind no book has.
    const std::optional<BookRef>& ownBook() const { return m_own; }
    const std::optional<BookRef>& counterpart() const { return m_counterpart; }

    // The list pages and what they offer.
    ListPage page() const { return m_page; }
    QStringList pageItems(ListPage page) const;
    int pickedIndex() const { return m_picked[static_cast<size_t>(m_page)]; }
    QString pageCaption(ListPage page) const;
    // "科　目", "小口現金帳簿" or "預金出納帳簿": the label of the account field.
    QString titleLabel() const;
    // Changing the page empties the fields; an item still picked on the new
    // page is the account again, as the list shows it highlighted.
    void changePage(ListPage page);
    void pick(int index);
    // Text typed into the list at a time in milliseconds (any steady clock):
    // what is typed within TypeAheadPause of the keystroke before adds to the
    // text searched, so "雑" then "費" finds 雑費 rather than 雑収入. The first
    // item starting with the text is picked; a beep when none does.
    static constexpr qint64 TypeAheadPause = 1000;
    void typeInList(const QString& typed, qint64 atMilliseconds);
    // The titles or books of a page as the keyboard finds them: every item that
    // is not blank, its code its number in the list (index + 1).
    QList<TitleChoice> pageChoices(ListPage page) const;
    // What the shown page's list offers: while the title field is typed into,
    // the items matching it, best first (see lookupTitles; uses are counted in
    // the open year when the dialog opens); otherwise every item by code.
    QList<TitleChoice> shownChoices() const;
    // The row of shownChoices() that is picked, -1 for none.
    int shownRow() const;
    // The title field: the text typed while looking up, else the picked item.
    bool lookingUp() const { return m_lookingUp; }
    QString titleFieldText() const { return m_lookingUp ? m_lookup : m_title; }
    // Text typed into the title field: the best match is picked (none: no item).
    void typeTitle(const QString& text);
    // Up and Down in the title field: the shown item before or after the picked
    // one is picked (the first one when none is).
    void moveInShown(int by);
    // An item of the shown page picked by its code (a click or an arrow in the list).
    void pickCode(int code);
    // Enter in the title field or the list: the look-up ends on the picked item,
    // the first shown one when none is. False (a beep) when nothing can be picked.
    bool confirmTitle();
    // The title field shows the picked item again.
    void endLookup();

    // The account title as if picked from the title page; a title the master
    // does not list is taken as it is.
    void pickTitle(const QString& title) { pickText(ListPage::AccountTitles, title); }

    // The fields the user fills.
    const QString& title() const { return m_title; }
    const QString& description() const { return m_description; }
    void setDescription(const QString& text) { m_description = text; }
    Amount income() const { return m_amounts[0].value; }
    Amount expense() const { return m_amounts[1].value; }
    void setIncome(Amount amount) { m_amounts[0] = {amount, {}}; }
    void setExpense(Amount amount) { m_amounts[1] = {amount, {}}; }
    // An amount field's text as it stands, read at once. Text that names no
    // amount is kept as typed and counts as zero until corrected.
    void setAmountText(AmountField field, const QString& text);
    // The kept text of a field that names no amount; empty when it holds one.
    const QString& unreadAmountText(AmountField field) const {
        return m_amounts[index(field)].unread;
    }
    // The user committed the field's text (an input method's conversion): text
    // that names no amount is refused with a notice naming it.
    void amountTextCommitted(AmountField field);
    // Where Enter in the description field goes: to the income field when the
    // picked account title's entries are incomes (see TitleSides), else to
    // the expense field.
    AmountField amountAfterDescription();
    bool continuousInput() const { return m_continuous; }
    void setContinuousInput(bool on) { m_continuous = on; }

    // The calendar: a click, "<<", ">>", "今日:" set the entry date.
    CalendarMonth& calendar() { return *m_calendar; }
    void calendarClick(int cell, bool shift);
    void previousMonth();
    void nextMonth();
    void today();
    // The entry date as the date field shows it, "2015/04/10".
    QString dateText() const;
    // A date typed into the date field (see readTypedDate): the entry date
    // becomes the day it names inside the fiscal year. Otherwise a notice says
    // why, the date stays and false is answered.
    bool typeDate(const QString& text);
    // The entry date a number of days or months on (back when negative); a
    // month on keeps the day where the month has it.
    void moveDate(int days);
    void moveMonths(int months);

    // The description grid beside the description field.
    DescriptionLists& descriptions() { return *m_descriptions; }
    // A click on the grid: the description field takes the cell's text.
    void descriptionClick(int column, int row);

    // "登　録". False when it was refused or declined.
    bool registerEntry();
    // "削  除" (edit mode only).
    void deleteEntry();
    // "閉じる".
    void close() { m_closed = true; }
    // Ctrl+1/2/3 in a new entry: the dialog closes so that the ledger shows
    // another book (the main cash book, or a petty-cash or bank book chosen),
    // and opens again over it on the same day. What was typed and not
    // registered is dropped, as 閉じる drops it.
    enum class OtherBook { Main, PettyCash, Bank };
    void closeForBook(OtherBook book);
    // The book asked for as the dialog closed, once.
    std::optional<OtherBook> takeBookToShow() { return std::exchange(m_bookToShow, std::nullopt); }

private:
    struct AmountInput {
        Amount value;
        QString unread;
    };
    static size_t index(AmountField field) { return field == AmountField::Income ? 0 : 1; }
    bool refusedAmountText(AmountField field);
    bool refused(const QString& heading, const QString& text);
    bool checkFields();
    int periodForDate();
    QString storedTitle(const QString& title, BookRef& counterpart) const;
    BookRef ownBookOfLine() const;
    bool confirmCashBalance(const BookRef& counterpart);
    QString entryLine(int period, const QString& title, const BookRef& counterpart,
                      int sequence) const;
    // Puts the line in date order; answers its index.
    int place(EntryList& entries, const QString& line) const;
    void setDate(const QDate& date);
    void clearFields();
    void pickText(ListPage page, const QString& text);
    void countUses();

    LedgerModel& m_ledger;
    Workspace& m_ws;
    Prompter& m_prompter;
    Folders m_folders;
    std::unique_ptr<CalendarMonth> m_calendar;
    std::unique_ptr<DescriptionLists> m_descriptions;
    Beeper& m_beeper;
    QStringList m_titles;
    QStringList m_readings;
    // How often each title, and each book as a counterpart, was used in the open year.
    QHash<QString, int> m_titleUses;
    QHash<QString, int> m_bookUses;
    bool m_lookingUp = false;
    QString m_lookup;
    TitleSides m_sides;

    Mode m_mode = Mode::New;
    bool m_closed = true;
    std::optional<OtherBook> m_bookToShow;
    int m_editedLine = -1;
    // What the line edited holds beyond its twelve fields: a correction keeps it.
    QString m_editedRest;
    QString m_dateBefore;
    QDate m_date;
    std::optional<BookRef> m_own;
    std::optional<BookRef> m_counterpart;  // none for a new entry
    ListPage m_page = ListPage::AccountTitles;
    std::array<int, 3> m_picked{-1, -1, -1};
    QString m_typedAhead;
    qint64 m_typedAt = 0;
    QString m_title;
    QString m_description;
    std::array<AmountInput, 2> m_amounts{};
    bool m_continuous = true;
};

}  // namespace tallyrix
