#include "entry/counterparty_csv.h"

#include <QHash>
#include <algorithm>

#include "core/cp932.h"
#include "core/line_store.h"
#include "yearfile/entry_facts.h"
#include "yearfile/history_file.h"

namespace tallyrix {
namespace {

constexpr int kTaxColumn = 6;
constexpr int kDeductionColumn = 7;

QStringList linesOf(const QByteArray& bytes) {
    static const QByteArray utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
    if (bytes.startsWith(utf8Mark)) {
        QStringList lines = QString::fromUtf8(bytes.mid(utf8Mark.size())).split(u'\n');
        for (QString& line : lines) {
            line.remove(u'\r');
        }
        return lines;
    }
    LineStore store;
    store.loadFromBytes(bytes, kTextFileLimits);
    return store.toStringList();
}

bool isBlankRow(const QStringList& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const QString& field) { return field.trimmed().isEmpty(); });
}

}  // namespace

QString counterpartyCsvHeading() {
    return QStringLiteral("コード,名称,よみ,登録番号,登録日,登録取消日,税区分,控除区分,備考");
}

QByteArray counterpartyCsvBytes(const CounterpartyList& list) {
    LineStore store;
    store.add(counterpartyCsvHeading());
    for (const Counterparty& c : list) {
        QStringList texts = counterpartyTexts(c);
        texts[kTaxColumn] = factWords(EntryFacts::kTax, c.tax);
        texts[kDeductionColumn] = factWords(EntryFacts::kDeduction, c.deduction);
        for (QString& text : texts) {
            text = csvField(text);
        }
        store.add(texts.join(u','));
    }
    return store.toBytes();
}

CounterpartyCsv readCounterpartyCsv(const QByteArray& bytes) {
    CounterpartyCsv csv;
    QHash<QString, int> lineOfCode;
    const QStringList lines = linesOf(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const QString where = QStringLiteral("%1 行目: ").arg(number);
        const std::optional<QStringList> fields = splitStrictCsvLine(lines[i]);
        if (!fields) {
            csv.problems.append(where + QStringLiteral("\"（引用符）の閉じ方が正しくありません"));
            continue;
        }
        if (isBlankRow(*fields) || (csv.rows.isEmpty() && csv.problems.isEmpty() &&
                                    fields->constFirst().trimmed() == QStringLiteral("コード"))) {
            continue;
        }
        const CounterpartyReading reading = readCounterparty(*fields, FactWriting::ValuesOrWords);
        if (!reading.ok()) {
            csv.problems.append(where + reading.problem);
            continue;
        }
        const QString& code = reading.counterparty.code;
        if (lineOfCode.contains(code)) {
            csv.problems.append(where + QStringLiteral("コード「%1」は %2 行目にもあります")
                                            .arg(code)
                                            .arg(lineOfCode.value(code)));
            continue;
        }
        lineOfCode.insert(code, number);
        if (reading.checkDigitFails) {
            csv.checkDigitRows.append(where + reading.counterparty.registrationNumber);
        }
        csv.rows.append(reading.counterparty);
    }
    return csv;
}

CounterpartyCsv readCounterpartyCsvFile(const QString& path) {
    return readCounterpartyCsv(readTextFileBytes(path, kTextFileLimits));
}

CounterpartyMerge countMerge(const CounterpartyList& list, const QList<Counterparty>& rows) {
    CounterpartyMerge merge;
    for (const Counterparty& row : rows) {
        const Counterparty* held = list.find(row.code);
        if (held == nullptr) {
            ++merge.added;
        } else if (*held == row) {
            ++merge.unchanged;
        } else {
            ++merge.updated;
        }
    }
    return merge;
}

void mergeCounterparties(CounterpartyList& list, const QList<Counterparty>& rows) {
    for (const Counterparty& row : rows) {
        const int index = list.indexOf(row.code);
        if (index >= 0) {
            list.replace(index, row);
        } else {
            list.append(row);
        }
    }
}

}  // namespace tallyrix
