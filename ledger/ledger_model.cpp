#include "ledger/ledger_model.h"

#include "core/format_settings.h"
#include "core/prompter.h"
#include "ledger/ledger_rows.h"
#include "ledger/periods.h"

namespace tallyrix {
namespace {

QString heading() {
    return QStringLiteral("確認");
}

}  // namespace

QString BookPanelRow::record() const {
    return kindWord(book.kind) + u';' + book.name + u';' + balance.toPlainString() + u';';
}

LedgerModel::LedgerModel(Workspace& ws, Prompter& prompter, Today today)
    : m_ws(ws), m_prompter(prompter), m_today(std::move(today)) {
    m_state.currentMonth = m_today().month();
    m_state.periodBeforeSearch = m_state.currentMonth;
    m_state.selectedDate = m_today();
    m_state.savedBook = m_ws.mainBook();
    if (m_ws.currentBook && m_ws.currentBook->name.isEmpty()) {
        m_ws.currentBook = m_ws.mainBook();
    }
    m_bookLabel = m_ws.mainTitle();
}

const LedgerRow* LedgerModel::selectedLedgerRow() const {
    if (m_selectedRow < 0 || m_selectedRow >= static_cast<int>(m_rows.size())) {
        return nullptr;
    }
    return &m_rows[static_cast<size_t>(m_selectedRow)];
}

QStringList LedgerModel::tabCaptions() const {
    return ledgerTabCaptions(m_ws.periods().startMonth);
}

void LedgerModel::refresh() {
    refreshSelectingLine(-1);
}

void LedgerModel::refreshSelectingLine(int line) {
    // Every book of the panel, then the current book, in one pass.
    const QList<BookRef> panel = booksInPanelOrder(m_ws);
    QList<BookRef> books = panel;
    if (m_ws.currentBook) {
        books.append(*m_ws.currentBook);
    }
    const std::vector<BalanceValues> values =
        computeBalancesOfBooks(m_ws, books, m_state.currentMonth);
    fillBookPanel(panel, values);
    // Every book at once has no balance of its own.
    m_balances = m_ws.currentBook ? values.back() : BalanceValues{};
    buildRows();
    showPeriodInTabAndStatus();
    if (line >= 0) {
        selectRowOfLine(line);
    }
    m_listener->ledgerRefreshed();
}

bool LedgerModel::selectRowOfLine(int line) {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].isEntry() && m_rows[i].line() == line) {
            m_selectedRow = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

int LedgerModel::selectedLine() const {
    const LedgerRow* row = selectedLedgerRow();
    return row != nullptr && row->isEntry() ? row->line() : -1;
}

void LedgerModel::selectEntryShown(int line) {
    if (line >= 0 && selectRowOfLine(line)) {
        return;
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].isEntry()) {
            m_selectedRow = static_cast<int>(i);
            return;
        }
    }
    m_selectedRow = -1;
}

// The month tab and the year and month of the status line always name the period
// shown, whichever command chose it: printing reads the two panels.
void LedgerModel::showPeriodInTabAndStatus() {
    const PeriodTable& t = m_ws.periods();
    const int m = m_state.currentMonth;
    const bool all = m == PeriodTable::kAllMonths;
    m_selectedTab = all ? 0 : t.positionOfPeriod(m);
    m_status.tabMonth = QString::number(m);
    m_status.year = QString::number(all ? t.startYear : calendarYearOfPeriod(t, m));
    m_status.month = QString::number(m);
}

void LedgerModel::buildRows() {
    const int month = m_state.currentMonth;
    if (month != PeriodTable::kAllMonths) {
        m_state.periodBeforeSearch = month;
    }
    setTitleLabel();
    LedgerRows built = buildLedgerRows(m_ws, m_state, m_balances);
    m_rows = std::move(built.rows);
    m_state.periodIncome[static_cast<size_t>(month)] = built.income;
    m_state.periodExpense[static_cast<size_t>(month)] = built.expense;
    if (built.hasTotal) {
        m_totalTexts = {built.income.toDisplayString(), built.expense.toDisplayString(),
                        (built.income - built.expense).toDisplayString()};
    }
    // A period with no line to examine shows no progress, not that of another view.
    m_status.progress =
        built.lastLineExamined ? QString::number(*built.lastLineExamined) : QString();
    setRangeLabel();
    padRows();
}

void LedgerModel::padRows() {
    const size_t wanted = m_visibleRows > 0 ? static_cast<size_t>(m_visibleRows + 1) : 0;
    while (m_rows.size() < wanted) {
        m_rows.push_back(LedgerRow{});
    }
}

void LedgerModel::setTitleLabel() {
    const std::optional<BookRef>& book = m_ws.currentBook;
    const QString blanks = QStringLiteral("   ");
    if (m_state.allBooksMode || !book) {
        m_titleLabel = allBooksText() + QStringLiteral(" : ");
    } else if (book->kind == BookKind::Cash) {
        m_titleLabel = m_state.currentMonth == PeriodTable::kAllMonths
                           ? m_ws.mainTitle() + QStringLiteral(" : 全月検索")
                           : m_ws.mainTitle() + blanks;
    } else {
        m_titleLabel = book->text() + blanks;
    }
}

