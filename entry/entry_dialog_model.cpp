#include "entry/entry_dialog_model.h"

#include "core/app_title.h"
#include "core/format_settings.h"
#include "core/prompter.h"
#include "core/text_checks.h"
#include "core/typed_amount.h"
#include "entry/title_lookup.h"
#include "entry/typed_date.h"
#include "ledger/day_end_balances.h"
#include "ledger/ledger_model.h"
#include "ledger/periods.h"
#include "yearfile/amount_budget.h"
#include "yearfile/workspace.h"
#include "yearfile/year_file.h"

namespace tallyrix {
namespace {

QString check() {
    return checkHeading();
}

// Blank after trimming ASCII blanks and ideographic spaces.
bool isBlank(const QString& text) {
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != QChar(0x3000)) {
            return false;
        }
    }
    return true;
}

QString withoutQuotesAndCommas(QString text) {
    text.remove(u'"');
    text.remove(u',');
    return text;
}

bool isKind(const std::optional<BookRef>& book, BookKind kind) {
    return book && book->kind == kind;
}

QStringList bookNames(const LineStore& lines) {
    QStringList names;
    for (const QString& line : lines) {
        names.append(bookLineField(line, 3));
    }
    return names;
}

}  // namespace

EntryDialogModel::EntryDialogModel(LedgerModel& ledger, Prompter& prompter, Folders folders,
                                   Holidays& holidays, Beeper& beeper)
    : m_ledger(ledger),
      m_ws(ledger.workspace()),
      m_prompter(prompter),
      m_folders(std::move(folders)),
      m_calendar(std::make_unique<CalendarMonth>(
          holidays, CalendarMonth::Range::EntryDialog, [&beeper] { beeper.beep(); },
          [&ledger] { return ledger.today(); })),
      m_descriptions(std::make_unique<DescriptionLists>(m_folders, 1, prompter, beeper)),
      m_beeper(beeper),
      m_sides(m_folders, [&ledger] { return ledger.today(); }) {}

EntryDialogModel::~EntryDialogModel() = default;

void EntryDialogModel::setDate(const QDate& date) {
    m_date = date;
    m_calendar->selectDate(date);
}

void EntryDialogModel::clearFields() {
    m_description.clear();
    m_amounts = {};
}

void EntryDialogModel::closeForBook(OtherBook book) {
    // An entry being corrected belongs to its own book.
    if (m_mode != Mode::New) {
        return;
    }
    m_bookToShow = book;
    m_closed = true;
}

void EntryDialogModel::openNew(const QDate& date) {
    m_mode = Mode::New;
    m_closed = false;
    m_bookToShow.reset();
    m_editedLine = -1;
    m_editedRest.clear();
    m_dateBefore.clear();
    setDate(date);
    m_own = m_ws.currentBook;
    m_counterpart.reset();
    m_descriptions =
        std::make_unique<DescriptionLists>(m_folders, m_ws.usageType(), m_prompter, m_beeper);
    m_picked = {-1, -1, -1};
    m_page = ListPage::AccountTitles;
    m_title.clear();
    m_typedAhead.clear();
    m_lookingUp = false;
    m_lookup.clear();
    clearFields();
    m_sides.forgetList();
    countUses();
}

void EntryDialogModel::countUses() {
    m_titleUses.clear();
    m_bookUses.clear();
    const EntryList& entries = m_ws.entries();
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& entry = entries.at(i);
        ++m_titleUses[entry.field(TitleField)];
        const QString own = entry.field(NameField);
        const QString other = entry.field(CounterNameField);
        if (own != other) {
            ++m_bookUses[own];
            ++m_bookUses[other];
        }
    }
}

QList<TitleChoice> EntryDialogModel::pageChoices(ListPage page) const {
    const QStringList items = pageItems(page);
    QList<TitleChoice> choices;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (isBlank(items[i])) {
            continue;
        }
        // Books have no reading of their own, nor has a title no one gave one:
        // the kana they begin with are one ("みずほ銀行" by "mizuho").
        const QString reading = page == ListPage::AccountTitles ? m_readings.value(i) : QString();
        choices.append({static_cast<int>(i) + 1, items[i],
                        reading.isEmpty() ? leadingKana(items[i]) : reading});
    }
    return choices;
}

