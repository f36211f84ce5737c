/*
 * Drives the monthly table page: the book chooser items and index, the selected title, the grid
 * and its summary, and the column widths. Every action ends in compute. compute recomputes the
 * grid from the workspace's entries, bumps m_revision and records the workspace revision it used.
 * It then refreshes the summary when the grid was filled and tells the view. followYear uses the
 * recorded revision to skip needless work. back stores the title it left so currentRow can select
 * that row.
 */
#include "analysis/monthly_table_model.h"

#include <algorithm>

#include "core/errors.h"
#include "core/prompter.h"
#include "core/text_helpers.h"

namespace tallyrix {

MonthlyTableModel::MonthlyTableModel(const Workspace& ws, Prompter& prompter)
    : m_ws(ws), m_prompter(prompter) {
    // Filling the chooser here gives m_books at least the all-books item, which chosenBook's
    // fallback to front() relies on.
    fillBookChooser();
}

void MonthlyTableModel::fillBookChooser() {
    m_books = tableBookItems(m_ws);
    m_bookIndex = 0;
}

TableBookItem MonthlyTableModel::chosenBook() const {
    // An index outside the list falls back to item 0, all books.
    if (m_bookIndex < 0 || m_bookIndex >= static_cast<int>(m_books.size())) {
        return m_books.front();
    }
    return m_books[static_cast<size_t>(m_bookIndex)];
}

QString MonthlyTableModel::bookName() const {
    return chosenBook().name();
}

void MonthlyTableModel::compute(TableLevel level) {
    if (level == TableLevel::Accounts) {
        m_selectedTitle.clear();
    }
    m_summary.setRange(m_ws.periods());
    const bool computed =
        m_table.compute(m_ws.entries(), m_ws.periods(), chosenBook(), level, m_selectedTitle);
    ++m_revision;
    m_computedFor = m_ws.revision;
    // Cleared on every computation; back sets it again only after its own compute returns.
    m_leftTitle.clear();
    // With no entries the table answers false and the summary keeps its earlier figures, though
    // its range was already updated.
    if (computed) {
        m_summary.refresh(m_table, m_ws.periods());
    }
    m_view->tableComputed();
}

int MonthlyTableModel::currentRow() const {
    // Without a title left behind, or when no row carries it, row 1 is the current row.
    for (int row = 1; !m_leftTitle.isEmpty() && row < m_table.rowCount(); ++row) {
        if (m_table.title(row) == m_leftTitle) {
            return row;
        }
    }
    return 1;
}

void MonthlyTableModel::followYear() {
    // After resetSummary, m_computedFor is empty and never equals the revision, so the next call
    // recomputes.
    if (m_computedFor == m_ws.revision) {
        return;
    }
    // Books may have come or gone: the chosen one stays chosen while it exists.
    const TableBookItem chosen = chosenBook();
    m_books = tableBookItems(m_ws);
    const auto same = std::find(m_books.begin(), m_books.end(), chosen);
    m_bookIndex = same == m_books.end() ? 0 : static_cast<int>(same - m_books.begin());
    // A book that vanished resets to all books at the account level. Otherwise the level stays,
    // and so does m_selectedTitle.
    compute(same == m_books.end() ? TableLevel::Accounts : m_table.level());
}

void MonthlyTableModel::enterPage() {
    fillBookChooser();
    compute(TableLevel::Accounts);
}

void MonthlyTableModel::sum() {
    compute(TableLevel::Accounts);
}

void MonthlyTableModel::chooseBook(int index) {
    // An invalid index keeps the earlier choice, but the table is still recomputed at the account
    // level.
    if (index >= 0 && index < static_cast<int>(m_books.size())) {
        m_bookIndex = index;
    }
    compute(TableLevel::Accounts);
}

bool MonthlyTableModel::isOpenableRow(const MonthlyTable& table, int row) {
    if (row < 1 || row >= table.rowCount()) {
        return false;
    }
    const QString& title = table.title(row);
    // The "-" marker excludes part headings; total and balance rows are caught by their titles
    // below.
    if (title.isEmpty() || table.marker(row) == QLatin1String("-")) {
        return false;
    }
    const QString trimmed = trimBlanks(title);
    // The total title is compared after trimBlanks, while the other fixed titles are compared
    // untrimmed.
    return trimmed != partTotalTitle() && title != balanceRowTitle() &&
           title != incomePartHeading() && title != expensePartHeading() && !trimmed.isEmpty();
}

void MonthlyTableModel::openRow(int row) {
    // At the description level a double-click is ignored without a beep.
    if (m_table.level() != TableLevel::Accounts) {
        return;
    }
    if (!isOpenableRow(m_table, row)) {
        m_view->beep();
        return;
    }
    openTitle(m_table.title(row));
}

void MonthlyTableModel::openTitle(const QString& title) {
    m_selectedTitle = title;
    compute(TableLevel::Descriptions);
}

void MonthlyTableModel::back(bool printPreviewShown) {
    const auto inform = [this](const QString& text) {
        m_prompter.taskMessage(QStringLiteral("確認"), QString(), TaskButtons::Ok,
                               TaskIcon::Information, text);
    };
    if (printPreviewShown) {
        inform(previewShownText());
    } else if (m_table.level() == TableLevel::Descriptions) {
        // Copied first because compute at the account level clears m_selectedTitle and
        // m_leftTitle; setting m_leftTitle afterwards makes it survive.
        const QString left = m_selectedTitle;
        compute(TableLevel::Accounts);
        m_leftTitle = left;
    } else {
        inform(topLevelText());
    }
}

void MonthlyTableModel::setColumnWidth(int column, int width) {
    if (column >= 0 && column < TableColumnWidths::kColumns) {
        m_widths.widths[static_cast<size_t>(column)] = width;
    }
}

void MonthlyTableModel::loadColumnWidths(const Folders& folders) {
    try {
        loadTableColumnWidths(folders, m_widths);
    } catch (const FileError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
    }
}

void MonthlyTableModel::saveColumnWidths(const Folders& folders) const {
    // Nothing is caught here, so an exception from saving reaches the caller.
    saveTableColumnWidths(folders, m_widths);
}

}  // namespace tallyrix
