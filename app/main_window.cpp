#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/book_dialogs.h"
#include "app/command_table.h"
#include "app/enter_key.h"
#include "app/entry_dialog.h"
#include "app/grid_entry_row.h"
#include "app/help_window.h"
#include "app/input_method_switch.h"
#include "app/print_preview.h"
#include "app/print_settings_page.h"
#include "app/settings_dialog.h"
#include "app/title_master_dialog.h"
#include "core/app_title.h"
#include "core/prompter.h"
#include "ledger/periods.h"
#include "widgets/book_grid.h"
#include "widgets/calendar_widget.h"
#include "widgets/gradient_panel.h"
#include "widgets/grid_look.h"
#include "widgets/ledger_grid.h"
#include "widgets/monthly_grid.h"
#include "widgets/summary_graph.h"

namespace tallyrix {
namespace {

QLabel* groupLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("color:#33415c; background:#dfe6f0; border-radius:3px; padding:1px 6px;"));
    return label;
}

}  // namespace

MainWindow::MainWindow(Prompter& prompter, const Folders& folders, const QStringList& arguments,
                       MainWindowModel::Clock clock, QWidget* parent)
    : QMainWindow(parent),
      m_printer(std::make_unique<QtPrinterService>(this)),
      m_model(std::make_unique<MainWindowModel>(prompter, folders, arguments, std::move(clock))) {
    setObjectName(QStringLiteral("mainWindow"));
    m_model->setWindow(this);
    m_model->setPrinter(*m_printer);
    m_printPages = std::make_unique<PrintPages>(
        *m_model->printPage(), [this](const std::function<void()>& command) { run(command); });
    m_model->initWorkspace();
    setWindowTitle(applicationTitle());
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const MainWindowModel::WindowPlace place =
        m_model->initialGeometry(screen ? screen->availableGeometry() : QRect());
    if (place.frameAt) {
        // Not yet on the screen, a window moved is placed by its frame.
        resize(place.rect.size());
        move(place.rect.topLeft());
    } else {
        setGeometry(place.rect);
    }

    createActions();
    createMenus();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(createToolTabs());
    m_splitter = new QSplitter(Qt::Horizontal, central);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->addWidget(createSidePanel());
    m_splitter->addWidget(createWorkArea());
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({247, 1000});
    m_splitter->setCollapsible(0, false);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = m_splitter->sizes();
        const int width = m_model->splitterMoved(sizes.value(0));
        if (width != sizes.value(0)) {
            m_splitter->setSizes({width, sizes.value(1)});
        }
        m_sideWidth = width;
    });
    layout->addWidget(m_splitter, 1);
    setCentralWidget(central);
    createStatusBar();
    // Dialogs and messages come from the models as well as from the window.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    // The widgets still get focus and close events while they are taken down,
    // after the model is gone: nothing that reads the model may see them.
    qApp->removeEventFilter(this);
    delete m_entryRow;
    m_entryRow = nullptr;
    m_model->setWindow(nullptr);
}

QMenu* MainWindow::menu(int index) const {
    return index >= 0 && index < m_menus.size() ? m_menus[index] : nullptr;
}

void MainWindow::runGridEntry(const std::function<void()>& command) {
    const QScopedValueRollback<bool> inRow(m_inGridEntry, true);
    run(command);
}

bool MainWindow::gridEntryKey(int key, const QString& text) {
    // Off, the ledger's keys stay what they always were.
    if (!m_model->gridEntryOn()) {
        return false;
    }
    bool taken = false;
    runGridEntry([&] {
        switch (static_cast<LedgerGrid::EntryKey>(key)) {
            case LedgerGrid::EntryKey::Insert:
                taken = m_model->gridInsert();
                break;
            case LedgerGrid::EntryKey::Edit:
                taken = m_model->gridEdit();
                break;
            case LedgerGrid::EntryKey::Enter:
                taken = m_model->gridEnter();
                break;
            case LedgerGrid::EntryKey::Delete:
                taken = m_model->gridDelete();
                break;
            case LedgerGrid::EntryKey::Text:
                taken = m_model->gridTyped(text);
                break;
        }
    });
    // A key refused with a notice was the row's all the same.
    return taken || key != static_cast<int>(LedgerGrid::EntryKey::Text);
}

