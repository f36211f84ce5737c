#include "session/main_window_model.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/bracket_keys.h"
#include "core/program_settings.h"
#include "entry/book_data_model.h"
#include "tests/session/window_double.h"
#include "tests/support/unrecorded_edit.h"
#include "yearfile/backup_menu.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

const QDateTime kMay2015(QDate(2015, 5, 10), QTime(9, 30));

QStringList descriptionsShown(const LedgerModel& ledger) {
    QStringList texts;
    for (const LedgerRow& row : ledger.rows()) {
        texts.append(row.description);
    }
    return texts;
}

// A new entry as the user makes it: the first title, a description, an income.
void enterIncome(EntryDialogModel& entry, const QString& description, qint64 yen) {
    entry.pick(0);
    entry.setDescription(description);
    entry.setIncome(Amount::fromYen(yen));
    entry.registerEntry();
    entry.close();
}

}  // namespace

TEST(MainWindowModel, StartsOnTodaysMonthOfTheYearNamedOnTheCommandLine) {
    StartedModel started(kMay2015, QStringLiteral("business_2015.exv"));
    MainWindowModel& model = *started.model;
    EXPECT_EQ(model.workspace().currentFilePath, started.path);
    EXPECT_EQ(model.ledger().state().currentMonth, 5);
    EXPECT_EQ(model.statusPanels().tabMonth, QStringLiteral("5"));

    started.window.onEntryDialog = [](EntryDialogModel& entry) {
        enterIncome(entry, QStringLiteral("五月の売上"), 1200);
    };
    model.newEntry();
    EXPECT_TRUE(descriptionsShown(model.ledger()).contains(QStringLiteral("五月の売上")));
    EXPECT_TRUE(model.workspace().modified);
}

namespace {

// The yearly total of a title's row, as the table shows it ("#,##0").
Amount yearTotalOf(const MonthlyTable& table, const QString& title) {
    for (int row = 1; row < table.rowCount(); ++row) {
        if (table.title(row) == title) {
            return parseMoney(table.rowTexts(row).last().remove(u','));
        }
    }
    return Amount::fromYen(-1);
}

}  // namespace

// An entry made while the table is shown (the tool button opens the entry
// dialog over it) is in the table at once, and the table page stays.
TEST(MainWindowModel, TheTableShownFollowsEachEntry) {
    StartedModel started(kMay2015, QStringLiteral("business_2015.exv"));
    MainWindowModel& model = *started.model;
    model.showMonthlyTable();
    const QString title = model.accountTitles().first();
    const Amount before = yearTotalOf(model.table().table(), title);

    int continuousEntries = 0;
    started.window.onEntryDialog = [&](EntryDialogModel& entry) {
        for (const QString& description : {QStringLiteral("一件目"), QStringLiteral("二件目")}) {
            entry.pick(0);
            entry.setDescription(description);
            entry.setIncome(Amount::fromYen(1000));
            entry.registerEntry();
            // Continuous input: the table behind the open dialog follows too.
            continuousEntries += yearTotalOf(model.table().table(), title) != before;
        }
        entry.close();
    };
    model.newEntry();
    model.followYear();
    EXPECT_EQ(continuousEntries, 2);
    EXPECT_EQ(model.workPage(), MainWindowModel::WorkPage::MonthlyTable);
    EXPECT_EQ(yearTotalOf(model.table().table(), title) - before, Amount::fromYen(2000));

    // So does the graph page, which shows the same figures.
    model.showGraph();
    started.window.onEntryDialog = [](EntryDialogModel& entry) {
        enterIncome(entry, QStringLiteral("三件目"), 500);
    };
    model.newEntry();
    model.followYear();
    EXPECT_EQ(model.workPage(), MainWindowModel::WorkPage::Graph);
    EXPECT_EQ(yearTotalOf(model.table().table(), title) - before, Amount::fromYen(2500));
}

