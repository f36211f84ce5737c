#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace tallyrix {

class Prompter;

// One line of the history as the 変更履歴 page lists it.
struct HistoryRow {
    QString when;  // "yyyy/MM/dd HH:mm:ss"
    QString kind;  // 登録, 訂正, 削除, 移動, 帳簿, 設定, 保存, 開始, 不一致
    QString book;
    QString what;        // the entry or the setting, in words
    QString changes;     // for a correction: each field that changed, "摘要: A → B"; a
                         // change made by undoing another says so first
    QStringList fields;  // the line as the file holds it
};

// The 変更履歴 page: the history of the year file shown, newest first,
// filtered by the date of the change and by kind; the list it shows can be
// written to a CSV file.
class ChangeHistoryModel {
public:
    // `yearFile` empty: a year of no file yet, which has no history.
    ChangeHistoryModel(QString yearFile, Prompter& prompter, QString dialogFolder);

    // Reads the history; a year without one shows an empty list. False, with
    // the reason told, when it cannot be read.
    bool load();

    // The kinds to choose from: "すべて" then each kind.
    static QStringList kindChoices();
    void setKind(int choice);
    // Changes from `from` to `to`, both included; a null date leaves that end open.
    void setDates(const QDate& from, const QDate& to);
    // The same from the page's boxes, as typed: a text that is no date leaves
    // that end open.
    void setDateTexts(const QString& from, const QString& to);

    // The hints in the empty date boxes: the first and last day of the year
    // open, "yyyy/MM/dd"; none until they are given.
    void setDateHints(const QDate& from, const QDate& to) {
        m_fromHint = from;
        m_toHint = to;
    }
    QString fromHint() const;
    QString toHint() const;

    const std::vector<HistoryRow>& rows() const { return m_rows; }
    const QString& historyPath() const { return m_path; }
    // "CSV出力": the rows shown, with the file's heading, to a file the user
    // names. False when cancelled or not written (told).
    bool exportCsv();
    // "印刷": the rows shown go to the print page once the page is closed,
    // each "when;kind;book;what;changes;".
    void requestPrint() {
        m_printRequested = true;
        m_closed = true;
    }
    bool printRequested() const { return m_printRequested; }
    QStringList printRows() const;

    void close() { m_closed = true; }
    bool closed() const { return m_closed; }
    Prompter& prompter() const { return m_prompter; }

private:
    void filter();

    QString m_path;
    QString m_yearFile;
    Prompter& m_prompter;
    QString m_dialogFolder;
    std::vector<HistoryRow> m_all;
    std::vector<HistoryRow> m_rows;
    int m_kind = 0;
    QDate m_from, m_to;
    QDate m_fromHint, m_toHint;
    bool m_closed = false;
    bool m_printRequested = false;
};

}  // namespace tallyrix
