#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "print/style_template.h"

namespace tallyrix {

// What the page of the history of changes prints besides its rows.
struct HistoryPrintTexts {
    QDate today;
    QString historyFile;  // "#FN": the file name of the history
    QString companyName;  // "#OF"
};

// The history of changes (`Report::History`): the template's M rows ("#maxline=")
// take the rows of page p, from row (p − 1) × M on, each "when;kind;book;what;changes;"
// into "#hw_", "#hk_", "#hb_", "#hc_" and "#hd_" with the row's two-digit slot;
// "#pg" the page, "#Y" "#M" "#D" today, "#FN" and "#OF". The counter becomes 0
// when the page took the last row. A template without rows shows none.
void composeHistoryPage(StyleTemplate& lines, const QStringList& rows, int& pageCounter,
                        const HistoryPrintTexts& texts);

}  // namespace tallyrix