// The next year made from the year shown: the month shown stays, a year on,
// and the first entry made with F5 lands in it.
TEST(MainWindowModel, AfterTheNextYearTheDayOfTheNextEntryIsInIt) {
    StartedModel started(QDateTime(QDate(2016, 3, 20), QTime(17, 0)),
                         QStringLiteral("business_2015.exv"));
    MainWindowModel& model = *started.model;
    model.ledger().showPeriod(3);
    started.prompter.answerText(started.years.file(QStringLiteral("business_2016.exv")));
    model.makeNextYear();
    ASSERT_EQ(model.workspace().currentFilePath,
              started.years.file(QStringLiteral("business_2016.exv")));
    EXPECT_EQ(model.ledger().state().selectedDate, QDate(2017, 3, 1));
    EXPECT_EQ(model.calendar().selectedDate(), QDate(2017, 3, 1));

    started.prompter.clear();
    QDate opened;
    started.window.onEntryDialog = [&](EntryDialogModel& entry) {
        opened = entry.entryDate();
        enterIncome(entry, QStringLiteral("新年度の売上"), 5000);
    };
    model.newEntry();
    EXPECT_EQ(opened, QDate(2017, 3, 1));
    EXPECT_TRUE(started.prompter.notices().isEmpty())
        << started.prompter.notices().join(u'\n').toStdString();
    EXPECT_TRUE(descriptionsShown(model.ledger()).contains(QStringLiteral("新年度の売上")));
}

// After a registration the new row is the selected one, also while continuous
// input keeps the dialog open; after a book switch the first row is.
TEST(MainWindowModel, TheLedgerSelectsTheNewRowAndTheFirstRowOfAnotherBook) {
    StartedModel started(kMay2015, QStringLiteral("business_2015.exv"));
    MainWindowModel& model = *started.model;
    QStringList selectedWhileOpen;
    started.window.onEntryDialog = [&](EntryDialogModel& entry) {
        for (const QString& description :
             {QStringLiteral("朝の売上"), QStringLiteral("昼の売上")}) {
            entry.pick(0);
            entry.setDescription(description);
            entry.setIncome(Amount::fromYen(800));
            entry.registerEntry();
            const LedgerRow* row = model.ledger().selectedLedgerRow();
            selectedWhileOpen.append(row ? row->description : QString());
        }
        entry.close();
    };
    model.ledger().chooseDay(QDate(2015, 5, 1));
    model.newEntry();
    EXPECT_EQ(selectedWhileOpen,
              (QStringList{QStringLiteral("朝の売上"), QStringLiteral("昼の売上")}));

    model.ledger().selectRow(static_cast<int>(model.ledger().rows().size()) - 1);
    started.window.onBookChoice = [](BookChoiceModel& choice) { choice.rowDoubleClick(0); };
    model.showBankBook();
    EXPECT_EQ(model.ledger().selectedRow(), 0);
}

// Status panels 2 and 4 name the month on the tab and the scan of the rows
// shown, whatever command came before.
TEST(MainWindowModel, StatusPanelsNameTheMonthShownAfterEveryCommand) {
    StartedModel started(kMay2015, QStringLiteral("business_2015.exv"));
    MainWindowModel& model = *started.model;
    LedgerModel& ledger = model.ledger();

    // A search over all months, then a correction of the first row found (April).
    ledger.state().accountFilter = model.accountTitles().first();
    ledger.showPeriod(PeriodTable::kAllMonths);
    EXPECT_EQ(model.statusPanels().tabMonth, QStringLiteral("13"));
    started.window.onEntryDialog = [](EntryDialogModel& entry) {
        entry.setDescription(QStringLiteral("訂正した売上"));
        entry.setIncome(Amount::fromYen(300));
        entry.registerEntry();
    };
    ledger.selectRow(0);
    model.editEntry();
    ASSERT_TRUE(descriptionsShown(ledger).contains(QStringLiteral("訂正した売上")));
    EXPECT_EQ(ledger.state().currentMonth, 4);
    EXPECT_EQ(model.statusPanels().tabMonth, QStringLiteral("4"));

    // A save leaves the panel as it was.
    model.save();
    EXPECT_EQ(model.statusPanels().tabMonth, QStringLiteral("4"));

    // A month without entries scans nothing: no count of another month.
    ledger.showPeriod(8);
    EXPECT_EQ(model.statusPanels().tabMonth, QStringLiteral("8"));
    ledger.showPeriod(1);
    EXPECT_EQ(model.statusPanels().progress, QString());
}

