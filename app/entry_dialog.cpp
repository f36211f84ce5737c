#include "app/entry_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <chrono>
#include <utility>

#include "app/input_method_switch.h"
#include "app/preedit_guard.h"
#include "core/app_title.h"
#include "widgets/calendar_widget.h"
#include "widgets/date_edit.h"
#include "widgets/grid_look.h"
#include "widgets/numeric_edit.h"

namespace tallyrix {
namespace {

constexpr int kGridColumnWidth = 140;
constexpr int kGridRowHeight = 20;
constexpr std::array<ListPage, 3> kPages{ListPage::AccountTitles, ListPage::PettyCashBooks,
                                         ListPage::BankBooks};

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A list the user types into, the input method included: an item view turns
// the input method off whenever its current item is not editable.
class TypedList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QListWidget::currentChanged(current, previous);
        setAttribute(Qt::WA_InputMethodEnabled);
    }
    void focusInEvent(QFocusEvent* event) override {
        QListWidget::focusInEvent(event);
        setAttribute(Qt::WA_InputMethodEnabled);
    }
    // The frame shows where typing goes, as an edit's frame does.
    bool event(QEvent* event) override {
        const bool done = QListWidget::event(event);
        if (event->type() == QEvent::Paint && hasFocus()) {
            QPainter painter(this);
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        return done;
    }
};

bool isEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool hasCommandModifier(const QKeyEvent* event) {
    return (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) !=
           Qt::NoModifier;
}

// An amount as the model holds it: the text that names no amount as typed,
// otherwise the amount itself.
void showAmount(NumericEdit* edit, const QString& unread, Amount amount) {
    if (!unread.isEmpty()) {
        if (edit->text() != unread) {
            edit->setText(unread);
        }
        return;
    }
    // Setting the same value again would throw away the caret and the undo steps.
    if (!edit->holdsAmount() || edit->value() != amount) {
        edit->setValue(amount);
    }
}

}  // namespace

qint64 EntryDialog::steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

EntryDialog::EntryDialog(EntryDialogModel& model, QWidget* parent, KeyClock clock)
    : ModelDialog(parent),
      m_model(model),
      m_guard(new PreeditGuard(this)),
      m_clock(std::move(clock)) {
    setObjectName(QStringLiteral("entryDialog"));
    setWindowTitle(applicationTitle());

    auto* top = new QHBoxLayout;
    top->addWidget(createDatePanel());
    top->addWidget(createPages(), 1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(createDescriptionGrid());
    lower->addWidget(createAmountsAndButtons(), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(createFields());
    layout->addLayout(lower);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connectModel();
    connectKeys();
    orderTabs();
    refresh();
    // A new entry starts with its account title, an edit with what it says.
    if (m_model.mode() == EntryDialogModel::Mode::New) {
        m_title->setFocus();
    } else {
        m_description->setFocus();
    }
}

EntryDialog::~EntryDialog() = default;

QWidget* EntryDialog::createDatePanel() {
    auto* panel = new QWidget(this);
    m_calendar = new CalendarWidget(m_model.calendar(), panel);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setFixedSize(m_calendar->sizeHint());

    m_date = new DateEdit(QStringLiteral("date"), panel);
    m_date->setFixedWidth(m_date->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) +
                          24);
    m_date->installEventFilter(this);
    // Alt+H: 日付 (hizuke); the dialog's other letters are its buttons'.
    auto* label = new QLabel(QStringLiteral("日付(&H)"), panel);
    label->setObjectName(QStringLiteral("dateLabel"));
    label->setBuddy(m_date);
    auto* date = new QHBoxLayout;
    date->addStretch();
    date->addWidget(label);
    date->addWidget(m_date);
    date->addStretch();

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calendar);
    layout->addLayout(date);
    return panel;
}

