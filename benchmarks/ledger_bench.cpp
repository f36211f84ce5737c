#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "core/atomic_file.h"
#include "benchmarks/bench_year.h"
#include "core/format_settings.h"
#include "core/program_settings.h"
#include "core/scripted_prompter.h"
#include "ledger/balances.h"
#include "ledger/day_end_balances.h"
#include "ledger/ledger_model.h"
#include "ledger/periods.h"
#include "yearfile/file_commands.h"
#include "yearfile/recovery_file.h"
#include "yearfile/year_file.h"

using namespace tallyrix;
using tallyrix::bench::makeYear;

namespace {

// The balances of every book of the panel in one pass.
void BM_ComputeBalancesOfEveryBook(benchmark::State& state) {
    Workspace ws = makeYear(static_cast<int>(state.range(0)));
    const QList<BookRef> books = booksInPanelOrder(ws);
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeBalancesOfBooks(ws, books, 4).back().closing);
    }
    state.counters["books"] = static_cast<double>(books.size());
}

// One book alone, as the commands that need one book's closing balance compute it.
void BM_ComputeBalancesOfOneBook(benchmark::State& state) {
    Workspace ws = makeYear(static_cast<int>(state.range(0)));
    const BookRef book = booksInPanelOrder(ws).value(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeBookBalances(ws, book, 4).closing);
    }
}
// The question before an entry that would take cash below zero: the main cash
// book and a petty-cash book, an edited line taken out and a new one put in.
void BM_FirstDayTurnedNegative(benchmark::State& state) {
    Workspace ws = makeYear(static_cast<int>(state.range(0)));
    const QList<BookRef> books{ws.mainBook(), booksInPanelOrder(ws).value(1)};
    const EntryChange change{0,        QDate(2015, 9, 1), books[0],
                             books[1], Amount(),          Amount::fromYen(5000)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(firstDayTurnedNegative(ws, books, change).has_value());
    }
}
BENCHMARK(BM_FirstDayTurnedNegative)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeBalancesOfOneBook)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeBalancesOfEveryBook)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The refresh of the window: the book panel (every book), the current book and
// the rows of one period.
void refresh(benchmark::State& state, bool facts) {
    Workspace ws = makeYear(static_cast<int>(state.range(0)), 1, facts);
    ScriptedPrompter prompter;
    LedgerModel view(ws, prompter, [] { return QDate(2015, 7, 10); });
    view.showPeriod(7);
    for (auto _ : state) {
        view.refresh();
        benchmark::DoNotOptimize(view.rows().size());
    }
    state.counters["books"] = static_cast<double>(view.bookPanel().size());
    state.counters["rows"] = static_cast<double>(view.rows().size());
}

void BM_Refresh(benchmark::State& state) {
    refresh(state, false);
}
BENCHMARK(BM_Refresh)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same year with counterparty and tax facts after every entry's twelve
// fields.
void BM_RefreshWithFacts(benchmark::State& state) {
    refresh(state, true);
}
BENCHMARK(BM_RefreshWithFacts)->Arg(100000)->Unit(benchmark::kMillisecond);

