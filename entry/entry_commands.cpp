#include "entry/entry_commands.h"

#include <optional>

#include "core/prompter.h"
#include "core/text_checks.h"
#include "ledger/balances.h"
#include "ledger/ledger_model.h"
#include "ledger/ledger_search.h"
#include "ledger/periods.h"

namespace tallyrix {
namespace {

QString allBooksRefusal() {
    return QStringLiteral("「全帳簿から検索」が指定されているため、入力・修正はできません。");
}
QString lockedRefusal() {
    return QStringLiteral("この月のデ－タはロックされていますので入力・修正はできません。");
}

int bookTarget(EntryDialogModel::OtherBook book) {
    switch (book) {
        case EntryDialogModel::OtherBook::PettyCash:
            return LedgerModel::PettyCashTarget;
        case EntryDialogModel::OtherBook::Bank:
            return LedgerModel::BankTarget;
        case EntryDialogModel::OtherBook::Main:
            break;
    }
    return LedgerModel::MainBookTarget;
}

}  // namespace

bool EntryCommands::refuse(const QString& heading, const QString& text) {
    m_prompter.showNotice(heading, text);
    return false;
}

void EntryCommands::newEntry() {
    // Ctrl+1/2/3 in the dialog: the ledger shows the book asked for and the
    // entry goes on there. The entry is what is being done, not managing the
    // books: the only book of a kind is taken without its chooser, and a
    // chooser closed without a book ends the entry.
    while (openNewEntry()) {
        m_window.showEntryDialog(m_dialog);
        const std::optional<EntryDialogModel::OtherBook> book = m_dialog.takeBookToShow();
        if (!book) {
            return;
        }
        if (!m_ledger.switchBook(bookTarget(*book), false)) {
            return;
        }
    }
}

bool EntryCommands::openNewEntry() {
    const ViewState& s = m_ledger.state();
    if (s.allBooksMode) {
        return refuse(QStringLiteral("確認"), allBooksRefusal());
    }
    if (s.currentMonth == PeriodTable::kAllMonths) {
        return refuse(QStringLiteral("確認"),
                      QStringLiteral("ALLが指定されているため、入力・修正はできません。"));
    }
    // A year that cannot be saved takes no entry the user would type in vain.
    if (!m_ledger.workspace().mayChange()) {
        return false;
    }
    m_search.clear(LedgerSearch::ClearAll);
    m_dialog.openNew(m_ledger.state().selectedDate);
    return true;
}

void EntryCommands::editEntry() {
    if (openEditEntry()) {
        m_window.showEntryDialog(m_dialog);
    }
}

bool EntryCommands::openEditEntry() {
    const ViewState& s = m_ledger.state();
    const Workspace& ws = m_ledger.workspace();
    if (isPeriodLocked(ws.periods(), s.currentMonth)) {
        return refuse(checkHeading(), lockedRefusal());
    }
    if (s.allBooksMode) {
        return refuse(checkHeading(), allBooksRefusal());
    }
    const LedgerRow* row = m_ledger.selectedLedgerRow();
    if (!row || !row->isEntry() || row->line() >= ws.entries().count()) {
        return refuse(checkHeading(), QStringLiteral("修正するデータを選択してください。"));
    }
    const Entry& entry = ws.entries().at(row->line());
    const std::optional<BookRef>& own = ws.entries().book(entry.ownBook());
    if (!own || own != ws.currentBook) {
        return refuse(checkHeading(), QStringLiteral("転記データです。元帳簿で修正してください。"));
    }
    if (!ws.mayChange()) {
        return false;
    }
    m_dialog.openEdit(row->line());
    return true;
}

void EntryCommands::moveEntryDown() {
    const ViewState& s = m_ledger.state();
    Workspace& ws = m_ledger.workspace();
    if (isPeriodLocked(ws.periods(), s.currentMonth)) {
        refuse(checkHeading(), lockedRefusal());
        return;
    }
    const auto& rows = m_ledger.rows();
    const int r = m_ledger.selectedRow();
    const bool hasNext = r >= 0 && r + 1 < static_cast<int>(rows.size());
    const LedgerRow* row = m_ledger.selectedLedgerRow();
    const LedgerRow* next = hasNext ? &rows[static_cast<size_t>(r + 1)] : nullptr;
    if (!row || !row->isEntry() || !next || !next->date.isEmpty() || !next->isEntry()) {
        refuse(checkHeading(), QStringLiteral("このデ－タは下に移動する事はできません。"));
        return;
    }
    if (!ws.mayChange()) {
        return;
    }
    const int a = row->line();
    const int b = next->line();
    const QString counterKind = ws.entries().at(b).field(CounterKindField);
    const QString counterName = ws.entries().at(b).field(CounterNameField);
    int c = b;
    for (int i = a + 1; i <= b; ++i) {
        const Entry& entry = ws.entries().at(i);
        if (entry.field(CounterKindField) == counterKind &&
            entry.field(CounterNameField) == counterName) {
            c = i;
            break;
        }
    }
    YearEdit(ws).entries().move(c, a);
    m_ledger.recomputeBalances();
    // The selection follows the entry, so that the next press moves it further.
    m_ledger.selectRow(r + 1);
}

}  // namespace tallyrix

namespace tallyrix {

bool EntryCommands::undo() {
    return stepChanges(true);
}

bool EntryCommands::redo() {
    return stepChanges(false);
}

bool EntryCommands::stepChanges(bool back) {
    Workspace& ws = m_ledger.workspace();
    YearChanges& changes = ws.changes;
    if (back ? !changes.canUndo() : !changes.canRedo()) {
        return false;
    }
    if ((back ? changes.lockedPeriodOfUndo(ws) : changes.lockedPeriodOfRedo(ws)) != 0) {
        return refuse(QStringLiteral("確認"), lockedRefusal());
    }
    if (!ws.mayChange()) {
        return false;
    }
    const ChangeShown shown = back ? changes.undo(ws) : changes.redo(ws);
    ViewState& state = m_ledger.state();
    if (shown.period >= 1 && shown.period <= 12 && state.currentMonth != PeriodTable::kAllMonths) {
        state.currentMonth = shown.period;
    }
    // The book shown may be one the step took away or renamed; a row of
    // another book shows that book, so that the row is seen.
    BookRef book = ws.mainBook();
    if (ws.currentBook && booksInPanelOrder(ws).contains(*ws.currentBook)) {
        book = *ws.currentBook;
    }
    if (shown.line && *shown.line < ws.entries().count() && !state.allBooksMode) {
        const Entry& entry = ws.entries().at(*shown.line);
        const std::optional<BookRef>& own = ws.entries().book(entry.ownBook());
        const std::optional<BookRef>& counter = ws.entries().book(entry.counterBook());
        if (own && book != own && book != counter) {
            book = *own;
        }
        m_ledger.selectDate(entry.date());
    }
    if (book != ws.currentBook) {
        m_ledger.showBook(book);
    }
    m_ledger.rebuildBookPanel();
    m_ledger.refreshSelectingLine(shown.line.value_or(-1));
    return true;
}

}  // namespace tallyrix
