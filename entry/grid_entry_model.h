#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/folders.h"
#include "entry/list_page.h"
#include "entry/title_lookup.h"

namespace tallyrix {

class EntryCommands;
class EntryDialogModel;
class LedgerModel;
class Prompter;

// One choice of the account column: a title of the master, or another book,
// which makes the entry a transfer as the entry dialog's book pages do.
struct GridTitleChoice {
    ListPage page = ListPage::AccountTitles;
    int index = -1;  // in the page's items
    QString label;   // as the column shows it
};

// Entry typed straight into the ledger's rows: a new row at the end, or an
// entry row edited in place. The row only collects what is typed; opening,
// registering and deleting are the entry dialog's own commands, so its
// refusals, questions, placement and record of changes hold here alike.
class GridEntryModel {
public:
    enum class Column { Date, Title, Description, Income, Expense };
    static constexpr int ColumnCount = 5;

    GridEntryModel(EntryCommands& commands, EntryDialogModel& dialog, LedgerModel& ledger,
                   Prompter& prompter, Folders folders);

    // Insert, or `typed` text on an empty row: a new row at the end of the
    // ledger, its date the selected date. Digits typed start the date, other
    // text the account column. False when refused (told). While a row is
    // open, it and what was typed in it stay (true).
    bool startNew(const QString& typed = QString());
    // F2 or Enter on an entry row: that row edited in place. False when refused.
    bool startEdit();
    // Delete on an entry row: the dialog's question, then the deletion.
    bool deleteSelected();
    // Esc: the row is dropped as it stands; nothing was registered.
    void cancel();

    bool active() const { return m_active; }
    bool editing() const { return m_active && m_edit; }
    // The ledger row the editor stands on (the first empty row for a new one).
    int row() const { return m_row; }
    // The first empty row after every written row: where a new row goes and
    // where the keyboard waits after a registration.
    int endRow() const;
    Column column() const { return m_column; }
    // Tab, Shift+Tab or a click: another column, nothing checked yet.
    void setColumn(Column column);

    const QString& text(Column column) const { return m_texts[index(column)]; }
    // Whether the current column's text was typed since the column was
    // entered (it goes on), or is one shown to be typed over.
    bool columnTyped() const { return m_columnTyped; }
    void setText(Column column, const QString& text);

    // The drop-down of the current column: the titles and books matching what
    // is typed, or the description list of the chosen title.
    QStringList choices() const;
    int highlighted() const { return m_highlight; }
    // Up and Down in the drop-down; it stops at its ends. A click highlights.
    void moveHighlight(int delta);
    void highlight(int index);

    // Enter in the current column: on to the next one, or registering the row
    // after an amount. True when the row was registered.
    bool enter();

private:
    static size_t index(Column column) { return static_cast<size_t>(column); }
    void loadTitleChoices();
    QList<GridTitleChoice> matchingTitles() const;
    void chooseTitle(const GridTitleChoice& choice);
    bool enterDate();
    bool enterTitle();
    void enterDescription();
    bool enterAmount();
    bool registerRow();
    void begin(bool edit);
    bool refuse(const QString& text);

    EntryCommands& m_commands;
    EntryDialogModel& m_dialog;
    LedgerModel& m_ledger;
    Prompter& m_prompter;
    Folders m_folders;

    // What the account column offers, as the lookup takes it and by label.
    QList<TitleChoice> m_lookup;
    QHash<QString, GridTitleChoice> m_choiceOf;
    QHash<QString, int> m_uses;

    bool m_active = false;
    bool m_edit = false;
    int m_row = -1;
    Column m_column = Column::Date;
    std::array<QString, ColumnCount> m_texts;
    // The title as chosen; typing in the column drops it until Enter chooses again.
    std::optional<GridTitleChoice> m_title;
    int m_highlight = -1;
    bool m_otherAmountVisited = false;
    bool m_columnTyped = false;
};

}  // namespace tallyrix
