#include "cli/ledger_command.h"

#include "cli/opened_year.h"
#include "cli/option_values.h"
#include "core/format_settings.h"
#include "ledger/periods.h"

namespace tallyrix {
namespace {

// The end of an amount range, when given.
std::optional<Amount> amountOfOption(const CommandLine& line, QStringView option) {
    Amount amount;
    if (!line.has(option) || !tryParseMoney(line.value(option), amount)) {
        return std::nullopt;
    }
    return amount;
}

bool bookExists(const Workspace& ws, const BookRef& book) {
    const QList<BookRef> books = booksInPanelOrder(ws);
    return books.contains(book);
}

}  // namespace

int runLedger(const CommandLine& line, const CliContext& context) {
    CliOutput& io = context.io;
    const QString path = line.argument(0);
    const std::optional<BookRef> book = bookOfOptions(line);
    OpenedYear year(context.today);
    QString error;
    if (!year.open(path, error)) {
        return io.fail(error);
    }
    Workspace& ws = year.workspace();
    LedgerModel& view = year.ledger();
    const int month = periodOfOption(line.value(u"--month"), ws.periods().startMonth);
    if (book) {
        if (!bookExists(ws, *book)) {
            return io.fail(QStringLiteral("no book %1 in %2").arg(book->text(), path));
        }
        view.showBook(*book);
    }
    ViewState& s = view.state();
    s.accountFilter = line.value(u"--account");
    s.descriptionFilter = line.value(u"--description");
    s.incomeFilter = line.value(u"--income");
    s.expenseFilter = line.value(u"--expense");
    s.ranges.dateFrom = line.date(u"--date-from").value_or(QDate());
    s.ranges.dateTo = line.date(u"--date-to").value_or(QDate());
    s.ranges.incomeFrom = amountOfOption(line, u"--income-from");
    s.ranges.incomeTo = amountOfOption(line, u"--income-to");
    s.ranges.expenseFrom = amountOfOption(line, u"--expense-from");
    s.ranges.expenseTo = amountOfOption(line, u"--expense-to");
    s.ranges.counterparty = line.value(u"--counterparty");
    if (line.has(u"--all-books")) {
        s.allBooksMode = true;
        view.switchBook(LedgerModel::AllBooksTarget);
    }
    const int noticesBefore = static_cast<int>(year.notices().size());
    if (const std::optional<QDate> day = line.date(u"--day")) {
        s.dayMode = true;
        view.chooseDay(*day);
    } else {
        view.showPeriod(month);
    }
    const QStringList notices = year.notices();
    if (notices.size() > noticesBefore) {
        return io.fail(notices.last());
    }

    QString text = QStringLiteral("# ") + view.titleLabel() + QStringLiteral("\n# ") +
                   view.rangeLabel() + u'\n';
    for (const LedgerRow& r : view.rows()) {
        text +=
            QStringList{r.marker, r.date, r.title, r.description, r.income, r.expense, r.balance}
                .join(u'\t') +
            u'\n';
    }
    io.print(text);
    return 0;
}

}  // namespace tallyrix
