#include "cli/year_commands.h"

#include "core/atomic_file.h"
#include "cli/data_folder_command.h"
#include "cli/opened_year.h"
#include "ledger/balances.h"
#include "yearfile/year_file.h"
#include "yearfile/year_file_lock.h"

namespace tallyrix {

int runCheck(const QStringList& arguments, const CliContext& context) {
    CliOutput& io = context.io;
    if (arguments.contains(QStringLiteral("--data-folder"))) {
        return runCheckDataFolder(arguments, context);
    }
    if (arguments.size() != 1) {
        return io.fail(QStringLiteral("usage: check FILE | check --data-folder DIR [--screen-width N]"));
    }
    OpenedYear year(context.today);
    QString error;
    if (!year.open(arguments[0], error)) {
        return io.fail(error);
    }
    const Workspace& ws = year.workspace();
    const bool periodsFromFile = year.files().lastOpen().periodsFromFile;
    QString text;
    text += QStringLiteral("entries %1\n").arg(ws.entries.count());
    text += QStringLiteral("petty-cash books %1\n").arg(ws.pettyBooks.count());
    text += QStringLiteral("bank books %1\n").arg(ws.bankBooks.count());
    text += QStringLiteral("usage type %1\n").arg(ws.periods.usageType);
    text += QStringLiteral("start month %1\n").arg(ws.periods.startMonth);
    text += QStringLiteral("start year %1\n").arg(ws.periods.startYear);
    text +=
        periodsFromFile ? QStringLiteral("periods: file\n") : QStringLiteral("periods: calendar\n");
    for (const QString& notice : year.notices()) {
        text += QStringLiteral("notice: ") + oneLine(notice) + u'\n';
    }
    io.print(text);
    return 0;
}

int runResave(const QStringList& arguments, const CliContext& context) {
    CliOutput& io = context.io;
    if (arguments.size() != 2) {
        return io.fail(QStringLiteral("usage: resave FILE OUT"));
    }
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
    saveFileAtomically(arguments[1], yearFileBytes(year.workspace()));
    return 0;
}

int runBalances(const QStringList& arguments, const CliContext& context) {
    CliOutput& io = context.io;
    QString path;
    int month = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--month") && i + 1 < arguments.size()) {
            bool ok = false;
            month = arguments[++i].toInt(&ok);
            if (!ok || month < 1 || month > 12) {
                return io.fail(QStringLiteral("--month takes a month number from 1 to 12"));
            }
        } else if (path.isEmpty() && !arguments[i].startsWith(QLatin1String("--"))) {
            path = arguments[i];
        } else {
            return io.fail(QStringLiteral("usage: balances FILE [--month N]"));
        }
    }
    if (path.isEmpty()) {
        return io.fail(QStringLiteral("usage: balances FILE [--month N]"));
    }
    OpenedYear year(context.today);
    QString error;
    if (!year.open(path, error)) {
        return io.fail(error);
    }
    Workspace& ws = year.workspace();
    if (month == 0) {
        month = ws.periods.startMonth;
    }
    QString text;
    // Every book in one pass over the entries, as the refresh computes them.
    const QList<BookRef> books = booksInPanelOrder(ws);
    const std::vector<BalanceValues> values = computeBalancesOfBooks(ws, books, month);
    for (qsizetype i = 0; i < books.size(); ++i) {
        const BookRef& book = books[i];
        const BalanceValues& v = values[static_cast<size_t>(i)];
        QStringList fields{book.kind, book.name, v.opening.toPlainString(),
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
