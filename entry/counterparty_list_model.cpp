#include "entry/counterparty_list_model.h"

#include <QFileInfo>
#include <algorithm>

#include "core/app_title.h"
#include "core/atomic_file.h"
#include "core/errors.h"
#include "core/prompter.h"
#include "core/text_checks.h"
#include "entry/counterparty_csv.h"
#include "entry/registration_number.h"
#include "yearfile/entry_facts.h"

namespace tallyrix {
namespace {

// The first problems of a CSV file are listed, as many as a message shows.
constexpr qsizetype kListedProblems = 20;

QString listed(const QStringList& lines) {
    QString text;
    for (qsizetype i = 0; i < std::min(lines.size(), kListedProblems); ++i) {
        text += QStringLiteral("\r\n") + lines[i];
    }
    if (lines.size() > kListedProblems) {
        text += QStringLiteral("\r\nほか %1 行").arg(lines.size() - kListedProblems);
    }
    return text;
}

QString nameOf(const Counterparty& c) {
    return QStringLiteral("%1 %2").arg(c.code, c.name);
}

FileDialogRequest csvRequest() {
    FileDialogRequest request;
    request.filter = QStringLiteral("CSVファイル|*.csv");
    request.defaultExt = QStringLiteral("csv");
    return request;
}

}  // namespace

CounterpartyListModel::CounterpartyListModel(Folders folders, Prompter& prompter)
    : m_folders(std::move(folders)), m_prompter(prompter) {
    m_read = readCounterparties(listFile());
    m_list = m_read;
}

QStringList CounterpartyListModel::columnCaptions() {
    return counterpartyCsvHeading().split(u',');
}

QStringList CounterpartyListModel::rowTexts(int row) const {
    const Counterparty& c = m_list.at(row);
    QStringList texts = counterpartyTexts(c);
    texts[index(Field::Tax)] = factWords(EntryFacts::kTax, c.tax);
    texts[index(Field::Deduction)] = factWords(EntryFacts::kDeduction, c.deduction);
    return texts;
}

void CounterpartyListModel::selectRow(int row) {
    if (m_closed) {
        return;
    }
    m_selected = row >= 0 && row < rowCount() ? row : -1;
    showFields(m_selected);
}

void CounterpartyListModel::showFields(int row) {
    const QStringList texts = row >= 0 ? counterpartyTexts(m_list.at(row)) : QStringList();
    for (int i = 0; i < kFieldCount; ++i) {
        m_fields[i] = texts.value(i);
    }
}

QStringList CounterpartyListModel::fieldTexts() const {
    return QStringList(m_fields.begin(), m_fields.end());
}

void CounterpartyListModel::setFieldText(Field field, const QString& text) {
    m_fields[index(field)] = text;
}

QStringList CounterpartyListModel::choices(Field field) {
    const QStringView key =
        field == Field::Tax ? QStringView(EntryFacts::kTax) : QStringView(EntryFacts::kDeduction);
    return QStringList{QString()} + factChoices(key);
}

QString CounterpartyListModel::choiceCaption(Field field, const QString& value) {
    if (value.isEmpty()) {
        return QStringLiteral("（指定なし）");
    }
    return factWords(
        field == Field::Tax ? QStringView(EntryFacts::kTax) : QStringView(EntryFacts::kDeduction),
        value);
}

bool CounterpartyListModel::fieldsPending() const {
    const QStringList shown =
        m_selected >= 0 ? counterpartyTexts(m_list.at(m_selected)) : QStringList();
    for (int i = 0; i < kFieldCount; ++i) {
        if (m_fields[i].trimmed() != shown.value(i)) {
            return true;
        }
    }
    return false;
}

void CounterpartyListModel::notice(const QString& text) {
    m_prompter.showNotice(checkHeading(), text);
}

bool CounterpartyListModel::ask(const QString& text) {
    return m_prompter.taskMessage(applicationTitle(), heading(), TaskButtons::YesNo,
                                  TaskIcon::Question, text) == DialogResult::Yes;
}

std::optional<Counterparty> CounterpartyListModel::readFields(const QString& code) {
    QStringList texts = fieldTexts();
    texts[index(Field::Code)] = code;
    const CounterpartyReading reading = readCounterparty(texts, FactWriting::Values);
    if (!reading.ok()) {
        notice(reading.problem);
        return std::nullopt;
    }
    return reading.counterparty;
}

bool CounterpartyListModel::add() {
    if (m_closed) {
        return false;
    }
    const QString typed = fieldText(Field::Code).trimmed();
    const std::optional<Counterparty> c =
        readFields(typed.isEmpty() ? m_list.nextFreeCode() : typed);
    if (!c) {
        return false;
    }
    if (m_list.find(c->code) != nullptr) {
        notice(QStringLiteral("コード「%1」はすでにあります。別のコードにするか、空けておくと"
                              "次の番号を付けます。")
                   .arg(c->code));
        return false;
    }
    if (checkRegistrationNumber(c->registrationNumber) == RegistrationCheck::CheckDigitFails &&
        !ask(checkDigitQuestion(c->registrationNumber))) {
        return false;
    }
    m_list.append(*c);
    selectRow(rowCount() - 1);
    return true;
}

bool CounterpartyListModel::change() {
    if (m_closed) {
        return false;
    }
    if (m_selected < 0) {
        notice(QStringLiteral("変更する取引先を一覧から選んでください。"));
        return false;
    }
    const Counterparty before = m_list.at(m_selected);
    const std::optional<Counterparty> c = readFields(fieldText(Field::Code).trimmed());
    if (!c) {
        return false;
    }
    const int holder = m_list.indexOf(c->code);
    if (holder >= 0 && holder != m_selected) {
        notice(QStringLiteral("コード「%1」は %2 が使っています。")
                   .arg(c->code, m_list.at(holder).name));
        return false;
    }
    // Entries name their counterparty by its code: those of the old code
    // would name none.
    if (c->code != before.code &&
        !ask(QStringLiteral("コードを「%1」から「%2」に変えます。\r\n"
                            "「%1」を付けた出納帳データは取引先が見つからなくなります。"
                            "変えますか？")
                 .arg(before.code, c->code))) {
        return false;
    }
    // A number the user already kept is not asked about again.
    if (c->registrationNumber != before.registrationNumber &&
        checkRegistrationNumber(c->registrationNumber) == RegistrationCheck::CheckDigitFails &&
        !ask(checkDigitQuestion(c->registrationNumber))) {
        return false;
    }
    m_list.replace(m_selected, *c);
    showFields(m_selected);
    return true;
}

bool CounterpartyListModel::remove() {
    if (m_closed) {
        return false;
    }
    if (m_selected < 0) {
        notice(QStringLiteral("削除する取引先を一覧から選んでください。"));
        return false;
    }
    const Counterparty& c = m_list.at(m_selected);
    if (!ask(QStringLiteral("取引先「%1」を削除しますか？\r\n"
                            "このコードを付けた出納帳データは取引先が見つからなくなります。")
                 .arg(nameOf(c)))) {
        return false;
    }
    m_list.remove(m_selected);
    // The row below takes the removed one's place; the last row's is the row above.
    selectRow(std::min(m_selected, rowCount() - 1));
    return true;
}

void CounterpartyListModel::exportCsv() {
    if (m_closed) {
        return;
    }
    FileDialogRequest request = csvRequest();
    request.fileName = QStringLiteral("取引先.csv");
    request.overwritePrompt = true;
    const std::optional<QString> path = m_prompter.saveFileName(request);
    if (!path) {
        return;
    }
    try {
        saveFileAtomically(*path, counterpartyCsvBytes(m_list));
    } catch (const FileError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
        return;
    }
    m_prompter.taskMessage(
        applicationTitle(), QString(), TaskButtons::Ok, TaskIcon::Information,
        QStringLiteral("取引先 %1件を書き出しました。\r\n%2").arg(rowCount()).arg(*path));
}

void CounterpartyListModel::importCsv() {
    if (m_closed) {
        return;
    }
    const std::optional<QString> path = m_prompter.openFileName(csvRequest());
    if (!path) {
        return;
    }
    CounterpartyCsv csv;
    try {
        csv = readCounterpartyCsvFile(*path);
    } catch (const FileError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
        return;
    }
    const QString file = QFileInfo(*path).fileName();
    if (!csv.problems.isEmpty()) {
        notice(QStringLiteral("%1 に読めない行が %2 行あります。何も取り込んでいません。")
                   .arg(file)
                   .arg(csv.problems.size()) +
               listed(csv.problems));
        return;
    }
    if (csv.rows.isEmpty()) {
        notice(QStringLiteral("%1 に取引先の行がありません。").arg(file));
        return;
    }
    const CounterpartyMerge merge = countMerge(m_list, csv.rows);
    QString summary =
        QStringLiteral("%1件を追加、%2件を更新します。").arg(merge.added).arg(merge.updated);
    if (merge.unchanged > 0) {
        summary += QStringLiteral("（%1件は今と同じです）").arg(merge.unchanged);
    }
    if (!csv.checkDigitRows.isEmpty()) {
        summary += QStringLiteral(
                       "\r\n\r\n次の登録番号は法人番号の検査用数字と合いません"
                       "（個人事業者の番号なら正しいことがあります）。") +
                   listed(csv.checkDigitRows);
    }
    if (!ask(summary + QStringLiteral("\r\n\r\n取り込みますか？"))) {
        return;
    }
    mergeCounterparties(m_list, csv.rows);
    selectRow(-1);
}

void CounterpartyListModel::ok() {
    if (m_closed) {
        return;
    }
    if (fieldsPending() && !ask(QStringLiteral("入力中の内容は一覧に追加も変更もされていません。"
                                               "入力中の内容を捨てて閉じますか？"))) {
        return;
    }
    if (modified()) {
        try {
            writeCounterparties(listFile(), m_list);
        } catch (const FileError& error) {
            // The file keeps its last good content; the window keeps the list.
            m_prompter.showNotice(QStringLiteral("確認"), error.message());
            return;
        }
        m_written = true;
        m_read = m_list;
    }
    m_closed = true;
}

void CounterpartyListModel::cancel() {
    if (m_closed) {
        return;
    }
    if (modified() && !ask(QStringLiteral("取引先の変更を保存せずに閉じますか？"))) {
        return;
    }
    m_closed = true;
}

}  // namespace tallyrix