void MainWindow::run(const std::function<void()>& command) {
    // The door of every command: whatever goes wrong is told, and the window
    // then shows the state the command left.
    if (!m_inGridEntry) {
        m_model->gridEntry().cancel();
    }
    try {
        command();
    } catch (const std::exception& error) {
        reportError(m_model->prompter(), error);
    }
    m_model->followYear();
    refreshView();
}

bool MainWindow::commandEnabled(Command command) const {
    const CommandEntry& entry = commandEntry(command);
    return !entry.enabled || entry.enabled(*m_model);
}

void MainWindow::runCommand(Command command) {
    if (!commandEnabled(command)) {
        return;
    }
    run([this, command] { commandEntry(command).run(*m_model); });
}

QAction* MainWindow::action(Command command) const {
    return m_actions[static_cast<size_t>(command)];
}

void MainWindow::createActions() {
    for (const CommandEntry& entry : commandTable()) {
        auto* action = new QAction(entry.caption, this);
        action->setObjectName(QLatin1String(entry.name));
        action->setData(static_cast<int>(entry.command));
        if (!entry.shortcut.isEmpty()) {
            QList<QKeySequence> keys = {entry.shortcut};
            if (!entry.alternate.isEmpty()) {
                keys.append(entry.alternate);
            }
            action->setShortcuts(keys);
        }
        action->setCheckable(static_cast<bool>(entry.checked));
        connect(action, &QAction::triggered, this,
                [this, command = entry.command] { runCommand(command); });
        addAction(action);
        m_actions[static_cast<size_t>(entry.command)] = action;
    }
    for (int n = 1; n <= BackupMenu::kEntries; ++n) {
        auto* action = new QAction(QStringLiteral("---"), this);
        action->setObjectName(QStringLiteral("restoreBackup%1").arg(n));
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(Qt::Key_F1 + n - 1)));
        connect(action, &QAction::triggered, this,
                [this, n] { run([this, n] { m_model->restoreBackup(n); }); });
        addAction(action);
        m_backupActions[static_cast<size_t>(n - 1)] = action;
    }
}

void MainWindow::createMenus() {
    for (const MenuSpec& spec : mainMenu()) {
        QMenu* top = menuBar()->addMenu(spec.title);
        m_menus.append(top);
        const auto add = [&](QMenu* menu, Command command) {
            menu->addAction(action(command));
            if (spec.followsEditMenuState) {
                m_editMenuCommands.push_back(command);
            }
        };
        for (const MenuItem& item : spec.items) {
            switch (item.kind) {
                case MenuItem::Kind::Separator:
                    top->addSeparator();
                    break;
                case MenuItem::Kind::Command:
                    add(top, item.command);
                    break;
                case MenuItem::Kind::Submenu: {
                    QMenu* sub = top->addMenu(item.submenuTitle);
                    for (Command command : item.submenu) {
                        add(sub, command);
                    }
                    break;
                }
            }
        }
        if (spec.followsEditMenuState) {
            m_editMenu = top;
        }
        if (spec.holdsBackupEntries) {
            for (QAction* a : m_backupActions) {
                top->addAction(a);
            }
        }
    }
}

QWidget* MainWindow::createToolTab(const ToolTabSpec& tab) {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(new TitleBlock);
    for (const ToolGroupSpec& group : tab.groups) {
        auto* box = new QVBoxLayout;
        auto* buttons = new QHBoxLayout;
        for (const ToolButtonSpec& b : group.buttons) {
            const CommandEntry& entry = commandEntry(b.command);
            auto* button = new QToolButton;
            button->setObjectName(QStringLiteral("button_") + QLatin1String(entry.name));
            button->setProperty("command", static_cast<int>(b.command));
            button->setText(b.caption.isEmpty() ? entry.caption : b.caption);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setMinimumSize(72, 48);
            button->setAutoRaise(true);
            // A grey menu greys its items and their keys, not the tool buttons:
            // they run the command itself.
            connect(button, &QToolButton::clicked, this,
                    [this, command = b.command] { runCommand(command); });
            buttons->addWidget(button);
            m_toolButtons.push_back({button, b.command});
        }
        if (group.searchBoxes) {
            auto* boxes = new QVBoxLayout;
            m_dayMode = new QCheckBox(commandEntry(Command::ToggleDayMode).caption);
            m_dayMode->setObjectName(QStringLiteral("dayMode"));
            m_allBooks = new QCheckBox(QStringLiteral("全帳簿から検索"));
            m_allBooks->setObjectName(QStringLiteral("allBooks"));
            connect(m_dayMode, &QCheckBox::clicked, this,
                    [this] { runCommand(Command::ToggleDayMode); });
            connect(m_allBooks, &QCheckBox::clicked, this,
                    [this](bool on) { run([this, on] { m_model->search().setAllBooks(on); }); });
            boxes->addWidget(m_dayMode);
            boxes->addWidget(m_allBooks);
            buttons->insertLayout(0, boxes);
        }
        box->addLayout(buttons);
        box->addWidget(groupLabel(group.label));
        row->addLayout(box);
    }
    row->addStretch(1);
    return page;
}

