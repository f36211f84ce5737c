#include "cli/year_reports.h"

#include <array>

#include "cli/option_values.h"

namespace tallyrix {

QString refuseTaxSummary(OpenedYear& year, const QString& path) {
    if (year.workspace().periods().usageType == kBusinessUsage) {
        return {};
    }
    return QStringLiteral(
               "%1 is a pocket-money book; the summary by tax-return line is a "
               "business's")
        .arg(path);
}

QString tillOfOptions(OpenedYear& year, const QString& path, const CommandLine& line,
                      CashCountSheet& sheet) {
    const Workspace& ws = year.workspace();
    const BookRef book = bookOfOptions(line).value_or(ws.mainBook());
    if (book.kind == BookKind::Bank) {
        return QStringLiteral(
                   "a till belongs to the main cash book or a petty-cash book, not "
                   "to %1")
            .arg(book.text());
    }
    if (!tillBooks(ws).contains(book)) {
        return QStringLiteral("%1 has no book %2").arg(path, book.text());
    }
    const std::optional<QDate> day = line.date(u"--date");
    if (!day) {
        return QStringLiteral("the count of a till needs its day: give --date yyyy/MM/dd");
    }
    CashCount count;
    std::array<bool, kDenominations.size()> given{};
    // The command line accepted every value: each reads.
    for (const QString& text : line.everyValue(u"--count")) {
        const CountOption option = *countOfOption(text);
        if (given[option.row]) {
            return QStringLiteral("--count gives %1 yen twice").arg(kDenominations[option.row]);
        }
        given[option.row] = true;
        count.pieces[option.row] = option.pieces;
    }
    sheet = tillSheet(ws, book, *day, count);
    return {};
}

}  // namespace tallyrix
