#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "entry/counterparties.h"

namespace tallyrix {

// The heading row of the CSV file of the counterparties.
QString counterpartyCsvHeading();

// The CSV file of the list, for a spreadsheet: CP932, CR LF, the heading row,
// then a row each with the tax and deduction in words ("10%", "適格請求書").
// A value with "," or '"' is quoted. The list holds only what CP932 can.
QByteArray counterpartyCsvBytes(const CounterpartyList& list);

// A CSV file of counterparties read whole: the rows that read, and every row
// that does not with its line number and why. The heading row, when there is
// one, and blank rows are left aside; tax and deduction may be values or words.
struct CounterpartyCsv {
    QList<Counterparty> rows;
    QStringList problems;        // "3 行目: 名称が空です"
    QStringList checkDigitRows;  // "4 行目: T7123456789013", numbers kept only if the user agrees
};
// CP932, or UTF-8 when the bytes start with its byte order mark.
CounterpartyCsv readCounterpartyCsv(const QByteArray& bytes);
// Raises a FileError when the file cannot be read or is too large to be a list.
CounterpartyCsv readCounterpartyCsvFile(const QString& path);

// What merging rows by code would do to a list: rows of a new code are added,
// rows of a code the list holds replace it (unchanged when equal).
struct CounterpartyMerge {
    int added = 0;
    int updated = 0;
    int unchanged = 0;
};
CounterpartyMerge countMerge(const CounterpartyList& list, const QList<Counterparty>& rows);
// Rows of a code the list holds replace that row in its place; new ones go
// to the end in their order. The rows' codes are unique.
void mergeCounterparties(CounterpartyList& list, const QList<Counterparty>& rows);

}  // namespace tallyrix
