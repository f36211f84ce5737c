#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "core/folders.h"
#include "yearfile/workspace.h"

namespace tallyrix {

// The titles of the list of income titles, trimmed, empty lines left out. A
// missing file names none; an unreadable one raises a FileError.
QSet<QString> readIncomeTitles(const QString& path);

// Whether a title's entries are incomes, for the amount field that follows its
// description. The master marks no title as income, so the entries tell: the
// title's latest entry in the open year, else in the year before (a new year
// has none), else the user's list of income titles. Everything else is an
// expense, as most entries are.
class TitleSides {
public:
    using Today = std::function<QDate()>;
    TitleSides(Folders folders, Today today)
        : m_folders(std::move(folders)), m_today(std::move(today)) {}

    bool isIncome(const Workspace& ws, const QString& title);
    // The list is read again at the next question: the user may have edited it.
    void forgetList() { m_list.reset(); }

private:
    // The side of the title's latest entry in the year, if it has one.
    static std::optional<bool> sideInYear(const Workspace& ws, const QString& title);
    const QHash<QString, bool>& previousYearSides(const Workspace& ws);
    const QSet<QString>& incomeTitles();

    Folders m_folders;
    Today m_today;
    std::optional<QSet<QString>> m_list;
    // The year before is read once for the year it belongs to.
    std::optional<QString> m_previousOf;
    QHash<QString, bool> m_previous;
};

}  // namespace tallyrix
