#include "cli/command_table.h"

#include "cli/analysis_commands.h"
#include "cli/ledger_command.h"
#include "cli/option_values.h"
#include "cli/render_command.h"
#include "cli/report_commands.h"
#include "cli/year_commands.h"
#include "core/amount.h"
#include "core/format_settings.h"
#include "core/version.h"
#include "print/report_catalogue.h"

namespace tallyrix {
namespace {

// The tests of option values.

bool isDate(const QString& text) {
    return tryParseDate(text).has_value();
}

bool isAmount(const QString& text) {
    Amount amount;
    return tryParseMoney(text, amount);
}

template <int Low, int High>
bool isNumberFrom(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= Low && n <= High;
}

bool isMonthOrAll(const QString& text) {
    return text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 ||
           isNumberFrom<1, 12>(text);
}

bool isCount(const QString& text) {
    return countOfOption(text).has_value();
}

bool isBookKind(const QString& text) {
    return kindOfWord(text).has_value();
}

bool isReport(const QString& text) {
    return reportNamed(text).has_value();
}

// The options several commands share.

const QString kDateTakes = QStringLiteral("a date yyyy/MM/dd");

OptionSpec bookOptionSpec(const QString& otherwise) {
    return {.name = QStringLiteral("--book"),
            .values = QStringLiteral("KIND NAME"),
            .help = QStringLiteral("the book of kind KIND (現金, 小口 or 預金) named NAME; "
                                   "otherwise ") +
                    otherwise,
            .accepts = isBookKind,
            .takes = QStringLiteral("a kind (現金, 小口 or 預金) and a name")};
}

OptionSpec csvEncodingOptionSpec() {
    return {.name = QStringLiteral("--encoding"),
            .help = QStringLiteral("the character set of the CSV file: cp932 (default, for "
                                   "Excel) or utf8 (UTF-8 with a byte-order mark, which "
                                   "LibreOffice opens without being told)"),
            .choices = {QStringLiteral("cp932"), QStringLiteral("utf8")}};
}

OptionSpec monthOptionSpec(const QString& help) {
    return {.name = QStringLiteral("--month"),
            .values = QStringLiteral("N|ALL"),
            .help = help,
            .accepts = isMonthOrAll,
            .takes = QStringLiteral("1 to 12 or ALL")};
}

OptionSpec accountOptionSpec(const QString& help) {
    return {.name = QStringLiteral("--account"), .values = QStringLiteral("T"), .help = help};
}

OptionSpec dateOptionSpec(const char* name, const QString& help) {
    return {.name = QLatin1String(name),
            .values = QStringLiteral("yyyy/MM/dd"),
            .help = help,
            .accepts = isDate,
            .takes = kDateTakes};
}

OptionSpec amountOptionSpec(const char* name, const QString& help) {
    return {.name = QLatin1String(name),
            .values = QStringLiteral("N"),
            .help = help,
            .accepts = isAmount,
            .takes = QStringLiteral("an amount in yen")};
}

// The day and the pieces of a till.
OptionSpec tillDateOptionSpec(const QString& before, bool required) {
    return {.name = QStringLiteral("--date"),
            .values = QStringLiteral("yyyy/MM/dd"),
            .help = before + QStringLiteral("the day the till is counted at the end of"),
            .accepts = isDate,
            .takes = kDateTakes,
            .required = required};
}

OptionSpec countOptionSpec(const QString& before) {
    return {.name = QStringLiteral("--count"),
            .values = QStringLiteral("YEN=N"),
            .help = before + QStringLiteral("N pieces of the denomination YEN (10000, 5000, 2000, "
                                            "1000, 500, 100, 50, 10, 5 or 1); given once a "
                                            "denomination, none for one not given"),
            .accepts = isCount,
            .takes = QStringLiteral("YEN=N, a denomination and a number of pieces"),
            .repeatable = true};
}

// "cash book with a title search (with --account)".
QString reportHelpText(const ReportSpec& report) {
    return report.helpNote.isEmpty()
               ? report.helpTitle
               : report.helpTitle + QStringLiteral(" (") + report.helpNote + u')';
}

// Every report of the catalogue: "2 or cash-book the cash book, …".
QString reportOptionHelp() {
    QStringList reports;
    for (const ReportSpec& report : reportCatalogue()) {
        reports.append(QStringLiteral("%1 or %2 the %3")
                           .arg(reportNumber(report.report))
                           .arg(report.commandName, reportHelpText(report)));
    }
    return QStringLiteral("the report, by its number or its name: ") +
           reports.join(QStringLiteral(", "));
}

OptionSpec reportOptionSpec() {
    return {.name = QStringLiteral("--report"),
            .values = QStringLiteral("KIND"),
            .help = reportOptionHelp(),
            .accepts = isReport,
            .takes = reportNumbersText(),
            .required = true};
}

// The options that choose the ledger shown and the page, for compose and print.
std::vector<OptionSpec> pageOptionSpecs() {
    return {
        monthOptionSpec(QStringLiteral("the month shown (default: the start month); ALL the whole "
                                       "year")),
        bookOptionSpec(QStringLiteral("the main cash book, or the book chosen on the table page")),
        accountOptionSpec(QStringLiteral("a title search on the ledger shown")),
        {.name = QStringLiteral("--paper"),
         .values = QStringLiteral("P"),
         .help = QStringLiteral("0 plain paper, 1 and 2 the pre-printed forms the report has"),
         .accepts = isNumberFrom<0, 2>,
         .takes = QStringLiteral("0, 1 or 2")},
        {.name = QStringLiteral("--title"),
         .values = QStringLiteral("T"),
         .help = QStringLiteral("report 6: the title whose descriptions are printed")},
        tillDateOptionSpec(QStringLiteral("report 70: "), false),
        countOptionSpec(QStringLiteral("report 70: ")),
    };
}

// export-csv: the ledger's options are none of --table's, one book is chosen
// once, and a running balance is one book's.
std::vector<OptionRelation> exportCsvRelations() {
    std::vector<OptionRelation> relations;
    for (const QString& option : {QStringLiteral("--all-books"), QStringLiteral("--account"),
                                  QStringLiteral("--balances"), QStringLiteral("--title")}) {
        relations.push_back(OptionRelation::excludes(
            QStringLiteral("--table"), {option},
            QStringLiteral("%1 is an option of the ledger's export, not of --table").arg(option)));
    }
    relations.push_back(OptionRelation::needs(
        QStringLiteral("--title-row"), {QStringLiteral("--table")},
        QStringLiteral("--title-row goes with --table; the ledger's heading line is --title")));
    relations.push_back(
        OptionRelation::excludes(QStringLiteral("--book"), {QStringLiteral("--all-books")},
                                 QStringLiteral("--book and --all-books choose the book twice")));
    relations.push_back(OptionRelation::excludes(
        QStringLiteral("--balances"), {QStringLiteral("--account"), QStringLiteral("--all-books")},
        QStringLiteral("--balances goes with neither --account nor --all-books: a running "
                       "balance is one book's")));
    return relations;
}

std::vector<OptionSpec> joined(std::vector<OptionSpec> first, const std::vector<OptionSpec>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

std::vector<CommandSpec> makeCommands() {
    std::vector<CommandSpec> commands;
    commands.push_back({
        .name = QStringLiteral("check"),
        .arguments = QStringLiteral("[FILE]"),
        .summary =
            QStringLiteral("open a year file, or read a data folder, and tell what it holds"),
        .description = QStringLiteral(
            "Opens the year file FILE as the program opens it and prints the number of entries, "
            "of petty-cash and of bank books, the usage type, the start month and year, whether "
            "the periods come from the file or from the calendar, and every notice the open "
            "showed.\n\n"
            "With --data-folder it reads instead the settings, layout, title, description and "
            "holiday files of a data folder as the program does and prints what each holds, "
            "one line a fact; a file that cannot be read is a \"problem:\" line and the exit "
            "status 1."),
        .options =
            {
                {.name = QStringLiteral("--data-folder"),
                 .values = QStringLiteral("DIR"),
                 .help = QStringLiteral("check the data folder DIR instead of a year file")},
                {.name = QStringLiteral("--screen-width"),
                 .values = QStringLiteral("N"),
                 .help = QStringLiteral(
                     "with --data-folder: the layout as a screen N pixels wide shows it"),
                 .accepts = isNumberFrom<1, 1000000>,
                 .takes = QStringLiteral("a width in pixels")},
            },
        .examples = {QStringLiteral("check 2025.exv  # what the year holds"),
                     QStringLiteral("check --data-folder ~/.local/share/orbelle/tallyrix6  "
                                    "# whether the program can read its settings")},
        .run = runCheck,
    });
    commands.push_back({
        .name = QStringLiteral("resave"),
        .arguments = QStringLiteral("FILE OUT"),
        .summary = QStringLiteral("open a year file and save it again as OUT"),
        .description = QStringLiteral(
            "Opens the year file FILE as the program does and saves it as OUT, as the save "
            "command writes it (code page 932, CR LF). A year open in a running copy of the "
            "program is not written."),
        .examples = {QStringLiteral("resave old.clv 2015.exv  # an older year in today's form")},
        .run = runResave,
    });
    commands.push_back({
        .name = QStringLiteral("balances"),
        .arguments = QStringLiteral("FILE"),
        .summary = QStringLiteral("the balances of every book"),
        .description = QStringLiteral(
            "Prints one tab-separated line a book, in the order of the book panel: its kind "
            "and name, its opening and closing balance, the balance at the end of each of the "
            "twelve months and the balance of the month shown."),
        .options = {{.name = QStringLiteral("--month"),
                     .values = QStringLiteral("N"),
                     .help = QStringLiteral("the month shown (default: the start month)"),
                     .accepts = isNumberFrom<1, 12>,
                     .takes = QStringLiteral("a month number from 1 to 12")}},
        .examples = {QStringLiteral("balances 2025.exv --month 6")},
        .run = runBalances,
    });
    commands.push_back({
        .name = QStringLiteral("ledger"),
        .arguments = QStringLiteral("FILE"),
        .summary = QStringLiteral("the ledger rows of a book and month"),
        .description = QStringLiteral(
            "Prints the ledger as the window shows it: two heading lines (the title and the "
            "range), then one tab-separated line a row with its marker, date, title, "
            "description, income, expense and balance, carry-forward and total rows "
            "included. The searches and ranges narrow the rows as the search commands do; all "
            "conditions must hold."),
        .options =
            {
                bookOptionSpec(QStringLiteral("the main cash book")),
                {.name = QStringLiteral("--all-books"),
                 .help = QStringLiteral("every book together")},
                monthOptionSpec(QStringLiteral("the month shown (default: the start month); ALL "
                                               "the whole year")),
                dateOptionSpec("--day", QStringLiteral("the entries of that day only")),
                accountOptionSpec(QStringLiteral("search by account title")),
                {.name = QStringLiteral("--description"),
                 .values = QStringLiteral("T"),
                 .help = QStringLiteral("search the descriptions holding T")},
                {.name = QStringLiteral("--income"),
                 .values = QStringLiteral("T"),
                 .help = QStringLiteral("search by income amount")},
                {.name = QStringLiteral("--expense"),
                 .values = QStringLiteral("T"),
                 .help = QStringLiteral("search by expense amount")},
                dateOptionSpec("--date-from", QStringLiteral("entries from that day")),
                dateOptionSpec("--date-to", QStringLiteral("entries up to that day")),
                amountOptionSpec("--income-from", QStringLiteral("incomes of at least N")),
                amountOptionSpec("--income-to", QStringLiteral("incomes of at most N")),
                amountOptionSpec("--expense-from", QStringLiteral("expenses of at least N")),
                amountOptionSpec("--expense-to", QStringLiteral("expenses of at most N")),
                {.name = QStringLiteral("--counterparty"),
                 .values = QStringLiteral("CODE"),
                 .help = QStringLiteral("the entries of the counterparty with that code")},
            },
        .examples = {QStringLiteral("ledger 2025.exv --book 預金 みずほ銀行 --month ALL"),
                     QStringLiteral("ledger 2026.exv --counterparty C002 --month ALL"),
                     QStringLiteral("ledger 2025.exv --all-books --account 売上 --month ALL")},
        .run = runLedger,
    });
    commands.push_back({
        .name = QStringLiteral("table"),
        .arguments = QStringLiteral("FILE"),
        .summary = QStringLiteral("the monthly account table"),
        .description = QStringLiteral(
            "Prints the monthly account table as its page shows it, one tab-separated line a "
            "row: each title's total of every month and of the year, incomes first, with the "
            "total rows."),
        .options = {bookOptionSpec(QStringLiteral("all books")),
                    {.name = QStringLiteral("--title"),
                     .values = QStringLiteral("T"),
                     .help = QStringLiteral("the descriptions of the title T instead")}},
        .examples = {QStringLiteral("table 2025.exv --title 売上")},
        .run = runTable,
    });
    commands.push_back({
        .name = QStringLiteral("summary"),
        .arguments = QStringLiteral("FILE"),
        .summary = QStringLiteral("the income and expense summary"),
        .description = QStringLiteral(
            "Prints one tab-separated line a month: the month, its income, the cumulative "
            "income, its expense, the cumulative expense, the difference, the cumulative "
            "difference and the heights of its two bars; then the graph's scale and range."),
        .options = {bookOptionSpec(QStringLiteral("all books"))},
        .examples = {QStringLiteral("summary 2025.exv")},
        .run = runSummary,
    });
    commands.push_back({
        .name = QStringLiteral("export-csv"),
        .arguments = QStringLiteral("FILE OUT"),
        .summary = QStringLiteral("the CSV export of the ledger or of the monthly table"),
        .description = QStringLiteral(
            "Writes the CSV file OUT (code page 932 or UTF-8, CR LF) as the CSV export of the "
            "program "
            "does: the ledger of a book, or with --table the monthly account table. A running "
            "balance is one book's, so --balances goes with neither --account nor "
            "--all-books."),
        .options =
            {
                bookOptionSpec(QStringLiteral("the main cash book, or with --table all books")),
                {.name = QStringLiteral("--all-books"),
                 .help = QStringLiteral("every entry of every book once, as stored")},
                accountOptionSpec(QStringLiteral("only the entries of title T")),
                {.name = QStringLiteral("--balances"),
                 .help = QStringLiteral("with each line its running balance")},
                {.name = QStringLiteral("--title"), .help = QStringLiteral("a heading line first")},
                {.name = QStringLiteral("--table"),
                 .help = QStringLiteral("the monthly account table instead of the ledger")},
                {.name = QStringLiteral("--title-row"),
                 .help = QStringLiteral("with --table: the heading row first")},
                csvEncodingOptionSpec(),
            },
        .relations = exportCsvRelations(),
        .examples = {QStringLiteral("export-csv 2025.exv cash.csv --balances --title"),
                     QStringLiteral("export-csv 2025.exv table.csv --table --title-row"),
                     QStringLiteral("export-csv 2025.exv cash.csv --encoding utf8")},
        .run = runExportCsv,
    });
    commands.push_back({
        .name = QStringLiteral("export-journal"),
        .arguments = QStringLiteral("FILE OUT"),
        .summary = QStringLiteral("the year as a journal for the accountant's program"),
        .description = QStringLiteral(
            "Writes every income, expense and transfer of the year file FILE as journal lines "
            "into OUT (code page 932, CR LF), in date order: an income is debited to its book's "
            "account and credited to its title, an expense the other way round, a transfer is "
            "one line from the book the money left to the book it entered. The accounts of the "
            "books and the tax categories of the titles come from cldata/journal_accounts.dat "
            "and cldata/journal_tax.dat of the data folder.\n\n"
            "The yayoi layout is the 25-column import layout of Yayoi accounting and the "
            "programs that read it; the opening balance of every book goes beside it, into "
            "OUT_期首残高.csv, replacing one that is there. Where the layout cannot hold an entry "
            "exactly (a fraction of a yen, a negative or too large amount, a text over its "
            "length) the entries are listed and nothing is written, unless --adjust writes them "
            "as listed. The generic layout has a heading row and the amounts as they are."),
        .options = {{.name = QStringLiteral("--format"),
                     .help = QStringLiteral("the layout (default yayoi)"),
                     .choices = {QStringLiteral("yayoi"), QStringLiteral("generic")}},
                    bookOptionSpec(QStringLiteral("every book")),
                    {.name = QStringLiteral("--adjust"),
                     .help = QStringLiteral("write what the layout cannot hold rounded, cut, "
                                            "swapped or split as listed")}},
        .examples = {QStringLiteral("export-journal 2025.exv journal.csv  # and "
                                    "journal_期首残高.csv"),
                     QStringLiteral("export-journal 2025.exv journal.csv --format generic")},
        .run = runExportJournal,
    });
    commands.push_back({
        .name = QStringLiteral("tax-summary"),
        .arguments = QStringLiteral("FILE"),
        .summary = QStringLiteral("the year's totals by line of the tax return"),
        .description = QStringLiteral(
            "Prints the incomes and expenses of every book of a business's year file FILE by "
            "line of the white-return statement (収支内訳書), one tab-separated line each, in "
            "the statement's order: the income line as incomes less expenses, the others as "
            "expenses less incomes. Transfers between books are neither and stay out. Which "
            "line a title goes to is cldata/tax_lines.dat of the data folder; a title it does "
            "not name follows as a \"未割当\" line with its income and expense, never dropped."),
        .options = {{.name = QStringLiteral("--csv"),
                     .values = QStringLiteral("OUT"),
                     .help = QStringLiteral("also write it as a CSV file (CR LF)")},
                    csvEncodingOptionSpec()},
        .examples = {QStringLiteral("tax-summary 2025.exv --csv 収支内訳.csv"),
                     QStringLiteral("tax-summary 2025.exv --csv 収支内訳.csv --encoding utf8")},
        .run = runTaxSummary,
    });
    commands.push_back({
        .name = QStringLiteral("consumption-tax"),
        .arguments = QStringLiteral("FILE"),
        .summary = QStringLiteral("the year's consumption-tax worksheet"),
        .description = QStringLiteral(
            "Prints the consumption-tax worksheet (消費税集計) of a business's year file FILE, "
            "one tab-separated line each: section, item, number of entries, amount tax "
            "included, rate and figure. The sales by tax class and rate give the tax base "
            "(cut to the thousand yen) and the tax on sales; the deduction follows the method "
            "(本則課税: the purchases by rate and deduction class at the credit their date has "
            "in cldata/tax_credit.dat; 簡易課税: the deemed rates of the business classes, by "
            "the formula and by the 75 % rule, the more favourable used; 2割特例: 80 % of the "
            "tax on sales); then the net tax (cut to the hundred yen), the local tax and the "
            "sum payable. Entries without a tax class are listed as 未設定, counted in no "
            "figure. The method is the year's own (環境設定) unless --method gives one."),
        .options = {{.name = QStringLiteral("--method"),
                     .values = QStringLiteral("M"),
                     .help = QStringLiteral("the method instead of the year's"),
                     .choices = {QStringLiteral("standard"), QStringLiteral("simplified"),
                                 QStringLiteral("twenty-percent")}},
                    {.name = QStringLiteral("--csv"),
                     .values = QStringLiteral("OUT"),
                     .help = QStringLiteral("also write it as a CSV file (CR LF)")},
                    csvEncodingOptionSpec()},
        .examples = {QStringLiteral("consumption-tax 2026.exv"),
                     QStringLiteral("consumption-tax 2026.exv --method simplified --csv "
                                    "消費税.csv")},
        .run = runConsumptionTax,
    });
    commands.push_back({
        .name = QStringLiteral("cash-count"),
        .arguments = QStringLiteral("FILE"),
        .summary = QStringLiteral("a till counted by denomination against a cash book"),
        .description = QStringLiteral(
            "Holds a count of the till against a cash book of the year file FILE at the end of "
            "a day, after every entry of that day, transfers in and out included. Prints each "
            "denomination's count and amount, then the total (実際有高), the book's balance "
            "(帳簿残高) and the difference in words (過剰, 不足 or 一致), one tab-separated line "
            "each. A denomination not given counts none."),
        .options = {bookOptionSpec(QStringLiteral("the main cash book")),
                    tillDateOptionSpec(QString(), true), countOptionSpec(QString())},
        .examples = {QStringLiteral("cash-count 2025.exv --date 2025/04/10 --count 10000=14 "
                                    "--count 100=3")},
        .run = runCashCount,
    });
    commands.push_back({
        .name = QStringLiteral("render"),
        .arguments = QStringLiteral("STYLE"),
        .summary = QStringLiteral("a style file drawn as it stands on an A4 sheet"),
        .description = QStringLiteral(
            "Draws the style file STYLE without filling in its placeholders: with --png the "
            "screen preview at 96 dpi, with --pdf the printed page. A broken line is named, "
            "and what was drawn before it is written."),
        .options =
            {
                {.name = QStringLiteral("--png"),
                 .values = QStringLiteral("OUT.png"),
                 .help = QStringLiteral("the preview as a PNG image"),
                 .emptyIsNone = true},
                {.name = QStringLiteral("--zoom"),
                 .values = QStringLiteral("PERCENT"),
                 .help = QStringLiteral("with --png: the preview's zoom (default 100)"),
                 .accepts = isNumberFrom<5, 200>,
                 .takes = QStringLiteral("a percentage from 5 to 200")},
                {.name = QStringLiteral("--pdf"),
                 .values = QStringLiteral("OUT.pdf"),
                 .help = QStringLiteral("the printed page as a PDF file"),
                 .emptyIsNone = true},
                {.name = QStringLiteral("--printer-mode"),
                 .help = QStringLiteral(
                     "the printer's rules: no preview-only items, the printer's pens")},
            },
        .relations = {OptionRelation::oneOf(
                          {QStringLiteral("--png"), QStringLiteral("--pdf")},
                          QStringLiteral("render writes either --png OUT.png or --pdf OUT.pdf")),
                      OptionRelation::needs(QStringLiteral("--zoom"), {QStringLiteral("--png")},
                                            QStringLiteral("--zoom applies to --png only"))},
        .examples = {QStringLiteral("render my.sle --png my.png --zoom 50")},
        .needsGui = true,
        .run = runRender,
    });
    commands.push_back({
        .name = QStringLiteral("compose"),
        .arguments = QStringLiteral("FILE"),
        .summary = QStringLiteral("the lines of a report's page composed into a style file"),
        .description = QStringLiteral(
            "Composes page N of a report of the year file FILE into the style file STYLE and "
            "prints the lines of the page, then \"# page counter N\" (0 after the last page). "
            "What the composer would have shown comes first, as \"# notice:\" lines."),
        .options = joined({reportOptionSpec(),
                           {.name = QStringLiteral("--style"),
                            .values = QStringLiteral("STYLE"),
                            .help = QStringLiteral("the style file"),
                            .required = true},
                           {.name = QStringLiteral("--page"),
                            .values = QStringLiteral("N"),
                            .help = QStringLiteral("the page (default 1)"),
                            .accepts = isNumberFrom<1, 100000>,
                            .takes = QStringLiteral("a page number from 1")}},
                          pageOptionSpecs()),
        .examples = {QStringLiteral("compose 2025.exv --report 2 --style my.sle --month 4 "
                                    "--page 2")},
        .run = runCompose,
    });
    commands.push_back({
        .name = QStringLiteral("print"),
        .arguments = QStringLiteral("FILE"),
        .summary = QStringLiteral("a report printed into a PDF file"),
        .description = QStringLiteral(
            "Runs the print of a report of the year file FILE into a PDF file, one page a "
            "sheet, with the style files of the data folder (set up as the program's first "
            "start does when it does not exist). --month ALL without --account prints every "
            "month. Prints the file's name and its number of pages."),
        .options = joined(
            joined({reportOptionSpec(),
                    {.name = QStringLiteral("--pdf"),
                     .values = QStringLiteral("OUT.pdf"),
                     .help = QStringLiteral("the PDF file written"),
                     .required = true}},
                   pageOptionSpecs()),
            {
                {.name = QStringLiteral("--font"),
                 .help = QStringLiteral("the typeface of the style (default gothic)"),
                 .choices = {QStringLiteral("gothic"), QStringLiteral("mincho")}},
                {.name = QStringLiteral("--colour"),
                 .help = QStringLiteral("the colour of the headings: grey, blue, pink or white "
                                        "(default G)"),
                 .choices = {QStringLiteral("G"), QStringLiteral("B"), QStringLiteral("P"),
                             QStringLiteral("W")}},
                {.name = QStringLiteral("--column"),
                 .help = QStringLiteral("the ledger's title column: 1 or 2 (default 1)"),
                 .choices = {QStringLiteral("1"), QStringLiteral("2")}},
                {.name = QStringLiteral("--filter"),
                 .help = QStringLiteral("which sheets are printed (default all)"),
                 .choices = {QStringLiteral("all"), QStringLiteral("odd"), QStringLiteral("even")}},
                {.name = QStringLiteral("--check-sheet"),
                 .help = QStringLiteral("with --paper 1 or 2: the form's boxes on plain paper, "
                                        "to lay over a form against the light")},
                {.name = QStringLiteral("--negative"),
                 .help = QStringLiteral(
                     "with --paper 1 or 2: a negative balance without its sign, red when the "
                     "settings print negatives in red (default red), with its minus sign, or "
                     "after △, which a black-only printer shows too"),
                 .choices = {QStringLiteral("red"), QStringLiteral("minus"),
                             QStringLiteral("triangle")}},
            }),
        .examples = {QStringLiteral("print 2025.exv --report 2 --month 4 --pdf april.pdf"),
                     QStringLiteral("print 2025.exv --report 30 --month ALL --pdf balances.pdf")},
        .needsGui = true,
        .run = runPrint,
    });
    return commands;
}

}  // namespace

const std::vector<CommandSpec>& cliCommands() {
    static const std::vector<CommandSpec> commands = makeCommands();
    return commands;
}

const CommandSpec* findCliCommand(QStringView name) {
    for (const CommandSpec& spec : cliCommands()) {
        if (spec.name == name) {
            return &spec;
        }
    }
    return nullptr;
}

const std::vector<OptionSpec>& programOptions() {
    static const std::vector<OptionSpec> options{
        dateOptionSpec("--today",
                       QStringLiteral("take that day as today (default: the system date)")),
        {.name = QStringLiteral("--version"), .help = QStringLiteral("print the version")},
        {.name = QStringLiteral("--help"),
         .help = QStringLiteral("print the commands; after a command, its help")},
    };
    return options;
}

const CommandSpec* commandOf(const QStringList& arguments) {
    qsizetype i = 0;
    if (arguments.size() >= 2 && arguments[0] == QLatin1String("--today")) {
        i = 2;
    }
    return i < arguments.size() ? findCliCommand(arguments[i]) : nullptr;
}

QString versionText() {
    return QStringLiteral("tallyrix6-cli ") + QLatin1String(kProgramVersion);
}

namespace {

const char kIntroduction[] =
    "The headless command line of Tallyrix6, the cash book for small businesses and "
    "households. It opens year files as the program does, without a window, and prints "
    "what the program would show, print or export. Output is UTF-8; the exit status is 0 "
    "on success and 1 on failure, with a one-line message on standard error.";

// A heading and its text: the heading alone on its line when it is too long
// to stand beside the text.
QString headed(const QString& heading, const QString& text, int column) {
    const QString body = wrapped(text, column);
    if (heading.size() + 4 <= column) {
        return QStringLiteral("  ") + heading.leftJustified(column - 2) + body.mid(column);
    }
    return QStringLiteral("  ") + heading + u'\n' + body;
}

}  // namespace

QString programHelp() {
    QString text = QStringLiteral(
        "Usage: tallyrix6-cli [--today yyyy/MM/dd] COMMAND [ARGUMENTS] [OPTIONS]\n"
        "       tallyrix6-cli COMMAND --help\n"
        "       tallyrix6-cli --version\n\n");
    text += wrapped(QLatin1String(kIntroduction), 0) + QStringLiteral("\nCommands:\n");
    for (const CommandSpec& spec : cliCommands()) {
        text += headed(spec.name, spec.summary, 18);
    }
    text += QStringLiteral("\nOptions before the command:\n");
    for (const OptionSpec& option : programOptions()) {
        text += headed(optionHeading(option), option.help, 24);
    }
    text += QStringLiteral(
        "\n'tallyrix6-cli COMMAND --help' tells a command's arguments and options;\n"
        "'man tallyrix6-cli' tells them all.\n");
    return text;
}

QString commandHelp(const CommandSpec& spec) {
    QStringList usage = usageWords(spec);
    for (QString& word : usage) {
        word.replace(u' ', kGlue);
    }
    QString text = wrapped(QStringLiteral("Usage: tallyrix6-cli ") + usage.join(u' '), 0) + u'\n' +
                   wrapped(spec.description, 0);
    if (!spec.options.empty()) {
        text += QStringLiteral("\nOptions:\n");
        for (const OptionSpec& option : spec.options) {
            text += headed(optionHeading(option), option.help, 24);
        }
    }
    text += QStringLiteral("\nExamples:\n");
    for (const QString& example : spec.examples) {
        text += QStringLiteral("  tallyrix6-cli ") + example + u'\n';
    }
    return text;
}

namespace {

// Text as roff reads it: backslashes escaped, a line never beginning with a
// control character, option dashes as dashes.
QString roff(QString text) {
    text.replace(u'\\', QStringLiteral("\\e"));
    text.replace(QStringLiteral("-"), QStringLiteral("\\-"));
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.startsWith(u'.') || line.startsWith(u'\'')) {
            line.prepend(QStringLiteral("\\&"));
        }
    }
    return lines.join(u'\n');
}

QString paragraphs(const QString& text) {
    QStringList parts = text.split(QStringLiteral("\n\n"));
    for (QString& part : parts) {
        part = roff(part.simplified());
    }
    return parts.join(QStringLiteral("\n.PP\n")) + u'\n';
}

QString manHeader(const QString& name, const QString& what) {
    return QStringLiteral(
               ".TH %1 1 \"%2\" \"Tallyrix6 %3\" \"User Commands\"\n"
               ".SH NAME\n%4 \\- %5\n")
        .arg(name.toUpper(), QLatin1String(kReleaseDate), QLatin1String(kProgramVersion),
             roff(name), roff(what));
}

// An option as a tagged paragraph: the option and its values, then its help.
QString manOption(const OptionSpec& option) {
    QString tag = QStringLiteral("\\fB") + roff(option.name) + QStringLiteral("\\fR");
    if (!option.valueNames().isEmpty()) {
        tag += QStringLiteral(" \\fI") + roff(option.valueNames()) + QStringLiteral("\\fR");
    }
    return QStringLiteral(".TP\n") + tag + u'\n' + roff(option.help) + u'\n';
}

const char kFiles[] =
    ".TP\n"
    ".I ~/.local/share/orbelle/tallyrix6/\n"
    "The data folder: the settings (tallyrix.conf), ini/ (the window, the backup list), "
    "config/ (the print settings, the holidays), cldata/ (account titles, description lists), "
    "style/ (the style files of the printed reports) and the backup copies of saved years. "
    "Made on the first start from the install folder.\n"
    ".TP\n"
    ".I ../share/tallyrix6/\n"
    "The install folder, found beside the program's folder (/usr/share/tallyrix6 for "
    "/usr/bin/tallyrix6): the shipped master lists, style files, print settings, pictures and "
    "the manual (help/index.html).\n"
    ".TP\n"
    ".I *.exv\n"
    "A year file: one fiscal year of every book, code page 932 text with CR LF; *.clv is an "
    "older form of it.\n"
    ".TP\n"
    ".I *.sle, *.slf\n"
    "Style files: how a report is drawn on its paper.\n";

const char kEnvironment[] =
    ".TP\n"
    ".B TALLYRIX6_DATA_DIR\n"
    "The data folder to use instead of ~/.local/share/orbelle/tallyrix6.\n"
    ".TP\n"
    ".B XDG_DATA_HOME\n"
    "Where the data folder lies when set: $XDG_DATA_HOME/orbelle/tallyrix6.\n";

}  // namespace