void LedgerModel::setRangeLabel() {
    static const QString kWeekdays[] = {
        QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("木"),
        QStringLiteral("金"), QStringLiteral("土"), QStringLiteral("日")};
    const int month = m_state.currentMonth;
    if (month == PeriodTable::kAllMonths) {
        m_rangeLabel = QStringLiteral("全期間検索");
    } else if (m_state.dayMode) {
        const QDate& day = m_state.selectedDate;
        m_rangeLabel = longDayText(day) + u'(' + kWeekdays[day.dayOfWeek() - 1] + u')';
    } else {
        const Period& p = m_ws.periods()[month];
        m_rangeLabel = longDayText(p.start) + QStringLiteral("～") + longDayText(p.end);
    }
}

void LedgerModel::selectDate(const QDate& date) {
    m_state.selectedDate = date;
    m_listener->calendarShows(date);
}

void LedgerModel::showPeriod(int m) {
    if (m == 0) {
        m = PeriodTable::kAllMonths;
    }
    // The whole year is for searches: by title, or by range.
    if (m == PeriodTable::kAllMonths && m_state.accountFilter.isEmpty() && !m_state.anyRange() &&
        !m_state.taxClass) {
        m_prompter.showNotice(heading(), QStringLiteral("全月表示は科目検索時のみ使用できます。"));
        m = m_state.currentMonth;
    }
    m_state.currentMonth = m;
    refresh();
    const PeriodTable& t = m_ws.periods();
    if (m != PeriodTable::kAllMonths && !m_state.dayMode) {
        selectDate(QDate(calendarYearOfPeriod(t, m), m, 1));
    }
    m_selectedRow = 0;
}

void LedgerModel::tabChosen(int k) {
    if (k == 0) {
        showPeriod(PeriodTable::kAllMonths);
        return;
    }
    const int period = m_ws.periods().periodAtPosition(k);
    selectDate(QDate(calendarYearOfPeriod(m_ws.periods(), period), period, 1));
    showPeriod(period);
}

void LedgerModel::chooseDay(const QDate& date, bool shift) {
    if (shift) {
        m_listener->toggleHoliday(date);
    }
    selectDate(date);
    const PeriodTable& t = m_ws.periods();
    const QDate first = t[t.firstPeriod()].start;
    const QDate last = t[t.lastPeriod()].end;
    const QString range = QStringLiteral("\r\n1ファイルで1年分となります。\r\n現在の設定値:") +
                          formatDate(first) + QStringLiteral("～") + formatDate(last);
    if (date < QDate(first.year(), first.month(), 1)) {
        selectDate(first);
        m_listener->beep();
        m_prompter.showNotice(
            heading(), QStringLiteral("年度の開始月より以前の日付は指定できません。") + range);
    } else if (date > QDate(last.year(), last.month(), last.daysInMonth())) {
        selectDate(last);
        m_listener->beep();
        m_prompter.showNotice(heading(),
                              QStringLiteral("年度の終了月以降の日付は指定できません。") + range);
    }
    m_state.currentMonth = m_state.selectedDate.month();
    refresh();
}

void LedgerModel::showToday() {
    selectDate(m_today());
    m_state.currentMonth = m_state.selectedDate.month();
    refresh();
}

void LedgerModel::selectFirstRow() {
    m_selectedRow = 0;
}

void LedgerModel::selectLastRow() {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].marker == QLatin1String("=")) {
            m_selectedRow = std::max(0, static_cast<int>(i) - 1);
            return;
        }
    }
    m_selectedRow = std::max(0, static_cast<int>(m_rows.size()) - 1);
}

void LedgerModel::setBook(const std::optional<BookRef>& book, int target) {
    m_ws.currentBook = book;
    if (!book) {
        m_state.allBooksMode = true;
    } else {
        m_state.savedBook = *book;
    }
    static const char* const kPictures[] = {"images/bar1.bmp", "images/bar1.bmp", "images/bar2.bmp",
                                            "images/bar3.bmp"};
    m_headerPicture = QString::fromLatin1(kPictures[target]);
    switch (target) {
        case AllBooksTarget:
            m_bookLabel = allBooksText();
            break;
        case MainBookTarget:
            m_bookLabel = m_ws.mainTitle();
            break;
        case PettyCashTarget:
            m_bookLabel = QStringLiteral("小口現金");
            break;
        default:
            m_bookLabel = QStringLiteral("預金出納帳");
            break;
    }
    const BookWords words = wordsOf(book);
    m_status.bookKind = words.kind;
    m_status.bookName = words.name;
}