TEST(MainWindowModel, ANewYearIsOnTheScreenBeforeItsNotice) {
    StartedModel started(kMay2015, QStringLiteral("business_2015.exv"));
    std::optional<WindowDouble::Screen> atNotice;
    started.prompter.onRecord = [&](const ScriptedPrompter::Record&) {
        atNotice = started.window.shown;
    };
    started.model->newBusinessYear();  // Ctrl+M

    ASSERT_EQ(started.prompter.notices(),
              QStringList{"確認: 環境設定にて開始月と締日を設定して下さい"});
    ASSERT_TRUE(atNotice.has_value());
    EXPECT_EQ(atNotice->filePath, QString());
    EXPECT_EQ(atNotice->descriptions, QStringList());
    EXPECT_EQ(atNotice->books, QStringList{"現金出納帳"});
}

// The next year in the ledger as in the calendar while its notice is up: the
// calendar follows at once, so the ledger must not wait for the command's end.
TEST(MainWindowModel, TheNextYearIsOnTheScreenBeforeItsNotice) {
    StartedModel started(kMay2015, QStringLiteral("business_2015.exv"));
    MainWindowModel& model = *started.model;
    model.ledger().showPeriod(5);
    model.ledger().selectRow(3);  // an entry of the year before
    std::optional<WindowDouble::Screen> atNotice;
    QDate calendarAtNotice;
    bool rowSelected = false;
    started.prompter.onRecord = [&](const ScriptedPrompter::Record& record) {
        if (record.kind == ScriptedPrompter::Kind::Notice) {
            atNotice = started.window.shown;
            calendarAtNotice = model.calendar().selectedDate();
            rowSelected = model.ledger().selectedLedgerRow() != nullptr;
        }
    };
    const QString next = started.years.file(QStringLiteral("business_2016.exv"));
    started.prompter.answerText(next);
    model.makeNextYear();

    ASSERT_EQ(started.prompter.notices(), QStringList{"確認: " + next + "を保存しました。"});
    ASSERT_TRUE(atNotice.has_value());
    EXPECT_EQ(calendarAtNotice.year(), 2016);
    EXPECT_EQ(atNotice->ledgerDay.toString(Qt::ISODate), calendarAtNotice.toString(Qt::ISODate));
    EXPECT_EQ(atNotice->descriptions, QStringList());  // the next year has no entries yet
    EXPECT_EQ(atNotice->filePath, next);
    EXPECT_TRUE(rowSelected);  // no highlight left on a row the next year has not got
}

// 金種計算 stays open after booking a difference: the window behind shows the
// entry and the balance it leaves at once.
TEST(MainWindowModel, TheWindowBehindTheTillCountShowsTheBookedDifferenceAtOnce) {
    StartedModel started(kMay2015, QStringLiteral("business_2015.exv"));
    MainWindowModel& model = *started.model;
    const Amount before = model.ledger().bookPanel().front().balance;
    std::optional<WindowDouble::Screen> afterBooking;
    started.window.onCashCount = [&](CashCountModel& till) {
        started.window.shown.reset();
        ASSERT_TRUE(till.setPiecesText(0, QStringLiteral("9")));  // 90,000 against 96,500
        ASSERT_TRUE(till.bookDifference());
        afterBooking = started.window.shown;
        till.close();
    };
    model.startDenominationCalculator();

    ASSERT_TRUE(afterBooking.has_value());
    EXPECT_TRUE(afterBooking->descriptions.contains(CashCountModel::differenceDescription()));
    EXPECT_EQ(afterBooking->balances.front(), (before - Amount::fromYen(6500)).toDisplayString());
}

