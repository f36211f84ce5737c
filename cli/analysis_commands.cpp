#include "cli/analysis_commands.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <optional>

#include "analysis/consumption_tax.h"
#include "analysis/csv_export.h"
#include "analysis/journal_export.h"
#include "analysis/monthly_table_model.h"
#include "analysis/tax_summary.h"
#include "cli/opened_year.h"
#include "cli/option_values.h"
#include "cli/program_folders.h"
#include "cli/year_reports.h"
#include "core/folders.h"
#include "core/line_store.h"
#include "core/program_settings.h"
#include "core/scripted_prompter.h"
#include "ledger/cash_count.h"
#include "yearfile/file_commands.h"

namespace tallyrix {
namespace {

// The year with its table page, the book chosen as in the page's chooser.
class TableYear {
public:
    explicit TableYear(const QDate& today) : m_year(today) {}

    // False with `error` set when the file cannot be opened or has no such book.
    bool open(const QString& path, const std::optional<BookRef>& book, QString& error) {
        if (!m_year.open(path, error)) {
            return false;
        }
        error = m_year.showTable(book);
        return error.isEmpty();
    }

    OpenedYear& year() { return m_year; }
    MonthlyTableModel& table() { return m_year.table(); }

private:
    OpenedYear m_year;
};

QString tableText(const MonthlyTable& table) {
    QString text;
    for (int row = 0; row <= table.lastFilledRow(); ++row) {
        text += table.rowTexts(row).join(u'\t') + u'\n';
    }
    return text;
}

QString summaryText(const SummaryFigures& s) {
    QString text;
    for (int p = 1; p <= SummaryFigures::kSlots; ++p) {
        const SummarySlot& slot = s.slot(p);
        text += QStringList{slot.month.text,
                            slot.tincome.text,
                            slot.rincome.text,
                            slot.texpenses.text,
                            slot.rexpenses.text,
                            slot.sagaku.text,
                            slot.rsagaku.text,
                            QString::number(slot.income.height),
                            QString::number(slot.expenses.height)}
                    .join(u'\t') +
                u'\n';
    }
    text += QStringLiteral("maxlevel\t") + s.maxlevel().text + u'\n';
    text += QStringLiteral("divlevel\t") + s.divlevel().text + u'\n';
    text += QStringLiteral("range\t") + s.range() + u'\n';
    return text;
}

// Runs the export as the window does, answering its dialog and questions; the
// message of a failed write becomes the command's error.
int runExport(CliOutput& io, ScriptedPrompter& prompter, const std::function<void()>& command) {
    command();
    const QStringList notices = prompter.notices();
    if (!notices.isEmpty()) {
        return io.fail(notices.last().section(QStringLiteral(": "), 1, -1));
    }
    return 0;
}

// The value of --encoding, checked against its choices before the command runs.
CsvEncoding csvEncodingOf(const CommandLine& line) {
    if (!line.has(u"--encoding")) {
        return CsvEncoding::Cp932;
    }
    return csvEncodingNamed(line.value(u"--encoding")).value_or(CsvEncoding::Cp932);
}

}  // namespace

int runTable(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    TableYear year(context.today);
    QString error;
    if (!year.open(line.argument(0), bookOfOptions(line), error)) {
        return io.fail(error);
    }
    if (line.has(u"--title")) {
        year.table().openTitle(line.value(u"--title"));
    }
    io.print(tableText(year.table().table()));
    return 0;
}

int runSummary(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    TableYear year(context.today);
    QString error;
    if (!year.open(line.argument(0), bookOfOptions(line), error)) {
        return io.fail(error);
    }
    io.print(summaryText(year.table().summary()));
    return 0;
}

int runExportCsv(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    const QString path = line.argument(0);
    const QString out = line.argument(1);
    const std::optional<BookRef> book = bookOfOptions(line);
    const bool allBooks = line.has(u"--all-books");
    const bool balances = line.has(u"--balances");
    const std::optional<QString> account =
        line.has(u"--account") ? std::optional<QString>(line.value(u"--account")) : std::nullopt;
    ScriptedPrompter prompter;
    CsvExport csv(prompter);
    csv.setEncoding(csvEncodingOf(line), false);
    const auto yes = [](bool on) { return on ? DialogResult::Yes : DialogResult::No; };

    // The relations of the command keep the ledger's options from --table, and
    // --book, --all-books and --balances from each other.
    if (line.has(u"--table")) {
        TableYear year(context.today);
        QString error;
        if (!year.open(path, book, error)) {
            return io.fail(error);
        }
        prompter.answerText(out).answer(yes(line.has(u"--title-row")));
        return runExport(io, prompter, [&] { csv.exportTable(year.table().table(), QString()); });
    }

    OpenedYear year(context.today);
    QString error;
    if (!year.open(path, error)) {
        return io.fail(error);
    }
    Workspace& ws = year.workspace();
    LedgerModel& view = year.ledger();
    if (book) {
        if (!booksInPanelOrder(ws).contains(*book)) {
            return io.fail(QStringLiteral("no book %1 in %2").arg(book->text(), path));
        }
        view.showBook(*book);
    }
    ViewState& state = view.state();
    state.accountFilter = account.value_or(QString());
    if (allBooks) {
        state.allBooksMode = true;
        view.switchBook(LedgerModel::AllBooksTarget);
    }
    view.refresh();
    prompter.answerText(out);
    if (!account && !allBooks) {
        prompter.answer(yes(balances));
    }
    prompter.answer(yes(line.has(u"--title")));
    return runExport(io, prompter,
                     [&] { csv.exportLedger(ws.entries(), ws.currentBook, state, QString()); });
}

int runExportJournal(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    const QString path = line.argument(0);
    const QString out = line.argument(1);
    const std::optional<BookRef> book = bookOfOptions(line);
    OpenedYear year(context.today);
    QString error;
    if (!year.open(path, error)) {
        return io.fail(error);
    }
    if (book && !booksInPanelOrder(year.workspace()).contains(*book)) {
        return io.fail(QStringLiteral("no book %1 in %2").arg(book->text(), path));
    }
    // The lists of the data folder, which the program's first start sets up.
    const JournalSettings settings = readJournalSettings(preparedDataFolder());
    const JournalLayout layout =
        line.choice(u"--format") == 0 ? JournalLayout::Yayoi : JournalLayout::Generic;
    const JournalFiles files = journalFiles(year.workspace(), settings, layout, book);
    if (!files.problems.empty() && !line.has(u"--adjust")) {
        CliOutput{io.err, io.err}.print(problemsText(files.problems) + u'\n');
        return io.fail(QStringLiteral("%1 lines cannot be written exactly as the layout asks; "
                                      "nothing written (--adjust writes them as listed)")
                           .arg(files.problems.size()));
    }
    saveJournalFiles(out, files, layout);
    QString text;
    if (!files.problems.empty()) {
        text += QStringLiteral("adjusted:\n") + problemsText(files.problems) + u'\n';
    }
    text +=
        QStringLiteral("%1: %2 lines\n").arg(QFileInfo(out).fileName()).arg(files.journal.size());
    if (layout == JournalLayout::Yayoi) {
        const QString opening = openingBalancesPath(out);
        text += QStringLiteral("%1: %2 lines\n")
                    .arg(QFileInfo(opening).fileName())
                    .arg(files.openingBalances.size());
        if (!files.openingNote.isEmpty()) {
            text += files.openingNote + u'\n';
        }
    }
    io.print(text);
    return 0;
}

int runTaxSummary(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    const QString path = line.argument(0);
    OpenedYear year(context.today);
    QString error;
    if (!year.open(path, error)) {
        return io.fail(error);
    }
    if (const QString refused = refuseTaxSummary(year, path); !refused.isEmpty()) {
        return io.fail(refused);
    }
    const TaxSummary summary = taxSummaryOfYear(
        year.workspace(), preparedDataFolder(),
        readProgramSettings(preparedDataFolder().dataFile(programSettingsFileName())).company());
    if (line.has(u"--csv")) {
        saveCsvLines(line.value(u"--csv"), summary.csvLines(), csvEncodingOf(line));
    }
    io.print(summary.rows().join(u'\n') + u'\n');
    return 0;
}

int runConsumptionTax(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    const QString path = line.argument(0);
    OpenedYear year(context.today);
    QString error;
    if (!year.open(path, error)) {
        return io.fail(error);
    }
    if (const QString refused = refuseTaxSummary(year, path); !refused.isEmpty()) {
        return io.fail(refused);
    }
    YearTax tax = yearTaxOf(year.workspace().periods());
    if (line.has(u"--method")) {
        tax.method = *taxMethodOfOption(line.value(u"--method"));  // one of its choices
    }
    if (!tax.taxable()) {
        return io.fail(QStringLiteral("%1 is set as 免税事業者 (環境設定); give --method "
                                      "standard, simplified or twenty-percent")
                           .arg(path));
    }
    const ConsumptionTaxSheet sheet = consumptionTaxOfYear(
        year.workspace(), tax, preparedDataFolder(),
        readProgramSettings(preparedDataFolder().dataFile(programSettingsFileName())).company());
    if (line.has(u"--csv")) {
        saveCsvLines(line.value(u"--csv"), sheet.csvLines(), csvEncodingOf(line));
    }
    io.print(sheet.heading + u'\n' + sheet.rows().join(u'\n') + u'\n');
    return 0;
}

int runCashCount(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    const QString path = line.argument(0);
    OpenedYear year(context.today);
    QString error;
    if (!year.open(path, error)) {
        return io.fail(error);
    }
    CashCountSheet sheet;
    error = tillOfOptions(year, path, line, sheet);
    if (!error.isEmpty()) {
        return io.fail(error);
    }
    const Amount total = sheet.count.total();
    io.print(sheet.rows().join(u'\n') + QStringLiteral("\n実際有高\t%1\n帳簿残高\t%2\n差額\t%3\n")
                                            .arg(total.toDisplayString(),
                                                 sheet.balance.toDisplayString(),
                                                 differenceText(total - sheet.balance)));
    return 0;
}

}  // namespace tallyrix