QWidget* MainWindow::createToolTabs() {
    m_toolTabs = new QTabWidget;
    m_toolTabs->setObjectName(QStringLiteral("toolTabs"));
    m_toolTabs->setDocumentMode(true);
    m_toolTabs->setFixedHeight(118);
    for (const ToolTabSpec& tab : toolTabs()) {
        m_toolTabs->addTab(createToolTab(tab), tab.title);
    }
    m_toolTabs->setCurrentIndex(static_cast<int>(MainWindowModel::ToolTab::CashBook));
    const auto choose = [this](int index) {
        run([this, index] {
            m_model->toolTabChanged(static_cast<MainWindowModel::ToolTab>(index));
        });
    };
    connect(m_toolTabs, &QTabWidget::currentChanged, this, choose);
    // A click on the tab already chosen chooses it again: after Ctrl+E on the
    // cash-book tab it brings the ledger back.
    connect(m_toolTabs, &QTabWidget::tabBarClicked, this, [this, choose](int index) {
        if (index >= 0 && index == m_toolTabs->currentIndex()) {
            choose(index);
        }
    });
    return m_toolTabs;
}

QWidget* MainWindow::createSidePanel() {
    m_sidePages = new QStackedWidget;
    m_sidePages->setObjectName(QStringLiteral("sidePages"));
    m_sidePages->setMinimumWidth(1);

    auto* accounts = new QWidget;
    accounts->setObjectName(QStringLiteral("科目指定"));
    auto* column = new QVBoxLayout(accounts);
    column->setContentsMargins(2, 2, 2, 2);
    m_calendar = new CalendarWidget(m_model->calendar());
    m_calendar->setObjectName(QStringLiteral("calendar"));
    column->addWidget(m_calendar);
    column->addWidget(groupLabel(QStringLiteral("科目別集計")));
    m_accountList = new QListWidget;
    m_accountList->setObjectName(QStringLiteral("accountList"));
    column->addWidget(m_accountList, 1);
    column->addWidget(groupLabel(QStringLiteral("各帳簿別残高")));
    m_bookGrid = new BookGrid;
    m_bookGrid->setObjectName(QStringLiteral("bookPanel"));
    m_bookGrid->setMinimumHeight(90);
    column->addWidget(m_bookGrid);
    m_sidePages->addWidget(accounts);

    m_sidePages->addWidget(m_printPages->settingsPage());

    connect(m_calendar, &CalendarWidget::dayClicked, this, [this](int cell, bool shift) {
        run([this, cell, shift] { m_model->calendarDayClicked(cell, shift); });
    });
    connect(m_calendar, &CalendarWidget::previousClicked, this,
            [this] { run([this] { m_model->calendarPrevious(); }); });
    connect(m_calendar, &CalendarWidget::nextClicked, this,
            [this] { run([this] { m_model->calendarNext(); }); });
    connect(m_calendar, &CalendarWidget::todayClicked, this,
            [this] { run([this] { m_model->calendarToday(); }); });
    connect(m_accountList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_accountList->row(item);
        run([this, row] { m_model->accountListClick(row); });
    });
    onEnterKey(m_accountList, [this] {
        const int row = m_accountList->currentRow();
        run([this, row] { m_model->accountListClick(row); });
    });
    connect(m_calendar, &CalendarWidget::daysStepped, this,
            [this](int days) { run([this, days] { m_model->calendarStep(days); }); });
    return m_sidePages;
}

