/*
 * Runs the book dialog of one kind over the ledger's workspace. The grid rows are rebuilt from the
 * kind's book lines after every change, so a row index is also the book's index in that list; each
 * change goes through a YearEdit and then a ledger refresh or repaint, so the main window follows
 * at once. DialogBookChooser builds a model, lets the view show it modally and passes on its
 * result only when the model was closed through choosing or cancelling.
 */
#include "entry/book_choice_model.h"

#include <algorithm>

#include "core/app_title.h"
#include "core/prompter.h"
#include "core/text_checks.h"
#include "entry/book_data_model.h"
#include "ledger/balances.h"

namespace tallyrix {
namespace {

QString titleOfKind(BookKind kind) {
    return kind == BookKind::PettyCash ? QStringLiteral("小口現金帳簿選択")
                                       : QStringLiteral("預金帳簿選択");
}

}  // namespace

BookChoiceModel::BookChoiceModel(LedgerModel& ledger, Prompter& prompter, BookChoiceView& view,
                                 BookKind kind, const QString& title)
    : m_ledger(ledger),
      m_prompter(prompter),
      m_view(view),
      m_kind(kind),
      m_title(title.isEmpty() ? titleOfKind(kind) : title) {
    // The rows are filled before any view shows the model.
    fillGrid();
}

void BookChoiceModel::fillGrid() {
    const Workspace& ws = m_ledger.workspace();
    m_rows.clear();
    // Read once for all rows: a year may hold thousands of books.
    const QHash<BookRef, Amount> openings = bookOpeningBalances(ws);
    for (const QString& line : ws.bookLines(m_kind)) {
        const QString name = bookLineField(line, 3);
        // The balance the ledger starts the book with, so the grid never shows
        // a value the books do not use.
        m_rows.push_back({name, openings.value(BookRef{m_kind, name})});
    }
    const int count = static_cast<int>(m_rows.size());
    // A selection past the end after a delete moves to the last row; the initial -1 becomes 0, so
    // the first book is selected whenever one exists.
    m_selection = count == 0 ? -1 : std::clamp(m_selection, 0, count - 1);
}

void BookChoiceModel::selectRow(int row) {
    if (row >= 0 && row < static_cast<int>(m_rows.size())) {
        m_selection = row;
    }
}

bool BookChoiceModel::selectTyped(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        return false;
    }
    const int count = static_cast<int>(m_rows.size());
    bool isNumber = false;
    // A text that reads as an integer is taken only as a position: a book named "2024" is not
    // found by typing its name.
    const int number = text.toInt(&isNumber);
    if (isNumber) {
        if (number < 1 || number > count) {
            return false;
        }
        m_selection = number - 1;
        return true;
    }
    // All rows are tried by prefix before any by containment, so a prefix match late in the list
    // wins over a containment match earlier.
    for (const bool anywhere : {false, true}) {
        for (int i = 0; i < count; ++i) {
            const QString& name = nameAt(i);
            if (anywhere ? name.contains(text, Qt::CaseInsensitive)
                         : name.startsWith(text, Qt::CaseInsensitive)) {
                m_selection = i;
                return true;
            }
        }
    }
    return false;
}

QString BookChoiceModel::nameAt(int index) const {
    // Unchecked: callers pass the selection or a loop index inside m_rows.
    return m_rows[static_cast<size_t>(index)].name;
}

bool BookChoiceModel::nameTaken(const QString& name, int except) const {
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        // except skips the row being edited; -1 checks every row.
        if (i != except && nameAt(i) == name) {
            return true;
        }
    }
    return false;
}

bool BookChoiceModel::editBookData(BookDataModel& data) {
    m_view.showBookData(data);
    // A window closed without a button counts as a cancel.
    return data.closed() && data.stored();
}

QString BookChoiceModel::bookLine(const BookDataModel& data) const {
    // The name stands third, the field fillGrid reads back with bookLineField(line, 3).
    return QStringLiteral("z,") + kindWord(m_kind) + u',' + data.name() + u',' +
           data.balance().toPlainString() + u',';
}

// The book panel behind the dialog follows every change while the dialog stays open.
void BookChoiceModel::changed() {
    m_ledger.rebuildBookPanel();
    m_ledger.repaintNow();
}

void BookChoiceModel::addBook() {
    if (!m_ledger.workspace().mayChange()) {
        return;
    }
    BookDataModel data(m_prompter);
    if (!editBookData(data)) {
        return;
    }
    if (data.name().isEmpty()) {
        m_prompter.showNotice(checkHeading(), QStringLiteral("帳簿名を入力してください。"));
        return;
    }
    // Only books of the same kind clash: a book is named by kind and name.
    if (nameTaken(data.name(), -1)) {
        m_prompter.showNotice(checkHeading(), QStringLiteral("同じ名前の帳簿が存在します。"));
        return;
    }
    // fillGrid then reads the new line back, so its row shows the opening balance the ledger
    // computes rather than the typed text.
    YearEdit(m_ledger.workspace()).bookLines(m_kind).add(bookLine(data));
    fillGrid();
    changed();
}

