#include "print/ledger_composer.h"

#include <vector>

#include "core/text_helpers.h"
#include "print/page_placeholders.h"
#include "print/style_fields.h"
#include "print/style_line.h"

namespace tallyrix {
namespace {

enum RowField { Ia, Ib, Ic, Id, Ie, If, Ca, Cb, Cd, Ce, Cf, Cg };

const QStringList& rowPrefixes() {
    static const QStringList kPrefixes = {
        QStringLiteral("#ia_"), QStringLiteral("#ib_"), QStringLiteral("#ic_"),
        QStringLiteral("#id_"), QStringLiteral("#ie_"), QStringLiteral("#if_"),
        QStringLiteral("#ca_"), QStringLiteral("#cb_"), QStringLiteral("#cd_"),
        QStringLiteral("#ce_"), QStringLiteral("#cf_"), QStringLiteral("#cg_"),
    };
    return kPrefixes;
}

// The slot-M placeholders the clean-up removes ("#cb_" is not among them).
const QStringList& cleanUpPrefixes() {
    static const QStringList kPrefixes = {
        QStringLiteral("#ia_"), QStringLiteral("#ic_"), QStringLiteral("#ib_"),
        QStringLiteral("#id_"), QStringLiteral("#ie_"), QStringLiteral("#if_"),
        QStringLiteral("#ca_"), QStringLiteral("#cd_"), QStringLiteral("#ce_"),
        QStringLiteral("#cf_"), QStringLiteral("#cg_"),
    };
    return kPrefixes;
}

QString field(const QString& row, int n) {
    return fieldAt(row, QStringLiteral(";"), n);
}

// Pre-printed forms have their own separators: the amounts lose theirs.
QString withoutSeparators(const QString& row) {
    QString result;
    for (int n = 1; n <= 6; ++n) {
        const QString value = field(row, n);
        result += (n >= 4 && !value.isEmpty() ? stripCommas(value) : value) + u';';
    }
    return result;
}

struct PageRows {
    std::vector<QString> filled{QString()};  // slot 0 unused
    bool last = true;
    QString at(int slot) const {
        return slot < static_cast<int>(filled.size()) ? filled[static_cast<size_t>(slot)]
                                                      : QString();
    }
};

// The balance of the last row above `end` that shows one.
QString balanceBefore(const QStringList& list, qsizetype end) {
    for (qsizetype j = end - 1; j >= 0; --j) {
        const QString balance = field(list[j], 6);
        if (!balance.trimmed().isEmpty()) {
            return balance;
        }
    }
    return {};
}

// The date of row j, or of the last row above it that shows one: a day that
// began on the sheet before still shows its date on this one.
QString dateOf(const QStringList& list, qsizetype j) {
    // A row of the ledger's print list names its day: a page of a crowded day
    // need not look back through the day.
    const QString day = field(list[j], 7);
    if (!day.trimmed().isEmpty()) {
        return day;
    }
    for (qsizetype k = j; k >= 0; --k) {
        const QString date = field(list[k], 1);
        if (!date.trimmed().isEmpty()) {
            return date;
        }
    }
    return {};
}

// An entry's row gets the date; the carried, total and blank rows have none.
QString withDate(const QString& row, const QString& date) {
    if (field(row, 2).isEmpty()) {
        return row;
    }
    return date + u';' + row.section(u';', 1);
}

QString carryRow(const char16_t* caption, const QString& balance) {
    return QStringLiteral(";;") + QString::fromUtf16(caption) + QStringLiteral(";;;") + balance +
           u';';
}

// The rows of page `page`. Every sheet but the last ends with a row carrying
// the balance to the next one, and every sheet but the first starts with the
// balance carried from the one before; the last slot takes a real row only
// when it is the last one. A style of two slots has no room for the carried
// rows and fills its first slot only.
PageRows pageRows(const QStringList& list, int page, int slotCount, bool forms) {
    PageRows rows;
    if (slotCount < 2) {
        return rows;
    }
    const bool carries = slotCount >= 3;
    const qsizetype count = list.size();
    qsizetype first = 0;
    for (int p = 1; p < page; ++p) {
        const qsizetype room = (carries && p > 1) ? slotCount - 2 : slotCount - 1;
        if (count - first <= room + 1) {
            first = count;  // a page after the last one
            break;
        }
        first += room;
    }
    const auto add = [&](const QString& row) {
        rows.filled.push_back(forms ? withoutSeparators(row) : row);
    };
    if (carries && page > 1) {
        add(carryRow(kCarriedFromPreviousSheet, balanceBefore(list, first)));
    }
    const qsizetype room = (carries && page > 1) ? slotCount - 2 : slotCount - 1;
    rows.last = count - first <= room + 1;
    const qsizetype end = rows.last ? count : first + room;
    for (qsizetype j = first; j < end; ++j) {
        add(j == first && page > 1 ? withDate(list[j], dateOf(list, j)) : list[j]);
    }
    if (!rows.last) {
        add(carries ? carryRow(kCarriedToNextSheet, balanceBefore(list, end))
                    : carryRow(kCarriedToNextSheet, QString()));
    }
    return rows;
}

QString fillTitleWords(QString line, const LedgerPrintValues& v) {
    static const QString kListTitle = QStringLiteral("科目別一覧表");
    if (v.bookKind == BookKind::Cash) {
        if (v.usageType == 2) {
            line = fillText(line, kListTitle, QStringLiteral("おこづかい帳"), false);
            return fillText(line, QStringLiteral("現金出納帳"), QStringLiteral("おこづかい帳"),
                            false);
        }
        return fillText(line, kListTitle, v.mainTitle, false);
    }
    if (v.bookKind == BookKind::PettyCash) {
        return fillText(line, kListTitle, QStringLiteral("小口現金"), false);
    }
    if (v.bookKind == BookKind::Bank) {
        return fillText(line, kListTitle, QStringLiteral("銀行勘定帳"), false);
    }
    return line;
}

QString fillPagePlaceholders(QString s, const LedgerPrintValues& v, const QString& title,
                             int page) {
    const bool forms = v.paperChoice != 0;
    s = fillToday(s, v.today);
    s = fillText(s, QStringLiteral("#OF"), v.companyName, false);
    s = fillText(s, QStringLiteral("#NS"), v.allBooksMode ? QString() : title, false);
    const QString centred = v.allBooksMode ? QStringLiteral("科目別一覧表") : title;
    s = fillText(s, QStringLiteral("#tl"), centredTitlePrefix(centred) + centred, false);
    QString year = v.shownYear;
    if (!v.accountFilter.isEmpty() && v.currentMonth == 13) {
        year = QString::number(v.startYear) + (forms ? QString() : QStringLiteral("年度"));
    } else if (!v.accountFilter.isEmpty() && !forms) {
        year = v.shownYear + u'年' + v.shownMonth + u'月';
    }
    s = fillText(s, QStringLiteral("#PY"), year, false);
    if (!v.accountFilter.isEmpty() && v.currentMonth == 13) {
        s = fillText(s, QStringLiteral("#PM月分"), QString(), false);
    }
    s = fillText(s, QStringLiteral("#PM"), v.shownMonth, false);
    s = fillText(s, QStringLiteral("#pg"), QString::number(page), false);
    s = fillText(s, QStringLiteral("#PR"), v.periodRange, false);
    return fillText(s, QStringLiteral("#KF"), v.accountFilter, false);
}

QString redWhenNegative(const QString& line, const QString& value, bool red) {
    return red && value.contains(u'-') ? setStyleField(line, QStringLiteral("255"), 19) : line;
}

// An amount of more than ten characters takes smaller type and steps, so that
// the longest (15 characters) stays within its column's rules.
QString smallerWhenLong(QString line, const QString& value) {
    if (value.size() > 10) {
        line = setStyleField(line, QStringLiteral("9"), 15);
        line = setStyleField(line, QStringLiteral("-1.6"), 18);
    }
    return line;
}

QString fillRow(QString s, const RowPlaceholder& ph, const QString& row,
                const LedgerPrintValues& v) {
    if (row.isEmpty()) {
        return fillText(s, ph.text, QString(), false);
    }
    QString value;
    switch (ph.prefix) {
        case Ia:
            value = cutAtParen(field(row, 1));
            break;
        case Ib:
            value = field(row, 2);
            break;
        case Ic:
            value = field(row, 3);
            break;
        case Id:
            value = field(row, 4);
            s = smallerWhenLong(s, value);
            break;
        case Cd:
            value = field(row, 4);
            break;
        case Ie:
            value = field(row, 5);
            s = smallerWhenLong(s, value);
            break;
        case Ce:
            value = field(row, 5);
            break;
        case If:
            value = field(row, 6);
            s = redWhenNegative(s, value, v.negativeInRed);
            s = smallerWhenLong(s, value);
            break;
        case Ca:
        case Cb:
            value = field(monthDayNumber(row), 1);
            break;
        case Cf:
            value = field(row, 6);
            if (v.paperChoice > 0 && v.minusOption == kMinusTriangle) {
                // Black on any printer: the sign is a character, not a colour.
                // Set one character a step, the wide "△" takes two steps.
                if (value.startsWith(u'-')) {
                    const double pitch = splitStyleFields(s).value(17).trimmed().toDouble();
                    value = (pitch != 0 ? QStringLiteral("△ ") : QStringLiteral("△")) +
                            value.mid(1);
                }
                break;
            }
            s = redWhenNegative(s, value, v.negativeInRed);
            if (v.paperChoice > 0 && v.minusOption == kMinusUnsigned) {
                value = replaceAll(value, QStringLiteral("-"), QString());
            }
            break;
        case Cg:
            value = dayOfLabel(field(row, 1));
            break;
        default:
            break;
    }
    return fillText(s, ph.text, value, false);
}

}  // namespace

QString ledgerBookTitle(const LedgerPrintValues& v) {
    const QString filter =
        v.accountFilter.isEmpty() ? QString() : QStringLiteral("－") + v.accountFilter;
    if (!v.allBooksMode && v.bookKind == BookKind::Cash && v.usageType == 2) {
        return QStringLiteral("おこづかい帳") + filter;
    }
    return v.bookName + filter;
}

QString centredTitlePrefix(const QString& title) {
    const QList<uint> characters = title.toUcs4();
    const int n = static_cast<int>(characters.size() + characters.count(0x3000));
    switch (n) {
        case 0:
        case 1:
            return {};
        case 2:
            return QString(26, u' ');
        case 3:
            return QStringLiteral("　") + QString(23, u' ');
        case 4:
            return QStringLiteral(" 　") + QString(21, u' ');
        case 5:
            return QStringLiteral("  　") + QString(19, u' ');
        default:
            return n >= 28 ? QString() : QString(28 - n, u' ');
    }
}

void composeLedgerPage(StyleTemplate& lines, const QStringList& printList, int& pageCounter,
                       const LedgerPrintValues& values) {
    const int slotCount = takeRowCount(lines).rows;
    const int page = pageCounter;
    const PageRows rows = pageRows(printList, page, slotCount, values.paperChoice != 0);
    const QString title = ledgerBookTitle(values);
    for (QString& line : lines) {
        if (line.isEmpty()) {
            continue;  // the end of the page stays where the file has it
        }
        QString s = values.allBooksMode ? line : fillTitleWords(line, values);
        if (s.contains(u'#')) {
            s = fillPagePlaceholders(s, values, title, page);
        }
        if (slotCount >= 2) {
            if (const auto ph = firstRowPlaceholder(s, rowPrefixes(), 1, slotCount)) {
                s = fillRow(s, *ph, rows.at(ph->row), values);
            }
        }
        line = s;
    }
    if (slotCount >= 2) {
        const QString last = slotNumber(slotCount);
        for (QString& line : lines) {
            if (!line.contains(u'#')) {
                continue;
            }
            for (const QString& prefix : cleanUpPrefixes()) {
                line = fillText(line, prefix + last, QString(), false);
            }
        }
    }
    if (rows.last) {
        pageCounter = 0;
    }
}

}  // namespace tallyrix