QString cliManPage() {
    QString text = manHeader(QStringLiteral("tallyrix6-cli"),
                             QStringLiteral("the Tallyrix6 cash book on the command line"));
    text += QStringLiteral(".SH SYNOPSIS\n");
    text += QStringLiteral(
        ".B tallyrix6\\-cli\n[\\fB\\-\\-today\\fR \\fIyyyy/MM/dd\\fR] "
        "\\fICOMMAND\\fR [\\fIARGUMENTS\\fR] [\\fIOPTIONS\\fR]\n.br\n"
        ".B tallyrix6\\-cli\n\\fICOMMAND\\fR \\fB\\-\\-help\\fR\n.br\n"
        ".B tallyrix6\\-cli \\-\\-version\n");
    text += QStringLiteral(".SH DESCRIPTION\n") + paragraphs(QLatin1String(kIntroduction));
    text += QStringLiteral(".SH OPTIONS\nGiven before the command:\n");
    for (const OptionSpec& option : programOptions()) {
        text += manOption(option);
    }
    text += QStringLiteral(".SH COMMANDS\n");
    for (const CommandSpec& spec : cliCommands()) {
        text += QStringLiteral(".SS \"") + roff(usageOf(spec)) + QStringLiteral("\"\n");
        text += paragraphs(spec.description);
        for (const OptionSpec& option : spec.options) {
            text += manOption(option);
        }
    }
    text += QStringLiteral(
        ".SH REPORTS\n"
        "What \\fB\\-\\-report\\fR of compose and print takes, the report's number or its "
        "name:\n");
    for (const ReportSpec& report : reportCatalogue()) {
        text += QStringLiteral(".TP\n.B ") + QString::number(reportNumber(report.report)) +
                QStringLiteral(", ") + roff(report.commandName) + u'\n' +
                roff(reportHelpText(report)) + u'\n';
    }
    text += QStringLiteral(".SH FILES\n") + QLatin1String(kFiles);
    text += QStringLiteral(".SH ENVIRONMENT\n") + QLatin1String(kEnvironment);
    text += QStringLiteral(
        ".SH \"EXIT STATUS\"\n"
        "0 when the command did what it was asked; 1 when it did not, with a one-line message "
        "on standard error, and also when its arguments do not fit it or, for check "
        "\\-\\-data\\-folder, when a file could not be read.\n");
    text += QStringLiteral(".SH EXAMPLES\n");
    for (const CommandSpec& spec : cliCommands()) {
        for (const QString& example : spec.examples) {
            const QString line = example.section(QStringLiteral("  # "), 0, 0);
            const QString what = example.section(QStringLiteral("  # "), 1);
            text += QStringLiteral(".TP\n.B ") + roff(QStringLiteral("tallyrix6-cli ") + line) +
                    u'\n' + (what.isEmpty() ? spec.summary : roff(what)) + u'\n';
        }
    }
    text += QStringLiteral(".SH \"SEE ALSO\"\n.BR tallyrix6 (1)\n");
    return text;
}

