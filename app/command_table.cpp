#include "app/command_table.h"

#include <array>
#include <stdexcept>

#include "session/main_window_model.h"

namespace tallyrix {
namespace {

using M = MainWindowModel;

QKeySequence key(QKeyCombination combination) {
    return QKeySequence(combination);
}

std::vector<CommandEntry> buildTable() {
    const QString book = QStringLiteral("現金出納帳");
    const QString file = QStringLiteral("ファイル");
    const QString other = QStringLiteral("その他");
    const QString table = QStringLiteral("月別一覧表");
    return {
        // The petty-cash and bank books are then chosen in their dialog by number or name.
        {Command::ShowMainBook, "note1", "現金出納帳", book, key(Qt::CTRL | Qt::Key_1),
         &M::showMainBook},
        {Command::ShowPettyCashBook, "note2", "小口現金", book, key(Qt::CTRL | Qt::Key_2),
         &M::showPettyCashBook},
        {Command::ShowBankBook, "note3", "預金出納帳", book, key(Qt::CTRL | Qt::Key_3),
         &M::showBankBook},
        {Command::NewEntry, "datainput", "出納帳データ入力", book, key(Qt::Key_F5), &M::newEntry},
        {Command::EditEntry, "dataedit", "修正", book, key(Qt::CTRL | Qt::Key_F5), &M::editEntry},
        {Command::SelectFirstRow, "moveTop", "先頭行へ移動", book, key(Qt::Key_PageUp),
         &M::selectFirstRow},
        {Command::SelectLastRow, "MoveDown", "最終行へ移動", book, key(Qt::Key_PageDown),
         &M::selectLastRow},
        {Command::PrintLedger, "printnote", "出納帳印刷", book, key(Qt::CTRL | Qt::Key_P),
         &M::printLedger},
        {Command::PrintBalances, "printzandaka", "帳簿残高印刷", book, {}, &M::printBalances},
        {Command::ToggleDayMode,
         "datesearch",
         "日付指定",
         book,
         {},
         &M::toggleDayMode,
         {},
         {},
         [](const M& m) { return m.dayMode(); }},
        {Command::RunSearch, "target_Notes", "検索実行", book, key(Qt::CTRL | Qt::Key_F),
         [](M& m) { m.search().runSearch(); }},
        {Command::SearchByTitle, "searchKamoku", "科目検索", book, {}, &M::searchByTitle},
        {Command::SearchByDescription,
         "searchItem",
         "摘要で検索(部分一致)",
         book,
         {},
         [](M& m) { m.search().searchByDescription(); }},
        {Command::SearchByIncome,
         "searchIncome",
         "収入金額で検索",
         book,
         {},
         [](M& m) { m.search().searchByIncome(); }},
        {Command::SearchByExpense,
         "searchOutcome",
         "支出金額で検索",
         book,
         {},
         [](M& m) { m.search().searchByExpense(); }},
        {Command::ShowSearchConditions,
         "searchPreview",
         "現在の検索条件を表示",
         book,
         {},
         [](M& m) { m.search().showSearchConditions(); }},
        {Command::CancelTitleSearch,
         "cancelKamoku",
         "科目検索解除",
         book,
         {},
         [](M& m) { m.search().clear(LedgerSearch::ClearAccount); }},
        {Command::CancelDescriptionSearch,
         "cancelItem",
         "摘要検索解除",
         book,
         {},
         [](M& m) { m.search().clear(LedgerSearch::ClearDescription); }},
        {Command::CancelIncomeSearch,
         "cancelIncome",
         "収入金額検索解除",
         book,
         {},
         [](M& m) { m.search().clear(LedgerSearch::ClearIncome); }},
        {Command::CancelExpenseSearch,
         "cancelOutcome",
         "支出金額検索解除",
         book,
         {},
         [](M& m) { m.search().clear(LedgerSearch::ClearExpense); }},
        {Command::ClearSearches, "searchClear", "検索解除", book, key(Qt::Key_Escape),
         [](M& m) { m.search().clear(LedgerSearch::ClearAll); }},
        // No key: Ctrl+B opens リリースバージョン, and the menu must not show it
        // beside a command it never runs.
        {Command::EditTitleMaster, "masterKamoku", "科目設定", file, {}, &M::editTitleMaster},
        {Command::NewBusinessYear, "new1data", "新規作成(現金出納帳)", file,
         key(Qt::CTRL | Qt::Key_M), &M::newBusinessYear},
        {Command::NewPocketMoneyYear, "new2Data", "新規作成(おこづかい帳)", file,
         key(Qt::CTRL | Qt::Key_N), &M::newPocketMoneyYear},
        {Command::MakeNextYear,
         "makeNextData",
         "表示中のデータから残高を引き継いで次年度分を作成",
         file,
         {},
         &M::makeNextYear},
        {Command::UpdateNextYearCarry,
         "updateNextData",
         "次年度の繰越を更新",
         file,
         {},
         &M::updateNextYearCarry},
        {Command::OpenFile, "fileopen", "ファイルを開く", file, key(Qt::CTRL | Qt::Key_O),
         &M::openFile},
        {Command::Save, "filesave", "保　存", file, key(Qt::CTRL | Qt::Key_S), &M::save},
        {Command::SaveAs, "fileAsSave", "名前をつけて保存", file, key(Qt::CTRL | Qt::Key_A),
         &M::saveAs},
        {Command::Exit, "FileExit1", "終了(&X)", file, {}, &M::exit},
        // No key: Ctrl+O opens a file, so the menu shows none here.
        {Command::ExportCsv, "csvfileOut", "CSV出力", other, {}, &M::exportCsv},
        {Command::ExportJournal,
         "journalOut",
         "仕訳出力（会計ソフト用）",
         other,
         {},
         &M::exportJournal},
        {Command::RecomputeDates, "dateAgain", "日付再計算", other, {}, &M::recomputeDates},
        {Command::RecomputeBalances,
         "kingakuAgain",
         "金額再計算",
         other,
         {},
         &M::recomputeBalances},
        {Command::SaveScreenLayout,
         "mdisplay_write",
         "現在の画面デザインを保存する",
         other,
         {},
         &M::saveScreenLayout},
        {Command::StartCalculator, "calcExec", "電卓を起動", other, {}, &M::startCalculator},
        {Command::StartDenominationCalculator,
         "cashcalcExec",
         "金種計算",
         other,
         {},
         &M::startDenominationCalculator},
        {Command::ShowSettings, "configExec", "環境設定", other, key(Qt::CTRL | Qt::Key_G),
         &M::showSettings},
        {Command::ShowReleaseVersion, "releaseVersion", "リリースバージョン", other,
         key(Qt::CTRL | Qt::Key_B), &M::showReleaseVersion},
        {Command::TableBack, "back", "Back", table, {}, &M::tableBack},
        {Command::ComputeTable, "monthlySum", "集計", table, {}, &M::computeTable},
        {Command::ShowGraph, "graph", "入出金グラフ", table, {}, &M::showGraph},
        {Command::ShowTaxSummary, "taxSummary", "収支内訳", table, {}, &M::showTaxSummary},
        {Command::ShowConsumptionTax,
         "consumptionTax",
         "消費税集計",
         other,
         {},
         &M::showConsumptionTax},
        {Command::PrintConsumptionTax,
         "consumptionTaxPrint",
         "消費税集計印刷",
         other,
         {},
         &M::printConsumptionTax},
        {Command::PrintTable, "monthlyprint", "印刷", table, {}, &M::printTable},
        {Command::PrintSummary, "incomeprint", "入出金集計表印刷", table, {}, &M::printSummary},
        {Command::PrintGraph, "graphprint", "入出金グラフ印刷", table, {}, &M::printGraph},
        {Command::ShowMonthlyTable, "monthlyTable", "月別科目一覧表", table,
         key(Qt::CTRL | Qt::Key_E), &M::showMonthlyTable},
        {Command::OpenManual,
         "manual",
         "マニュアル(&H)",
         QStringLiteral("ヘルプ"),
         {},
         &M::openManual},
        {Command::EditRow, "editRow", "この行を修正する", book, {}, &M::editEntry},
        {Command::MoveRowDown, "moveRowDown", "一行下へ移動する", book, {}, &M::moveEntryDown},
        {Command::Undo, "undo", "元に戻す", book, key(Qt::CTRL | Qt::Key_Z), &M::undo,
         [](const M& m) { return m.canUndo(); }},
        {Command::Redo, "redo", "やり直し", book, key(Qt::CTRL | Qt::Key_Y), &M::redo,
         [](const M& m) { return m.canRedo(); }},
        {Command::SearchByRanges,
         "searchRanges",
         "範囲を指定して検索",
         book,
         {},
         &M::searchByRanges},
        {Command::ShowHistory, "history", "変更履歴", book, {}, &M::showHistory},
        {Command::PrintTaxSummary,
         "taxSummaryPrint",
         "収支内訳印刷",
         table,
         {},
         &M::printTaxSummary},
        {Command::EditCounterparties,
         "counterparties",
         "取引先設定",
         file,
         {},
         &M::editCounterparties},
        // Esc as well: on the ledger Esc clears the searches, whose item is grey
        // while any other page shows, as this one is on the ledger.
        {Command::BackToLedger, "backToLedger", "出納帳に戻る", book, key(Qt::ALT | Qt::Key_Left),
         &M::backToLedger, [](const M& m) { return m.workPage() != M::WorkPage::Ledger; },
         key(Qt::Key_Escape)},
    };
}

}  // namespace

const std::vector<CommandEntry>& commandTable() {
    static const std::vector<CommandEntry> table = buildTable();
    return table;
}

const CommandEntry& commandEntry(Command command) {
    // The table lists every command once, in the order of the enumeration.
    static const auto index = [] {
        std::array<const CommandEntry*, kCommandCount> found{};
        for (const CommandEntry& entry : commandTable()) {
            found[static_cast<size_t>(entry.command)] = &entry;
        }
        return found;
    }();
    return *index[static_cast<size_t>(command)];
}

namespace {

// What each command that has a key does, for the manual page, in the order it
// tells them. A command given a key needs its line here.
const std::pair<Command, const char*> kKeyPurposes[] = {
    {Command::NewEntry, "a new entry"},
    {Command::EditEntry, "correct the selected entry"},
    {Command::Undo, "undo the last change"},
    {Command::Redo, "redo the change undone"},
    {Command::Save, "save"},
    {Command::SaveAs, "save under a new name"},
    {Command::OpenFile, "open a year file"},
    {Command::RunSearch, "run the search"},
    {Command::ClearSearches, "cancel every search"},
    {Command::ShowMonthlyTable, "the monthly account table"},
    {Command::PrintLedger, "the print preview of the ledger"},
    {Command::ShowSettings, "the settings"},
    {Command::ShowMainBook, "the main cash book"},
    {Command::ShowPettyCashBook, "a petty-cash book, chosen by number or name"},
    {Command::ShowBankBook, "a bank book, chosen by number or name"},
    {Command::SelectFirstRow, "the first row of the ledger"},
    {Command::SelectLastRow, "the last row of the ledger"},
    {Command::BackToLedger, "back to the ledger from another page"},
    {Command::NewBusinessYear, "a new year of a business's cash book"},
    {Command::NewPocketMoneyYear, "a new year of a pocket-money book"},
    {Command::ShowReleaseVersion, "the release version"},
};

QString keysOf(const CommandEntry& entry) {
    QStringList keys;
    for (const QKeySequence& key : {entry.shortcut, entry.alternate}) {
        if (!key.isEmpty()) {
            keys.append(key.toString(QKeySequence::PortableText));
        }
    }
    return keys.join(QStringLiteral(", "));
}

}  // namespace

std::vector<std::pair<QString, QString>> keyHelp() {
    std::vector<std::pair<QString, QString>> keys;
    qsizetype withKeys = 0;
    for (const CommandEntry& entry : commandTable()) {
        withKeys += keysOf(entry).isEmpty() ? 0 : 1;
    }
    for (const auto& [command, purpose] : kKeyPurposes) {
        const CommandEntry& entry = commandEntry(command);
        if (keysOf(entry).isEmpty()) {
            throw std::logic_error("the manual page tells a key of a command without one");
        }
        keys.emplace_back(keysOf(entry),
                          QString::fromUtf8(purpose) + QStringLiteral(" (") + entry.caption + u')');
    }
    if (static_cast<qsizetype>(keys.size()) != withKeys) {
        throw std::logic_error("a command with a key the manual page does not tell");
    }
    return keys;
}

const std::vector<MenuSpec>& mainMenu() {
    using I = MenuItem;
    using C = Command;
    static const std::vector<MenuSpec> menus = {
        {"ファイル(&F)",
         {I::of(C::NewBusinessYear), I::of(C::NewPocketMoneyYear), I::of(C::MakeNextYear),
          I::of(C::UpdateNextYearCarry), I::separator(), I::of(C::OpenFile), I::separator(),
          I::of(C::Save), I::of(C::SaveAs), I::separator(), I::of(C::PrintLedger),
          I::of(C::PrintBalances), I::separator(), I::of(C::ShowReleaseVersion), I::of(C::Exit)}},
        {"編集＆検索(&E)",
         {I::of(C::Undo),
          I::of(C::Redo),
          I::separator(),
          I::of(C::NewEntry),
          I::of(C::EditEntry),
          I::of(C::SelectFirstRow),
          I::of(C::SelectLastRow),
          I::separator(),
          I::sub("科目検索", {C::SearchByTitle, C::CancelTitleSearch}),
          I::sub("摘要で検索(部分一致)", {C::SearchByDescription, C::CancelDescriptionSearch}),
          I::sub("収入金額で検索", {C::SearchByIncome, C::CancelIncomeSearch}),
          I::sub("支出金額で検索", {C::SearchByExpense, C::CancelExpenseSearch}),
          I::of(C::SearchByRanges),
          I::of(C::ToggleDayMode),
          I::of(C::ShowSearchConditions),
          I::of(C::ClearSearches),
          I::separator(),
          I::of(C::ShowHistory),
          I::of(C::EditTitleMaster),
          I::of(C::ShowMonthlyTable)},
         true},
        // Every book and page by key; "検索実行" runs on every page, as its key does.
        {"表示(&V)",
         {I::of(C::ShowMainBook), I::of(C::ShowPettyCashBook), I::of(C::ShowBankBook),
          I::separator(), I::of(C::RunSearch), I::separator(), I::of(C::BackToLedger)}},
        {"月別一覧表(&M)",
         {I::of(C::ComputeTable), I::of(C::TableBack), I::of(C::ShowGraph),
          I::of(C::ShowTaxSummary), I::separator(), I::of(C::PrintTable), I::of(C::PrintSummary),
          I::of(C::PrintGraph), I::of(C::PrintTaxSummary)}},
        {"その他(&O)",
         {I::of(C::ShowConsumptionTax), I::of(C::PrintConsumptionTax), I::separator(),
          I::of(C::ExportCsv), I::of(C::ExportJournal), I::of(C::RecomputeDates),
          I::of(C::RecomputeBalances), I::separator(), I::of(C::SaveScreenLayout)}},
        {"バックアップファイル(&B)", {}, false, true},
        // Alt+H is the help menu's, as in every program.
        {"設定(&S)",
         {I::of(C::ShowSettings), I::of(C::EditCounterparties), I::separator(),
          I::of(C::StartDenominationCalculator), I::of(C::StartCalculator)}},
        {"ヘルプ(&H)", {I::of(C::OpenManual)}},
    };
    return menus;
}

const std::vector<ToolTabSpec>& toolTabs() {
    using C = Command;
    static const std::vector<ToolTabSpec> tabs = {
        {"データファイル",
         {{"読み込み", {{C::OpenFile, "ﾌｧｲﾙを開く"}}},
          {"データ保存", {{C::Save, {}}, {C::SaveAs, "名前をつけて"}}},
          {"マスターデータ", {{C::EditTitleMaster, {}}, {C::EditCounterparties, {}}}},
          {"新規帳簿作成",
           {{C::NewPocketMoneyYear, "おこづかい帳"}, {C::NewBusinessYear, "現金出納帳"}}},
          {"表示中のデータから残高を引き継いで次年度分を作成",
           {{C::MakeNextYear, "次年度作成"}, {C::UpdateNextYearCarry, "繰越を更新"}}}}},
        {"現金出納帳",
         {{"データ入力", {{C::NewEntry, "新規入力"}, {C::EditEntry, "修　正"}}},
          {"帳簿選択", {{C::ShowMainBook, {}}, {C::ShowPettyCashBook, {}}, {C::ShowBankBook, {}}}},
          {"帳簿印刷", {{C::PrintLedger, {}}, {C::PrintBalances, "帳簿残高"}}},
          {"検索条件指定",
           {{C::SearchByTitle, {}}, {C::RunSearch, {}}, {C::ClearSearches, {}}},
           true}}},
        {"月別一覧表",
         {{"表示切替", {{C::TableBack, {}}}},
          {"集計項目",
           {{C::ComputeTable, "月別一覧表"}, {C::ShowGraph, {}}, {C::ShowTaxSummary, {}}}},
          {"印　刷",
           {{C::PrintTable, "月別一覧表"},
            {C::PrintSummary, "入出金集計"},
            {C::PrintGraph, "入出金グラフ"},
            {C::PrintTaxSummary, "収支内訳"}}}}},
        {"その他",
         {{"外部プログラム起動", {{C::StartDenominationCalculator, {}}, {C::StartCalculator, {}}}},
          {"データ保守", {{C::RecomputeBalances, {}}, {C::RecomputeDates, {}}}},
          {"外部出力・設定",
           {{C::ExportCsv, {}}, {C::ExportJournal, "仕訳出力"}, {C::ShowSettings, {}}}},
          {"バージョン", {{C::ShowReleaseVersion, "リリースVer"}}}}},
    };
    return tabs;
}

const std::vector<Command>& ledgerPopupMenu() {
    static const std::vector<Command> items = {Command::EditRow, Command::MoveRowDown,
                                               Command::Undo, Command::Redo};
    return items;
}

}  // namespace tallyrix
