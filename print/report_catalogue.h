#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "analysis/table_level.h"
#include "yearfile/book.h"

namespace tallyrix {

// Every report the print page prints. The values are the numbers the print
// settings files are named by ("config/2-1.conf") and the command line takes.
enum class Report : int {
    CashBook = 2,          // or all books
    CashBookFiltered = 3,  // with an account filter
    TableByTitle = 5,
    TableByDescription = 6,
    PettyCash = 7,
    PettyCashFiltered = 8,
    Bank = 9,
    BankFiltered = 10,
    Summary = 20,
    Balances = 30,
    Graph = 40,
    History = 50,         // 変更履歴: the history of changes of the year file
    TaxSummary = 60,      // 収支内訳: the year by line of the tax return
    CashCount = 70,       // 金種表: a till counted by denomination against its book
    ConsumptionTax = 80,  // 消費税集計: the year's consumption-tax worksheet
};

inline int reportNumber(Report report) {
    return static_cast<int>(report);
}

// The composer that fills a report's pages.
enum class Composer {
    Ledger,
    Table,
    Summary,
    Balances,
    Graph,
    History,
    TaxSummary,
    CashCount,
    ConsumptionTax
};

// How the print command sends a report to the printer.
enum class PrintRun {
    Months,      // month by month with the page filter
    Current,     // the pages of the composition as it stands
    SinglePage,  // the one page shown
};

// What a report prints the rows of, and so what must be made ready before it.
enum class RowSource {
    Ledger,          // the ledger as shown: its book, month and account filter
    Table,           // the monthly table page: the book of its chooser, its level
    Books,           // every book of the year
    History,         // the history of changes beside the year file
    TaxSummary,      // a business's year by line of the tax return
    CashCount,       // a till counted by denomination
    ConsumptionTax,  // a taxable year's consumption-tax worksheet
};

// The choices of the print page a style file name is made of.
struct StyleChoices {
    int paper = 0;   // index into the report's paper choices
    int font = 0;    // 0 "ゴシック", 1 "明　朝"
    int column = 0;  // the account-title column: 0 "あり", 1 "なし"
    int colour = 0;  // heading colour: 0 GRAY, 1 BLUE, 2 PINK, 3 WHITE
};

// The parts of a plain-paper style file name, by choice.
inline constexpr int kFontChoices = 2;
inline constexpr int kColumnChoices = 2;
inline constexpr int kColourChoices = 4;
QString styleFontPart(int font);      // "_ゴシック", "_明朝"
QString styleColumnPart(int column);  // "_月分1", "_月分2"
QString styleColourPart(int colour);  // "G", "B", "P", "" (white)

// What the program knows of one report, in one place.
struct ReportSpec {
    Report report;
    QString commandName;  // the command line's name for it
    // What the report is, in English, for the help: "cash book with a title
    // search", "count of a till".
    QString helpTitle;
    // What the command line needs beside the report, for the help: "with
    // --account"; empty for nothing more.
    QString helpNote;
    Composer composer;
    PrintRun run;
    QString settingsFile;  // under the data folder
    QStringList paperChoices;
    QString previewHeading;  // empty for the ledgers
    // The style file: on plain paper (choice 0, and "B4" for the tables) the
    // stem followed by the choices' parts; on a pre-printed form (choices 1
    // and 2 of the ledgers) the form's own name.
    QString plainStem;
    QStringList formNames;  // by paper choice 1, 2
    QString extension;
    bool accountSearch = false;  // "_科目指定" stands where the column part would
    RowSource rows = RowSource::Ledger;
    std::optional<TableLevel> tableLevel;  // the table's level a table report prints

    bool isLedger() const { return composer == Composer::Ledger; }
    bool isTable() const { return composer == Composer::Table; }
    // Font, column and colour parts belong to the plain-paper ledgers and tables.
    bool hasStyleChoices() const { return isLedger() || isTable(); }
    bool hasColumnChoice() const { return isLedger() && !accountSearch; }
    bool isForm(int paper) const { return isLedger() && paper > 0; }
};

// Every report, in the order of their numbers.
const std::vector<ReportSpec>& reportCatalogue();
const ReportSpec& reportSpec(Report report);
// The report of a number or a command-line name; nothing for any other text.
std::optional<Report> reportOfNumber(int number);
std::optional<Report> reportNamed(const QString& numberOrName);
// The table report of a level of the monthly table.
Report tableReportOf(TableLevel level);
// "2, 3, 5, … 30 or 40": the numbers, for a message.
QString reportNumbersText();

// The ledger report of a book kind: the cash book's for cash and for every
// book at once (none), the petty-cash book's, the bank book's, with or without
// an account filter.
Report ledgerReportOf(std::optional<BookKind> bookKind, bool accountFilter);

// The style file of a report under the style folder, with its extension:
// "A4現金出納帳_月分1_ゴシックG.sle", "コクヨ銀行勘定帳_リ-108.sle",
// "B4月別一覧表_摘要_ゴシックP.slf", "入出金集計表.sle".
QString styleFileName(Report report, const StyleChoices& choices);

// Every choice of a report that names a style file of its own (each plain-paper
// combination, then each pre-printed form once), and every such file of every
// report: what the install folder must ship.
std::vector<StyleChoices> styleChoicesOf(Report report);
QStringList shippedStyleNames();

// The printer file of a report and a paper choice ("config/2-1.conf").
QString printerSettingsFile(Report report, int paperChoice);

// On a pre-printed form a ledger's pages take the odd- or even-sheet offsets;
// every other page the odd ones.
bool usesSheetPairs(Report report, int paperChoice);

}  // namespace tallyrix