QWidget* MainWindow::createWorkArea() {
    m_workPages = new QStackedWidget;
    m_workPages->setObjectName(QStringLiteral("workPages"));

    auto* ledgerPage = new QWidget;
    ledgerPage->setObjectName(QStringLiteral("現金出納帳"));
    auto* column = new QVBoxLayout(ledgerPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_monthTabs = new QTabBar;
    m_monthTabs->setObjectName(QStringLiteral("monthTabs"));
    m_monthTabs->setExpanding(false);
    column->addWidget(m_monthTabs);

    m_headerBar = new QWidget;
    m_headerBar->setObjectName(QStringLiteral("headerBar"));
    m_headerBar->setAutoFillBackground(true);
    m_headerBar->setFixedHeight(30);
    auto* header = new QHBoxLayout(m_headerBar);
    header->setContentsMargins(8, 0, 8, 0);
    m_bookLabel = new QLabel;
    m_bookLabel->setObjectName(QStringLiteral("bookLabel"));
    QFont big = m_bookLabel->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_bookLabel->setFont(big);
    m_titleLabel = new QLabel;
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_rangeLabel = new QLabel;
    m_rangeLabel->setObjectName(QStringLiteral("rangeLabel"));
    header->addWidget(m_bookLabel);
    header->addSpacing(24);
    header->addWidget(m_titleLabel);
    header->addStretch(1);
    header->addWidget(m_rangeLabel);
    column->addWidget(m_headerBar);

    m_grid = new LedgerGrid;
    m_grid->setObjectName(QStringLiteral("ledgerGrid"));
    // Codes, readings and dates are typed on its rows: the input method that a
    // row's 摘要 switched on is switched off as the ledger takes the keys back.
    InputMethodSwitch::desktop().watch(m_grid, InputMethodSwitch::Mode::Off);
    column->addWidget(m_grid, 1);
    m_entryRow =
        new GridEntryRow(m_model->gridEntry(), m_grid,
                         [this](const std::function<void()>& command) { runGridEntry(command); });
    m_grid->setEntryKeyHandler([this](LedgerGrid::EntryKey key, const QString& text) {
        return gridEntryKey(static_cast<int>(key), text);
    });
    m_workPages->addWidget(ledgerPage);

    m_workPages->addWidget(createTablePage());
    m_workPages->addWidget(m_printPages->preview());
    m_workPages->addWidget(createGraphPage());
    m_workPages->addWidget(createTaxSummaryPage());
    m_workPages->addWidget(createConsumptionTaxPage());

    connect(m_monthTabs, &QTabBar::currentChanged, this, [this](int k) {
        if (!m_refreshingTabs) {
            run([this, k] { m_model->ledger().tabChosen(k); });
        }
    });
    connect(m_monthTabs, &QTabBar::tabBarClicked, this, [this](int k) {
        if (k >= 0 && k == m_monthTabs->currentIndex()) {
            run([this, k] { m_model->ledger().tabChosen(k); });
        }
    });
    connect(m_grid, &LedgerGrid::rowDoubleClicked, this, [this](int row) {
        run([this, row] {
            m_model->ledger().selectRow(row);
            m_model->editEntry();
        });
    });
    connect(m_grid, &LedgerGrid::contextMenuRequested, this, [this](int row, const QPoint& pos) {
        m_model->ledger().selectRow(row);
        QMenu popup(this);
        for (Command command : ledgerPopupMenu()) {
            popup.addAction(action(command));
        }
        popup.exec(pos);
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Only the user's moves count; a refresh puts the model's row back itself.
                if (current.isValid() && !m_refreshing) {
                    m_model->ledger().selectRow(m_grid->selectedRow());
                }
            });
    return m_workPages;
}

QWidget* MainWindow::createTablePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("月別一覧表"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new GradientPanel;
    bar->setObjectName(QStringLiteral("tableBar"));
    bar->setFixedHeight(30);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    m_tableCaption = new QLabel;
    m_tableCaption->setObjectName(QStringLiteral("tableCaption"));
    QFont big = m_tableCaption->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_tableCaption->setFont(big);
    m_tableBooks = new QComboBox;
    m_tableBooks->setObjectName(QStringLiteral("notes_select"));
    m_tableBooks->setMinimumWidth(200);
    row->addWidget(m_tableCaption);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("帳簿")));
    row->addWidget(m_tableBooks);
    column->addWidget(bar);

    m_monthlyGrid = new MonthlyGrid;
    m_monthlyGrid->setObjectName(QStringLiteral("monthlyGrid"));
    column->addWidget(m_monthlyGrid, 1);

    connect(m_tableBooks, &QComboBox::activated, this,
            [this](int index) { run([this, index] { m_model->chooseTableBook(index); }); });
    connect(m_monthlyGrid, &MonthlyGrid::rowOpened, this,
            [this](int row) { run([this, row] { m_model->openTableRow(row); }); });
    connect(m_monthlyGrid, &MonthlyGrid::backRequested, this,
            [this] { runCommand(Command::TableBack); });
    connect(m_monthlyGrid, &MonthlyGrid::columnWidthChanged, this,
            [this](int column, int width) { m_model->setTableColumnWidth(column, width); });
    connect(m_monthlyGrid, &MonthlyGrid::contextMenuRequested, this, [this](const QPoint& pos) {
        QMenu popup(this);
        for (Command command : ledgerPopupMenu()) {
            popup.addAction(action(command));
        }
        popup.exec(pos);
    });
    return page;
}

