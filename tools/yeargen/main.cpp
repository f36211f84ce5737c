// tallyrix6-yeargen ENTRIES OUT.exv [--ledger OUT.ledger]
//
// Writes a generated year of ENTRIES entries in 30 books (the main cash book,
// 14 petty-cash and 15 bank books), one in five a transfer, cycling through 40
// account titles: the busy shop the benchmarks and tools/crash-save.sh use.
// With --ledger, also the same year as a ledger-cli journal: one account per
// book ("Assets:KIND:NAME"), the opening balances against Equity:Opening, an
// income against Income:TITLE, an expense against Expenses:TITLE, a transfer as
// two postings between the books.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "core/atomic_file.h"
#include "benchmarks/bench_year.h"
#include "core/errors.h"
#include "ledger/balances.h"
#include "yearfile/year_file.h"

namespace tallyrix {
namespace {

QString account(const QString& kind, const QString& name) {
    return QStringLiteral("Assets:%1:%2").arg(kind, name);
}

QByteArray ledgerJournal(const Workspace& ws) {
    QString text;
    const QString first = formatDate(ws.periods()[ws.periods().firstPeriod()].start);
    text += first + QStringLiteral(" 期首残高\n");
    const QHash<BookRef, Amount> openings = bookOpeningBalances(ws);
    for (const BookRef& book : booksInPanelOrder(ws)) {
        text +=
            QStringLiteral("    %1    %2\n")
                .arg(account(kindWord(book.kind), book.name), openings.value(book).toPlainString());
    }
    text += QStringLiteral("    Equity:Opening\n\n");
    for (const Entry& entry : ws.entries()) {
        const QString own = account(entry.field(KindField), entry.field(NameField));
        const QString counter =
            account(entry.field(CounterKindField), entry.field(CounterNameField));
        const QString title = entry.field(TitleField);
        const bool income = entry.income() != Amount();
        const Amount amount = income ? entry.income() : entry.expense();
        QString other;
        if (counter != own) {
            other = counter;
        } else {
            other = (income ? QStringLiteral("Income:") : QStringLiteral("Expenses:")) + title;
        }
        text += formatDate(entry.date()) + u' ' + entry.field(DescriptionField) + u'\n';
        text += QStringLiteral("    %1    %2\n    %3\n\n")
                    .arg(own, (income ? amount : -amount).toPlainString(), other);
    }
    return text.toUtf8();
}

}  // namespace
}  // namespace tallyrix

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const bool journal = args.size() == 5 && args[3] == QLatin1String("--ledger");
    const int entries = args.size() == 3 || journal ? args[1].toInt(&ok) : 0;
    if (!ok || entries < 0) {
        std::fputs("usage: tallyrix6-yeargen ENTRIES OUT.exv [--ledger OUT.ledger]\n", stderr);
        return 2;
    }
    tallyrix::fixFormatSettings();
    try {
        const tallyrix::Workspace ws = tallyrix::bench::makeYear(entries, 40);
        tallyrix::saveFileAtomically(args[2], tallyrix::yearFileBytes(ws));
        if (journal) {
            QFile out(args[4]);
            const QByteArray bytes = tallyrix::ledgerJournal(ws);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                out.write(bytes) != bytes.size()) {
                throw tallyrix::FileError(QStringLiteral("cannot write %1").arg(args[4]));
            }
        }
    } catch (const tallyrix::TallyError& error) {
        std::fprintf(stderr, "tallyrix6-yeargen: %s\n", error.what());
        return 1;
    }
    return 0;
}
