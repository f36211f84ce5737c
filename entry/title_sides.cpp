/*
 * Decides whether entries under an account title go on the income side. It tries the open year's
 * entries, then the previous year's, then a user-maintained list of income titles. The previous
 * year's sides and the list are cached in the object. The first cache is rebuilt when the
 * workspace's file path, carried-from value or start year changes; the second is rebuilt after
 * forgetList.
 */
#include "entry/title_sides.h"


#include "core/errors.h"
#include "core/line_store.h"
#include "yearfile/previous_year.h"

namespace tallyrix {
namespace {

bool isIncomeEntry(const Entry& entry) {
    // An entry with both income and expense set counts as an expense.
    return entry.income() > Amount() && entry.expense().isZero();
}

}  // namespace

std::optional<bool> TitleSides::sideInYear(const Workspace& ws, const QString& title) {
    const EntryList& entries = ws.entries();
    // Walking backwards makes the first match the latest entry in list order.
    for (int i = entries.count() - 1; i >= 0; --i) {
        const Entry& entry = entries.at(i);
        if (entry.fieldIs(TitleField, title)) {
            return isIncomeEntry(entry);
        }
    }
    return std::nullopt;
}

bool TitleSides::isIncome(const Workspace& ws, const QString& title) {
    if (const auto side = sideInYear(ws, title)) {
        return *side;
    }
    const QHash<QString, bool>& previous = previousYearSides(ws);
    if (const auto found = previous.constFind(title); found != previous.constEnd()) {
        return *found;
    }
    return incomeTitles().contains(title);
}

const QHash<QString, bool>& TitleSides::previousYearSides(const Workspace& ws) {
    // Any change to one of the three parts forces a reread.
    const QString year = ws.currentFilePath + u'\n' + ws.carriedFrom + u'\n' +
                         QString::number(ws.periods().startYear);
    if (m_previousOf == year) {
        return m_previous;
    }
    m_previousOf = year;
    m_previous.clear();
    // When no previous year is found, the empty map is cached as well, so the lookup is not
    // retried for the same key.
    if (const auto before = readPreviousYear(ws, m_today())) {
        // Later entries overwrite earlier ones: the latest decides.
        for (const Entry& entry : before->entries()) {
            m_previous.insert(entry.field(TitleField), isIncomeEntry(entry));
        }
    }
    return m_previous;
}

QSet<QString> readIncomeTitles(const QString& path) {
    QSet<QString> titles;
    for (const QString& line : readLinesIfPresent(path)) {
        const QString title = line.trimmed();
        if (!title.isEmpty()) {
            titles.insert(title);
        }
    }
    return titles;
}

const QSet<QString>& TitleSides::incomeTitles() {
    if (!m_list) {
        try {
            // The file is read only while m_list is empty.
            m_list = readIncomeTitles(m_folders.dataFile(incomeTitlesFile()));
        } catch (const TallyError&) {
            // An unreadable list names no income title; the expense field is the default.
            m_list.emplace();
        }
    }
    return *m_list;
}

}  // namespace tallyrix
