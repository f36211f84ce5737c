#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "print/report_catalogue.h"
#include "tools/stylegen/style_sheet.h"

namespace tallyrix::stylegen {

// A style file to write: its file name in the style folder and its content.
struct NamedStyle {
    QString fileName;
    std::function<StyleSheet()> build;
};

// The heading colour of a colour choice of the print page (0 GRAY, 1 BLUE,
// 2 PINK, 3 WHITE).
struct HeadingColour {
    bool banded;  // white headings have no band
    Colour colour;
};
HeadingColour headingColour(int colourChoice);

// The font face of a font choice (0 "ゴシック", 1 "明　朝").
QString styleFace(int fontChoice);

// The style of a plain-paper ledger (cash, petty-cash or bank book, with or
// without the account-title column, or for an account search).
StyleSheet ledgerStyle(Report report, const StyleChoices& choices);
// The style of a ledger on a pre-printed form (paper choice 1 or 2): the
// values only, in the form's boxes.
StyleSheet formLedgerStyle(Report report, int paper);
// The style of a monthly account table on A4 or B4, at the account or the
// description level.
StyleSheet monthlyTableStyle(Report report, const StyleChoices& choices);
// The income/expense summary, the balances of every book, the graph, the
// history of changes, the summary by tax-return line and the count of a till.
StyleSheet reportStyle(Report report);

// Every style the print page can ask for, named as it asks.
std::vector<NamedStyle> allStyles();

}  // namespace tallyrix::stylegen
