#include "cli/cli.h"

#include <QString>
#include <exception>

#include "cli/analysis_commands.h"
#include "cli/ledger_command.h"
#include "cli/render_command.h"
#include "cli/report_commands.h"
#include "cli/year_commands.h"
#include "core/errors.h"
#include "core/format_settings.h"

namespace tallyrix {
namespace {

const char kUsage[] =
    "Usage: tallyrix6-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "The headless command line of Tallyrix6, the cash book for small businesses\n"
    "and households. Output is UTF-8; the exit status is 0 on success and 1 on\n"
    "failure, with a one-line message on standard error.\n"
    "\n"
    "Commands:\n"
    "  check FILE                  open a year file and tell what it holds\n"
    "  check --data-folder DIR [--screen-width N]\n"
    "                              read the settings, layout, title, description and\n"
    "      holiday files of a data folder as the program does and tell what they hold\n"
    "      (the layout as a screen N pixels wide shows it)\n"
    "  resave FILE OUT             open a year file and save it again as OUT\n"
    "  balances FILE [--month N]   balances of every book, month N shown\n"
    "  ledger FILE [OPTIONS]       the ledger rows of a book and month:\n"
    "      --book KIND NAME (default: the main cash book) or --all-books,\n"
    "      --month N|ALL (default: the start month) or --day yyyy/MM/dd,\n"
    "      --account T, --description T, --income T, --expense T (searches),\n"
    "      --date-from D, --date-to D, --income-from N, --income-to N,\n"
    "      --expense-from N, --expense-to N (ranges; all conditions must hold)\n"
    "  table FILE [OPTIONS]        the monthly account table, its rows tab-separated:\n"
    "      --book KIND NAME (default: all books), --title T (the descriptions of T)\n"
    "  summary FILE [--book KIND NAME]\n"
    "                              the income and expense summary: per month the\n"
    "      month, income, cumulative income, expense, cumulative expense, difference,\n"
    "      cumulative difference and the two bar heights; then the scale and range\n"
    "  export-csv FILE OUT [OPTIONS]\n"
    "                              the CSV export (code page 932, CR LF) of the ledger:\n"
    "      --book KIND NAME (default: the main cash book) or --all-books,\n"
    "      --account T (a title search), --balances, --title (the heading line);\n"
    "      or with --table of the monthly account table: --book KIND NAME\n"
    "      (default: all books), --title-row (the heading row)\n"
    "  render STYLE OUTPUT         a style file drawn as it stands on an A4 sheet:\n"
    "      --png OUT.png [--zoom PERCENT] (the preview at 96 dpi, zoom 5 to 200,\n"
    "      default 100) or --pdf OUT.pdf (the printed page);\n"
    "      --printer-mode: the printer's rules (no preview-only items, its pens)\n"
    "  compose FILE --report KIND --style STYLE [OPTIONS]\n"
    "                              the lines of a page composed into a style file,\n"
    "      then '# page counter N' (0 after the last page): --page N (default 1),\n"
    "      --book KIND NAME, --month N|ALL, --account T (the ledger shown),\n"
    "      --paper P (0 plain paper, 1 and 2 the forms), --title T\n"
    "  print FILE --report KIND --pdf OUT.pdf [OPTIONS]\n"
    "                              the print run of a report into a PDF file, one\n"
    "      page a sheet, with the style files of the data folder: the options of\n"
    "      compose, and --font gothic|mincho, --colour G|B|P|W, --column 1|2,\n"
    "      --filter all|odd|even; --month ALL without --account prints every month\n"
    "      Report kinds: 2 cash book (3 with --account), 7 petty-cash book (8),\n"
    "      9 bank book (10), 5 and 6 monthly table, 20 summary, 30 book balances,\n"
    "      40 graph\n"
    "  --help, help                show this text\n"
    "\n"
    "Options before the command:\n"
    "  --today yyyy/MM/dd          take that day as today (default: the system date)\n";

}  // namespace

void CliOutput::print(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
}

QString oneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\n', u' ');
    return text;
}

int CliOutput::fail(QString message) {
    const QByteArray bytes = (QStringLiteral("tallyrix6-cli: ") + oneLine(message) + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), err);
    return 1;
}

int runCli(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    fixFormatSettings();
    CliOutput io{out, err};
    if (arguments.isEmpty()) {
        std::fputs(kUsage, err);
        return 1;
    }
    QStringList args = arguments;
    QDate today = QDate::currentDate();
    if (args.size() >= 2 && args.first() == QLatin1String("--today")) {
        const auto date = tryParseDate(args[1]);
        if (!date) {
            return io.fail(QStringLiteral("--today takes a date yyyy/MM/dd"));
        }
        today = *date;
        args = args.mid(2);
    }
    if (args.isEmpty()) {
        std::fputs(kUsage, err);
        return 1;
    }
    const QString& command = args.first();
    const QStringList rest = args.mid(1);
    const CliContext context{io, today};
    try {
        if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
            command == QLatin1String("help")) {
            std::fputs(kUsage, out);
            return 0;
        }
        if (command == QLatin1String("check")) {
            return runCheck(rest, context);
        }
        if (command == QLatin1String("resave")) {
            return runResave(rest, context);
        }
        if (command == QLatin1String("balances")) {
            return runBalances(rest, context);
        }
        if (command == QLatin1String("ledger")) {
            return runLedger(rest, context);
        }
        if (command == QLatin1String("table")) {
            return runTable(rest, context);
        }
        if (command == QLatin1String("summary")) {
            return runSummary(rest, context);
        }
        if (command == QLatin1String("export-csv")) {
            return runExportCsv(rest, context);
        }
        if (command == QLatin1String("render")) {
            return runRender(rest, context);
        }
        if (command == QLatin1String("compose")) {
            return runCompose(rest, context);
        }
        if (command == QLatin1String("print")) {
            return runPrint(rest, context);
        }
        return io.fail(QStringLiteral("unknown command '%1' (see --help)").arg(command));
    } catch (const TallyError& error) {
        return io.fail(error.message());
    } catch (const std::exception& error) {
        return io.fail(QString::fromUtf8(error.what()));
    }
}

}  // namespace tallyrix