bool LedgerModel::switchBook(int target, bool askWhenOnlyOne) {
    std::optional<BookRef> book;
    switch (target) {
        case AllBooksTarget:
            book = allBooks();
            break;
        case MainBookTarget:
            book = m_ws.mainBook();
            break;
        default: {
            const BookKind kind = target == PettyCashTarget ? BookKind::PettyCash : BookKind::Bank;
            const QString title = target == PettyCashTarget ? QStringLiteral("小口現金帳簿選択")
                                                            : QStringLiteral("預金帳簿選択");
            const LineStore& lines = m_ws.bookLines(kind);
            const std::optional<int> chosen = !askWhenOnlyOne && lines.count() == 1 ? 0
                                              : m_chooser ? m_chooser->chooseBook(kind, title)
                                                          : std::nullopt;
            if (!chosen || *chosen < 0 || *chosen >= lines.count()) {
                return false;
            }
            LineStore fields;
            fields.setCommaText(lines[*chosen]);
            book = BookRef{kind, fields.count() > 2 ? fields[2] : QString()};
            break;
        }
    }
    // The refresh computes the book with every book of the panel.
    setBook(book, target);
    // Another book's rows: the row selected before may be a padding row now.
    m_selectedRow = 0;
    refresh();
    m_listener->showLedgerPage();
    return true;
}

void LedgerModel::rebuildBookPanel() {
    const QList<BookRef> books = booksInPanelOrder(m_ws);
    fillBookPanel(books, computeBalancesOfBooks(m_ws, books, m_state.currentMonth));
}

void LedgerModel::fillBookPanel(const QList<BookRef>& panel,
                                const std::vector<BalanceValues>& values) {
    m_bookPanel.clear();
    for (qsizetype k = 0; k < panel.size(); ++k) {
        const BalanceValues& v = values[static_cast<size_t>(k)];
        // All months have no month-end slot of their own: the year's closing
        // balance stands for them.
        const Amount balance =
            m_state.currentMonth == PeriodTable::kAllMonths ? v.closing : v.displayedMonth;
        m_bookPanel.push_back({panel[k], balance});
    }
}

void LedgerModel::recomputeDates() {
    // Month keys that change are a change of the year, to save and to undo;
    // so are older lines the balances complete.
    YearEdit edit(m_ws, YearEdit::Record::IfChanged);
    reassignMonthKeys(edit);
    m_balances = computeShownBalances(m_ws, m_state.currentMonth);
    edit.finish();
    refresh();
}

void LedgerModel::recomputeBalances() {
    m_balances = computeShownBalances(m_ws, m_state.currentMonth);
    refresh();
}

void LedgerModel::clearAnalysis() {
    m_bookPanel.clear();
    m_listener->analysisCleared();
}

void LedgerModel::yearLoaded(Arrival arrival) {
    arrive(arrival);
    // Undo starts from the year as it arrived.
    m_ws.changes.restart(m_ws);
}

void LedgerModel::arrive(Arrival arrival) {
    m_listener->yearArrived();
    if (arrival == Arrival::NextYear) {
        // The month shown stays, a year on, and the day of the next entry with it.
        selectDate(m_state.selectedDate.addYears(1));
        // The rows of the year before are gone with their selection.
        m_selectedRow = 0;
        showBook(m_ws.mainBook());
        return;
    }
    const QDate today = m_today();
    m_state.currentMonth = today.month();
    m_state.accountFilter.clear();
    m_state.periodIncome.fill(Amount());
    m_state.periodExpense.fill(Amount());
    m_balances = BalanceValues{};
    if (arrival == Arrival::Opened) {
        // The main cash book in today's month, computed and shown once.
        setBook(m_ws.mainBook(), MainBookTarget);
        m_selectedRow = 0;
        showPeriod(today.month());
        m_listener->showLedgerPage();
        return;
    }
    setBook(m_ws.mainBook(), MainBookTarget);
    selectDate(today);
    {
        // Part of the year as it arrives: its record of changes starts after.
        YearEdit arriving(m_ws, YearEdit::Record::None);
        reassignMonthKeys(arriving);
    }
    m_balances = computeShownBalances(m_ws, m_state.currentMonth);
    refresh();
    m_listener->showLedgerPage();
}

int LedgerModel::targetOf(const std::optional<BookRef>& book) const {
    if (!book) {
        return AllBooksTarget;
    }
    switch (book->kind) {
        case BookKind::PettyCash:
            return PettyCashTarget;
        case BookKind::Bank:
            return BankTarget;
        case BookKind::Cash:
            break;
    }
    return MainBookTarget;
}

void LedgerModel::returnToSavedBook() {
    setBook(m_state.savedBook, targetOf(m_state.savedBook));
}

void LedgerModel::showBook(const BookRef& book) {
    setBook(book, targetOf(book));
    refresh();
    m_listener->showLedgerPage();
}

Amount LedgerModel::closingBalance(const BookRef& book) {
    m_balances = computeBookBalances(m_ws, book, m_state.currentMonth);
    return m_balances.closing;
}

}  // namespace tallyrix
