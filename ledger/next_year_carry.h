#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/amount.h"
#include "core/line_store.h"
#include "yearfile/book.h"
#include "yearfile/file_stamp.h"
#include "yearfile/workspace.h"

namespace tallyrix {

class FileCommands;
class NextYearCarryModel;
class Prompter;

// What the carry dialog needs from its window.
class NextYearCarryView {
public:
    virtual ~NextYearCarryView() = default;
    // Shows the carry dialog modally until it closes.
    virtual void showNextYearCarry(NextYearCarryModel& dialog) = 0;
};

// One book of the carry dialog: what the next year's file starts it with and
// what the open year ends it with.
struct CarryRow {
    enum class Outcome { Update, Unchanged, Add, NextYearOnly };

    BookRef book;
    std::optional<Amount> nextOpening;  // none: the book is not in the next year
    std::optional<Amount> closing;      // none: the book is only in the next year
    bool add = true;                    // a book only in the open year goes over when set

    Outcome outcome() const;
    QString nextOpeningText() const;
    QString closingText() const;
    // The last column: "更新", "変更なし", "追加する" (a check box), "次年度のみ（そのまま）".
    QString outcomeText() const;
};

// "次年度の繰越を更新": the next year's file, made while the open year was still
// being corrected, gets the open year's closing balances as its opening balances.
// Its entries stay; their stored balances follow the new openings. The open year
// itself is never changed.
class NextYearCarryModel {
public:
    NextYearCarryModel(FileCommands& files, NextYearCarryView& view);

    // The whole command: save first, choose the file, check it, show the dialog.
    void run();

    // For the dialog.
    static QStringList columnHeaders();
    QString title() const;
    // The line that names the next year's file, and what "はい" does.
    QString heading() const;
    QString explanation() const;
    const std::vector<CarryRow>& rows() const { return m_rows; }
    const QString& nextYearPath() const { return m_path; }
    Prompter& prompter() const;

    // The check box of a book only in the open year; other rows ignore it.
    void setAdd(int row, bool add);
    // "はい": the next year's file is rewritten.
    void accept();
    // "キャンセル", Esc and the window frame.
    void cancel();
    bool closed() const { return m_closed; }

private:
    std::optional<QString> chooseFile();
    bool readNextYear(const QString& path);
    void buildRows();
    void applyRows();
    bool writeNextYear();
    // The next year's history gets the openings before and after, and the save.
    void recordInHistory(const QString& before, const QString& after, const QByteArray& bytes);
    void notice(const QString& text);

    FileCommands& m_files;
    NextYearCarryView& m_view;
    QString m_path;
    QByteArray m_asRead;  // the next year's file as it was read, for the backup copy
    FileStamp m_stamp;    // the same, to see whether it changed before "はい"
    Workspace m_next;
    std::vector<CarryRow> m_rows;
    bool m_closed = false;
};

}  // namespace tallyrix
