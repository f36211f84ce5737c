#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "core/line_store.h"
#include "yearfile/book.h"
#include "yearfile/entry_list.h"
#include "yearfile/period_table.h"
#include "yearfile/year_changes.h"

namespace tallyrix {

class YearEdit;

// The open year and what the program keeps about it for the whole run. Its
// lists are read here and changed only through a YearEdit, whose end records
// the change.
struct Workspace {
    const EntryList& entries() const { return m_entries; }
    const LineStore& pettyBooks() const { return m_pettyBooks; }  // lines "z,小口,name,opening,"
    const LineStore& bankBooks() const { return m_bankBooks; }    // lines "z,預金,name,opening,"
    const PeriodTable& periods() const { return m_periods; }
    // Book names read from bytes that code page 932 does not assign (shown
    // with U+FFFD): the bytes their book lines are written back with, so that
    // they go on naming the book of the entry lines that keep those bytes.
    const QHash<QString, QByteArray>& bookNameBytes() const { return m_bookNameBytes; }

    QString currentFilePath;  // empty: no file yet, saving asks for a name
    // The file the year was carried over from in this run; the year file does
    // not record it.
    QString carriedFrom;
    bool modified = false;
    // Counts the changes of the year; what follows the year (the recovery copy)
    // compares it with the count it last saw.
    quint64 revision = 0;
    // The book the ledger shows; none while it shows every book at once
    // (全帳簿). A cash book without a name until the ledger takes the year.
    std::optional<BookRef> currentBook = BookRef{};

    quint64 savedRevision = 0;  // the count when the year was last opened or saved

    // The steps to undo and redo, and what the history file has not got yet.
    YearChanges changes;

    // Asked by a command before it changes the year; false refuses the change
    // (the year is open read-only and stays so). Unset, every change goes ahead.
    std::function<bool()> changeAllowed;
    bool mayChange() const { return !changeAllowed || changeAllowed(); }

    // The year is as in its file (opened, saved, or new and empty).
    void markSaved() {
        modified = false;
        savedRevision = revision;
        changes.markSaved();
    }
    // How many changes the year has had since.
    quint64 unsavedChanges() const { return revision - savedRevision; }

    int usageType() const { return m_periods.usageType; }
    QString mainTitle() const { return mainTitleFor(m_periods.usageType); }
    BookRef mainBook() const { return {BookKind::Cash, mainTitle()}; }

    // The book lines of a kind: the petty-cash list for petty cash, the bank
    // list otherwise.
    const LineStore& bookLines(BookKind kind) const {
        return kind == BookKind::PettyCash ? m_pettyBooks : m_bankBooks;
    }

private:
    friend class YearEdit;
    // The record of changes reads the lists as they were last known and puts
    // back the lines of a step undone or redone.
    friend class YearChanges;

    EntryList m_entries;
    LineStore m_pettyBooks;
    LineStore m_bankBooks;
    PeriodTable m_periods;
    QHash<QString, QByteArray> m_bookNameBytes;
};

// A change of the open year: the only way to its lists. The change is
// recorded when the edit ends (finish(), or the end of its scope), as its
// kind says; an edit that changed nothing still marks the year changed when
// it is a Step, as a command that went ahead does.
class YearEdit {
public:
    enum class Record {
        // One step to undo, written to the history; the year is changed.
        Step,
        // A step only when the lines differ (a recompute that may change nothing).
        IfChanged,
        // More of the step just recorded: it stays one step to undo.
        Amend,
        // Not a change of the year: the year read or replaced as a whole (its
        // record starts afresh after), older lines completed with what they
        // always meant, a fixture.
        None,
    };

    explicit YearEdit(Workspace& ws, Record record = Record::Step)
        : m_ws(ws), m_record(record), m_uncaught(std::uncaught_exceptions()) {}
    YearEdit(const YearEdit&) = delete;
    YearEdit& operator=(const YearEdit&) = delete;
    // Left by an exception, a step records only what did change.
    ~YearEdit() {
        if (std::uncaught_exceptions() > m_uncaught && m_record == Record::Step) {
            m_record = Record::IfChanged;
        }
        finish();
    }

    EntryList& entries() { return m_ws.m_entries; }
    LineStore& pettyBooks() { return m_ws.m_pettyBooks; }
    LineStore& bankBooks() { return m_ws.m_bankBooks; }
    LineStore& bookLines(BookKind kind) {
        return kind == BookKind::PettyCash ? m_ws.m_pettyBooks : m_ws.m_bankBooks;
    }
    PeriodTable& periods() { return m_ws.m_periods; }
    QHash<QString, QByteArray>& bookNameBytes() { return m_ws.m_bookNameBytes; }
    // The year as the edit has left it so far.
    const Workspace& year() const { return m_ws; }
    // The lists of a year read apart take the place of these; `other` is left
    // without them.
    void takeListsOf(Workspace& other);
    // The same, keeping those of `other` (a copy of the year).
    void copyListsOf(const Workspace& other);

    // Ends the edit now: the change is recorded; later calls do nothing.
    void finish();

private:
    Workspace& m_ws;
    Record m_record;
    int m_uncaught;
    bool m_finished = false;
};

// Field n (1-based) of a book line: 2 kind, 3 name, 4 opening balance.
QString bookLineField(const QString& line, int n);

// Every book in the order of the book panel: the main cash book, the petty-cash
// books, then the bank books.
QList<BookRef> booksInPanelOrder(const Workspace& ws);

}  // namespace tallyrix
