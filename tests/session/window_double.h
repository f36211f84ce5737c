#pragma once

#include <QFile>
#include <functional>
#include <optional>

#include "core/scripted_prompter.h"
#include "session/main_window_model.h"
#include "tests/support/temp_dir.h"

namespace tallyrix::test {

// The main window as the model sees it, with the dialogs played by the test:
// each `on…` function, when set, is what the user does while that dialog is open.
class WindowDouble : public MainWindowView {
public:
    std::function<void(EntryDialogModel&)> onEntryDialog;
    std::function<void(BookChoiceModel&)> onBookChoice;
    std::function<void(BookDataModel&)> onBookData;
    std::function<void(SettingsDialogModel&)> onSettings;
    std::function<void(NextYearCarryModel&)> onNextYearCarry;
    std::function<void(TitleMasterModel&)> onTitleMaster;
    std::function<void(CashCountModel&)> onCashCount;
    std::function<void(CounterpartyListModel&)> onCounterparties;
    std::function<void(ChangeHistoryModel&)> onHistory;
    QString manualShown;
    int refreshes = 0;
    int beeps = 0;

    // What the window put on the screen when last told to at once: the book
    // panel (names and balances), the file panel, the descriptions of the
    // entries' rows and the day the ledger is on.
    struct Screen {
        QStringList books;
        QStringList balances;
        QString filePath;
        QStringList descriptions;
        QDate ledgerDay;
    };
    std::optional<Screen> shown;
    MainWindowModel* model = nullptr;

    void beep() override { ++beeps; }
    void ledgerRefreshed() override { ++refreshes; }
    void repaintNow() override {
        Screen screen;
        for (const BookPanelRow& row : model->ledger().bookPanel()) {
            screen.books.append(row.book.name);
            screen.balances.append(row.balanceText());
        }
        screen.ledgerDay = model->ledger().state().selectedDate;
        screen.filePath = model->statusPanels().filePath;
        for (const LedgerRow& row : model->ledger().rows()) {
            if (!row.lineIndex.isEmpty()) {
                screen.descriptions.append(row.description);
            }
        }
        shown = screen;
    }
    void showEntryDialog(EntryDialogModel& dialog) override { play(onEntryDialog, dialog); }
    void showBookChoice(BookChoiceModel& dialog) override { play(onBookChoice, dialog); }
    void showBookData(BookDataModel& dialog) override { play(onBookData, dialog); }
    void showTitleEditor(TitleEditorModel&) override {}
    void showTitleMaster(TitleMasterModel& dialog) override { play(onTitleMaster, dialog); }
    void showSettingsDialog(SettingsDialogModel& dialog) override { play(onSettings, dialog); }
    void showNextYearCarry(NextYearCarryModel& dialog) override { play(onNextYearCarry, dialog); }
    void showManual(const QString& path) override { manualShown = path; }
    void showCashCount(CashCountModel& dialog) override { play(onCashCount, dialog); }
    void showCounterparties(CounterpartyListModel& dialog) override {
        play(onCounterparties, dialog);
    }
    void showHistory(ChangeHistoryModel& dialog) override { play(onHistory, dialog); }

private:
    template <class Dialog>
    static void play(const std::function<void(Dialog&)>& user, Dialog& dialog) {
        if (user) {
            user(dialog);
        }
    }
};

// A main window model on a data folder of its own, started as the program
// starts it, with a copy of a fixture year when one is named.
class StartedModel {
public:
    explicit StartedModel(const QDateTime& now, const QString& fixtureYear = QString())
        : m_now(now) {
        QStringList arguments{QStringLiteral("tallyrix6")};
        if (!fixtureYear.isEmpty()) {
            path = years.file(fixtureYear);
            QFile::copy(fixture(QStringLiteral("yearfile/") + fixtureYear), path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            arguments.append(path);
        }
        model = std::make_unique<MainWindowModel>(
            prompter,
            Folders{installFolderFor(QStringLiteral(TALLYRIX_BIN_DIR)),
                    data.file(QStringLiteral("tallyrix6"))},
            arguments, [this] { return m_now; });
        model->setWindow(&window);
        window.model = model.get();
        model->initWorkspace();
        model->prepareMainWindow();
        model->offerRecovery();
        prompter.clear();
    }
    void setNow(const QDateTime& now) { m_now = now; }

    TempDir data;
    TempDir years;
    QString path;
    ScriptedPrompter prompter;
    WindowDouble window;
    std::unique_ptr<MainWindowModel> model;

private:
    QDateTime m_now;
};

}  // namespace tallyrix::test