QWidget* MainWindow::createGraphPage() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("入出金グラフ"));
    scroll->setFrameShape(QFrame::NoFrame);
    m_graph = new SummaryGraph;
    m_graph->setObjectName(QStringLiteral("summaryGraph"));
    scroll->setWidget(m_graph);
    scroll->setWidgetResizable(true);
    return scroll;
}

QWidget* MainWindow::createTaxSummaryPage() {
    m_taxSummary = new QTableWidget(0, 3);
    m_taxSummary->setObjectName(QStringLiteral("taxSummary"));
    m_taxSummary->setHorizontalHeaderLabels(
        {QStringLiteral("収支内訳書の行"), QStringLiteral("金額"), QStringLiteral("科目")});
    // The look of the other grids; Tab leaves it for the next control.
    applyGridLook(*m_taxSummary, 22);
    m_taxSummary->setColumnWidth(0, 180);
    m_taxSummary->setColumnWidth(1, 140);
    m_taxSummary->horizontalHeader()->setStretchLastSection(true);
    return m_taxSummary;
}

void MainWindow::refreshTaxSummary() {
    const std::vector<TaxSummary::PageRow> rows = m_model->taxSummary().pageRows();
    m_taxSummary->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < m_taxSummary->rowCount(); ++row) {
        const TaxSummary::PageRow& texts = rows[static_cast<size_t>(row)];
        auto* amount = new QTableWidgetItem(texts.amount);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_taxSummary->setItem(row, 0, new QTableWidgetItem(texts.line));
        m_taxSummary->setItem(row, 1, amount);
        m_taxSummary->setItem(row, 2, new QTableWidgetItem(texts.titles));
    }
}

QWidget* MainWindow::createConsumptionTaxPage() {
    m_consumptionTax = new QTableWidget(0, 6);
    m_consumptionTax->setObjectName(QStringLiteral("consumptionTax"));
    m_consumptionTax->setHorizontalHeaderLabels({QStringLiteral("区分"), QStringLiteral("項目"),
                                                 QStringLiteral("件数"), QStringLiteral("税込金額"),
                                                 QStringLiteral("割合"), QStringLiteral("金額")});
    applyGridLook(*m_consumptionTax, 22);
    m_consumptionTax->setColumnWidth(0, 80);
    m_consumptionTax->setColumnWidth(1, 360);
    m_consumptionTax->setColumnWidth(2, 60);
    m_consumptionTax->setColumnWidth(3, 130);
    m_consumptionTax->setColumnWidth(4, 80);
    m_consumptionTax->setColumnWidth(5, 130);
    m_consumptionTax->setToolTip(
        QStringLiteral("件数のある行で Enter キーを押す（またはダブルクリックする）と、"
                       "その行の取引を出納帳に表示します。"));
    // Enter or a double click on a line shows its entries in the ledger.
    connect(m_consumptionTax, &QTableWidget::cellActivated, this,
            [this](int row, int) { run([this, row] { m_model->consumptionTaxLineChosen(row); }); });
    return m_consumptionTax;
}

void MainWindow::refreshConsumptionTax() {
    const std::vector<QStringList> rows = m_model->consumptionTax().pageRows();
    m_consumptionTax->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < m_consumptionTax->rowCount(); ++row) {
        const QStringList& texts = rows[static_cast<size_t>(row)];
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            if (column >= 2) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            m_consumptionTax->setItem(row, column, item);
        }
    }
}

