#include "analysis/tax_summary.h"

#include <QFileInfo>

#include "core/line_store.h"
#include "core/text_helpers.h"
#include "yearfile/workspace.h"

namespace tallyrix {

const QStringList& taxReturnLines() {
    static const QStringList lines{QStringLiteral("売上(収入)金額"), QStringLiteral("仕入金額"),
                                   QStringLiteral("給料賃金"),       QStringLiteral("外注工賃"),
                                   QStringLiteral("減価償却費"),     QStringLiteral("貸倒金"),
                                   QStringLiteral("地代家賃"),       QStringLiteral("利子割引料"),
                                   QStringLiteral("租税公課"),       QStringLiteral("荷造運賃"),
                                   QStringLiteral("水道光熱費"),     QStringLiteral("旅費交通費"),
                                   QStringLiteral("通信費"),         QStringLiteral("広告宣伝費"),
                                   QStringLiteral("接待交際費"),     QStringLiteral("損害保険料"),
                                   QStringLiteral("修繕費"),         QStringLiteral("消耗品費"),
                                   QStringLiteral("福利厚生費"),     QStringLiteral("雑費"),
                                   QStringLiteral("その他")};
    return lines;
}

QHash<QString, QString> parseTaxLines(const QStringList& lines, const QString& fileName) {
    QHash<QString, QString> lineOfTitle;
    for (const auto& [number, fields] : listLines(lines)) {
        if (fields.size() != 2 || fields[0].isEmpty()) {
            throwListLineError(fileName, number, QStringLiteral("「科目,行」の形ではありません。"));
        }
        if (!taxReturnLines().contains(fields[1])) {
            throwListLineError(
                fileName, number,
                QStringLiteral("「%1」は収支内訳書の行ではありません。").arg(fields[1]));
        }
        lineOfTitle.insert(fields[0], fields[1]);
    }
    return lineOfTitle;
}

QHash<QString, QString> readTaxLines(const Folders& folders) {
    const QString path = folders.dataFile(taxLinesFile());
    return parseTaxLines(readLinesIfPresent(path), QFileInfo(path).fileName());
}

TaxSummary taxSummaryOfYear(const Workspace& ws, const Folders& folders,
                            const QString& companyName) {
    return computeTaxSummary(ws, readTaxLines(folders), companyName);
}

TaxSummary computeTaxSummary(const Workspace& ws, const QHash<QString, QString>& lineOfTitle,
                             const QString& companyName) {
    TaxSummary summary;
    summary.heading = QStringLiteral("%1年度 収支内訳").arg(ws.periods().startYear);
    if (!companyName.trimmed().isEmpty()) {
        summary.heading += QStringLiteral("　") + companyName.trimmed();
    }
    QHash<QString, size_t> lineIndex;
    for (const QString& name : taxReturnLines()) {
        lineIndex.insert(name, summary.lines.size());
        summary.lines.push_back({name, Amount(), {}});
    }
    QHash<QString, size_t> unmappedIndex;
    const EntryList& entries = ws.entries();
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& entry = entries.at(i);
        if (entry.ownBook() != entry.counterBook()) {
            continue;  // money moved between books
        }
        const QString title = entry.field(TitleField);
        const auto mapped = lineOfTitle.constFind(title);
        if (mapped == lineOfTitle.cend()) {
            auto found = unmappedIndex.constFind(title);
            if (found == unmappedIndex.cend()) {
                found = unmappedIndex.insert(title, summary.unmapped.size());
                summary.unmapped.push_back({title, Amount(), Amount()});
            }
            TaxSummary::Unmapped& row = summary.unmapped[*found];
            row.income += entry.income();
            row.expense += entry.expense();
            continue;
        }
        const size_t index = lineIndex.value(*mapped);
        TaxSummary::Line& line = summary.lines[index];
        const Amount net = entry.income() - entry.expense();
        line.amount += index == 0 ? net : -net;
        if (!line.titles.contains(title)) {
            line.titles.append(title);
        }
    }
    return summary;
}

Amount TaxSummary::expenseTotal() const {
    Amount total;
    for (size_t i = 1; i < lines.size(); ++i) {
        total += lines[i].amount;
    }
    return total;
}

Amount TaxSummary::difference() const {
    return (lines.empty() ? Amount() : lines.front().amount) - expenseTotal();
}

QStringList TaxSummary::rows() const {
    QStringList rows;
    for (const Line& line : lines) {
        rows.append(line.name + u'\t' + line.amount.toDisplayString());
    }
    rows.append(QStringLiteral("経費計\t") + expenseTotal().toDisplayString());
    rows.append(QStringLiteral("差引金額\t") + difference().toDisplayString());
    for (const Unmapped& row : unmapped) {
        rows.append(
            QStringLiteral("未割当\t%1\t%2\t%3")
                .arg(row.title, row.income.toDisplayString(), row.expense.toDisplayString()));
    }
    return rows;
}

std::vector<TaxSummary::PageRow> TaxSummary::pageRows() const {
    std::vector<PageRow> rows;
    for (const Line& line : lines) {
        rows.push_back(
            {line.name, line.amount.toDisplayString(), line.titles.join(QStringLiteral("、"))});
    }
    rows.push_back({QStringLiteral("経費計"), expenseTotal().toDisplayString(), QString()});
    rows.push_back({QStringLiteral("差引金額"), difference().toDisplayString(), QString()});
    for (const Unmapped& row : unmapped) {
        rows.push_back(
            {QStringLiteral("未割当"), QString(),
             QStringLiteral("%1（収入 %2・支出 %3）")
                 .arg(row.title, row.income.toDisplayString(), row.expense.toDisplayString())});
    }
    return rows;
}

QStringList TaxSummary::printRows() const {
    QStringList rows;
    for (const PageRow& row : pageRows()) {
        rows.append(row.line + u'\t' + row.amount + u'\t' + row.titles);
    }
    return rows;
}

QStringList TaxSummary::csvLines() const {
    QStringList csv{heading, QStringLiteral("収支内訳書の行,金額,科目,収入,支出")};
    for (const Line& line : lines) {
        csv.append(QStringList{line.name, line.amount.toPlainString(), line.titles.join(u' '),
                               QString(), QString()}
                       .join(u','));
    }
    csv.append(QStringLiteral("経費計,%1,,,").arg(expenseTotal().toPlainString()));
    csv.append(QStringLiteral("差引金額,%1,,,").arg(difference().toPlainString()));
    for (const Unmapped& row : unmapped) {
        csv.append(QStringList{QStringLiteral("未割当"), QString(), row.title,
                               row.income.toPlainString(), row.expense.toPlainString()}
                       .join(u','));
    }
    return csv;
}

}  // namespace tallyrix
