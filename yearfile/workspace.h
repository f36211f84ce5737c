#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

#include "core/line_store.h"
#include "yearfile/book.h"
#include "yearfile/entry_list.h"
#include "yearfile/period_table.h"
#include "yearfile/year_changes.h"

namespace tallyrix {

// The open year and what the program keeps about it for the whole run.
struct Workspace {
    EntryList entries;
    LineStore pettyBooks;  // book lines "z,小口,name,opening,"
    LineStore bankBooks;   // book lines "z,預金,name,opening,"
    PeriodTable periods;
    // Book names read from bytes that code page 932 does not assign (shown
    // with U+FFFD): the bytes their book lines are written back with, so that
    // they go on naming the book of the entry lines that keep those bytes.
    QHash<QString, QByteArray> bookNameBytes;

    QString currentFilePath;  // empty: no file yet, saving asks for a name
    // The file the year was carried over from in this run; the year file does
    // not record it.
    QString carriedFrom;
    bool modified = false;
    // Counts the changes of the year; what follows the year (the recovery copy)
    // compares it with the count it last saw.
    quint64 revision = 0;
    BookRef currentBook;

    quint64 savedRevision = 0;  // the count when the year was last opened or saved

    // The steps to undo and redo, and what the history file has not got yet.
    YearChanges changes;

    // Asked by a command before it changes the year; false refuses the change
    // (the year is open read-only and stays so). Unset, every change goes ahead.
    std::function<bool()> changeAllowed;
    bool mayChange() const { return !changeAllowed || changeAllowed(); }

    // Every change of the year goes through here.
    void markModified() {
        modified = true;
        ++revision;
        changes.record(*this);
    }
    // A command that may have changed the year (a recompute): marked only when it did.
    void markModifiedIfChanged() {
        if (changes.record(*this)) {
            modified = true;
            ++revision;
        }
    }
    // More of the change just marked: it stays one step to undo.
    void amendChange() {
        if (changes.amend(*this)) {
            modified = true;
            ++revision;
        }
    }
    // The year is as in its file (opened, saved, or new and empty).
    void markSaved() {
        modified = false;
        savedRevision = revision;
        changes.markSaved();
    }
    // How many changes the year has had since.
    quint64 unsavedChanges() const { return revision - savedRevision; }

    int usageType() const { return periods.usageType; }
    QString mainTitle() const { return mainTitleFor(periods.usageType); }
    BookRef mainBook() const { return {cashKind(), mainTitle()}; }

    // The book lines of a kind: the petty-cash list for "小口", the bank list otherwise.
    LineStore& bookLines(const QString& kind) {
        return kind == pettyCashKind() ? pettyBooks : bankBooks;
    }
    const LineStore& bookLines(const QString& kind) const {
        return kind == pettyCashKind() ? pettyBooks : bankBooks;
    }
};

// Field n (1-based) of a book line: 2 kind, 3 name, 4 opening balance.
QString bookLineField(const QString& line, int n);

// Every book in the order of the book panel: the main cash book, the petty-cash
// books, then the bank books.
QList<BookRef> booksInPanelOrder(const Workspace& ws);

}  // namespace tallyrix