QTabWidget* EntryDialog::createPages() {
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    // The pages change with Ctrl+Tab; the tab bar is no stop of its own.
    m_pages->setFocusPolicy(Qt::NoFocus);
    m_pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    const std::array<QString, 3> names{QStringLiteral("titleList"), QStringLiteral("pettyCashList"),
                                       QStringLiteral("bankList")};
    for (size_t i = 0; i < kPages.size(); ++i) {
        auto* list = new TypedList(m_pages);
        list->setObjectName(names[i]);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // Titles are typed to be found, in Japanese as well.
        list->setAttribute(Qt::WA_InputMethodEnabled);
        list->installEventFilter(this);
        m_lists[i] = list;
        m_pages->addTab(list, m_model.pageCaption(kPages[i]));
    }
    m_pages->setMinimumWidth(220);
    return m_pages;
}

QWidget* EntryDialog::createFields() {
    auto* panel = new QWidget(this);
    m_titleLabel = caption(QString(), panel);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_title = new QLineEdit(panel);
    m_title->setObjectName(QStringLiteral("title"));
    // Found by code or romaji, so the input method is switched off here (after
    // 摘要 switched it on); kana or a name it commits, when turned on, are read too.
    m_title->setAttribute(Qt::WA_InputMethodEnabled);
    m_title->setInputMethodHints(Qt::ImhPreferLatin);
    InputMethodSwitch::desktop().watch(m_title, InputMethodSwitch::Mode::Off);
    m_title->installEventFilter(this);
    m_guard->watch(m_title);

    m_description = new QLineEdit(panel);
    m_description->setObjectName(QStringLiteral("description"));
    // Descriptions are typed in Japanese: the input method is switched on
    // whenever the field gets the keyboard, as a new window starts it off.
    m_description->setAttribute(Qt::WA_InputMethodEnabled);
    InputMethodSwitch::desktop().watch(m_description, InputMethodSwitch::Mode::On);
    m_guard->watch(m_description);

    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(m_titleLabel, 0, 0);
    layout->addWidget(m_title, 0, 1);
    layout->addWidget(caption(QStringLiteral("摘　要"), panel), 1, 0);
    layout->addWidget(m_description, 1, 1, 1, 2);
    // The title field is half as wide as the description field.
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    return panel;
}

QWidget* EntryDialog::createDescriptionGrid() {
    auto* panel = new QWidget(this);
    auto* label = new QLabel(QStringLiteral("摘要リスト[登録はダブルクリック]"), panel);

    m_grid = new QTableWidget(kDescriptionRows, kDescriptionColumns + 1, panel);
    m_grid->setObjectName(QStringLiteral("descriptionGrid"));
    applyGridLook(*m_grid, kGridRowHeight);
    // One description is one cell, not a row.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->horizontalHeader()->hide();
    m_grid->setColumnHidden(0, true);
    for (int column = 1; column <= kDescriptionColumns; ++column) {
        m_grid->setColumnWidth(column, kGridColumnWidth);
    }
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->installEventFilter(this);
    const int frame = 2 * m_grid->frameWidth();
    m_grid->setFixedSize(kDescriptionColumns * kGridColumnWidth + frame,
                         kDescriptionRows * kGridRowHeight + frame);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(m_grid);
    return panel;
}

QWidget* EntryDialog::createAmountsAndButtons() {
    auto* panel = new QWidget(this);
    m_income = new NumericEdit(panel);
    m_income->setObjectName(QStringLiteral("income"));
    m_expense = new NumericEdit(panel);
    m_expense->setObjectName(QStringLiteral("expense"));
    for (NumericEdit* amount : {m_income, m_expense}) {
        amount->setMaxDigits(EntryDialogModel::AmountDigits);
        // The model says what is wrong with text that names no amount.
        amount->setKeepsUnreadableText(true);
        m_guard->watch(amount);
    }
    m_continuous = new QCheckBox(QStringLiteral("連続入力"), panel);
    m_continuous->setObjectName(QStringLiteral("continuous"));

    m_register = dialogButton(QStringLiteral("登　録"), QStringLiteral("registerButton"), panel);
    // Alt+D: the dialog's keys are otherwise the date's and the pages'.
    m_delete = dialogButton(QStringLiteral("削  除(&D)"), QStringLiteral("deleteButton"), panel);
    m_close = dialogButton(QStringLiteral("閉じる"), QStringLiteral("closeButton"), panel);

    auto* amounts = new QGridLayout;
    amounts->addWidget(caption(QStringLiteral("収　入"), panel), 0, 0);
    amounts->addWidget(m_income, 0, 1);
    amounts->addWidget(caption(QStringLiteral("支　出"), panel), 1, 0);
    amounts->addWidget(m_expense, 1, 1);
    amounts->addWidget(m_continuous, 2, 1);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->addSpacing(18);
    layout->addLayout(amounts);
    layout->addStretch();
    for (QPushButton* b : {m_register, m_delete, m_close}) {
        layout->addWidget(b, 0, Qt::AlignRight);
    }
    return panel;
}

