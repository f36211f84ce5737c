#include "print/print_list.h"

#include "core/text_helpers.h"

namespace tallyrix {
namespace {

// A text of the list, whose fields ";" separates: a ";" of its own becomes
// the full-width one, so that it stays in its column.
QString listField(QString text) {
    return text.replace(u';', u'；');
}

}  // namespace

QStringList ledgerPrintList(const std::vector<LedgerRow>& rows) {
    QStringList lines;
    QString day;
    for (const LedgerRow& r : rows) {
        if (!r.date.trimmed().isEmpty()) {
            day = r.date;
        }
        lines.append(QStringList{r.date, listField(r.title), listField(r.description),
                                 trimBlanks(r.income), trimBlanks(r.expense), trimBlanks(r.balance),
                                 day}
                         .join(u';') +
                     u';');
        if (r.marker == u"*" || r.marker == u"=") {
            break;
        }
    }
    return lines;
}

QStringList tablePrintList(const std::vector<QStringList>& grid) {
    QStringList lines;
    for (const QStringList& row : grid) {
        QString line;
        for (int column = 1; column <= 14; ++column) {
            line += listField(trimBlanks(row.value(column))) + u';';
        }
        lines.append(line);
        if (row.value(0) == u"=") {
            break;
        }
    }
    return lines;
}

}  // namespace tallyrix
