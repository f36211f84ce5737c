#include "settings/settings_dialog_model.h"

#include <optional>

#include "core/app_title.h"
#include "core/errors.h"
#include "core/format_settings.h"
#include "core/prompter.h"
#include "core/text_checks.h"
#include "ledger/periods.h"
#include "yearfile/book.h"
#include "yearfile/file_commands.h"
#include "yearfile/workspace.h"

namespace tallyrix {
namespace {

std::int64_t wholeYen(Amount amount) {
    return amount.units() / Amount::kScale;
}

}  // namespace

SettingsDialogModel::SettingsDialogModel(Workspace& ws, Folders folders, Prompter& prompter)
    : m_ws(ws),
      m_folders(std::move(folders)),
      m_prompter(prompter),
      m_settings(readProgramSettings(settingsFile())),
      // The open year decides the usage type, whatever [OPTION1] says.
      m_usageType(ws.periods().usageType == kBusinessUsage ? kBusinessUsage : kPocketMoneyUsage),
      m_checkedMonth(validPeriod(ws.periods().startMonth) ? ws.periods().startMonth : 0),
      m_startYear(ws.periods().startYear),
      m_openingBalance(ws.periods().openingBalance),
      m_yearTax(yearTaxOf(ws.periods())),
      m_edit(ws.periods()) {
    for (int n = 1; n <= 12; ++n) {
        m_edit[n].lock = m_edit[n].lock == 1 ? 1 : 0;
    }
}

QString SettingsDialogModel::windowTitle() const {
    return applicationTitle();
}

QString SettingsDialogModel::settingsFile() const {
    return m_folders.dataFile(programSettingsFileName());
}

QStringList SettingsDialogModel::usageTypeChoices() {
    return {businessTitle(), pocketMoneyTitle()};
}

void SettingsDialogModel::setUsageType(int usageType) {
    if (usageType == kBusinessUsage || usageType == kPocketMoneyUsage) {
        m_usageType = usageType;
    }
}

QStringList SettingsDialogModel::startOptionChoices() {
    return {QStringLiteral("前回開いたファイルを開く"),
            QStringLiteral("指定されているデータを読み込む")};
}

void SettingsDialogModel::setStartOption(int option) {
    if (option == ProgramSettings::OpenLastFile || option == ProgramSettings::OpenStartDataFile) {
        m_settings.startOption = option;
    }
}

bool SettingsDialogModel::startDataFileEnabled() const {
    return m_settings.startOption == ProgramSettings::OpenStartDataFile;
}

void SettingsDialogModel::setStartDataFile(const QString& path) {
    if (startDataFileEnabled()) {
        m_settings.startDataFile = path;
    }
}

QStringList SettingsDialogModel::fontTypeChoices() {
    return {QStringLiteral("ゴシック体"), QStringLiteral("明朝体")};
}

QStringList SettingsDialogModel::fontSizeChoices() {
    return {QStringLiteral("9pt"), QStringLiteral("10pt"), QStringLiteral("11pt"),
            QStringLiteral("12pt")};
}

int SettingsDialogModel::monthForAutoSet() const {
    return m_checkedMonth == 0 ? 12 : m_checkedMonth;
}

int SettingsDialogModel::rowStartMonth() const {
    return m_checkedMonth == 0 ? 1 : m_checkedMonth;
}

void SettingsDialogModel::startMonthClick(int month) {
    if (m_closed || !validPeriod(month)) {
        return;
    }
    m_checkedMonth = month;
    // There is no calendar year 0: the dates then stay until a year is given.
    if (m_startYear >= 1) {
        autoSetMonthEnd(m_edit, month, m_startYear);
        m_unreadDates = {};
    }
}

bool SettingsDialogModel::setStartYear(int year) {
    if (year < 1 || year > kMaxYearDigitsValue) {
        return false;
    }
    m_startYear = year;
    return true;
}

bool SettingsDialogModel::setOpeningBalance(Amount amount) {
    if (amount.isNegative() || wholeYen(amount) > kMaxOpeningBalance) {
        return false;
    }
    m_openingBalance = amount;
    return true;
}

std::array<PeriodRow, 12> SettingsDialogModel::rows() const {
    std::array<PeriodRow, 12> result;
    const std::array<int, 12> order = tabMonthList(rowStartMonth());
    for (size_t k = 0; k < order.size(); ++k) {
        const int n = order[k];
        const auto& unread = m_unreadDates[static_cast<size_t>(n)];
        result[k] = {n,
                     QString::number(n) + QStringLiteral("月度"),
                     m_edit[n].start,
                     m_edit[n].end,
                     m_edit[n].lock == 1,
                     unread[0],
                     unread[1]};
    }
    return result;
}

QStringList SettingsDialogModel::tabOrder() const {
    QStringList dates;
    QStringList locks;
    for (int n : tabMonthList(rowStartMonth())) {
        dates << QStringLiteral("periodStart%1").arg(n) << QStringLiteral("periodEnd%1").arg(n);
        locks << QStringLiteral("periodLock%1").arg(n);
    }
    return dates + locks;
}

void SettingsDialogModel::setPeriodStart(int period, const QDate& date) {
    if (!m_closed && validPeriod(period) && date.isValid()) {
        m_edit[period].start = date;
    }
}

void SettingsDialogModel::setPeriodEnd(int period, const QDate& date) {
    if (!m_closed && validPeriod(period) && date.isValid()) {
        m_edit[period].end = date;
    }
}

std::optional<QDate> SettingsDialogModel::readTypedDate(const QString& typed) {
    QString text = typed;
    for (QChar& c : text) {
        if (c >= QChar(u'０') && c <= QChar(u'９')) {
            c = QChar(c.unicode() - u'０' + u'0');
        } else if (c == QChar(u'／')) {
            c = QChar(u'/');
        }
    }
    return tryParseDate(text);
}

void SettingsDialogModel::setPeriodDateText(int period, DateSide side, const QString& text) {
    if (m_closed || !validPeriod(period)) {
        return;
    }
    const std::optional<QDate> date = readTypedDate(text);
    if (!date) {
        unreadDate(period, side) = text;
        return;
    }
    unreadDate(period, side).clear();
    (side == DateSide::Start ? m_edit[period].start : m_edit[period].end) = *date;
}

void SettingsDialogModel::setPeriodLocked(int period, bool locked) {
    if (!m_closed && validPeriod(period)) {
        m_edit[period].lock = locked ? 1 : 0;
    }
}

bool SettingsDialogModel::askYesNo(const QString& text) {
    return m_prompter.taskMessage(applicationTitle(), applicationTitle(), TaskButtons::YesNo,
                                  TaskIcon::Question, text) == DialogResult::Yes;
}

bool SettingsDialogModel::refuse(const QString& text) {
    m_prompter.showNotice(checkHeading(), text);
    return false;
}

void SettingsDialogModel::autoSetMonthEnds() {
    if (m_closed || !askYesNo(QStringLiteral("月末締に自動設定をしますか？"))) {
        return;
    }
    if (m_startYear >= 1) {
        autoSetMonthEnd(m_edit, monthForAutoSet(), m_startYear);
        m_unreadDates = {};
    }
}

void SettingsDialogModel::autoSetFromClosingDay() {
    if (m_closed || !askYesNo(QStringLiteral("開始月を基準に自動設定をしますか？"))) {
        return;
    }
    if (const auto refusal = autoSetFromStartMonth(m_edit, monthForAutoSet())) {
        m_prompter.showNotice(refusal->heading, refusal->text);
        return;
    }
    // Every date is set anew: what was typed is gone.
    m_unreadDates = {};
}

void SettingsDialogModel::chooseStartDataFile() {
    if (m_closed || !startDataFileEnabled()) {
        return;
    }
    FileDialogRequest request;
    request.filter = QStringLiteral("現金出納帳-Tallyrix Version6(*.exv)|*.exv");
    request.defaultExt = QStringLiteral("exv");
    request.initialDir = fileDialogFolder(m_ws.currentFilePath, m_settings.startDataFile);
    if (const std::optional<QString> chosen = m_prompter.openFileName(request)) {
        m_settings.startDataFile = *chosen;
    }
}

// True after the notice on the first date, in the rows' order, that names no date.
bool SettingsDialogModel::unreadDateRefused() {
    for (const PeriodRow& row : rows()) {
        for (const auto& [text, side] : {std::pair{row.unreadStart, QStringLiteral("開始日")},
                                         std::pair{row.unreadEnd, QStringLiteral("終了日")}}) {
            if (!text.isEmpty()) {
                refuse(row.caption + QStringLiteral("の") + side + QStringLiteral("「") + text +
                       QStringLiteral("」は日付として読めません。2015/04/01 の形で入力して下さい"));
                return true;
            }
        }
    }
    return false;
}

bool SettingsDialogModel::checksPass() {
    if (unreadDateRefused()) {
        return false;
    }
    if (m_startYear > kMaxStartYear) {
        return refuse(QStringLiteral("開始年度が大きすぎます。"));
    }
    if (m_startYear < kMinStartYear) {
        return refuse(QStringLiteral("開始年度が小さすぎます。"));
    }
    // The spans are checked before the question, the order of the periods after it.
    if (const std::optional<PeriodMessage> fault = validatePeriodSpans(m_edit)) {
        m_prompter.showNotice(fault->heading, fault->text);
        return false;
    }
    // The company name goes to a code page 932 file as it is; a character it
    // cannot hold would come back as "?". (The start data file is a path, which
    // the file keeps whole.)
    if (const std::optional<QString> bad = unsavableCharacterMessage(m_settings.companyName)) {
        return refuse(*bad);
    }
    const bool headerChanged =
        wholeYen(m_openingBalance) != wholeYen(m_ws.periods().openingBalance) ||
        monthForAutoSet() != m_ws.periods().startMonth;
    if (headerChanged && !askYesNo(QStringLiteral("開始月、開始残高を変更していいですか？"))) {
        return false;
    }
    if (const std::optional<PeriodMessage> fault = validatePeriodOrder(m_edit, monthForAutoSet())) {
        m_prompter.showNotice(fault->heading, fault->text);
        return false;
    }
    return true;
}

PeriodTable SettingsDialogModel::editedPeriods() const {
    PeriodTable table = m_ws.periods();
    for (int n = 1; n <= 12; ++n) {
        table[n] = m_edit[n];
    }
    table.startMonth = monthForAutoSet();
    table.openingBalance = Amount::fromYen(wholeYen(m_openingBalance));
    table.startYear = m_startYear;
    table.usageType = m_usageType;
    // The user has chosen both values now: the file gets these.
    table.asRead = {};
    // A field left as it was stays as written, one the program cannot read included.
    if (taxEnabled() && m_yearTax != yearTaxOf(m_ws.periods())) {
        setYearTax(table, m_yearTax);
    }
    return table;
}

void SettingsDialogModel::applyToYear() {
    YearEdit(m_ws).periods() = editedPeriods();
    m_applied = true;
}

void SettingsDialogModel::apply() {
    if (m_closed || !checksPass()) {
        return;
    }
    // A year open read-only keeps its months; the dialog stays open to undo the edits.
    const PeriodTable edited = editedPeriods();
    if (yearSettingLines(m_ws.pettyBooks(), m_ws.bankBooks(), edited) !=
            yearSettingLines(m_ws.pettyBooks(), m_ws.bankBooks(), m_ws.periods()) &&
        !m_ws.mayChange()) {
        return;
    }
    // The file first: when it cannot be written the open year stays as it was
    // and the user can try again or close.
    try {
        writeProgramSettings(settingsFile(), m_settings);
    } catch (const FileError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
        return;
    }
    applyToYear();
    m_prompter.showNotice(QStringLiteral("現金出納帳-Tallyrix Version6"),
                          QStringLiteral("環境設定を登録しました。"));
    m_closed = true;
}

bool SettingsDialogModel::taxEnabled() const {
    return m_usageType == kBusinessUsage;
}

void SettingsDialogModel::setTaxMethodIndex(int index) {
    if (taxEnabled() && index >= 0 && index < taxMethodChoices().size()) {
        m_yearTax.method = static_cast<TaxMethod>(index);
    }
}

QStringList SettingsDialogModel::mainBusinessChoices() {
    QStringList choices;
    for (int c = 1; c <= 6; ++c) {
        choices.append(businessClassWords(c));
    }
    return choices;
}

void SettingsDialogModel::setMainBusinessIndex(int index) {
    if (mainBusinessEnabled() && index >= 0 && index < 6) {
        m_yearTax.mainBusiness = index + 1;
    }
}

void SettingsDialogModel::close() {
    m_closed = true;
}

bool settingsRefusedBySearch(const QString& accountFilter, Prompter& prompter) {
    if (accountFilter.isEmpty()) {
        return false;
    }
    prompter.showNotice(QStringLiteral("確認"),
                        QStringLiteral("科目検索指定時は環境設定の変更はできません"));
    return true;
}

int alignMainBookNames(YearEdit& edit) {
    const Workspace& ws = edit.year();
    if (!ws.periods().alignsMainBookNames()) {
        return 0;
    }
    const int usage = ws.usageType();
    const QString from = usage == kBusinessUsage ? pocketMoneyTitle() : businessTitle();
    const QString to = mainTitleFor(usage);
    EntryList& entries = edit.entries();
    int rewritten = 0;
    for (int i = 0; i < entries.count(); ++i) {
        bool changed = false;
        for (int field : {NameField, CounterNameField}) {
            if (entries.at(i).fieldIs(field, from)) {
                entries.setField(i, field, to);
                changed = true;
            }
        }
        rewritten += changed ? 1 : 0;
    }
    return rewritten;
}

bool runSettingsDialog(Workspace& ws, const QString& accountFilter, const Folders& folders,
                       Prompter& prompter, SettingsDialogView& view) {
    if (settingsRefusedBySearch(accountFilter, prompter)) {
        return false;
    }
    {
        SettingsDialogModel dialog(ws, folders, prompter);
        view.showSettingsDialog(dialog);
    }
    // The names follow the usage type set: part of the settings' change.
    YearEdit names(ws, YearEdit::Record::Amend);
    alignMainBookNames(names);
    return true;
}

}  // namespace tallyrix
