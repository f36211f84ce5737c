#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/folders.h"

namespace tallyrix {

// How much of a purchase's consumption tax may be deducted, by its deduction
// class (the entry's "ded": invoice, transitional, small, bookonly, none) and
// its date, as the dated list of the data folder says. The rates change by law
// and the user may correct them, so none is written in the program.
class TaxCreditTable {
public:
    struct Row {
        QString deduction;
        QDate from;   // null: open
        QDate until;  // null: open
        int percent = 0;
    };

    // "class,from,until,percent" a line, dates yyyy/MM/dd or empty, "#" a
    // comment. A line that does not read raises a FileError naming the file and
    // the line; a missing list has no rows.
    static TaxCreditTable parse(const QStringList& lines, const QString& fileName);
    static TaxCreditTable read(const Folders& folders);

    // The first row of the class whose dates hold the day; none when no row does.
    std::optional<int> percentOn(const QString& deduction, const QDate& day) const;
    // The row that gives it, for the worksheet's line of those purchases.
    const Row* rowOn(const QString& deduction, const QDate& day) const;
    const std::vector<Row>& rows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};

}  // namespace tallyrix
