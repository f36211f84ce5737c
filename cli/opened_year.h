#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "cli/command_line.h"
#include "core/folders.h"
#include "core/scripted_prompter.h"
#include "ledger/cash_count.h"
#include "session/main_window_model.h"
#include "yearfile/book.h"

namespace tallyrix {

// A year file opened as the program opens it, by the model of the program's
// own window, without a window, without locks and without touching the data
// folder or the settings.
class OpenedYear {
public:
    // The program's empty start year: calendar months of today's year.
    explicit OpenedYear(const QDate& today);
    // False when the file could not be opened; `error` then holds the message.
    bool open(const QString& path, QString& error);

    MainWindowModel& model() { return m_model; }
    Workspace& workspace() { return m_model.workspace(); }
    LedgerModel& ledger() { return m_model.ledger(); }
    FileCommands& files() { return m_model.files(); }
    MonthlyTableModel& table() { return m_model.table(); }
    // The table page as "月別科目一覧表" shows it, the book chosen in its
    // chooser when one is named. Empty when it worked, else the error.
    QString showTable(const std::optional<BookRef>& book);
    // The notices the open showed, texts only.
    QStringList notices() const;

private:
    QDate m_today;
    QString m_path;
    ScriptedPrompter m_prompter;
    MainWindowModel m_model;
};

// Why the year has no summary by tax-return line (a pocket-money book); empty
// for a business's year.
QString refuseTaxSummary(OpenedYear& year, const QString& path);

// A --count value "YEN=N": the row of the denomination and its pieces.
struct CountOption {
    size_t row = 0;
    qint64 pieces = 0;
};
std::optional<CountOption> countOfOption(const QString& text);

// The till of the options: the book of --book (the main cash book when none),
// the day of --date, the pieces of each --count, and the book's balance at the
// end of that day. Empty when it worked, else why there is none.
QString tillOfOptions(OpenedYear& year, const QString& path, const CommandLine& line,
                      CashCountSheet& sheet);

// The program's folders, the data folder set up as the program's first start
// sets it up when it does not exist yet.
Folders preparedDataFolder();

// The book of a --book KIND NAME, when given.
std::optional<BookRef> bookOption(const CommandLine& line);

// The period of a --month that the command line accepted (1 to 12 or ALL);
// `otherwise` when none was given.
int periodOfOption(const QString& text, int otherwise);

}  // namespace tallyrix