QList<TitleChoice> EntryDialogModel::shownChoices() const {
    const QList<TitleChoice> choices = pageChoices(m_page);
    if (!m_lookingUp || m_lookup.trimmed().isEmpty()) {
        return choices;
    }
    return lookupTitles(choices, m_lookup,
                        m_page == ListPage::AccountTitles ? m_titleUses : m_bookUses);
}

int EntryDialogModel::shownRow() const {
    const int code = pickedIndex() + 1;
    const QList<TitleChoice> shown = shownChoices();
    for (qsizetype row = 0; row < shown.size(); ++row) {
        if (shown[row].code == code) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

void EntryDialogModel::typeTitle(const QString& text) {
    m_lookingUp = true;
    m_lookup = text;
    m_typedAhead.clear();
    const QList<TitleChoice> shown = shownChoices();
    if (text.trimmed().isEmpty() || shown.isEmpty()) {
        // Nothing named: no item, so that nothing is registered by mistake.
        m_picked[static_cast<size_t>(m_page)] = -1;
        m_title.clear();
        m_descriptions->pick(m_page, -1);
        return;
    }
    pick(shown.first().code - 1);
}

void EntryDialogModel::moveInShown(int by) {
    const QList<TitleChoice> shown = shownChoices();
    if (shown.isEmpty()) {
        m_beeper.beep();
        return;
    }
    const int row = shownRow();
    const int next = row < 0 ? 0 : std::clamp(row + by, 0, static_cast<int>(shown.size()) - 1);
    pick(shown[next].code - 1);
}

void EntryDialogModel::pickCode(int code) {
    pick(code - 1);
}

bool EntryDialogModel::confirmTitle() {
    if (pickedIndex() < 0 || isBlank(m_title)) {
        const QList<TitleChoice> shown = shownChoices();
        if (shown.isEmpty()) {
            m_beeper.beep();
            return false;
        }
        pick(shown.first().code - 1);
    }
    endLookup();
    return true;
}

void EntryDialogModel::endLookup() {
    m_lookingUp = false;
    m_lookup.clear();
}

void EntryDialogModel::openEdit(int line) {
    const Entry& entry = m_ws.entries().at(line);
    openNew(entry.date());
    m_mode = Mode::Edit;
    m_editedLine = line;
    m_editedRest = entry.rest();
    m_dateBefore = entry.field(DateField);
    m_own = m_ws.entries().book(entry.ownBook());
    m_counterpart = m_ws.entries().book(entry.counterBook());
    m_description = entry.field(DescriptionField);
    setIncome(entry.income());
    setExpense(entry.expense());
    const BookRef main = m_ws.mainBook();
    if (m_counterpart == m_own) {
        pickText(ListPage::AccountTitles, entry.field(TitleField));
    } else if (isKind(m_counterpart, BookKind::PettyCash) ||
               (isKind(m_own, BookKind::PettyCash) && m_counterpart == main)) {
        pickText(ListPage::PettyCashBooks, m_counterpart->name);
    } else if (isKind(m_counterpart, BookKind::Bank) ||
               (isKind(m_own, BookKind::Bank) && m_counterpart == main)) {
        pickText(ListPage::BankBooks, m_counterpart->name);
    } else {
        pickText(ListPage::AccountTitles, entry.field(TitleField));
    }
}

// Shows the page with the text picked, keeping the text even when the list lacks it.
void EntryDialogModel::pickText(ListPage page, const QString& text) {
    m_page = page;
    endLookup();
    m_descriptions->changePage(page);
    const int index = static_cast<int>(pageItems(page).indexOf(text));
    m_picked[static_cast<size_t>(page)] = index;
    m_descriptions->pick(page, index);
    m_title = text;
}

QStringList EntryDialogModel::pageItems(ListPage page) const {
    if (page == ListPage::AccountTitles) {
        return m_titles;
    }
    const BookKind kind = page == ListPage::PettyCashBooks ? BookKind::PettyCash : BookKind::Bank;
    QStringList names = bookNames(m_ws.bookLines(kind));
    if (isKind(m_own, kind)) {
        names.removeAll(m_own->name);
        names.prepend(m_ws.mainTitle());
    }
    return names;
}

QString EntryDialogModel::pageCaption(ListPage page) const {
    switch (page) {
        case ListPage::AccountTitles:
            return m_own == m_ws.mainBook() ? QStringLiteral("科目") : QStringLiteral("科目リスト");
        case ListPage::PettyCashBooks:
            return QStringLiteral("小口現金");
        default:
            return QStringLiteral("預金帳");
    }
}

QString EntryDialogModel::titleLabel() const {
    switch (m_page) {
        case ListPage::AccountTitles:
            return QStringLiteral("科　目");
        case ListPage::PettyCashBooks:
            return QStringLiteral("小口現金帳簿");
        default:
            return QStringLiteral("預金出納帳簿");
    }
}

void EntryDialogModel::changePage(ListPage page) {
    m_page = page;
    endLookup();
    // Another list is another search.
    m_typedAhead.clear();
    m_title.clear();
    m_description.clear();
    m_descriptions->changePage(page);
    const int picked = pickedIndex();
    const QStringList items = pageItems(page);
    if (picked >= 0 && picked < items.size()) {
        m_title = items[picked];
    }
}

void EntryDialogModel::pick(int index) {
    const QStringList items = pageItems(m_page);
    if (index < 0 || index >= items.size()) {
        return;
    }
    m_picked[static_cast<size_t>(m_page)] = index;
    m_title = items[index];
    m_descriptions->pick(m_page, index);
}

void EntryDialogModel::typeInList(const QString& typed, qint64 atMilliseconds) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        return;
    }
    const bool goesOn = !m_typedAhead.isEmpty() && atMilliseconds >= m_typedAt &&
                        atMilliseconds - m_typedAt < TypeAheadPause;
    m_typedAhead = goesOn ? m_typedAhead + text : text;
    endLookup();
    m_typedAt = atMilliseconds;
    const QStringList items = pageItems(m_page);
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].startsWith(m_typedAhead, Qt::CaseInsensitive)) {
            pick(i);
            return;
        }
    }
    m_beeper.beep();
}