TEST(MainWindowModel, TheBookPanelFollowsTheBookDialogWhileItIsOpen) {
    StartedModel started(kMay2015, QStringLiteral("business_2015.exv"));
    WindowDouble& window = started.window;
    const auto name = [&window](const QString& typed) {
        window.onBookData = [typed](BookDataModel& data) {
            data.nameChange(typed, static_cast<int>(typed.size()));
            data.execute();
        };
    };
    QList<QStringList> panels;  // as shown after each change, the dialog still open
    window.onBookChoice = [&](BookChoiceModel& dialog) {
        name(QStringLiteral("ゆうちょ"));
        dialog.addBook();
        panels.append(window.shown ? window.shown->books : QStringList());
        dialog.selectRow(1);
        name(QStringLiteral("ゆうちょ銀行"));
        dialog.changeBook();
        panels.append(window.shown ? window.shown->books : QStringList());
        dialog.selectRow(0);
        started.prompter.answer(DialogResult::Yes);
        dialog.deleteBook();
        panels.append(window.shown ? window.shown->books : QStringList());
        dialog.cancel();
    };
    started.model->showBankBook();

    EXPECT_EQ(panels, (QList<QStringList>{
                          {"現金出納帳", "営業部", "みずほ銀行", "ゆうちょ"},
                          {"現金出納帳", "営業部", "みずほ銀行", "ゆうちょ銀行"},
                          {"現金出納帳", "営業部", "ゆうちょ銀行"},
                      }));
}

// A year with no entries yet: the shipped list of income titles, provisioned
// into the data folder, sends a sale or a salary to the income field.
TEST(MainWindowModel, InANewYearTheIncomeTitlesGoToTheIncomeField) {
    StartedModel started(kMay2015, QStringLiteral("business_2015.exv"));
    MainWindowModel& model = *started.model;
    const auto fieldAfter = [&](const QString& title) {
        std::optional<EntryDialogModel::AmountField> field;
        started.window.onEntryDialog = [&](EntryDialogModel& entry) {
            entry.pick(static_cast<int>(model.accountTitles().indexOf(title)));
            field = entry.amountAfterDescription();
            entry.close();
        };
        model.newEntry();
        return field;
    };
    using Field = EntryDialogModel::AmountField;
    model.newBusinessYear();
    EXPECT_EQ(fieldAfter(QStringLiteral("売上")), Field::Income);
    EXPECT_EQ(fieldAfter(QStringLiteral("仕入")), Field::Expense);
    model.newPocketMoneyYear();
    EXPECT_EQ(fieldAfter(QStringLiteral("給与")), Field::Income);
    EXPECT_EQ(fieldAfter(QStringLiteral("食費")), Field::Expense);
}

TEST(MainWindowModel, TheFirstPlaceOfTheWindowKeepsItsTitleBarOnTheScreen) {
    StartedModel started(kMay2015);
    const MainWindowModel& model = *started.model;
    // Nothing saved: 10/10 at the minimum size, by the frame, inside the area
    // left by the desktop's panels.
    const struct {
        QRect available;
        QRect placed;
    } cases[] = {
        {QRect(0, 0, 1920, 1080), QRect(10, 10, 1279, 749)},
        {QRect(0, 27, 1280, 773), QRect(1, 27, 1279, 749)},
        {QRect(), QRect(10, 10, 1279, 749)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available.y());
        const MainWindowModel::WindowPlace place = model.initialGeometry(c.available);
        EXPECT_EQ(place.rect, c.placed);
        EXPECT_TRUE(place.frameAt);
    }
    // A saved place is the window's inside, as it was saved.
    saveWindowPlacement(model.folders().dataFile(QStringLiteral("ini")),
                        QStringLiteral("tallyrix6"), 40, 50, 1400, 900);
    const MainWindowModel::WindowPlace saved = model.initialGeometry(QRect(0, 0, 1920, 1080));
    EXPECT_EQ(saved.rect, QRect(50, 40, 1400, 900));
    EXPECT_FALSE(saved.frameAt);
}

