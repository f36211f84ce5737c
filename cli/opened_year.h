#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/scripted_prompter.h"
#include "session/year_session.h"
#include "yearfile/book.h"

namespace tallyrix {

// A year file opened as the program opens it, by the year session of the
// program's own window, without a window, without locks and without touching
// the data folder or the settings.
class OpenedYear {
public:
    // The program's empty start year: calendar months of today's year.
    explicit OpenedYear(const QDate& today);
    // False when the file could not be opened; `error` then holds the message.
    bool open(const QString& path, QString& error);

    YearSession& session() { return m_session; }
    Workspace& workspace() { return m_session.workspace(); }
    LedgerModel& ledger() { return m_session.ledger(); }
    FileCommands& files() { return m_session.files(); }
    MonthlyTableModel& table() { return m_session.table(); }
    // The table page as "月別科目一覧表" shows it, the book chosen in its
    // chooser when one is named. Empty when it worked, else the error.
    QString showTable(const std::optional<BookRef>& book);
    // The notices the open showed, texts only.
    QStringList notices() const;

private:
    QDate m_today;
    ScriptedPrompter m_prompter;
    YearSession m_session;
};

}  // namespace tallyrix
