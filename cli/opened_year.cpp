#include "cli/opened_year.h"

#include "core/folders.h"
#include "ledger/periods.h"

namespace tallyrix {

OpenedYear::OpenedYear(const QDate& today)
    : m_today(today),
      m_session(
          m_prompter, Folders{installFolder(), QString()}, QString(),
          [this] { return QDateTime(m_today, QTime(0, 0)); }, FileCommands::Locking::Off) {
    m_prompter.setCancelWhenUnscripted(true);
    // The empty start year a file is read over, as the window has it.
    YearEdit start(workspace(), YearEdit::Record::None);
    applyCalendarDefaults(start.periods(), today.year());
    start.periods().startYear = today.year();
}

bool OpenedYear::open(const QString& path, QString& error) {
    m_prompter.clear();
    if (files().openYearFile(path)) {
        return true;
    }
    const QStringList shown = notices();
    error = shown.isEmpty() ? QStringLiteral("cannot open %1").arg(path) : shown.last();
    return false;
}

QStringList OpenedYear::notices() const {
    QStringList texts;
    for (const ScriptedPrompter::Record& record : m_prompter.records()) {
        if (record.kind == ScriptedPrompter::Kind::Notice) {
            texts.append(record.text);
        }
    }
    return texts;
}

QString OpenedYear::showTable(const std::optional<BookRef>& book) {
    // Only the table is made ready: a table report asks for nothing else.
    ReportRequest request(Report::TableByTitle);
    request.book = book;
    request.freshTable = true;
    return m_session.prepareReport(request).message;
}

}  // namespace tallyrix
