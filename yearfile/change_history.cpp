/*
 * Turns the year's history file into rows for the 変更履歴 page and filters, prints and exports them.
 * load reads every record through HistoryFile, rowOf puts each in words (its side before, its side
 * after and what changed between them), and the list is reversed; filter then rebuilds m_rows from
 * m_all by kind and date, and each setter calls it. printRows and exportCsv use m_rows only, so
 * they give what the filters show.
 */
#include "yearfile/change_history.h"

#include <QFileInfo>
#include <algorithm>

#include "core/amount.h"
#include "core/errors.h"
#include "core/format_settings.h"
#include "core/line_store.h"
#include "core/prompter.h"
#include "yearfile/history_file.h"
#include "yearfile/year_changes.h"

namespace tallyrix {

namespace {

// The six columns of a side of a history line, from `first` on.
QStringList sideOf(const QStringList& fields, int first) {
    // A short line gives fewer than six; callers read with value(), which gives empty text past
    // the end.
    return fields.mid(first, 6);
}

// A side in words: the date, title and description, the amounts as the
// ledger shows them, and the counterpart when it is another book.
QString sideText(const QStringList& side, const QString& book) {
    QStringList parts;
    // The date, title and description, each left out when empty.
    for (int i = 0; i < 3; ++i) {
        if (!side.value(i).isEmpty()) {
            parts.append(side.value(i));
        }
    }
    const QString labels[] = {QStringLiteral("収入 "), QStringLiteral("支出 ")};
    for (int i = 3; i < 5; ++i) {
        Amount amount;
        // A zero amount is left out; text that is not money is shown as it stands unless it is
        // "0".
        if (tryParseMoney(side.value(i), amount) && !amount.isZero()) {
            parts.append(labels[i - 3] + amount.toDisplayString());
        } else if (!side.value(i).isEmpty() && side.value(i) != u"0") {
            parts.append(labels[i - 3] + side.value(i));
        }
    }
    const QString counter = side.value(5).trimmed();
    // Left out when it names the row's own book.
    if (!counter.isEmpty() && counter != book) {
        parts.append(QStringLiteral("相手 ") + counter);
    }
    return parts.join(u' ');
}

// Compares the raw fields, then reformats only the two amount columns of those that differ; each
// change reads "摘要: A → B", joined by "、".
QString changesOf(const QStringList& before, const QStringList& after, bool book) {
    // A book's line holds its name and opening balance where an entry's
    // description and income stand.
    const QString names[] = {QStringLiteral("日付"),
                             QStringLiteral("科目"),
                             book ? QStringLiteral("帳簿名") : QStringLiteral("摘要"),
                             book ? QStringLiteral("前年度残") : QStringLiteral("収入"),
                             QStringLiteral("支出"),
                             QStringLiteral("相手帳簿")};
    QStringList changes;
    for (int i = 0; i < 6; ++i) {
        QString was = before.value(i);
        QString is = after.value(i);
        if (was != is) {
            // Amounts as the ledger shows them: "840 → 1,040".
            if (i == 3 || i == 4) {
                for (QString* amount : {&was, &is}) {
                    Amount value;
                    // A text that is not money stays as written.
                    if (tryParseMoney(*amount, value)) {
                        *amount = value.toDisplayString();
                    }
                }
            }
            changes.append(names[i] + QStringLiteral(": ") + was + QStringLiteral(" → ") + is);
        }
    }
    return changes.join(QStringLiteral("、"));
}

// What changed in a setting, whose text is "name value" pairs ("開始月 4 使用形態
// 1 ...") or a period ("4月 2015/04/01～2015/04/30 ロック"): each value that
// differs with its name, or what lies between the words both texts share,
// under the setting's first word. The whole new text is the row's own.
QString settingChanges(const QString& was, const QString& is) {
    const QStringList before = was.split(u' ', Qt::SkipEmptyParts);
    const QStringList after = is.split(u' ', Qt::SkipEmptyParts);
    const qsizetype n = before.size();
    // Read as pairs only with equal, even word counts and the same name at each even position:
    // "開始月 4 使用形態 1" against "開始月 10 使用形態 1" gives "開始月: 4 → 10".
    bool pairs = n == after.size() && n % 2 == 0;
    for (qsizetype i = 0; pairs && i < n; i += 2) {
        pairs = before[i] == after[i];
    }
    if (pairs) {
        QStringList changes;
        for (qsizetype i = 0; i < n; i += 2) {
            if (before[i + 1] != after[i + 1]) {
                changes.append(before[i] + QStringLiteral(": ") + before[i + 1] +
                               QStringLiteral(" → ") + after[i + 1]);
            }
        }
        // If no value differs, the comparison by shared words below is used.
        if (!changes.isEmpty()) {
            return changes.join(QStringLiteral("、"));
        }
    }
    // head counts the words both texts start with, tail those they end with among the words left
    // after head. "4月 2015/04/01～2015/04/30" against the same plus "ロック" gives head 2 and tail 0,
    // so "4月: なし → ロック".
    qsizetype head = 0;
    while (head < n && head < after.size() && before[head] == after[head]) {
        ++head;
    }
    qsizetype tail = 0;
    while (tail < n - head && tail < after.size() - head &&
           before[n - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    const auto part = [](const QStringList& words, qsizetype from, qsizetype count) {
        const QString text = words.mid(from, count).join(u' ');
        return text.isEmpty() ? QStringLiteral("なし") : text;
    };
    // The first word names the setting only when both texts share it.
    const QString label = head > 0 ? before[0] + QStringLiteral(": ") : QString();
    return label + part(before, head, n - head - tail) + QStringLiteral(" → ") +
           part(after, head, after.size() - head - tail);
}

// Builds a row from one record: both sides in words, then what changed.
HistoryRow rowOf(const QStringList& fields) {
    HistoryRow row;
    row.fields = fields;
    row.when = fields.value(HistoryFile::When);
    row.kind = fields.value(HistoryFile::Kind);
    row.book = fields.value(HistoryFile::Book);
    const QStringList before = sideOf(fields, HistoryFile::BeforeDate);
    const QStringList after = sideOf(fields, HistoryFile::AfterDate);
    const bool book = row.kind == QStringView(history::kBook);
    const bool setting = row.kind == QStringView(history::kSetting);
    QString was = sideText(before, row.book);
    QString is = sideText(after, row.book);
    // A book's line holds its opening balance in the income column. Only a 収入 with a part before
    // it carries the leading space, so only that one is renamed.
    if (book) {
        was.replace(QStringLiteral(" 収入 "), QStringLiteral(" 前年度残 "));
        is.replace(QStringLiteral(" 収入 "), QStringLiteral(" 前年度残 "));
    }
    // Both sides present and different: a correction, shown as its new side. Otherwise a
    // registration or deletion shows the side it has.
    if (!was.isEmpty() && !is.isEmpty() && was != is) {
        row.what = is;
        // A setting is one text: only what changed in it.
        row.changes = setting ? settingChanges(was, is) : changesOf(before, after, book);
    } else {
        row.what = is.isEmpty() ? was : is;
    }
    // A row with neither side shows its note; otherwise the note goes before the changes.
    if (row.what.isEmpty()) {
        row.what = fields.value(HistoryFile::Note);
    } else if (const QString note = fields.value(HistoryFile::Note); !note.isEmpty()) {
        // A change made by undoing another says so before what changed.
        row.changes = row.changes.isEmpty() ? note : note + QStringLiteral("、") + row.changes;
    }
    return row;
}

}  // namespace

// An empty year file gives an empty path, which load reads as no history.
ChangeHistoryModel::ChangeHistoryModel(QString yearFile, Prompter& prompter, QString dialogFolder)
    : m_path(yearFile.isEmpty() ? QString() : historyFileOf(yearFile)),
      m_yearFile(std::move(yearFile)),
      m_prompter(prompter),
      m_dialogFolder(std::move(dialogFolder)) {}

QString ChangeHistoryModel::fromHint() const {
    // An unset hint gives empty text; a set one reads like "2015/04/01".
    return m_fromHint.isValid() ? m_fromHint.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString ChangeHistoryModel::toHint() const {
    return m_toHint.isValid() ? m_toHint.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

bool ChangeHistoryModel::load() {
    // Cleared first, so a reload never doubles rows; a missing file leaves the list empty and
    // still returns true.
    m_all.clear();
    if (!m_path.isEmpty() && QFileInfo(m_path).isFile()) {
        try {
            for (const QStringList& fields : HistoryFile(m_yearFile).records()) {
                m_all.push_back(rowOf(fields));
            }
        } catch (const TallyError& error) {
            m_prompter.showNotice(QStringLiteral("確認"), error.message());
            // Run even on failure, so m_rows follows whatever m_all holds.
            filter();
            return false;
        }
    }
    // Newest first.
    std::reverse(m_all.begin(), m_all.end());
    filter();
    return true;
}

// Index 0 means every kind; setKind takes a position in this list.
QStringList ChangeHistoryModel::kindChoices() {
    return {QStringLiteral("すべて"),
            QString::fromUtf16(history::kRegister),
            QString::fromUtf16(history::kCorrect),
            QString::fromUtf16(history::kDelete),
            QString::fromUtf16(history::kMove),
            QString::fromUtf16(history::kBook),
            QString::fromUtf16(history::kSetting),
            QString::fromUtf16(history::kSaved)};
}

void ChangeHistoryModel::setKind(int choice) {
    // A choice out of range falls back to 0, every kind.
    m_kind = choice >= 0 && choice < kindChoices().size() ? choice : 0;
    filter();
}

void ChangeHistoryModel::setDates(const QDate& from, const QDate& to) {
    m_from = from;
    m_to = to;
    filter();
}

void ChangeHistoryModel::setDateTexts(const QString& from, const QString& to) {
    // A text that is no date becomes a null QDate, which leaves that end open.
    setDates(tryParseDate(from.trimmed()).value_or(QDate()),
             tryParseDate(to.trimmed()).value_or(QDate()));
}

void ChangeHistoryModel::filter() {
    m_rows.clear();
    const QString kind = m_kind == 0 ? QString() : kindChoices()[m_kind];
    for (const HistoryRow& row : m_all) {
        // Only the day part of when is compared, so each end takes its whole day.
        const QDate day = QDate::fromString(row.when.left(10), QStringLiteral("yyyy/MM/dd"));
        if ((!kind.isEmpty() && row.kind != kind) || (m_from.isValid() && day < m_from) ||
            (m_to.isValid() && day > m_to)) {
            continue;
        }
        m_rows.push_back(row);
    }
}

QStringList ChangeHistoryModel::printRows() const {
    QStringList rows;
    for (const HistoryRow& row : m_rows) {
        QStringList fields{row.when, row.kind, row.book, row.what, row.changes};
        // The print list separates its fields with ";".
        for (QString& field : fields) {
            // A ";" inside a field becomes the full-width "；", so the print list splits each row
            // into its five fields.
            field.replace(u';', u'；');
        }
        // Each row ends with ";", the last field included.
        rows.append(fields.join(u';') + u';');
    }
    return rows;
}

bool ChangeHistoryModel::exportCsv() {
    FileDialogRequest request;
    request.title = QStringLiteral("変更履歴のCSV出力");
    request.filter = QStringLiteral("CSVファイル|*.csv");
    request.defaultExt = QStringLiteral("csv");
    request.initialDir = m_dialogFolder;
    // Year file "2015.dat" suggests "2015_変更履歴.csv".
    request.fileName = QFileInfo(m_yearFile).completeBaseName() + QStringLiteral("_変更履歴.csv");
    request.overwritePrompt = true;
    const std::optional<QString> path = m_prompter.saveFileName(request);
    // Cancelling returns false with no notice.
    if (!path || path->isEmpty()) {
        return false;
    }
    QStringList lines{historyHeading()};
    for (const HistoryRow& row : m_rows) {
        QStringList fields;
        // Writes the raw fields of each shown row, not its words, each through csvField, under the
        // history file's heading.
        for (const QString& field : row.fields) {
            fields.append(csvField(field));
        }
        lines.append(fields.join(u','));
    }
    try {
        LineStore store;
        store.assign(lines);
        store.saveToFile(*path);
    } catch (const TallyError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
        return false;
    }
    m_prompter.showNotice(QStringLiteral("確認"), *path + QStringLiteral("を保存しました。"));
    return true;
}

}  // namespace tallyrix