void EntryDialogModel::setAmountText(AmountField field, const QString& text) {
    const TypedAmount read = readTypedAmount(text, AmountDigits);
    m_amounts[index(field)] = read.read() ? AmountInput{read.value, {}} : AmountInput{{}, text};
}

void EntryDialogModel::amountTextCommitted(AmountField field) {
    refusedAmountText(field);
}

// True after the notice on a field whose text names no amount.
bool EntryDialogModel::refusedAmountText(AmountField field) {
    const QString& text = m_amounts[index(field)].unread;
    if (text.isEmpty()) {
        return false;
    }
    const QString name =
        field == AmountField::Income ? QStringLiteral("収入") : QStringLiteral("支出");
    const TypedAmount read = readTypedAmount(text, AmountDigits);
    if (read.status == TypedAmount::Status::TooLarge) {
        refused(check(), name + QStringLiteral("の「") + text +
                             QStringLiteral("」は大きすぎます。") + QString::number(AmountDigits) +
                             QStringLiteral("桁までの金額を入力して下さい"));
    } else {
        refused(check(), name + QStringLiteral("の「") + text +
                             QStringLiteral("」は金額として読めません。数字で入力して下さい"));
    }
    return true;
}

EntryDialogModel::AmountField EntryDialogModel::amountAfterDescription() {
    if (m_page != ListPage::AccountTitles || isBlank(m_title)) {
        return AmountField::Expense;
    }
    return m_sides.isIncome(m_ws, m_title) ? AmountField::Income : AmountField::Expense;
}

void EntryDialogModel::calendarClick(int cell, bool shift) {
    if (const auto date = m_calendar->clickDay(cell, shift)) {
        setDate(*date);
    }
}

void EntryDialogModel::previousMonth() {
    m_calendar->previousMonth();
    m_date = m_calendar->selectedDate();
}

void EntryDialogModel::nextMonth() {
    m_calendar->nextMonth();
    m_date = m_calendar->selectedDate();
}

void EntryDialogModel::today() {
    m_date = m_calendar->selectToday();
}

QString EntryDialogModel::dateText() const {
    return formatDate(m_date);
}

bool EntryDialogModel::typeDate(const QString& text) {
    const PeriodTable& periods = m_ws.periods();
    const DateSpan year{firstDayOfRecords(periods), periods[periods.lastPeriod()].end};
    const TypedDate typed = readTypedDate(text, m_date, year);
    if (!typed.problem.isEmpty()) {
        return refused(check(), typed.problem);
    }
    setDate(typed.date);
    return true;
}

void EntryDialogModel::moveDate(int days) {
    setDate(m_date.addDays(days));
}

void EntryDialogModel::moveMonths(int months) {
    setDate(m_date.addMonths(months));
}