void EntryDialog::connectModel() {
    connect(m_calendar, &CalendarWidget::dayClicked, this,
            [this](int cell, bool shift) { act([&] { m_model.calendarClick(cell, shift); }); });
    connect(m_calendar, &CalendarWidget::previousClicked, this,
            [this] { act([this] { m_model.previousMonth(); }); });
    connect(m_calendar, &CalendarWidget::nextClicked, this,
            [this] { act([this] { m_model.nextMonth(); }); });
    connect(m_calendar, &CalendarWidget::todayClicked, this,
            [this] { act([this] { m_model.today(); }); });

    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_refreshing && index >= 0) {
            act([&] { m_model.changePage(kPages[static_cast<size_t>(index)]); });
        }
    });
    for (QListWidget* list : m_lists) {
        // A click on the row already selected changes no selection; it is a
        // pick all the same.
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            act([&] { m_model.pickCode(item->data(Qt::UserRole).toInt()); });
        });
        // What the user selects, not where focus lands: a list entered by Tab
        // gets a current row but picks nothing.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
            const QList<QListWidgetItem*> selected = list->selectedItems();
            if (!m_refreshing && !selected.isEmpty()) {
                act([&] { m_model.pickCode(selected.first()->data(Qt::UserRole).toInt()); });
            }
        });
    }

    // The fields are the model's: every change goes there at once, so what a
    // command reads is what the user sees.
    connect(m_description, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_model.setDescription(text); });
    // What the user types (not what refresh shows) looks the title up.
    connect(m_title, &QLineEdit::textEdited, this,
            [this](const QString& text) { act([&] { m_model.typeTitle(text); }); });
    using Field = EntryDialogModel::AmountField;
    for (const Field field : {Field::Income, Field::Expense}) {
        NumericEdit* edit = amountEdit(field);
        // Only what the user changes: the model's own amount, shown, stays exact.
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
            if (!m_refreshing) {
                m_model.setAmountText(field, text);
            }
        });
        connect(edit, &NumericEdit::unreadableTextCommitted, this,
                [this, field] { act([&] { m_model.amountTextCommitted(field); }); });
    }
    connect(m_continuous, &QCheckBox::toggled, this,
            [this](bool on) { m_model.setContinuousInput(on); });

    connect(m_guard, &PreeditGuard::enterPressed, this, &EntryDialog::enterIn);

    connect(m_grid, &QTableWidget::cellClicked, this, &EntryDialog::takeDescription);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        act([&] { m_model.descriptions().cellDoubleClick(column, row); });
    });

    connect(m_register, &QPushButton::clicked, this, &EntryDialog::registerEntry);
    connect(m_delete, &QPushButton::clicked, this,
            [this] { act([this] { m_model.deleteEntry(); }); });
    connect(m_close, &QPushButton::clicked, this, &EntryDialog::reject);
}