QString programManPage(const std::vector<std::pair<QString, QString>>& keys) {
    QString text = manHeader(QStringLiteral("tallyrix6"),
                             QStringLiteral("the cash book for small businesses and households"));
    text += QStringLiteral(".SH SYNOPSIS\n.B tallyrix6\n[\\fIFILE\\fR]\n");
    text += QStringLiteral(".SH DESCRIPTION\n") +
            paragraphs(QStringLiteral(
                "Tallyrix6 keeps the cash book of a small business or a household: one year file "
                "(.exv) a fiscal year holds the main cash book, petty-cash books and bank books. "
                "Entries are made by account title and description, money moves between books, "
                "months close on a chosen day and can be locked. The ledgers show carry-forward "
                "and total rows; the monthly table and a bar graph analyse the year; the ledger "
                "and the table export as CSV and print on plain A4 or B4 paper or onto "
                "pre-printed ledger forms, with a preview. Every save keeps a time-stamped backup "
                "copy, and a year's balances carry into the next year's file.\n\n"
                "FILE, when given, is the year file opened at the start; else the file the "
                "settings name is opened, or an empty year is prepared. One copy of the "
                "program works on a data folder at a time; a second start tells so and ends."));
    text += QStringLiteral(
        ".SH COMMANDS\n"
        "Every command is in the menus and on the tool tabs; the manual (ヘルプ, "
        "help/index.html) tells them all. The keys, the most used first:\n");
    for (const auto& [key, what] : keys) {
        text += QStringLiteral(".TP\n.B ") + roff(key) + u'\n' + roff(what) + u'\n';
    }
    text += QStringLiteral(".SH FILES\n") + QLatin1String(kFiles);
    text += QStringLiteral(".SH ENVIRONMENT\n") + QLatin1String(kEnvironment);
    text += QStringLiteral(
        ".SH \"EXIT STATUS\"\n0 when the window was closed, also after a second start was "
        "refused; 1 when the program could not start.\n"
        ".SH EXAMPLES\n.TP\n.B tallyrix6 ~/帳簿/2025.exv\nopen that year\n"
        ".TP\n.B tallyrix6\nopen the year the settings name, or an empty one\n"
        ".SH \"SEE ALSO\"\n.BR tallyrix6\\-cli (1)\n");
    return text;
}

}  // namespace tallyrix
