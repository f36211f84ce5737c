#include "analysis/tax_credit_table.h"

#include <QFileInfo>

#include "core/format_settings.h"
#include "core/line_store.h"
#include "core/text_helpers.h"
#include "yearfile/entry_facts.h"

namespace tallyrix {
namespace {

QDate readDay(const QString& text, const QString& fileName, int number) {
    if (text.isEmpty()) {
        return {};
    }
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
    if (!day.isValid()) {
        throwListLineError(fileName, number,
                           QStringLiteral("「%1」は日付（yyyy/MM/dd）ではありません。").arg(text));
    }
    return day;
}

}  // namespace

TaxCreditTable TaxCreditTable::parse(const QStringList& lines, const QString& fileName) {
    static const QStringList kClasses{QStringLiteral("invoice"), QStringLiteral("transitional"),
                                      QStringLiteral("small"), QStringLiteral("bookonly"),
                                      QStringLiteral("none")};
    TaxCreditTable table;
    for (const auto& [number, fields] : listLines(lines)) {
        if (fields.size() != 4) {
            throwListLineError(fileName, number,
                               QStringLiteral("「控除区分,開始日,終了日,割合」の形ではありません。"));
        }
        if (!kClasses.contains(fields[0])) {
            throwListLineError(
                fileName, number,
                QStringLiteral("「%1」は控除区分（%2）ではありません。")
                    .arg(fields[0], kClasses.join(QStringLiteral(", "))));
        }
        Row row;
        row.deduction = fields[0];
        row.from = readDay(fields[1], fileName, number);
        row.until = readDay(fields[2], fileName, number);
        if (row.from.isValid() && row.until.isValid() && row.until < row.from) {
            throwListLineError(fileName, number, QStringLiteral("終了日が開始日より前です。"));
        }
        bool ok = false;
        row.percent = fields[3].toInt(&ok);
        if (!ok || row.percent < 0 || row.percent > 100) {
            throwListLineError(fileName, number,
                               QStringLiteral("割合「%1」は 0 から 100 の整数ではありません。")
                                   .arg(fields[3]));
        }
        table.m_rows.push_back(row);
    }
    return table;
}

TaxCreditTable TaxCreditTable::read(const Folders& folders) {
    const QString path = folders.dataFile(taxCreditFile());
    return parse(readLinesIfPresent(path), QFileInfo(path).fileName());
}

const TaxCreditTable::Row* TaxCreditTable::rowOn(const QString& deduction,
                                                 const QDate& day) const {
    for (const Row& row : m_rows) {
        if (row.deduction == deduction && (!row.from.isValid() || row.from <= day) &&
            (!row.until.isValid() || day <= row.until)) {
            return &row;
        }
    }
    return nullptr;
}

std::optional<int> TaxCreditTable::percentOn(const QString& deduction, const QDate& day) const {
    const Row* row = rowOn(deduction, day);
    return row ? std::optional<int>(row->percent) : std::nullopt;
}

}  // namespace tallyrix