// The manual opens in the program's own window; one missing from the install
// folder is told, not left to a desktop that may have no browser.
TEST(MainWindowModel, TheManualOpensInTheProgramOrIsToldMissing) {
    StartedModel started(kMay2015);
    started.model->openManual();
    EXPECT_TRUE(started.window.manualShown.endsWith(QStringLiteral("/help/index.html")));
    EXPECT_TRUE(started.prompter.notices().isEmpty());

    TempDir emptyInstall;
    ScriptedPrompter prompter;
    WindowDouble window;
    MainWindowModel model(prompter, Folders{emptyInstall.path(), QString()}, {});
    model.setWindow(&window);
    model.openManual();
    EXPECT_TRUE(window.manualShown.isEmpty());
    ASSERT_EQ(prompter.notices().size(), 1);
    EXPECT_TRUE(
        prompter.notices().first().contains(QStringLiteral("マニュアルが見つかりません。")));
}

namespace {

// Selects the row of an entry by its description and deletes it through the
// entry dialog, as the user does.
void deleteShown(StartedModel& started, const QString& description) {
    LedgerModel& ledger = started.model->ledger();
    const std::vector<LedgerRow>& rows = ledger.rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].isEntry() && rows[r].description == description) {
            ledger.selectRow(static_cast<int>(r));
            started.prompter.answer(DialogResult::Yes);
            started.window.onEntryDialog = [](EntryDialogModel& entry) { entry.deleteEntry(); };
            started.model->editEntry();
            return;
        }
    }
    QStringList shown;
    for (const LedgerRow& row : rows) {
        shown << row.description;
    }
    ADD_FAILURE() << "no row " << description.toStdString() << " in "
                  << shown.join(u'|').toStdString() << " month " << ledger.state().currentMonth;
}

}  // namespace

TEST(MainWindowModel, ThreeDeletedEntriesComeBackOneByOneEachShownWithItsRow) {
    StartedModel started(kMay2015, QStringLiteral("business_2015.exv"));
    MainWindowModel& model = *started.model;
    LedgerModel& ledger = model.ledger();
    ledger.showPeriod(4);
    deleteShown(started, QStringLiteral("現金売上"));
    deleteShown(started, QStringLiteral("小口へ補充　《営業部》"));
    ledger.showPeriod(5);
    deleteShown(started, QStringLiteral("電車代　東京－大阪"));
    EXPECT_TRUE(model.workspace().modified);
    ledger.showPeriod(7);

    // Newest first; each comes back in its month with its row selected.
    const struct {
        const char* description;
        int month;
    } back[] = {{"電車代　東京－大阪", 5}, {"小口へ補充　《営業部》", 4}, {"現金売上", 4}};
    for (const auto& b : back) {
        ASSERT_TRUE(model.canUndo());
        model.undo();
        EXPECT_EQ(ledger.state().currentMonth, b.month) << b.description;
        const LedgerRow* selected = ledger.selectedLedgerRow();
        ASSERT_NE(selected, nullptr) << b.description;
        EXPECT_EQ(selected->description, QString::fromUtf8(b.description));
    }
    EXPECT_FALSE(model.canUndo());
    EXPECT_FALSE(model.workspace().modified);
    // Saved now, the year file is the one opened, byte for byte.
    model.save();
    EXPECT_EQ(readBytes(started.path), readBytes(fixture("yearfile/business_2015.exv")));

    // Redone, the three go again.
    model.redo();
    model.redo();
    model.redo();
    EXPECT_FALSE(model.canRedo());
    EXPECT_EQ(model.workspace().entries().count(), 5);
}

TEST(MainWindowModel, AChangeInALockedMonthIsNotUndone) {
    StartedModel started(kMay2015, QStringLiteral("business_2015.exv"));
    MainWindowModel& model = *started.model;
    Workspace& ws = model.workspace();
    // A change of the book lists reaches an entry of July, which is locked
    // (deleting a book deletes its entries in every month).
    unrecorded(ws).entries().setField(6, NameField, QStringLiteral("現金出納帳"));
    YearEdit(ws).entries().remove(6);
    started.prompter.clear();

    model.undo();
    EXPECT_EQ(started.prompter.notices(),
              QStringList{"確認: この月のデ－タはロックされていますので入力・修正はできません。"});
    EXPECT_EQ(ws.entries().count(), 7);
    EXPECT_TRUE(model.canUndo());
}

