#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "core/folders.h"
#include "entry/counterparties.h"

namespace tallyrix {

class Prompter;

// "取引先設定": the list of counterparties in a table, the fields of one
// under it, 追加, 変更, 削除, the CSV file out and in, OK and キャンセル. Every
// change stays in the window until OK writes the list.
class CounterpartyListModel {
public:
    // The fields under the table, in the order of the list file.
    enum class Field { Code, Name, Reading, Registration, From, Until, Tax, Deduction, Note };
    static constexpr int kFieldCount = kCounterpartyFields;

    // Reads the list of the data folder; a file that does not read raises its
    // FileError, so that no window opens to write over it.
    CounterpartyListModel(Folders folders, Prompter& prompter);

    Prompter& prompter() const { return m_prompter; }
    static QString heading() { return QStringLiteral("取引先設定"); }
    QString listFile() const { return m_folders.dataFile(counterpartiesFile()); }

    // The table: a column a field, tax and deduction in words.
    static QStringList columnCaptions();
    const CounterpartyList& list() const { return m_list; }
    int rowCount() const { return m_list.count(); }
    QStringList rowTexts(int row) const;

    // The row whose fields are shown, -1 for none: the fields are then those
    // of a new counterparty.
    int selectedRow() const { return m_selected; }
    // Another row (-1 for none) shows its fields; what was typed is dropped.
    void selectRow(int row);

    // The fields as typed; tax and deduction hold a value of their choices.
    const QString& fieldText(Field field) const { return m_fields[index(field)]; }
    void setFieldText(Field field, const QString& text);
    // The values the tax and deduction fields choose from, none ("") first,
    // and what the window shows for each.
    static QStringList choices(Field field);
    static QString choiceCaption(Field field, const QString& value);

    // "追加": the fields as a new counterparty at the end of the list; an
    // empty code gets the next free one. False when it was refused.
    bool add();
    // "変更": the selected counterparty takes the fields.
    bool change();
    // "削除": the selected counterparty, once the user agrees.
    bool remove();
    // "CSV書出し" and "CSV読込" (the rows merged by code once the user agrees
    // to what they would do; nothing changes on any error).
    void exportCsv();
    void importCsv();

    // "OK": writes the list when it changed, then closes; a list that could
    // not be written is told and the window stays open.
    void ok();
    // "キャンセル", Esc: closes, once the user agrees to drop the changes.
    void cancel();

    bool closed() const { return m_closed; }
    bool written() const { return m_written; }
    // The list differs from the one read.
    bool modified() const { return !(m_list == m_read); }

private:
    static int index(Field field) { return static_cast<int>(field); }
    QStringList fieldTexts() const;
    void showFields(int row);
    bool fieldsPending() const;
    // The fields read as a counterparty; nothing after a notice.
    std::optional<Counterparty> readFields(const QString& code);
    bool ask(const QString& text);
    void notice(const QString& text);

    Folders m_folders;
    Prompter& m_prompter;
    CounterpartyList m_read;
    CounterpartyList m_list;
    int m_selected = -1;
    std::array<QString, kCounterpartyFields> m_fields;
    bool m_closed = false;
    bool m_written = false;
};

}  // namespace tallyrix