void BookChoiceModel::changeBook() {
    if (m_selection < 0 || !m_ledger.workspace().mayChange()) {
        return;
    }
    const int index = m_selection;
    const QString oldName = nameAt(index);
    // The data dialog opens on the book's current name and opening balance.
    BookDataModel data(m_prompter, oldName, m_rows[static_cast<size_t>(index)].opening);
    if (!editBookData(data)) {
        return;
    }
    const QString newName = data.name();
    if (newName.isEmpty()) {
        m_prompter.showNotice(checkHeading(), QStringLiteral("帳簿名を入力してください。"));
        return;
    }
    // Keeping the old name needs no clash check; a new one is checked against every other row.
    if (newName != oldName && nameTaken(newName, index)) {
        m_prompter.showNotice(checkHeading(), QStringLiteral("同じ名前の帳簿が存在します。"));
        return;
    }
    YearEdit edit(m_ledger.workspace());
    // The selected index is the line's index in the kind's list, because the rows follow list
    // order.
    books(edit).replace(index, bookLine(data));
    const BookRef oldBook{m_kind, oldName};
    const BookRef newBook{m_kind, newName};
    if (newName != oldName) {
        renameEntries(edit, oldName, newName);
    }
    fillGrid();
    edit.finish();
    // This runs after finish, so showBook or refresh works on the edited year.
    followRename(oldBook, newBook);
    m_ledger.repaintNow();
}

void BookChoiceModel::renameEntries(YearEdit& edit, const QString& oldName,
                                    const QString& newName) {
    EntryList& entries = edit.entries();
    const int id = entries.bookId(BookRef{m_kind, oldName});
    if (id < 0) {
        return;
    }
    // A line may hold the book on both sides, so each side is checked and set on its own.
    for (int i = 0; i < entries.count(); ++i) {
        const bool own = entries.at(i).ownBook() == id;
        const bool counter = entries.at(i).counterBook() == id;
        // The kind stays: only the name moves.
        if (own) {
            entries.setField(i, NameField, newName);
        }
        if (counter) {
            entries.setField(i, CounterNameField, newName);
        }
    }
}

void BookChoiceModel::followRename(const BookRef& oldBook, const BookRef& newBook) {
    // A main window left on the old name would show a book that no longer
    // exists, and new entries there would belong to no listed book.
    ViewState& state = m_ledger.state();
    if (state.savedBook == oldBook) {
        state.savedBook = newBook;
    }
    // The refresh also rebuilds the book panel and the transfer marks.
    if (m_ledger.workspace().currentBook == oldBook) {
        m_ledger.showBook(newBook);
    } else {
        m_ledger.refresh();
    }
}

void BookChoiceModel::deleteBook() {
    if (m_selection < 0 || !m_ledger.workspace().mayChange()) {
        return;
    }
    const int index = m_selection;
    const QString name = nameAt(index);
    // Any answer but Yes, a closed window included, leaves the book in place.
    if (m_prompter.taskMessage(
            applicationTitle(), QString(), TaskButtons::YesNo, TaskIcon::Question,
            name + QStringLiteral("を削除していいですか？")) != DialogResult::Yes) {
        return;
    }
    Workspace& ws = m_ledger.workspace();
    YearEdit edit(ws);
    const BookRef book{m_kind, name};
    deleteBookEntries(edit, book);
    if (ws.currentBook == book) {
        // A book being deleted that is the one shown is swapped for the main book, so the main
        // window never stays on it.
        m_ledger.switchBook(LedgerModel::MainBookTarget);
    }
    // Clearing a search must not lead back to the deleted book either.
    if (m_ledger.state().savedBook == book) {
        m_ledger.state().savedBook = ws.mainBook();
    }
    books(edit).remove(index);
    fillGrid();
    edit.finish();
    changed();
}

void BookChoiceModel::deleteBookEntries(YearEdit& edit, const BookRef& book) {
    EntryList& entries = edit.entries();
    const int id = entries.bookId(book);
    if (id >= 0) {
        // removeIf drops lines on either side in one pass, including those naming the book as
        // counterpart in another book.
        entries.removeIf([id](const Entry& entry) {
            return entry.ownBook() == id || entry.counterBook() == id;
        });
    }
    m_ledger.refresh();
}

void BookChoiceModel::chooseSelected() {
    // With no selection, choosing closes with no result, just as a cancel does.
    m_result = m_selection >= 0 ? std::optional<int>(m_selection) : std::nullopt;
    m_closed = true;
}

void BookChoiceModel::rowDoubleClick(int row) {
    // A row outside the grid, such as -1 for the header, neither selects nor closes.
    if (row < 0 || row >= static_cast<int>(m_rows.size())) {
        return;
    }
    m_selection = row;
    chooseSelected();
}

void BookChoiceModel::cancel() {
    m_result.reset();
    m_closed = true;
}

std::optional<int> DialogBookChooser::chooseBook(BookKind kind, const QString& title) {
    BookChoiceModel dialog(m_ledger, m_prompter, m_view, kind, title);
    m_view.showBookChoice(dialog);
    // A view that returns without the model closing gives nothing, even if a row was selected.
    return dialog.closed() ? dialog.result() : std::nullopt;
}

}  // namespace tallyrix
