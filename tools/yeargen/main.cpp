// tallyrix6-yeargen ENTRIES OUT.exv
//
// Writes a generated year of ENTRIES entries in 30 books (the main cash book,
// 14 petty-cash and 15 bank books), one in five a transfer, cycling through 40
// account titles: the busy shop the benchmarks and tools/crash-save.sh use.
#include <QCoreApplication>
#include <cstdio>

#include "benchmarks/bench_year.h"
#include "core/errors.h"
#include "yearfile/year_file.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int entries = args.size() == 3 ? args[1].toInt(&ok) : 0;
    if (!ok || entries < 0) {
        std::fputs("usage: tallyrix6-yeargen ENTRIES OUT.exv\n", stderr);
        return 2;
    }
    tallyrix::fixFormatSettings();
    try {
        tallyrix::serialiseYear(tallyrix::bench::makeYear(entries, 40)).saveToFile(args[2]);
    } catch (const tallyrix::TallyError& error) {
        std::fprintf(stderr, "tallyrix6-yeargen: %s\n", error.what());
        return 1;
    }
    return 0;
}