void EntryDialog::connectKeys() {
    const auto shortcut = [this](QKeyCombination keys, const std::function<void()>& action) {
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this,
                [this, action] { act(action); });
    };
    shortcut(Qt::Key_PageUp, [this] { m_model.moveDate(-1); });
    shortcut(Qt::Key_PageDown, [this] { m_model.moveDate(1); });
    shortcut(Qt::CTRL | Qt::Key_PageUp, [this] { m_model.moveMonths(-1); });
    shortcut(Qt::CTRL | Qt::Key_PageDown, [this] { m_model.moveMonths(1); });
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::SHIFT | Qt::Key_Tab,
                                       Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab}) {
        const int by = keys.keyboardModifiers().testFlag(Qt::ShiftModifier) ? -1 : 1;
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this,
                [this, by] { stepPage(by); });
    }
    // The ledger's keys for its books: the entry goes on in the book chosen.
    using OtherBook = EntryDialogModel::OtherBook;
    for (const auto& [key, book] :
         {std::pair{Qt::Key_1, OtherBook::Main}, std::pair{Qt::Key_2, OtherBook::PettyCash},
          std::pair{Qt::Key_3, OtherBook::Bank}}) {
        shortcut(Qt::CTRL | key, [this, book] { m_model.closeForBook(book); });
    }
    connect(m_calendar, &CalendarWidget::daysStepped, this,
            [this](int days) { act([&] { m_model.moveDate(days); }); });
    m_description->installEventFilter(this);
}

void EntryDialog::orderTabs() {
    QList<QWidget*> chain{m_title};
    chain.append(QList<QWidget*>(m_lists.begin(), m_lists.end()));
    chain << m_description << m_income << m_expense << m_continuous << m_register << m_delete
          << m_close << m_grid << m_calendar << m_date;
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        setTabOrder(chain[i], chain[i + 1]);
    }
}

QListWidget* EntryDialog::shownList() const {
    return m_lists[static_cast<size_t>(m_model.page())];
}

NumericEdit* EntryDialog::amountEdit(EntryDialogModel::AmountField field) const {
    return field == EntryDialogModel::AmountField::Income ? m_income : m_expense;
}

void EntryDialog::focusAmountAfterDescription() {
    // Entered by the keyboard, the amount field selects its text.
    amountEdit(m_model.amountAfterDescription())->setFocus(Qt::OtherFocusReason);
}

void EntryDialog::stepPage(int by) {
    const int count = static_cast<int>(kPages.size());
    const int next = (static_cast<int>(m_model.page()) + by + count) % count;
    act([&] { m_model.changePage(kPages[static_cast<size_t>(next)]); });
    // From the title field the book is typed there too.
    if (!m_title->hasFocus()) {
        shownList()->setFocus(Qt::TabFocusReason);
    }
}

void EntryDialog::takeDescription(int row, int column) {
    act([&] { m_model.descriptionClick(column, row); });
    focusAmountAfterDescription();
}

void EntryDialog::enterGrid() {
    m_grid->setFocus(Qt::TabFocusReason);
    if (!m_grid->currentIndex().isValid()) {
        m_grid->setCurrentCell(0, 1);
    }
}

bool EntryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::InputMethod) {
        // Text committed in a list is typed into it, like a key.
        const QString commit = static_cast<QInputMethodEvent*>(event)->commitString();
        auto* list = qobject_cast<QListWidget*>(watched);
        if (list != nullptr && !commit.isEmpty()) {
            act([&] { m_model.typeInList(commit, m_clock()); });
            return true;
        }
    }
    if (watched == m_date && event->type() == QEvent::FocusOut) {
        dateLeft(static_cast<QFocusEvent*>(event)->reason());
    }
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QListWidget*>(watched)) {
        // In the list Page Up and Page Down scroll it; elsewhere they move the date.
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) &&
            key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    if (watched == m_title && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // Looking elsewhere (but in the list) the field shows the picked item again.
        if (m_model.lookingUp() && QApplication::focusWidget() != shownList()) {
            act([this] { m_model.endLookup(); });
        }
    }
    if (event->type() != QEvent::KeyPress) {
        return ModelDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_date) {
        return dateKey(key);
    }
    if (watched == m_title) {
        return titleKey(key);
    }
    if (auto* list = qobject_cast<QListWidget*>(watched)) {
        return listKey(list, key);
    }
    if (watched == m_grid) {
        return gridKey(key);
    }
    if (watched == m_description && key->key() == Qt::Key_Down && !hasCommandModifier(key) &&
        !m_guard->composing(m_description)) {
        enterGrid();
        return true;
    }
    return ModelDialog::eventFilter(watched, event);
}