// A change as the window takes it: an amount early in the year corrected (every
// later balance of its book moves), then the refresh.
void BM_RefreshAfterChange(benchmark::State& state) {
    Workspace ws = makeYear(static_cast<int>(state.range(0)));
    ScriptedPrompter prompter;
    LedgerModel view(ws, prompter, [] { return QDate(2015, 7, 10); });
    view.showPeriod(7);
    int change = 0;
    for (auto _ : state) {
        YearEdit(ws).entries().setField(1, ExpenseField, QString::number(500 + ++change % 7));
        view.refresh();
    }
}
BENCHMARK(BM_RefreshAfterChange)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same with the recovery copy that follows the change. The window waits
// only while the entries' texts are taken; the lines are built and written on
// another thread (the next benchmark), whose wait is left out here. Caches are
// cold after that thread ran, as they are when a user's next change comes.
void BM_RefreshWithRecoveryWrite(benchmark::State& state) {
    Workspace ws = makeYear(static_cast<int>(state.range(0)));
    ScriptedPrompter prompter;
    LedgerModel view(ws, prompter, [] { return QDate(2015, 7, 10); });
    view.showPeriod(7);
    QTemporaryDir dir;
    RecoveryFile recovery(dir.filePath(QStringLiteral("recovery")));
    const RecoveryFile::About about{dir.filePath(QStringLiteral("year.exv")), {}, {}};
    int change = 0;
    for (auto _ : state) {
        YearEdit(ws).entries().setField(1, ExpenseField, QString::number(500 + ++change % 7));
        view.refresh();
        recovery.write(ws, about);
        state.PauseTiming();
        recovery.wait();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(view.rows().size());
}
BENCHMARK(BM_RefreshWithRecoveryWrite)->Arg(100000)->Unit(benchmark::kMillisecond);

// The recovery copy written whole, as the other thread writes it after a change
// that moved the balances of most lines.
void BM_RecoveryWriteInBackground(benchmark::State& state) {
    Workspace ws = makeYear(static_cast<int>(state.range(0)));
    ScriptedPrompter prompter;
    LedgerModel view(ws, prompter, [] { return QDate(2015, 7, 10); });
    QTemporaryDir dir;
    RecoveryFile recovery(dir.filePath(QStringLiteral("recovery")));
    const RecoveryFile::About about{dir.filePath(QStringLiteral("year.exv")), {}, {}};
    int change = 0;
    for (auto _ : state) {
        state.PauseTiming();
        YearEdit(ws, YearEdit::Record::None)
            .entries()
            .setField(1, ExpenseField, QString::number(500 + ++change % 7));
        view.refresh();
        state.ResumeTiming();
        recovery.writeNow(ws, about);
    }
}
BENCHMARK(BM_RecoveryWriteInBackground)->Arg(100000)->Unit(benchmark::kMillisecond);

void openYearFile(benchmark::State& state, bool facts) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("year.exv"));
    saveFileAtomically(path, yearFileBytes(makeYear(static_cast<int>(state.range(0)), 1, facts)));
    for (auto _ : state) {
        Workspace ws;
        ScriptedPrompter prompter;
        LedgerModel ledger(ws, prompter);
        ProgramSettings settings;
        FileCommands files(ws, prompter, ledger, Folders{dir.path(), dir.path()}, settings,
                           QString());
        benchmark::DoNotOptimize(files.openYearFile(path));
    }
}
void BM_OpenYearFile(benchmark::State& state) {
    openYearFile(state, false);
}
BENCHMARK(BM_OpenYearFile)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every entry with facts after its twelve fields, each read at the open.
void BM_OpenYearFileWithFacts(benchmark::State& state) {
    openYearFile(state, true);
}
BENCHMARK(BM_OpenYearFileWithFacts)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ParseYearFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("year.exv"));
    saveFileAtomically(path, yearFileBytes(makeYear(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        Workspace ws;
        benchmark::DoNotOptimize(parseYearFile(path, ws, QDate(2016, 1, 1)).periodsFromFile);
    }
}
BENCHMARK(BM_ParseYearFile)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

namespace {

// A year of 5,000 bank books (a hostile or generated file), an entry each:
// the balances of every book, as the book panel takes them after each command.
void BM_BalancesOfFiveThousandBooks(benchmark::State& state) {
    Workspace ws = makeYear(0);
    YearEdit year(ws, YearEdit::Record::None);
    const int books = static_cast<int>(state.range(0));
    for (int i = 0; i < books; ++i) {
        const QString name = QStringLiteral("口座%1").arg(i);
        year.bankBooks().add(QStringLiteral("z,預金,%1,1000,").arg(name));
        year.entries().append(
            QStringLiteral("d04=,2015/04/01,%1,受取利息,利息,1,0,,預金,%2,預金,%2,")
                .arg(i)
                .arg(name));
    }
    const QList<BookRef> panel = booksInPanelOrder(ws);
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeBalancesOfBooks(ws, panel, 4));
    }
}
BENCHMARK(BM_BalancesOfFiveThousandBooks)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