void MainWindow::createStatusBar() {
    static const int kWidths[] = {60, 120, 40, 380, 60, 160, 60, 40};
    for (size_t i = 0; i < m_status.size(); ++i) {
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("status%1").arg(i));
        label->setMinimumWidth(kWidths[i]);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(label, i == 3 ? 1 : 0);
        m_status[i] = label;
    }
}

void MainWindow::refreshMonthTabs() {
    m_refreshingTabs = true;
    const QStringList captions = m_model->ledger().tabCaptions();
    while (m_monthTabs->count() > captions.size()) {
        m_monthTabs->removeTab(m_monthTabs->count() - 1);
    }
    for (int i = 0; i < captions.size(); ++i) {
        if (i < m_monthTabs->count()) {
            m_monthTabs->setTabText(i, captions[i]);
        } else {
            m_monthTabs->addTab(captions[i]);
        }
    }
    m_monthTabs->setCurrentIndex(m_model->ledger().selectedTab());
    m_refreshingTabs = false;
}

void MainWindow::refreshBackupMenu() {
    const BackupMenu& menu = m_model->files().backupMenu();
    for (int n = 1; n <= BackupMenu::kEntries; ++n) {
        m_backupActions[static_cast<size_t>(n - 1)]->setText(menu[n].caption);
    }
}

void MainWindow::refreshTablePages() {
    const MonthlyTableModel& table = m_model->table();
    m_tableCaption->setText(table.sideCaption());
    QStringList names;
    for (const TableBookItem& item : table.books()) {
        names.append(item.name());
    }
    QStringList shown;
    for (int i = 0; i < m_tableBooks->count(); ++i) {
        shown.append(m_tableBooks->itemText(i));
    }
    if (shown != names) {
        m_tableBooks->clear();
        m_tableBooks->addItems(names);
    }
    m_tableBooks->setCurrentIndex(table.bookIndex());
    const TableColumnWidths& widths = table.columnWidths();
    m_monthlyGrid->setColumnWidths(QList<int>(widths.widths.begin(), widths.widths.end()));
    // A table is rebuilt only when it was computed again, so the grid keeps its
    // scroll position through other commands.
    const bool red = m_model->ledger().state().redNegatives;
    if (table.revision() != m_tableRevision || red != m_monthlyGrid->gridModel().redNegatives()) {
        m_tableRevision = table.revision();
        m_monthlyGrid->setTable(table.table(), red, table.currentRow());
        m_graph->setFigures(table.summary());
    }
}

void MainWindow::refreshPages() {
    const int tab = static_cast<int>(m_model->toolTab());
    if (m_toolTabs->currentIndex() != tab) {
        // The model chose the tab (back to the ledger): nothing to run again.
        const QSignalBlocker quiet(m_toolTabs);
        m_toolTabs->setCurrentIndex(tab);
    }
    const auto page = m_model->workPage();
    const bool pageChanged = m_workPages->currentIndex() != static_cast<int>(page);
    m_workPages->setCurrentIndex(static_cast<int>(page));
    if (pageChanged) {
        focusWorkPage();
    }
    m_sidePages->setCurrentIndex(m_model->sidePage() == MainWindowModel::SidePage::Accounts ? 0
                                                                                            : 1);
    const bool sideShown = m_model->sidePanelVisible();
    if (sideShown == m_sidePages->isHidden()) {
        // A hidden pane has no width in the splitter: its width is kept here while
        // it is away, and given back when it returns.
        if (!sideShown) {
            m_sideWidth = std::max(1, m_splitter->sizes().value(0));
        }
        m_sidePages->setVisible(sideShown);
        if (sideShown) {
            const QList<int> sizes = m_splitter->sizes();
            m_splitter->setSizes({m_sideWidth, std::max(1, sizes.value(1) - m_sideWidth)});
        }
    }
    refreshCommandStates();
}

void MainWindow::refreshCommandStates() {
    // Each command's own rule, and for the items of "編集＆検索(&E)" the menu's state.
    const bool editMenu = m_model->editMenuEnabled();
    m_editMenu->setEnabled(editMenu);
    for (const CommandEntry& entry : commandTable()) {
        action(entry.command)->setEnabled(commandEnabled(entry.command));
        if (entry.checked) {
            action(entry.command)->setChecked(entry.checked(*m_model));
        }
    }
    for (Command command : m_editMenuCommands) {
        action(command)->setEnabled(editMenu && commandEnabled(command));
    }
    for (const auto& [button, command] : m_toolButtons) {
        button->setEnabled(commandEnabled(command));
    }
}

