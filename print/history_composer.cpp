#include "print/history_composer.h"

#include <algorithm>

#include "core/text_helpers.h"
#include "print/page_placeholders.h"
#include "print/style_line.h"

namespace tallyrix {

void composeHistoryPage(StyleTemplate& lines, const QStringList& rows, int& pageCounter,
                        const HistoryPrintTexts& texts) {
    const int rowsPerPage = std::max(0, takeRowCount(lines).rows);
    const int page = std::max(1, pageCounter);
    const qsizetype first = static_cast<qsizetype>(page - 1) * rowsPerPage;
    static const QStringList prefixes{QStringLiteral("#hw_"), QStringLiteral("#hk_"),
                                      QStringLiteral("#hb_"), QStringLiteral("#hc_"),
                                      QStringLiteral("#hd_")};
    for (qsizetype k = 1; k < lines.size(); ++k) {
        QString& line = lines[k];
        if (!line.contains(u'#')) {
            continue;
        }
        line = fillToday(line, texts.today);
        line = fillText(line, QStringLiteral("#pg"), QString::number(page), false);
        line = fillText(line, QStringLiteral("#FN"), texts.historyFile, false);
        line = fillText(line, QStringLiteral("#OF"), texts.companyName, false);
        if (rowsPerPage < 1) {
            continue;
        }
        if (const auto found = firstRowPlaceholder(line, prefixes, 1, rowsPerPage)) {
            const QString row = rows.value(first + found->row - 1);
            line = fillText(line, found->text, fieldAt(row, QStringLiteral(";"), found->prefix + 1),
                            false);
        }
    }
    if (rowsPerPage < 1 || first + rowsPerPage >= rows.size()) {
        pageCounter = 0;
    }
}

}  // namespace tallyrix
