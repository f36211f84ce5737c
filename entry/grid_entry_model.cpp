#include "entry/grid_entry_model.h"

#include <algorithm>

#include "core/prompter.h"
#include "core/text_checks.h"
#include "entry/entry_commands.h"
#include "entry/entry_dialog_model.h"
#include "entry/title_readings.h"
#include "ledger/ledger_model.h"
#include "yearfile/workspace.h"

namespace tallyrix {
namespace {

QString pageLabel(ListPage page) {
    return page == ListPage::PettyCashBooks ? QStringLiteral("小口現金：")
                                            : QStringLiteral("預金：");
}

QString kindReading(ListPage page) {
    return page == ListPage::PettyCashBooks ? QStringLiteral("コグチゲンキン")
                                            : QStringLiteral("ヨキン");
}

bool isBlankText(const QString& text) {
    return text.trimmed().remove(QChar(0x3000)).isEmpty();
}

}  // namespace

GridEntryModel::GridEntryModel(EntryCommands& commands, EntryDialogModel& dialog,
                               LedgerModel& ledger, Prompter& prompter, Folders folders)
    : m_commands(commands),
      m_dialog(dialog),
      m_ledger(ledger),
      m_prompter(prompter),
      m_folders(std::move(folders)) {}

int GridEntryModel::endRow() const {
    const auto& rows = m_ledger.rows();
    int end = static_cast<int>(rows.size());
    while (end > 0) {
        const LedgerRow& row = rows[static_cast<size_t>(end - 1)];
        if (!row.marker.isEmpty() || !row.description.isEmpty() || row.isEntry()) {
            break;
        }
        --end;
    }
    return end;
}

void GridEntryModel::begin(bool edit) {
    m_active = true;
    m_edit = edit;
    m_texts = {};
    m_title.reset();
    m_highlight = -1;
    m_otherAmountVisited = false;
    m_column = Column::Date;
    m_texts[index(Column::Date)] = m_dialog.dateText();
    loadTitleChoices();
}

bool GridEntryModel::startNew(const QString& typed) {
    // A row still open keeps what was typed in it: the keys go back to it.
    if (m_active) {
        return true;
    }
    if (!m_commands.openNewEntry()) {
        return false;
    }
    begin(false);
    m_row = endRow();
    m_ledger.selectRow(m_row);
    const QString text = typed.trimmed();
    if (!text.isEmpty()) {
        // A digit starts the date; anything else is a title, the date staying.
        const bool digit = text.front().isDigit();
        setColumn(digit ? Column::Date : Column::Title);
        setText(m_column, text);
    }
    return true;
}

bool GridEntryModel::startEdit() {
    if (m_active) {
        return true;
    }
    if (!m_commands.openEditEntry()) {
        return false;
    }
    begin(true);
    m_row = m_ledger.selectedRow();
    const ListPage page = m_dialog.page();
    GridTitleChoice choice{page, m_dialog.pickedIndex(), m_dialog.title()};
    if (page != ListPage::AccountTitles) {
        choice.label = pageLabel(page) + m_dialog.title();
    }
    m_title = choice;
    m_texts[index(Column::Title)] = choice.label;
    m_texts[index(Column::Description)] = m_dialog.description();
    const auto amountText = [](Amount amount) {
        return amount == Amount() ? QString() : amount.toPlainString();
    };
    m_texts[index(Column::Income)] = amountText(m_dialog.income());
    m_texts[index(Column::Expense)] = amountText(m_dialog.expense());
    return true;
}

bool GridEntryModel::deleteSelected() {
    if (m_active || !m_commands.openEditEntry()) {
        return false;
    }
    const int row = m_ledger.selectedRow();
    m_dialog.deleteEntry();
    const bool deleted = m_dialog.closed();
    m_dialog.close();
    if (deleted) {
        m_ledger.selectRow(row);
        m_ledger.refresh();
    }
    return deleted;
}

void GridEntryModel::cancel() {
    if (!m_active) {
        return;
    }
    m_active = false;
    m_dialog.close();
}

void GridEntryModel::setColumn(Column column) {
    m_column = column;
    m_columnTyped = false;
    m_highlight = column == Column::Title && !m_title && !text(column).isEmpty() ? 0 : -1;
}

void GridEntryModel::setText(Column column, const QString& text) {
    QString& held = m_texts[index(column)];
    if (held == text) {
        return;
    }
    held = text;
    m_columnTyped = m_columnTyped || column == m_column;
    if (column == Column::Title) {
        // What is typed is looked up again; the title chosen before no longer stands.
        m_title.reset();
        m_highlight = text.isEmpty() ? -1 : 0;
    } else if (column == Column::Description) {
        m_highlight = -1;
    }
}

// The titles of the master with their codes and readings, then the other
// books; what was used most this year comes first.
void GridEntryModel::loadTitleChoices() {
    const Workspace& ws = m_ledger.workspace();
    const QStringList titles = m_dialog.pageItems(ListPage::AccountTitles);
    QStringList readings;
    try {
        readings = loadTitleReadings(m_folders, ws.usageType(), titles);
    } catch (const std::exception&) {
        // Without the readings titles are still found by code and name.
    }
    m_lookup = tallyrix::titleChoices(titles, readings);
    m_choiceOf.clear();
    for (int i = 0; i < titles.size(); ++i) {
        m_choiceOf.insert(titles[i], {ListPage::AccountTitles, i, titles[i]});
    }
    for (ListPage page : {ListPage::PettyCashBooks, ListPage::BankBooks}) {
        const QStringList books = m_dialog.pageItems(page);
        for (int i = 0; i < books.size(); ++i) {
            const QString label = pageLabel(page) + books[i];
            // Books have no code, digits choose titles only; by the reading of
            // their kind ("yokin") they are found without the input method.
            m_lookup.append({0, label, kindReading(page)});
            m_choiceOf.insert(label, {page, i, label});
        }
    }
    m_uses = titleUses(ws.entries());
}

QList<GridTitleChoice> GridEntryModel::matchingTitles() const {
    QList<GridTitleChoice> matching;
    for (const TitleChoice& found : lookupTitles(m_lookup, text(Column::Title), m_uses)) {
        if (!isBlankText(found.name)) {
            matching.append(m_choiceOf.value(found.name));
        }
    }
    return matching;
}

QStringList GridEntryModel::choices() const {
    if (!m_active) {
        return {};
    }
    QStringList shown;
    if (m_column == Column::Title) {
        if (m_title || text(Column::Title).isEmpty()) {
            return {};
        }
        for (const GridTitleChoice& choice : matchingTitles()) {
            shown.append(choice.label);
        }
    } else if (m_column == Column::Description) {
        const QString typed = text(Column::Description);
        for (const QString& cell : m_dialog.descriptions().grid().cells()) {
            if (!isBlankText(cell) && cell != typed && cell.contains(typed)) {
                shown.append(cell);
            }
        }
    }
    return shown;
}

void GridEntryModel::highlight(int index) {
    const int count = static_cast<int>(choices().size());
    m_highlight = index >= 0 && index < count ? index : -1;
}

void GridEntryModel::moveHighlight(int delta) {
    const int count = static_cast<int>(choices().size());
    if (count == 0) {
        m_highlight = -1;
        return;
    }
    m_highlight = std::clamp(m_highlight + delta, -1, count - 1);
}

void GridEntryModel::chooseTitle(const GridTitleChoice& choice) {
    m_title = choice;
    m_texts[index(Column::Title)] = choice.label;
    // The dialog model holds the pick, so that the description list and the
    // transfer follow it as on the dialog's pages.
    m_dialog.changePage(choice.page);
    m_dialog.pick(choice.index);
}

bool GridEntryModel::refuse(const QString& text) {
    m_prompter.showNotice(checkHeading(), text);
    return false;
}

bool GridEntryModel::enter() {
    if (!m_active) {
        return false;
    }
    switch (m_column) {
        case Column::Date:
            if (enterDate()) {
                setColumn(Column::Title);
            }
            return false;
        case Column::Title:
            if (enterTitle()) {
                setColumn(Column::Description);
            }
            return false;
        case Column::Description:
            enterDescription();
            return false;
        default:
            return enterAmount();
    }
}

bool GridEntryModel::enterDate() {
    // The entry dialog's own reading of a typed date, its notice included.
    if (!m_dialog.typeDate(text(Column::Date))) {
        return false;
    }
    m_texts[index(Column::Date)] = m_dialog.dateText();
    return true;
}

bool GridEntryModel::enterTitle() {
    const QString typed = text(Column::Title);
    if (m_title || isBlankText(typed)) {
        return true;
    }
    const QList<GridTitleChoice> matching = matchingTitles();
    if (matching.isEmpty()) {
        return refuse(QStringLiteral("「") + typed +
                      QStringLiteral("」に当たる科目も帳簿もありません。科目を選んで下さい"));
    }
    chooseTitle(matching.value(std::max(m_highlight, 0)));
    return true;
}

void GridEntryModel::enterDescription() {
    const QStringList shown = choices();
    if (m_highlight >= 0 && m_highlight < shown.size()) {
        m_texts[index(Column::Description)] = shown[m_highlight];
    }
    // As in the dialog: on to the side the title's entries usually take.
    setColumn(m_dialog.amountAfterDescription() == EntryDialogModel::AmountField::Income
                  ? Column::Income
                  : Column::Expense);
}

bool GridEntryModel::enterAmount() {
    const Column other = m_column == Column::Income ? Column::Expense : Column::Income;
    const bool typed = !isBlankText(text(m_column)) || !isBlankText(text(other));
    if (!typed && !m_otherAmountVisited) {
        // Nothing on this side: the other side may be the one meant.
        m_otherAmountVisited = true;
        setColumn(other);
        return false;
    }
    return registerRow();
}

bool GridEntryModel::registerRow() {
    // A date typed and left without Enter counts as well.
    if (text(Column::Date) != m_dialog.dateText() && !enterDate()) {
        return false;
    }
    // The dialog model holds the title as chosen (or as the edited entry had
    // it); what was typed and not yet chosen is chosen now.
    if (!m_title) {
        if (isBlankText(text(Column::Title))) {
            m_dialog.pickTitle(QString());
        } else if (!enterTitle()) {
            return false;
        }
    }
    m_dialog.setDescription(text(Column::Description));
    m_dialog.setAmountText(EntryDialogModel::AmountField::Income, text(Column::Income));
    m_dialog.setAmountText(EntryDialogModel::AmountField::Expense, text(Column::Expense));
    if (!m_dialog.registerEntry()) {
        return false;
    }
    m_active = false;
    m_dialog.close();
    // A new row is followed by the next one: the keyboard waits on the empty
    // row at the end; a corrected row stays selected.
    if (!m_edit) {
        m_ledger.selectRow(endRow());
    }
    return true;
}

}  // namespace tallyrix