void MainWindow::refreshView() {
    const QScopedValueRollback<bool> refreshing(m_refreshing, true);
    LedgerModel& ledger = m_model->ledger();
    const ViewState& state = ledger.state();
    std::vector<LedgerRow> rows = ledger.rows();
    // With entry in the rows there is always an empty row to type a new one in.
    if (m_model->gridEntryOn() && (rows.empty() || rows.back().marker != QString() ||
                                   rows.back().isEntry() || !rows.back().description.isEmpty())) {
        rows.push_back(LedgerRow{});
    }
    m_grid->setRows(std::move(rows), state.redNegatives);
    m_grid->selectRowAt(ledger.selectedRow());
    m_titleLabel->setText(ledger.titleLabel());
    m_rangeLabel->setText(ledger.rangeLabel());
    m_bookLabel->setText(ledger.bookLabel());
    QPalette palette = m_headerBar->palette();
    const QPixmap picture(m_model->folders().installFile(ledger.headerPicture()));
    palette.setBrush(QPalette::Window,
                     picture.isNull() ? QBrush(QColor(0xdf, 0xe6, 0xf0)) : QBrush(picture));
    m_headerBar->setPalette(palette);
    setWindowTitle(m_model->windowTitle());
    const QStringList panels = m_model->statusPanels().inOrder();
    for (size_t i = 0; i < m_status.size(); ++i) {
        m_status[i]->setText(panels.value(static_cast<qsizetype>(i)));
    }
    m_bookGrid->setRows(ledger.bookPanel());

    const QStringList& titles = m_model->accountTitles();
    QStringList shown;
    for (int i = 0; i < m_accountList->count(); ++i) {
        shown.append(m_accountList->item(i)->text());
    }
    if (shown != titles) {
        m_accountList->clear();
        m_accountList->addItems(titles);
    }
    if (state.accountFilter.isEmpty()) {
        m_accountList->clearSelection();
    }
    m_dayMode->setChecked(state.dayMode);
    m_allBooks->setChecked(state.allBooksMode);
    refreshMonthTabs();
    m_calendar->refresh();
    refreshBackupMenu();
    if (m_model->workPage() == MainWindowModel::WorkPage::PrintPreview) {
        m_printPages->refresh();
    }
    refreshTablePages();
    if (m_model->workPage() == MainWindowModel::WorkPage::TaxSummary) {
        refreshTaxSummary();
    }
    if (m_model->workPage() == MainWindowModel::WorkPage::ConsumptionTax) {
        refreshConsumptionTax();
    }
    refreshPages();
    m_entryRow->refresh();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_prepared) {
        m_prepared = true;
        // Once the window stands on the screen, so that the start-up notices appear over it.
        QTimer::singleShot(0, this, [this] {
            m_model->ledger().setVisibleRowCount(m_grid->visibleRowCount());
            m_model->prepareMainWindow();
            refreshView();
            // The question comes over the year as saved, already on the screen.
            run([this] { m_model->offerRecovery(); });
            focusWorkPage();
        });
    }
}

