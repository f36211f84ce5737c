#include "cli/option_values.h"

#include "ledger/cash_count.h"
#include "ledger/periods.h"

namespace tallyrix {

std::optional<BookRef> bookOfOptions(const CommandLine& line) {
    const QStringList values = line.values(u"--book");
    // The command line took only the words of the three kinds.
    const std::optional<BookKind> kind = kindOfWord(values.value(0));
    if (values.size() != 2 || !kind) {
        return std::nullopt;
    }
    return BookRef{*kind, values[1]};
}

int periodOfOption(const QString& text, int otherwise) {
    if (text.isEmpty()) {
        return otherwise;
    }
    if (text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) {
        return PeriodTable::kAllMonths;
    }
    return text.toInt();
}

std::optional<CountOption> countOfOption(const QString& text) {
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0) {
        return std::nullopt;
    }
    const std::optional<size_t> row = denominationRow(QStringView(text).left(equals));
    const std::optional<qint64> pieces = readPieces(QStringView(text).mid(equals + 1));
    if (!row || !pieces) {
        return std::nullopt;
    }
    return CountOption{*row, *pieces};
}

}  // namespace tallyrix