namespace {

// One run of the program on a data folder, started as the window starts it.
struct ProgramRun {
    ProgramRun(const QString& dataFolder, const QStringList& arguments) {
        model = std::make_unique<MainWindowModel>(
            prompter, Folders{installFolderFor(QStringLiteral(TALLYRIX_BIN_DIR)), dataFolder},
            QStringList{QStringLiteral("tallyrix6")} + arguments, [] { return kMay2015; });
        model->setWindow(&window);
        window.model = model.get();
        model->initWorkspace();
        model->prepareMainWindow();
    }
    // The window closes, writing what it keeps for the next start.
    void close() { model->confirmClose(QRect(10, 10, 1279, 749)); }

    ScriptedPrompter prompter;
    WindowDouble window;
    std::unique_ptr<MainWindowModel> model;
};

QString copyOfYear(const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name;
    QFile::copy(fixture(QStringLiteral("yearfile/business_2015.exv")), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

}  // namespace

// The year of the last run opens at the next start wherever it lies: in folders
// named with characters code page 932 lacks ("〜" U+301C and "−" U+2212 as Linux
// input methods type them, "ü", "é"), and when it was named relative to the
// folder the program was started from.
TEST(MainWindowModel, TheYearOfTheLastRunOpensAtTheNextStart) {
    TempDir root;
    const QString odd = root.path() + QStringLiteral("/2015〜16−x üé");
    const QString data = odd + QStringLiteral("/データ");
    const QString year = copyOfYear(odd, QStringLiteral("a.exv"));
    {
        ProgramRun first(data, {year});
        ASSERT_EQ(first.model->workspace().currentFilePath, year);
        YearEdit(first.model->workspace()).finish();
        ASSERT_TRUE(first.model->files().saveCurrentFile());
        first.close();
    }
    ProgramRun next(data, {});
    EXPECT_EQ(next.model->workspace().currentFilePath, year);
    EXPECT_EQ(next.model->workspace().entries().count(), 8);
    // The backup copy of the save is still in the menu, under the file's name.
    const BackupMenu& menu = next.model->files().backupMenu();
    EXPECT_TRUE(QFile::exists(menu[1].path));
    EXPECT_TRUE(menu[1].caption.startsWith(QStringLiteral("a.exv(")));
    next.close();

    const QString started = QDir::currentPath();
    QDir::setCurrent(odd);
    {
        ProgramRun relative(data, {QStringLiteral("a.exv")});
        QDir::setCurrent(root.path());
        relative.close();
    }
    ProgramRun elsewhere(data, {});
    QDir::setCurrent(started);
    EXPECT_EQ(elsewhere.model->workspace().currentFilePath, year);
}

// A year file the start was to open and that is gone is told; the start goes
// on with an empty year.
TEST(MainWindowModel, ARememberedYearThatIsGoneIsToldAtTheStart) {
    const struct {
        int option;
        const char* told;
    } cases[] = {
        {ProgramSettings::OpenLastFile, "前回のファイルが見つかりません。"},
        {ProgramSettings::OpenStartDataFile, "開始時に開くファイルが見つかりません。"},
    };
    for (const auto& c : cases) {
        TempDir root;
        const QDir data(root.file(QStringLiteral("tallyrix6")));
        const QString gone = root.file(QStringLiteral("moved/2015.exv"));
        QDir().mkpath(data.filePath(QStringLiteral("ini")));
        ProgramSettings settings;
        settings.startOption = c.option;
        settings.startDataFile = gone;
        writeProgramSettings(data.filePath(QStringLiteral("tallyrix.conf")), settings);
        BackupMenu menu;
        menu.lastFileName = gone;
        saveBackupMenu(data.filePath(QStringLiteral("ini/backup.conf")), menu);
        // The data folder as the program leaves it: its user's alone.
        for (const char* file : {"tallyrix.conf", "ini/backup.conf"}) {
            QFile::setPermissions(data.filePath(QString::fromLatin1(file)),
                                  QFile::ReadOwner | QFile::WriteOwner);
        }
        for (const QString& folder : {data.path(), data.filePath(QStringLiteral("ini"))}) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }

        ProgramRun run(data.path(), {});
        const QStringList notices = run.prompter.notices();
        ASSERT_EQ(notices.size(), 2) << notices.join(u'\n').toStdString();
        EXPECT_EQ(notices[0], QStringLiteral("確認: ") + QString::fromUtf8(c.told) +
                                  QStringLiteral("\r\n") + gone +
                                  QStringLiteral("\r\nファイルを移動したか、名前を変えた場合は、"
                                                 "「ファイルを開く」で開いてください。"))
            << c.told;
        EXPECT_EQ(notices[1], QStringLiteral("確認: 環境設定にて開始月と締日を設定して下さい"));
        EXPECT_TRUE(run.model->workspace().currentFilePath.isEmpty());
    }
}

namespace {

// What the user starts in a year that cannot be saved; each is a change.
struct ChangeAttempt {
    const char* name;
    std::function<void(StartedModel&)> start;
};

const ChangeAttempt kChangeAttempts[] = {
    {"new entry", [](StartedModel& s) { s.model->newEntry(); }},
    {"correction",
     [](StartedModel& s) {
         const auto& rows = s.model->ledger().rows();
         for (size_t r = 0; r < rows.size(); ++r) {
             if (rows[r].isEntry()) {
                 s.model->ledger().selectRow(static_cast<int>(r));
                 break;
             }
         }
         s.model->editEntry();
     }},
    {"row started in the ledger grid",
     [](StartedModel& s) { EXPECT_FALSE(s.model->gridEntry().startNew()); }},
    {"bank book added",
     [](StartedModel& s) {
         s.window.onBookData = [](BookDataModel& data) {
             data.nameChange(QStringLiteral("ゆうちょ"), 4);
             data.execute();
         };
         s.window.onBookChoice = [](BookChoiceModel& dialog) {
             dialog.addBook();
             dialog.cancel();
         };
         s.model->showBankBook();
     }},
    {"months set anew",
     [](StartedModel& s) {
         s.window.onSettings = [](SettingsDialogModel& dialog) {
             dialog.setPeriodLocked(1, true);
             dialog.apply();
             dialog.close();
         };
         s.model->showSettings();
     }},
};

// The same year opened a second time, read-only, while `first` has it open.
void openReadOnly(StartedModel& second, const QString& path) {
    second.prompter.answer(DialogResult::Yes);
    ASSERT_TRUE(second.model->files().openYearFile(path));
    ASSERT_TRUE(second.model->files().readOnly());
    second.prompter.clear();
}

}  // namespace

// A year that cannot be saved refuses the first change, not the save after the
// work: every change is told and Save As offered; declined, nothing changed.
TEST(MainWindowModel, AReadOnlyYearRefusesEachChangeAndOffersSaveAs) {
    const struct {
        const char* why;
        bool lockedElsewhere;
    } ways[] = {{"open in another copy", true}, {"file marked read-only", false}};
    for (const auto& way : ways) {
        StartedModel first(kMay2015, QStringLiteral("business_2015.exv"));
        StartedModel second(kMay2015);
        if (way.lockedElsewhere) {
            openReadOnly(second, first.path);
        } else {
            first.model->files().closeFile();
            QFile::setPermissions(first.path, QFile::ReadOwner);
            ASSERT_TRUE(second.model->files().openYearFile(first.path));
            ASSERT_TRUE(second.model->files().readOnly());
        }
        const Workspace& ws = second.model->workspace();
        const QStringList lines = ws.entries().lines();
        const QStringList settings =
            yearSettingLines(ws.pettyBooks(), ws.bankBooks(), ws.periods());
        bool dialogShown = false;
        second.window.onEntryDialog = [&](EntryDialogModel&) { dialogShown = true; };
        // Each in turn: the refusal is not only for the first one.
        for (const ChangeAttempt& attempt : kChangeAttempts) {
            SCOPED_TRACE(std::string(way.why) + ": " + attempt.name);
            second.model->ledger().showPeriod(5);
            second.prompter.clear();
            second.prompter.answer(DialogResult::No);
            attempt.start(second);

            ASSERT_FALSE(second.prompter.records().empty());
            const auto& question = second.prompter.records().front();
            EXPECT_EQ(question.kind, ScriptedPrompter::Kind::Task);
            EXPECT_EQ(question.heading,
                      QStringLiteral("読み取り専用で開いているため、変更できません"));
            EXPECT_TRUE(question.text.startsWith(first.path + "\r\n"));
            EXPECT_TRUE(question.text.endsWith(QStringLiteral("別の名前で保存しますか？")));
            EXPECT_EQ(question.buttons, (QStringList{"Yes", "No"}));
            EXPECT_FALSE(dialogShown);
            EXPECT_EQ(ws.entries().lines(), lines);
            EXPECT_EQ(yearSettingLines(ws.pettyBooks(), ws.bankBooks(), ws.periods()), settings);
            EXPECT_FALSE(ws.modified);
        }
    }
}

// Yes in the question saves the year under another name first; the change
// then goes on in that file, and the file opened is never touched.
TEST(MainWindowModel, AReadOnlyYearSavedUnderAnotherNameTakesTheChange) {
    StartedModel first(kMay2015, QStringLiteral("business_2015.exv"));
    StartedModel second(kMay2015);
    openReadOnly(second, first.path);
    const QByteArray bytes = readBytes(first.path);
    second.window.onEntryDialog = [](EntryDialogModel& entry) {
        enterIncome(entry, QStringLiteral("別名で続ける"), 700);
    };
    const QString copy = second.years.file(QStringLiteral("copy.exv"));
    second.prompter.answer(DialogResult::Yes).answerText(copy);
    second.model->newEntry();

    EXPECT_FALSE(second.model->files().readOnly());
    EXPECT_EQ(second.model->workspace().currentFilePath, copy);
    EXPECT_TRUE(descriptionsShown(second.model->ledger()).contains(QStringLiteral("別名で続ける")));
    EXPECT_TRUE(second.model->workspace().modified);
    EXPECT_EQ(readBytes(first.path), bytes);

    // Save As cancelled: still read-only, and the entry is not taken.
    StartedModel third(kMay2015);
    openReadOnly(third, first.path);
    bool dialogShown = false;
    third.window.onEntryDialog = [&](EntryDialogModel&) { dialogShown = true; };
    third.prompter.answer(DialogResult::Yes).answerText(std::nullopt);
    third.model->newEntry();
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(third.model->files().readOnly());
}

// A list that does not read opens no window that could write over it: the
// notice names the file and the line, and the file stays as it was.
TEST(MainWindowModel, ABrokenCounterpartyListIsToldAndNotOpened) {
    StartedModel started(kMay2015);
    const QString list = started.model->folders().dataFile(counterpartiesFile());
    QDir().mkpath(QFileInfo(list).absolutePath());
    QFile::copy(fixture(QStringLiteral("entry/counterparties/broken.dat")), list);
    bool shown = false;
    started.window.onCounterparties = [&](CounterpartyListModel&) { shown = true; };
    started.model->editCounterparties();
    EXPECT_FALSE(shown);
    ASSERT_EQ(started.prompter.notices().size(), 1);
    EXPECT_TRUE(started.prompter.notices()[0].endsWith(
        list + QStringLiteral(" の 4 行目: コード「C0001」は 2 行目にもあります")));

    QFile::remove(list);
    started.model->editCounterparties();
    EXPECT_TRUE(shown);
}