bool EntryDialog::listKey(QListWidget* list, QKeyEvent* event) {
    const int row = list->currentRow();
    if (isEnter(event)) {
        // Enter chooses the highlighted item (the first one when none is, as
        // after a change of date or page) and goes on to the description.
        if (row >= 0) {
            act([&] { m_model.pickCode(list->item(row)->data(Qt::UserRole).toInt()); });
        }
        confirmTitle();
        return true;
    }
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (arrow && list->selectedItems().isEmpty() && list->count() > 0) {
        // The first arrow picks the row shown current, not the one after it.
        act([&] { m_model.pickCode(list->item(std::max(row, 0))->data(Qt::UserRole).toInt()); });
        return true;
    }
    const QString text = event->text();
    if (!hasCommandModifier(event) && !text.trimmed().isEmpty() && text.front().isPrint()) {
        act([&] { m_model.typeInList(text, m_clock()); });
        return true;
    }
    return false;
}

bool EntryDialog::typeDate() {
    if (m_date->text() == m_shownDate) {
        return true;
    }
    bool taken = false;
    act([&] { taken = m_model.typeDate(m_date->text()); });
    if (!taken) {
        // Refused: the text stays to be corrected, ready to be typed over.
        m_date->setFocus(Qt::OtherFocusReason);
        m_date->selectAll();
    }
    return taken;
}

bool EntryDialog::dateKey(QKeyEvent* event) {
    if (isEnter(event)) {
        // The day is set: the title comes next.
        if (typeDate()) {
            m_title->setFocus(Qt::TabFocusReason);
            m_title->selectAll();
        }
        return true;
    }
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && !hasCommandModifier(event)) {
        // Tab leaves the field only with a date the model took.
        return !typeDate();
    }
    return false;
}

bool EntryDialog::titleKey(QKeyEvent* event) {
    if (m_guard->composing(m_title) || hasCommandModifier(event)) {
        return false;
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        act([&] { m_model.moveInShown(event->key() == Qt::Key_Up ? -1 : 1); });
        m_title->selectAll();
        return true;
    }
    if (event->key() == Qt::Key_Tab && m_model.lookingUp()) {
        // Leaving by Tab takes the match as Enter does, and goes on.
        act([this] { m_model.confirmTitle(); });
    }
    return false;
}

void EntryDialog::dateLeft(Qt::FocusReason reason) {
    // A notice or a menu taking the keyboard is no leaving: the text stays.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        m_date->text() == m_shownDate) {
        return;
    }
    // Left by a click elsewhere: the text is taken when it names a day of the
    // year; otherwise the notice names it and the field shows the date again.
    bool taken = false;
    act([&] { taken = m_model.typeDate(m_date->text()); });
    if (!taken) {
        m_date->setText(m_shownDate);
    }
}

void EntryDialog::confirmTitle() {
    bool confirmed = false;
    act([&] { confirmed = m_model.confirmTitle(); });
    if (confirmed) {
        m_description->setFocus(Qt::TabFocusReason);
    }
}

