#include "print/report_catalogue.h"

#include <QSet>
#include <stdexcept>

namespace tallyrix {
namespace {

const QStringList kCashForms{QStringLiteral("コクヨ金銭出納帳_リ-101"),
                             QStringLiteral("コクヨ経費明細帳_リ-113")};
const QStringList kBankForms{QStringLiteral("コクヨ銀行勘定帳_リ-108"),
                             QStringLiteral("コクヨ経費明細帳_リ-113")};

ReportSpec ledger(Report report, const char* name, const char* title, const char* settings,
                  const char* stem, bool accountSearch, bool bank) {
    return {report,
            QString::fromUtf8(name),
            QString::fromUtf8(title),
            accountSearch ? QStringLiteral("with --account") : QString(),
            Composer::Ledger,
            // The bank book with an account filter prints its composition as it
            // stands, as the other reports do.
            report == Report::BankFiltered ? PrintRun::Current : PrintRun::Months,
            QString::fromUtf8(settings),
            {QStringLiteral("A4用紙"),
             bank ? QStringLiteral("コクヨ勘定帳") : QStringLiteral("コクヨ出納帳"),
             QStringLiteral("コクヨ経費帳")},
            QString(),
            QString::fromUtf8(stem),
            bank ? kBankForms : kCashForms,
            QStringLiteral(".sle"),
            accountSearch,
            RowSource::Ledger,
            std::nullopt};
}

ReportSpec table(Report report, const char* name, const char* title, const char* stem,
                 TableLevel level) {
    return {report,
            QString::fromUtf8(name),
            QString::fromUtf8(title),
            level == TableLevel::Descriptions ? QStringLiteral("with --title") : QString(),
            Composer::Table,
            PrintRun::Current,
            QStringLiteral("config/table1.conf"),
            {QStringLiteral("A4"), QStringLiteral("B4")},
            QStringLiteral("月別一覧表"),
            QString::fromUtf8(stem),
            {},
            QStringLiteral(".slf"),
            false,
            RowSource::Table,
            level};
}

ReportSpec single(Report report, const char* name, const char* title, Composer composer,
                  PrintRun run, RowSource rows, const char* settings, const char* heading) {
    return {report,
            QString::fromUtf8(name),
            QString::fromUtf8(title),
            rows == RowSource::CashCount ? QStringLiteral("with --date and --count") : QString(),
            composer,
            run,
            QString::fromUtf8(settings),
            {QStringLiteral("A4")},
            QString::fromUtf8(heading),
            QString::fromUtf8(heading),
            {},
            QStringLiteral(".sle"),
            false,
            rows,
            std::nullopt};
}

std::vector<ReportSpec> buildCatalogue() {
    return {
        ledger(Report::CashBook, "cash-book", "cash book", "config/note1.conf", "A4現金出納帳",
               false, false),
        ledger(Report::CashBookFiltered, "cash-book-account", "cash book with a title search",
               "config/note2.conf", "A4現金出納帳", true, false),
        table(Report::TableByTitle, "table-titles", "monthly table of titles", "月別一覧表_科目",
              TableLevel::Accounts),
        table(Report::TableByDescription, "table-descriptions",
              "monthly table of one title's descriptions", "月別一覧表_摘要",
              TableLevel::Descriptions),
        ledger(Report::PettyCash, "petty-cash", "petty-cash book", "config/note3.conf",
               "A4経費明細帳", false, false),
        ledger(Report::PettyCashFiltered, "petty-cash-account",
               "petty-cash book with a title search", "config/note4.conf", "A4経費明細帳", true,
               false),
        ledger(Report::Bank, "bank", "bank book", "config/note5.conf", "A4銀行勘定帳", false, true),
        ledger(Report::BankFiltered, "bank-account", "bank book with a title search",
               "config/note6.conf", "A4銀行勘定帳", true, true),
        single(Report::Summary, "summary", "income and expense summary", Composer::Summary,
               PrintRun::SinglePage, RowSource::Table, "config/total1.conf", "入出金集計表"),
        single(Report::Balances, "balances", "balances of every book", Composer::Balances,
               PrintRun::Current, RowSource::Books, "config/total2.conf", "月別帳簿別残高一覧表"),
        single(Report::Graph, "graph", "income and expense graph", Composer::Graph,
               PrintRun::SinglePage, RowSource::Table, "config/total3.conf", "入出金集計グラフ"),
        single(Report::History, "history", "history of changes", Composer::History,
               PrintRun::Current, RowSource::History, "config/total4.conf", "変更履歴"),
        single(Report::TaxSummary, "tax-summary", "summary by tax-return line",
               Composer::TaxSummary, PrintRun::Current, RowSource::TaxSummary, "config/total5.conf",
               "収支内訳"),
        single(Report::CashCount, "cash-count", "count of a till", Composer::CashCount,
               PrintRun::SinglePage, RowSource::CashCount, "config/total6.conf", "金種表"),
        single(Report::ConsumptionTax, "consumption-tax", "consumption-tax worksheet",
               Composer::ConsumptionTax, PrintRun::Current, RowSource::ConsumptionTax,
               "config/total7.conf", "消費税集計"),
    };
}

}  // namespace

QString styleFontPart(int font) {
    return font == 1 ? QStringLiteral("_明朝") : QStringLiteral("_ゴシック");
}

QString styleColumnPart(int column) {
    return column == 1 ? QStringLiteral("_月分2") : QStringLiteral("_月分1");
}

QString styleColourPart(int colour) {
    switch (colour) {
        case 1:
            return QStringLiteral("B");
        case 2:
            return QStringLiteral("P");
        case 3:
            return {};
        default:
            return QStringLiteral("G");
    }
}

const std::vector<ReportSpec>& reportCatalogue() {
    static const std::vector<ReportSpec> catalogue = buildCatalogue();
    return catalogue;
}

const ReportSpec& reportSpec(Report report) {
    for (const ReportSpec& spec : reportCatalogue()) {
        if (spec.report == report) {
            return spec;
        }
    }
    throw std::logic_error("a report missing from the catalogue");
}

std::optional<Report> reportOfNumber(int number) {
    for (const ReportSpec& spec : reportCatalogue()) {
        if (reportNumber(spec.report) == number) {
            return spec.report;
        }
    }
    return std::nullopt;
}

std::optional<Report> reportNamed(const QString& numberOrName) {
    bool isNumber = false;
    const int number = numberOrName.toInt(&isNumber);
    if (isNumber) {
        return reportOfNumber(number);
    }
    for (const ReportSpec& spec : reportCatalogue()) {
        if (spec.commandName == numberOrName) {
            return spec.report;
        }
    }
    return std::nullopt;
}

Report tableReportOf(TableLevel level) {
    for (const ReportSpec& spec : reportCatalogue()) {
        if (spec.tableLevel == level) {
            return spec.report;
        }
    }
    throw std::logic_error("a table level without its report");
}

QString reportNumbersText() {
    QStringList numbers;
    for (const ReportSpec& spec : reportCatalogue()) {
        numbers.append(QString::number(reportNumber(spec.report)));
    }
    const QString last = numbers.takeLast();
    return numbers.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

Report ledgerReportOf(std::optional<BookKind> bookKind, bool accountFilter) {
    if (bookKind == BookKind::PettyCash) {
        return accountFilter ? Report::PettyCashFiltered : Report::PettyCash;
    }
    if (bookKind == BookKind::Bank) {
        return accountFilter ? Report::BankFiltered : Report::Bank;
    }
    return accountFilter ? Report::CashBookFiltered : Report::CashBook;
}

QString styleFileName(Report report, const StyleChoices& c) {
    const ReportSpec& spec = reportSpec(report);
    if (spec.isForm(c.paper)) {
        return spec.formNames.value(c.paper - 1) + spec.extension;
    }
    if (!spec.hasStyleChoices()) {
        return spec.plainStem + spec.extension;
    }
    QString name = spec.plainStem;
    if (spec.isTable()) {
        name.prepend(c.paper == 1 ? QStringLiteral("B4") : QStringLiteral("A4"));
    } else {
        name += spec.accountSearch ? QStringLiteral("_科目指定") : styleColumnPart(c.column);
    }
    return name + styleFontPart(c.font) + styleColourPart(c.colour) + spec.extension;
}

std::vector<StyleChoices> styleChoicesOf(Report report) {
    const ReportSpec& spec = reportSpec(report);
    if (!spec.hasStyleChoices()) {
        return {StyleChoices{}};
    }
    std::vector<StyleChoices> choices;
    const int papers = spec.isTable() ? static_cast<int>(spec.paperChoices.size()) : 1;
    const int columns = spec.hasColumnChoice() ? kColumnChoices : 1;
    for (int paper = 0; paper < papers; ++paper) {
        for (int column = 0; column < columns; ++column) {
            for (int font = 0; font < kFontChoices; ++font) {
                for (int colour = 0; colour < kColourChoices; ++colour) {
                    choices.push_back({paper, font, column, colour});
                }
            }
        }
    }
    // A form is the same file whatever the font, column and colour.
    for (int form = 1; form <= static_cast<int>(spec.formNames.size()); ++form) {
        choices.push_back({form, 0, 0, 0});
    }
    return choices;
}

QStringList shippedStyleNames() {
    QStringList names;
    QSet<QString> seen;
    for (const ReportSpec& spec : reportCatalogue()) {
        for (const StyleChoices& choices : styleChoicesOf(spec.report)) {
            const QString name = styleFileName(spec.report, choices);
            if (!seen.contains(name)) {
                seen.insert(name);
                names.append(name);
            }
        }
    }
    return names;
}

QString printerSettingsFile(Report report, int paperChoice) {
    return QStringLiteral("config/%1-%2.conf").arg(reportNumber(report)).arg(paperChoice);
}

bool usesSheetPairs(Report report, int paperChoice) {
    return reportSpec(report).isForm(paperChoice);
}

}  // namespace tallyrix
