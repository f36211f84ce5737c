#include "entry/counterparties.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

#include "core/errors.h"
#include "core/line_store.h"
#include "core/private_files.h"
#include "core/text_checks.h"
#include "core/text_helpers.h"
#include "entry/registration_number.h"
#include "yearfile/entry_facts.h"
#include "yearfile/history_file.h"

namespace tallyrix {
namespace {

constexpr int kMaxCodeLength = 20;
constexpr int kMaxNameLength = 100;
constexpr int kMaxNoteLength = 200;
const QString kDateFormat = QStringLiteral("yyyy/MM/dd");

enum Field { Code, Name, Reading, Registration, From, Until, Tax, Deduction, Note };

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(kDateFormat) : QString();
}

// "2023/10/01", also "2023/10/1" and full-width digits; an empty text is no day.
std::optional<QDate> readDate(const QString& text) {
    if (text.isEmpty()) {
        return QDate();
    }
    const QString folded = text.normalized(QString::NormalizationForm_KC);
    static const QRegularExpression shape(QStringLiteral("^\\d{4}/\\d{1,2}/\\d{1,2}$"));
    if (!shape.match(folded).hasMatch()) {
        return std::nullopt;
    }
    const QDate date = QDate::fromString(folded, QStringLiteral("yyyy/M/d"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString codeProblem(const QString& code) {
    if (code.isEmpty()) {
        return QStringLiteral("コードが空です");
    }
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (code.size() > kMaxCodeLength || !shape.match(code).hasMatch()) {
        return QStringLiteral("コード%1は半角の英字・数字・-・_ で%2文字までにしてください")
            .arg(quotedForMessage(code))
            .arg(kMaxCodeLength);
    }
    return {};
}

// A value of the tax or deduction fact, as the writing allows it.
QString factProblem(QStringView key, const QString& caption, const QString& text,
                    FactWriting writing, QString& value) {
    if (text.isEmpty()) {
        value.clear();
        return {};
    }
    const QStringList choices = factChoices(key);
    if (choices.contains(text)) {
        value = text;
        return {};
    }
    if (writing == FactWriting::ValuesOrWords) {
        if (const std::optional<QString> named = factValueOfWords(key, text)) {
            value = *named;
            return {};
        }
    }
    QStringList allowed = choices;
    if (writing == FactWriting::ValuesOrWords) {
        for (const QString& choice : choices) {
            allowed.append(factWords(key, choice));
        }
    }
    return QStringLiteral("%1%2は使えません（%3 のどれか）")
        .arg(caption, quotedForMessage(text), allowed.join(QStringLiteral(", ")));
}

QString textProblem(const QString& caption, const QString& text, int maxLength) {
    if (text.size() > maxLength) {
        return QStringLiteral("%1が長すぎます（%2文字まで）").arg(caption).arg(maxLength);
    }
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; })) {
        return QStringLiteral("%1に改行やタブは入れられません").arg(caption);
    }
    if (const std::optional<QString> message = unsavableCharacterMessage(text)) {
        return caption + QStringLiteral("の") + *message;
    }
    return {};
}

QString readingProblem(const QStringList& texts, FactWriting writing, CounterpartyReading& out) {
    Counterparty& c = out.counterparty;
    const auto text = [&texts](Field field) { return texts.value(field).trimmed(); };
    for (qsizetype extra = kCounterpartyFields; extra < texts.size(); ++extra) {
        if (!texts[extra].trimmed().isEmpty()) {
            return QStringLiteral("項目が多すぎます（%1項目まで）").arg(kCounterpartyFields);
        }
    }
    c.code = text(Code).normalized(QString::NormalizationForm_KC);
    if (QString why = codeProblem(c.code); !why.isEmpty()) {
        return why;
    }
    c.name = text(Name);
    if (c.name.isEmpty()) {
        return QStringLiteral("名称が空です");
    }
    c.reading = text(Reading);
    c.note = text(Note);
    for (const auto& [caption, value, limit] :
         {std::tuple{QStringLiteral("名称"), c.name, kMaxNameLength},
          std::tuple{QStringLiteral("よみ"), c.reading, kMaxNameLength},
          std::tuple{QStringLiteral("備考"), c.note, kMaxNoteLength}}) {
        if (QString why = textProblem(caption, value, limit); !why.isEmpty()) {
            return why;
        }
    }
    if (const QString typed = text(Registration); !typed.isEmpty()) {
        c.registrationNumber = normalisedRegistrationNumber(typed);
        switch (checkRegistrationNumber(c.registrationNumber)) {
            case RegistrationCheck::Malformed:
                return malformedRegistrationMessage() + QStringLiteral("（%1）").arg(typed);
            case RegistrationCheck::CheckDigitFails:
                out.checkDigitFails = true;
                break;
            case RegistrationCheck::Ok:
                break;
        }
    }
    const std::optional<QDate> from = readDate(text(From));
    if (!from) {
        return QStringLiteral("登録日%1は 2023/10/01 の形の日付ではありません")
            .arg(quotedForMessage(text(From)));
    }
    const std::optional<QDate> until = readDate(text(Until));
    if (!until) {
        return QStringLiteral("登録取消日%1は 2023/10/01 の形の日付ではありません")
            .arg(quotedForMessage(text(Until)));
    }
    if (from->isValid() && until->isValid() && *until < *from) {
        return QStringLiteral("登録取消日が登録日より前です");
    }
    c.registeredFrom = *from;
    c.registeredUntil = *until;
    if (QString why =
            factProblem(EntryFacts::kTax, QStringLiteral("税区分"), text(Tax), writing, c.tax);
        !why.isEmpty()) {
        return why;
    }
    return factProblem(EntryFacts::kDeduction, QStringLiteral("控除区分"), text(Deduction), writing,
                       c.deduction);
}

}  // namespace