void MainWindow::focusWorkPage() {
    switch (m_model->workPage()) {
        case MainWindowModel::WorkPage::Ledger:
            // A row being typed keeps the keyboard through the questions it asks.
            if (!m_entryRow->takeFocus()) {
                m_grid->setFocus(Qt::OtherFocusReason);
            }
            break;
        case MainWindowModel::WorkPage::MonthlyTable:
            m_monthlyGrid->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Whatever dialog or message closes, the keys go to the grid of the page
    // shown again: arrows move its row, Ctrl+F5 edits it.
    if (event->type() == QEvent::Hide && watched->isWidgetType() && watched != this) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal()) {
            focusWorkPage();
            // Once the windows closing now are gone: a question and the dialog it
            // was asked from close at once (a deletion), and the window manager
            // may then leave the keyboard with no window at all.
            QTimer::singleShot(0, this, &MainWindow::takeKeysBack);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::takeKeysBack() {
    if (!isVisible() || QApplication::activeWindow() != nullptr) {
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* target = modal != nullptr && modal->isVisible() ? modal : this;
    target->activateWindow();
    if (target == this) {
        focusWorkPage();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_model->confirmClose(geometry())) {
        event->accept();
    } else {
        event->ignore();
    }
    refreshView();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (m_grid) {
        m_model->ledger().setVisibleRowCount(m_grid->visibleRowCount());
    }
}

void MainWindow::beep() {
    m_dialogs.beep();
}

void MainWindow::showLedgerPage() {
    refreshPages();
}

void MainWindow::calendarShows(const QDate&) {
    m_calendar->refresh();
}

void MainWindow::showEntryDialog(EntryDialogModel& dialog) {
    const QScopedValueRollback<bool> shown(m_entryDialogShown, true);
    m_dialogs.showEntryDialog(dialog);
    refreshView();
}

void MainWindow::ledgerRefreshed() {
    // With continuous input the dialog stays open over the window: each entry it
    // registers shows in the ledger and the book panel at once. Other commands
    // show their result when they end.
    if (m_entryDialogShown && !m_refreshing) {
        refreshView();
    }
}

void MainWindow::repaintNow() {
    if (!m_refreshing) {
        refreshView();
    }
}

void MainWindow::showBookChoice(BookChoiceModel& dialog) {
    m_dialogs.showBookChoice(dialog);
}

void MainWindow::showBookData(BookDataModel& dialog) {
    m_dialogs.showBookData(dialog);
}

void MainWindow::showTitleEditor(TitleEditorModel& editor) {
    m_dialogs.showTitleEditor(editor);
}

void MainWindow::showTitleMaster(TitleMasterModel& dialog) {
    m_dialogs.showTitleMaster(dialog);
}

void MainWindow::showSettingsDialog(SettingsDialogModel& dialog) {
    m_dialogs.showSettingsDialog(dialog);
}

void MainWindow::showNextYearCarry(NextYearCarryModel& dialog) {
    m_dialogs.showNextYearCarry(dialog);
}

int MainWindow::screenWidth() const {
    const QScreen* shown = screen();
    return shown ? shown->availableGeometry().width() : 1920;
}

void MainWindow::showRangeSearch(RangeSearchModel& dialog) {
    m_dialogs.showRangeSearch(dialog);
}

void MainWindow::showHistory(ChangeHistoryModel& dialog) {
    m_dialogs.showHistory(dialog);
}

void MainWindow::showCashCount(CashCountModel& dialog) {
    m_dialogs.showCashCount(dialog);
}

void MainWindow::showCounterparties(CounterpartyListModel& dialog) {
    m_dialogs.showCounterparties(dialog);
}

Layout MainWindow::currentLayout() const {
    Layout layout;
    layout.leftPanelWidth =
        m_sidePages->isHidden() ? m_sideWidth : std::max(1, m_splitter->sizes().value(0));
    const QList<int> widths = m_grid->columnWidths();
    for (int i = 0; i < Layout::kLedgerColumns && i < widths.size(); ++i) {
        layout.ledgerColumnWidths[static_cast<size_t>(i)] = widths[i];
    }
    layout.bookGridWidths = {m_bookGrid->columnWidth(1), m_bookGrid->columnWidth(2)};
    layout.sidePagesWidth = m_sidePages->width();
    return layout;
}

void MainWindow::applyLayout(const Layout& layout) {
    m_sideWidth = std::max(1, layout.leftPanelWidth);
    if (!m_sidePages->isHidden()) {
        const QList<int> sizes = m_splitter->sizes();
        m_splitter->setSizes({m_sideWidth, std::max(sizes.value(1), 1)});
    }
    m_grid->setColumnWidths(
        QList<int>(layout.ledgerColumnWidths.begin(), layout.ledgerColumnWidths.end()));
    m_bookGrid->setColumnWidth(1, layout.bookGridWidths[0]);
    m_bookGrid->setColumnWidth(2, layout.bookGridWidths[1]);
}

void MainWindow::closeWindow() {
    close();
}

void MainWindow::startProgram(const QString& program) {
    if (program != QLatin1String("calculator")) {
        QProcess::startDetached(program, {});
        return;
    }
    // The desktop's own calculator, the first one found.
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) {
            QProcess::startDetached(path, {});
            return;
        }
    }
}

void MainWindow::showManual(const QString& path) {
    if (m_help == nullptr) {
        m_help = new HelpWindow(this);
    }
    m_help->showPage(path);
}

}  // namespace tallyrix
