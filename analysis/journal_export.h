#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/amount.h"
#include "core/folders.h"
#include "yearfile/book.h"

namespace tallyrix {

struct Workspace;

// The account and sub-account a book stands for in a journal.
struct JournalAccount {
    QString account;
    QString sub;
    friend bool operator==(const JournalAccount&, const JournalAccount&) = default;
};

// How the year reads as a journal: the account of each book and the tax
// category of each title, as the lists of the data folder say.
struct JournalSettings {
    // A line "kind,name,account,sub" of the accounts list: name "*" is any
    // book of the kind, sub "*" the book's name.
    struct BookRule {
        BookKind kind;
        QString name;
        QString account;
        QString sub;
    };
    std::vector<BookRule> bookRules;
    // The tax category of each title, and of each tax class an entry may carry:
    // the key "収入 10%" or "支出 10% 経過措置" (the side, the tax and, for an
    // expense, the deduction class in the worksheet's words). An entry's own
    // class goes before its title's.
    QHash<QString, QString> taxOfTitle;

    // The category of an entry's income or expense: of its tax and deduction
    // class, else of its tax class alone, else of its title; empty for none.
    QString taxCategoryOf(const QString& title, QByteArrayView rest, bool income) const;

    // 現金 for the main cash book, 小口現金 and 普通預金 with the book's name.
    static JournalSettings defaults();
    // The first rule of the book's kind that names it or "*"; the defaults'
    // when no rule does.
    JournalAccount accountOf(const BookRef& book) const;
};

// Reads the lists of the data folder ("#" begins a comment line); a missing
// list keeps the defaults. A line that does not read raises a FileError
// naming the file and the line.
JournalSettings readJournalSettings(const Folders& folders);
// The same from the lines of the two lists (for tests and the checks).
void readBookRules(const QStringList& lines, const QString& fileName, JournalSettings& settings);
void readTaxCategories(const QStringList& lines, const QString& fileName,
                       JournalSettings& settings);

// One journal line: one entry's income or expense, between two accounts.
struct JournalLine {
    QDate date;
    JournalAccount debit;
    QString debitTax;
    JournalAccount credit;
    QString creditTax;
    Amount amount;
    QString description;
    BookWords book;  // the entry's own book, as its line words it
};

// Every income and expense of the year as journal lines, in the order of the
// entries (date order): an income of a book is debited to the book and
// credited to the entry's title, an expense the other way round; a transfer
// is one line from the book the money left to the one it entered. With
// `book`, only the entries the book sees (its own and the transfers naming it).
std::vector<JournalLine> journalLines(const Workspace& ws, const JournalSettings& settings,
                                      const std::optional<BookRef>& book = std::nullopt);

// The balance every book brings into the year, as the accountant's program
// takes it: the main cash book, then the petty-cash and the bank books in the
// order of the year file.
struct OpeningBalance {
    JournalAccount account;
    Amount amount;
    BookRef book;
};
std::vector<OpeningBalance> openingBalances(const Workspace& ws, const JournalSettings& settings);

// A journal line or an opening balance the layout cannot hold as it is, and
// what writing it anyway does.
struct JournalProblem {
    QDate date;
    BookWords book;
    QString description;
    QString what;
};

// What an export writes: the lines of each file, and what it had to change.
struct JournalFiles {
    QStringList journal;
    QStringList openingBalances;  // empty for the generic layout
    // Said beside the opening balances when the first period starts before
    // the first day of the fiscal year, the day they are dated; else empty.
    QString openingNote;
    std::vector<JournalProblem> problems;
};

enum class JournalLayout { Yayoi, Generic };

// The lines of the journal in a layout: the accountant's import layout
// (25 columns, no heading, its length and amount limits applied, the changes
// listed), or the generic one with its heading row.
JournalFiles journalFiles(const Workspace& ws, const JournalSettings& settings,
                          JournalLayout layout, const std::optional<BookRef>& book);

// The problems as one text, a line each: date, book, description and change.
QString problemsText(const std::vector<JournalProblem>& problems);

// "OUT_期首残高.csv" for "OUT.csv".
QString openingBalancesPath(const QString& journalPath);

// Writes the journal and, when there are any, the opening balances beside it.
// Both are written whole before either replaces the file there, so a failure
// leaves the pair of the run before. Raises a FileError.
void saveJournalFiles(const QString& journalPath, const JournalFiles& files, JournalLayout layout);

class Prompter;

// "仕訳出力": asks for the layout, the books and the file, lists what the
// layout cannot hold and writes it so only when the user agrees, then writes
// the journal and, for the import layout, the opening balances beside it (code
// page 932, CR LF). Nothing is written when the user cancels or a list of the
// data folder does not read; a file that cannot be written is told.
class JournalExport {
public:
    explicit JournalExport(Prompter& prompter) : m_prompter(prompter) {}

    void run(const Workspace& ws, const std::optional<BookRef>& currentBook, const Folders& folders,
             const QString& dialogFolder);

private:
    Prompter& m_prompter;
};

}  // namespace tallyrix