void EntryDialogModel::descriptionClick(int column, int row) {
    if (const auto text = m_descriptions->cellClick(column, row)) {
        m_description = *text;
    }
}

bool EntryDialogModel::refused(const QString& heading, const QString& text) {
    m_prompter.showNotice(heading, text);
    return false;
}

// The checks of the amounts, the title and the description, in their order.
bool EntryDialogModel::checkFields() {
    // An amount that cannot be read is never taken for none.
    if (refusedAmountText(AmountField::Income) || refusedAmountText(AmountField::Expense)) {
        return false;
    }
    const Amount zero;
    const Amount in = income();
    const Amount out = expense();
    if (in > zero && out > zero) {
        return refused(
            check(),
            QStringLiteral("収入・支出に金額が入力されています。どちらか一方のみ入力して下さい"));
    }
    if (in == zero && out == zero) {
        if (!(isBlank(m_title) && isBlank(m_description))) {
            return refused(
                check(),
                QStringLiteral(
                    "収入・支出がどちらも入力されていません。どちらか一方には必ず入力して下さい"));
        }
        const DialogResult answer = m_prompter.taskMessage(
            applicationTitle(), QString(), TaskButtons::YesNo, TaskIcon::Question,
            QStringLiteral("空白行として登録しますか？"));
        // A blank line needs neither a title nor a description.
        return answer == DialogResult::Yes;
    }
    if (isBlank(m_title)) {
        return refused(check(), QStringLiteral("科目が入力されていません"));
    }
    if (isBlank(m_description)) {
        return refused(check(), QStringLiteral("摘要が入力されていません"));
    }
    return true;
}

// The period of the entry date, or 0 after a refusal.
int EntryDialogModel::periodForDate() {
    const QDate first = firstDayOfRecords(m_ws.periods());
    if (m_date < first.addDays(-1)) {
        refused(check(), QStringLiteral("開始日以前の日付は入力できません\r\n記録開始日は") +
                             formatDate(first) + QStringLiteral("です"));
        return 0;
    }
    const int period = periodOfDate(m_ws.periods(), m_date);
    if (period == 0) {
        refused(
            check(),
            QStringLiteral(
                "指定された日付はどの月切にも該当しません。環境設定の期間設定を確認して下さい。"));
        return 0;
    }
    if (isPeriodLocked(m_ws.periods(), period)) {
        refused(check(),
                QStringLiteral("この月のデ－タはロックされていますので入力はできません。"));
        return 0;
    }
    return period;
}

// The title stored in the line for the (cleaned) title of the field and the
// counterpart, by list page and own kind.
QString EntryDialogModel::storedTitle(const QString& title, BookRef& counterpart) const {
    const QString main = m_ws.mainTitle();
    switch (m_page) {
        case ListPage::AccountTitles:
            counterpart = isKind(m_own, BookKind::Cash) || !m_own ? m_ws.mainBook() : *m_own;
            return title;
        case ListPage::PettyCashBooks:
            counterpart = {!isKind(m_own, BookKind::Cash) && title == main ? BookKind::Cash
                                                                           : BookKind::PettyCash,
                           title};
            return QStringLiteral("小口現金");
        default:
            counterpart = {
                !isKind(m_own, BookKind::Cash) && title == main ? BookKind::Cash : BookKind::Bank,
                title};
            return QStringLiteral("預金");
    }
}

BookRef EntryDialogModel::ownBookOfLine() const {
    return m_own.value_or(m_ws.mainBook());
}

// Cash in hand cannot fall below zero: a change that makes a cash or petty-cash
// book end a day negative is most likely a wrong field or a missing entry, so
// it is registered only when the user confirms it. Bank books may overdraw.
bool EntryDialogModel::confirmCashBalance(const BookRef& counterpart) {
    const EntryChange change{m_mode == Mode::Edit ? m_editedLine : -1,
                             m_date,
                             ownBookOfLine(),
                             counterpart,
                             income(),
                             expense()};
    // Both books of a transfer; an edited line's former counterpart (empty for
    // a new entry) loses what the line gave it.
    QList<BookRef> books;
    for (const BookRef& book : {change.own, counterpart, m_counterpart.value_or(counterpart)}) {
        if ((book.kind == BookKind::Cash || book.kind == BookKind::PettyCash) &&
            !books.contains(book)) {
            books.append(book);
        }
    }
    const auto negative = firstDayTurnedNegative(m_ws, books, change);
    if (!negative) {
        return true;
    }
    const QString text = QStringLiteral("現金残高がマイナスになります（") +
                         formatDate(negative->date) + u'、' + negative->balance.toDisplayString() +
                         QStringLiteral("円）。登録しますか？");
    return m_prompter.taskMessage(applicationTitle(), QString(), TaskButtons::YesNo,
                                  TaskIcon::Question, text) == DialogResult::Yes;
}

