#include "cli/year_commands.h"

#include "cli/data_folder_command.h"
#include "cli/opened_year.h"
#include "core/atomic_file.h"
#include "ledger/balances.h"
#include "yearfile/year_file.h"
#include "yearfile/year_file_lock.h"

namespace tallyrix {

int runCheck(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    const bool dataFolder = line.has(u"--data-folder");
    if (dataFolder == !line.arguments().isEmpty()) {
        return io.fail(QStringLiteral("check takes a year file or --data-folder DIR"));
    }
    if (dataFolder) {
        return runCheckDataFolder(line, context);
    }
    // Told after the year file or data folder is asked for, so not among the
    // command's relations, which are told before anything the command checks.
    if (line.has(u"--screen-width")) {
        return io.fail(QStringLiteral("--screen-width goes with --data-folder"));
    }
    OpenedYear year(context.today);
    QString error;
    if (!year.open(line.argument(0), error)) {
        return io.fail(error);
    }
    const Workspace& ws = year.workspace();
    const bool periodsFromFile = year.files().lastOpen().periodsFromFile;
    QString text;
    text += QStringLiteral("entries %1\n").arg(ws.entries().count());
    text += QStringLiteral("petty-cash books %1\n").arg(ws.pettyBooks().count());
    text += QStringLiteral("bank books %1\n").arg(ws.bankBooks().count());
    text += QStringLiteral("usage type %1\n").arg(ws.periods().usageType);
    text += QStringLiteral("start month %1\n").arg(ws.periods().startMonth);
    text += QStringLiteral("start year %1\n").arg(ws.periods().startYear);
    text +=
        periodsFromFile ? QStringLiteral("periods: file\n") : QStringLiteral("periods: calendar\n");
    for (const QString& notice : year.notices()) {
        text += QStringLiteral("notice: ") + oneLine(notice) + u'\n';
    }
    io.print(text);
    return 0;
}

int runResave(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    const QStringList& arguments = line.arguments();
    // The year a running copy has open would lose that copy's next save, or this one.
    const YearFileLock::Found lock = YearFileLock().inspect(arguments[1]);
    if (!lockIsFree(lock.state)) {
        return io.fail(QStringLiteral("%1 is open in a running copy (%2 since %3); not written")
                           .arg(arguments[1], lock.owner.who(),
                                lock.owner.since.toString(QStringLiteral("yyyy/MM/dd HH:mm"))));
    }
    OpenedYear year(context.today);
    QString error;
    if (!year.open(arguments[0], error)) {
        return io.fail(error);
    }
    const QByteArray bytes = yearFileBytes(year.workspace());
    // A year written beyond the limits would never open again.
    if (const std::optional<QString> tooLarge = yearTooLargeMessage(bytes)) {
        return io.fail(arguments[1] + u' ' + oneLine(*tooLarge));
    }
    saveFileAtomically(arguments[1], bytes);
    return 0;
}

int runBalances(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    OpenedYear year(context.today);
    QString error;
    if (!year.open(line.argument(0), error)) {
        return io.fail(error);
    }
    Workspace& ws = year.workspace();
    const int month = line.number(u"--month", ws.periods().startMonth);
    QString text;
    // Every book in one pass over the entries, as the refresh computes them.
    const QList<BookRef> books = booksInPanelOrder(ws);
    const std::vector<BalanceValues> values = computeBalancesOfBooks(ws, books, month);
    for (qsizetype i = 0; i < books.size(); ++i) {
        const BookRef& book = books[i];
        const BalanceValues& v = values[static_cast<size_t>(i)];
        QStringList fields{kindWord(book.kind), book.name, v.opening.toPlainString(),
                           v.closing.toPlainString()};
        for (int m = 1; m <= 12; ++m) {
            fields.append(v.monthEnd[static_cast<size_t>(m)].toPlainString());
        }
        fields.append(v.displayedMonth.toPlainString());
        text += fields.join(u'\t') + u'\n';
    }
    io.print(text);
    return 0;
}

}  // namespace tallyrix
