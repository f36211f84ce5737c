#include "cli/opened_year.h"

#include <array>

#include "core/folders.h"
#include "ledger/periods.h"

namespace tallyrix {

OpenedYear::OpenedYear(const QDate& today)
    : m_today(today),
      m_model(
          m_prompter, Folders{installFolder(), QString()}, {},
          [this] { return QDateTime(m_today, QTime(0, 0)); }, FileCommands::Locking::Off) {
    m_prompter.setCancelWhenUnscripted(true);
    applyCalendarDefaults(workspace().periods, today.year());
    workspace().periods.startYear = today.year();
}

bool OpenedYear::open(const QString& path, QString& error) {
    m_path = path;
    m_prompter.clear();
    if (files().openYearFile(path)) {
        return true;
    }
    const QStringList shown = notices();
    error = shown.isEmpty() ? QStringLiteral("cannot open %1").arg(path) : shown.last();
    return false;
}

QStringList OpenedYear::notices() const {
    QStringList texts;
    for (const ScriptedPrompter::Record& record : m_prompter.records()) {
        if (record.kind == ScriptedPrompter::Kind::Notice) {
            texts.append(record.text);
        }
    }
    return texts;
}

QString OpenedYear::showTable(const std::optional<BookRef>& book) {
    m_model.showMonthlyTable();
    if (!book) {
        return {};
    }
    const std::vector<TableBookItem>& items = table().books();
    for (size_t i = 1; i < items.size(); ++i) {
        if (items[i].kind == book->kind && items[i].name == book->name) {
            m_model.chooseTableBook(static_cast<int>(i));
            return {};
        }
    }
    return QStringLiteral("no book %1 %2 in %3").arg(book->kind, book->name, m_path);
}

Folders preparedDataFolder() {
    const Folders folders{installFolder(), dataFolder()};
    ensureDataFolder(folders);
    return folders;
}

std::optional<BookRef> bookOption(const CommandLine& line) {
    const QStringList values = line.values(u"--book");
    if (values.size() != 2) {
        return std::nullopt;
    }
    return BookRef{values[0], values[1]};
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

QString refuseTaxSummary(OpenedYear& year, const QString& path) {
    if (year.workspace().periods.usageType == kBusinessUsage) {
        return {};
    }
    return QStringLiteral(
               "%1 is a pocket-money book; the summary by tax-return line is a "
               "business's")
        .arg(path);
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

QString tillOfOptions(OpenedYear& year, const QString& path, const CommandLine& line,
                      CashCountSheet& sheet) {
    const Workspace& ws = year.workspace();
    const BookRef book = bookOption(line).value_or(ws.mainBook());
    if (book.kind != cashKind() && book.kind != pettyCashKind()) {
        return QStringLiteral(
                   "a till belongs to the main cash book or a petty-cash book, not "
                   "to %1 %2")
            .arg(book.kind, book.name);
    }
    if (!booksInPanelOrder(ws).contains(book)) {
        return QStringLiteral("%1 has no book %2 %3").arg(path, book.kind, book.name);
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
    sheet = {*day, tillBookCaption(book), count, balanceAtEndOfDay(ws, book, *day)};
    return {};
}

}  // namespace tallyrix