bool EntryDialog::gridKey(QKeyEvent* event) {
    const QModelIndex current = m_grid->currentIndex();
    if (isEnter(event) || event->key() == Qt::Key_Space) {
        if (current.isValid()) {
            takeDescription(current.row(), current.column());
        }
        return true;
    }
    if (event->key() == Qt::Key_Up && (!current.isValid() || current.row() == 0)) {
        m_description->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void EntryDialog::keyPressEvent(QKeyEvent* event) {
    if (!isEnter(event)) {
        ModelDialog::keyPressEvent(event);
        return;
    }
    // Enter reaches the dialog from fields without a rule of their own: it
    // presses a button only when that button has focus.
    event->accept();
    if (auto* pressed = qobject_cast<QPushButton*>(focusWidget())) {
        pressed->click();
    }
}

void EntryDialog::registerEntry() {
    bool registered = false;
    act([&] { registered = m_model.registerEntry(); });
    // The next entry of the same day starts with its title, kept and
    // selected: a code typed replaces it, Enter keeps it.
    if (registered && !m_model.closed()) {
        m_title->setFocus(Qt::TabFocusReason);
        m_title->selectAll();
    }
}

void EntryDialog::enterIn(QLineEdit* edit) {
    if (edit == m_title) {
        confirmTitle();
    } else if (edit == m_description) {
        focusAmountAfterDescription();
    } else {
        registerEntry();
    }
}

void EntryDialog::reject() {
    act([this] { m_model.close(); });
}

void EntryDialog::refresh() {
    m_refreshing = true;
    // A date typed and refused stays as typed, to be corrected; a date the
    // model moved to is shown.
    if (m_model.dateText() != m_shownDate) {
        m_shownDate = m_model.dateText();
        m_date->setText(m_shownDate);
        // Typing in the field after PageDown replaces the date shown.
        if (m_date->hasFocus()) {
            m_date->selectAll();
        }
    }
    m_calendar->refresh();

    refreshPages();
    m_titleLabel->setText(m_model.titleLabel());
    // Setting the same text again would throw away the caret and the selection.
    if (m_title->text() != m_model.titleFieldText()) {
        m_title->setText(m_model.titleFieldText());
        // A title shown (another page's, after a registration) is typed over.
        if (!m_model.lookingUp() && m_title->hasFocus()) {
            m_title->selectAll();
        }
    }
    // Setting the same text again would throw away the caret and the undo steps.
    if (m_description->text() != m_model.description()) {
        m_description->setText(m_model.description());
    }
    using Field = EntryDialogModel::AmountField;
    showAmount(m_income, m_model.unreadAmountText(Field::Income), m_model.income());
    showAmount(m_expense, m_model.unreadAmountText(Field::Expense), m_model.expense());
    m_continuous->setChecked(m_model.continuousInput());
    refreshGrid();
    m_refreshing = false;
}

void EntryDialog::refreshPages() {
    for (size_t i = 0; i < kPages.size(); ++i) {
        m_pages->setTabText(static_cast<int>(i), m_model.pageCaption(kPages[i]));
    }
    const auto current = static_cast<size_t>(m_model.page());
    m_pages->setCurrentIndex(static_cast<int>(current));
    for (size_t i = 0; i < kPages.size(); ++i) {
        // Blank slots are no items: they can be neither picked nor highlighted.
        const QList<TitleChoice> choices =
            i == current ? m_model.shownChoices() : m_model.pageChoices(kPages[i]);
        QListWidget* list = m_lists[i];
        bool same = list->count() == choices.size();
        for (int row = 0; same && row < list->count(); ++row) {
            same = list->item(row)->data(Qt::UserRole).toInt() == choices[row].code &&
                   list->item(row)->data(Qt::UserRole + 1).toString() == choices[row].name;
        }
        if (!same) {
            list->clear();
            for (const TitleChoice& choice : choices) {
                auto* item =
                    new QListWidgetItem(QString::number(choice.code) + u' ' + choice.name, list);
                item->setData(Qt::UserRole, choice.code);
                item->setData(Qt::UserRole + 1, choice.name);
                item->setToolTip(choice.reading);
            }
        }
    }
    QListWidget* list = m_lists[current];
    const int row = m_model.shownRow();
    if (row < 0) {
        list->setCurrentRow(-1);
        list->clearSelection();
    } else if (list->currentRow() != row || !list->item(row)->isSelected()) {
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
}

void EntryDialog::refreshGrid() {
    // A highlight belongs to the description it was on, not to the cell: with
    // another title's list it would point at an unrelated description.
    const QString list = m_model.descriptions().currentFile();
    if (list != m_gridList) {
        m_gridList = list;
        m_grid->clearSelection();
        m_grid->setCurrentIndex(QModelIndex());
    }
    const DescriptionGrid& grid = m_model.descriptions().grid();
    for (int row = 0; row < kDescriptionRows; ++row) {
        for (int column = 1; column <= kDescriptionColumns; ++column) {
            QTableWidgetItem* item = m_grid->item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                m_grid->setItem(row, column, item);
            }
            item->setText(grid.cell(column, row));
        }
    }
}

}  // namespace tallyrix