QString EntryDialogModel::entryLine(int period, const QString& title, const BookRef& counterpart,
                                    int sequence) const {
    const BookRef own = ownBookOfLine();
    return joinEntryFields(
        {monthKey(period), formatDate(m_date), QString::number(sequence), title, m_description,
         income().toPlainString(), expense().toPlainString(), QString(), kindWord(own.kind),
         own.name, kindWord(counterpart.kind), counterpart.name},
        m_editedRest);
}

// After every line of the same date: appended, or inserted after the last line
// dated on or before it, or first.
int EntryDialogModel::place(EntryList& entries, const QString& line) const {
    const qint64 day = m_date.toJulianDay();
    int at = 0;
    if (entries.isEmpty() || day >= entries.at(entries.count() - 1).day()) {
        at = entries.count();
    } else if (day >= entries.at(0).day()) {
        at = entries.count();
        while (at > 0 && entries.at(at - 1).day() > day) {
            --at;
        }
    }
    entries.insert(at, line);
    return at;
}

bool EntryDialogModel::registerEntry() {
    if (!m_ws.mayChange()) {
        return false;
    }
    if (!checkFields()) {
        return false;
    }
    // Text the year file cannot hold would come back as "?".
    for (const QString& text : {m_title, m_description}) {
        if (const auto message = unsavableCharacterMessage(text)) {
            return refused(check(), *message);
        }
    }
    const int period = periodForDate();
    if (period == 0) {
        return false;
    }
    // No sum of the year may leave the amount range, now or when it is next opened.
    if (!amountsFit(m_ws, income() + expense())) {
        return refused(check(), Amount::outOfRangeMessage());
    }
    BookRef counterpart;
    const QString title = storedTitle(withoutQuotesAndCommas(m_title), counterpart);
    // A line the year file would be refused for when it is next opened is never made.
    if (const auto tooLong =
            lineTooLongMessage(entryLine(period, title, counterpart, m_ws.entries().count()))) {
        return refused(check(), *tooLong);
    }
    // Declined, the dialog stays as it was, its fields as typed.
    if (!confirmCashBalance(counterpart)) {
        return false;
    }
    m_ledger.state().currentMonth = period;
    m_description = withoutQuotesAndCommas(m_description);
    m_title = withoutQuotesAndCommas(m_title);

    YearEdit edit(m_ws);
    EntryList& entries = edit.entries();
    const bool sameDate = m_mode == Mode::Edit && formatDate(m_date) == m_dateBefore;
    if (m_mode == Mode::Edit && !sameDate) {
        entries.remove(m_editedLine);
    }
    const QString line = entryLine(period, title, counterpart, entries.count());
    int placed = m_editedLine;
    if (sameDate) {
        entries.replace(m_editedLine, line);
    } else {
        placed = place(entries, line);
    }
    m_ledger.selectDate(m_date);
    edit.finish();
    // The ledger follows the entry: its row is selected and scrolled to.
    m_ledger.refreshSelectingLine(placed);
    clearFields();
    endLookup();
    // The next look-up counts this entry too.
    ++m_titleUses[title];
    if (counterpart != ownBookOfLine()) {
        ++m_bookUses[counterpart.name];
        ++m_bookUses[ownBookOfLine().name];
    }
    if (m_mode == Mode::Edit || !m_continuous) {
        m_closed = true;
    }
    return true;
}

void EntryDialogModel::deleteEntry() {
    if (m_mode != Mode::Edit || !m_ws.mayChange()) {
        return;
    }
    const QString heading =
        yearText() + u'/' + monthText() + u'/' + dayText() + u':' + m_title + u' ' + m_description;
    const DialogResult answer =
        m_prompter.taskMessage(applicationTitle(), heading, TaskButtons::YesNo, TaskIcon::Question,
                               QStringLiteral("削除していいですか？"));
    if (answer != DialogResult::Yes) {
        return;
    }
    YearEdit edit(m_ws);
    edit.entries().remove(m_editedLine);
    m_ledger.recomputeBalances();
    edit.finish();
    m_closed = true;
}

}  // namespace tallyrix
