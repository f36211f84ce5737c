#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/amount.h"
#include "core/folders.h"

namespace tallyrix {

struct Workspace;

// The lines of the white-return statement (収支内訳書) a business's totals go
// to, in the statement's order; the first is the income line.
const QStringList& taxReturnLines();

// Which line each title goes to, as cldata/tax_lines.dat says ("title,line";
// "#" begins a comment). A line that does not read raises a FileError naming
// the file and the line; a missing list maps no title.
QHash<QString, QString> readTaxLines(const Folders& folders);
QHash<QString, QString> parseTaxLines(const QStringList& lines, const QString& fileName);

// The year's incomes and expenses of every book by statement line. Transfers
// between books are neither and stay out. A title the list does not map is
// kept apart with its totals, never dropped.
struct TaxSummary {
    struct Line {
        QString name;
        Amount amount;       // the income line: incomes less expenses; the others the other way
        QStringList titles;  // the titles that went into it, in the order met
    };
    struct Unmapped {
        QString title;
        Amount income;
        Amount expense;
    };
    std::vector<Line> lines;         // every line of taxReturnLines(), in its order
    std::vector<Unmapped> unmapped;  // in the order the titles were met
    // "2015年度 収支内訳　会社名" (without a company name, its year alone).
    QString heading;

    // The expense lines added up (経費計), and the income line less them (差引金額).
    Amount expenseTotal() const;
    Amount difference() const;

    // Tab-separated rows: each line with its amount ("#,##0"), 経費計 and
    // 差引金額, then "未割当" rows of the unmapped titles with their income and expense.
    QStringList rows() const;
    // The rows of its page: the line (or "未割当"), the amount ("#,##0", empty
    // for an unmapped title) and the titles (an unmapped title with its income
    // and expense).
    struct PageRow {
        QString line;
        QString amount;
        QString titles;
    };
    std::vector<PageRow> pageRows() const;
    // The same rows for the print, each "line<TAB>amount<TAB>titles".
    QStringList printRows() const;
    // The CSV file of it: the heading, a row of column names, then the same rows with the amounts
    // in plain form.
    QStringList csvLines() const;
};

TaxSummary computeTaxSummary(const Workspace& ws, const QHash<QString, QString>& lineOfTitle,
                             const QString& companyName = {});
// The summary of a year with the statement lines of the data folder, as the
// window shows it, prints it and the command line gives it. Throws when the
// list does not read.
TaxSummary taxSummaryOfYear(const Workspace& ws, const Folders& folders,
                            const QString& companyName);

}  // namespace tallyrix