const Counterparty* CounterpartyList::find(const QString& code) const {
    const int index = indexOf(code);
    return index < 0 ? nullptr : &m_items.at(index);
}

void CounterpartyList::append(const Counterparty& counterparty) {
    if (m_index.contains(counterparty.code)) {
        throw std::logic_error("a counterparty code the list holds");
    }
    m_index.insert(counterparty.code, count());
    m_items.append(counterparty);
}

void CounterpartyList::replace(int index, const Counterparty& counterparty) {
    const int other = indexOf(counterparty.code);
    if (other >= 0 && other != index) {
        throw std::logic_error("a counterparty code another row holds");
    }
    m_items.replace(index, counterparty);
    reindex();
}

void CounterpartyList::remove(int index) {
    m_items.removeAt(index);
    reindex();
}

void CounterpartyList::reindex() {
    m_index.clear();
    for (int i = 0; i < count(); ++i) {
        m_index.insert(m_items.at(i).code, i);
    }
}

QString CounterpartyList::nextFreeCode() const {
    static const QRegularExpression numbered(QStringLiteral("^C(\\d{1,9})$"));
    qint64 highest = 0;
    for (const Counterparty& c : m_items) {
        const QRegularExpressionMatch match = numbered.match(c.code);
        if (match.hasMatch()) {
            highest = std::max(highest, match.captured(1).toLongLong());
        }
    }
    return u'C' + QString::number(highest + 1).rightJustified(4, u'0');
}

QStringList counterpartyTexts(const Counterparty& c) {
    return {c.code,
            c.name,
            c.reading,
            c.registrationNumber,
            dateText(c.registeredFrom),
            dateText(c.registeredUntil),
            c.tax,
            c.deduction,
            c.note};
}

CounterpartyReading readCounterparty(const QStringList& texts, FactWriting writing) {
    CounterpartyReading reading;
    reading.problem = readingProblem(texts, writing, reading);
    return reading;
}

std::optional<QStringList> splitStrictCsvLine(const QString& line) {
    QStringList fields;
    QString field;
    qsizetype i = 0;
    for (;;) {
        field.clear();
        if (i < line.size() && line[i] == u'"') {
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    return std::nullopt;  // the quote is never closed
                }
                if (line[i] == u'"') {
                    if (i + 1 < line.size() && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < line.size() && line[i] != u',') {
                return std::nullopt;  // text after the closing quote
            }
        } else {
            while (i < line.size() && line[i] != u',') {
                field += line[i++];
            }
        }
        fields.append(field);
        if (i >= line.size()) {
            return fields;
        }
        ++i;  // the ","
    }
}

CounterpartyList parseCounterpartyLines(const QStringList& lines, const QString& fileName) {
    CounterpartyList list;
    QHash<QString, int> lineOfCode;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const std::optional<QStringList> fields = splitStrictCsvLine(line);
        if (!fields) {
            throwListLineError(fileName, number,
                               QStringLiteral("\"（引用符）の閉じ方が正しくありません"));
        }
        const CounterpartyReading reading = readCounterparty(*fields, FactWriting::Values);
        if (!reading.ok()) {
            throwListLineError(fileName, number, reading.problem);
        }
        const QString& code = reading.counterparty.code;
        if (lineOfCode.contains(code)) {
            throwListLineError(fileName, number,
                               QStringLiteral("コード「%1」は %2 行目にもあります")
                                   .arg(code)
                                   .arg(lineOfCode.value(code)));
        }
        lineOfCode.insert(code, number);
        list.append(reading.counterparty);
    }
    return list;
}

CounterpartyList readCounterparties(const QString& path) {
    return parseCounterpartyLines(readLinesIfPresent(path), path);
}

CounterpartyList readCounterparties(const Folders& folders) {
    return readCounterparties(folders.dataFile(counterpartiesFile()));
}

QStringList counterpartyLines(const CounterpartyList& list) {
    QStringList lines{
        QStringLiteral("# コード,名称,よみ,登録番号,登録日,登録取消日,税区分,控除区分,備考")};
    for (const Counterparty& c : list) {
        QStringList fields;
        for (const QString& text : counterpartyTexts(c)) {
            fields.append(csvField(text));
        }
        lines.append(fields.join(u','));
    }
    return lines;
}

void writeCounterparties(const QString& path, const CounterpartyList& list) {
    for (const Counterparty& c : list) {
        for (const QString& text : {c.name, c.reading, c.note}) {
            if (const std::optional<QString> message = unsavableCharacterMessage(text)) {
                throw FileError(
                    QStringLiteral("取引先 %1（%2）: %3").arg(c.code, c.name, *message));
            }
        }
    }
    // A data folder of an older version may lack the folder.
    makeFolder(QFileInfo(path).absolutePath());
    saveLines(path, counterpartyLines(list));
}

}  // namespace tallyrix
