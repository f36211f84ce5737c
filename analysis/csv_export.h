#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "yearfile/book.h"
#include "yearfile/entry_list.h"

namespace tallyrix {

class MonthlyTable;
class Prompter;
struct ViewState;

// What the ledger export writes: every entry of the year seen from the current
// book, or with `allBooks` every entry as stored.
struct LedgerCsvOptions {
    std::optional<BookRef> currentBook;  // none: the all-books view
    QString accountFilter;  // empty: every title
    bool allBooks = false;  // "全帳簿から検索"
    bool balances = false;  // the column "差引残高"
    bool headingLine = false;
};

// The lines of the ledger export, each field followed by ",".
QStringList ledgerCsvLines(const EntryList& entries, const LedgerCsvOptions& options);

// The lines of the table export: the heading row when asked, then every row
// with a title down to the row marked "=", amounts without separators; a part
// heading is its text alone.
QStringList tableCsvLines(const MonthlyTable& table, bool headingLine);

// The character set a CSV file is written in: code page 932 for the
// spreadsheets of Windows, or UTF-8 with a byte-order mark, which LibreOffice
// and others recognise without being told.
enum class CsvEncoding { Cp932, Utf8Bom };

// The name of an encoding on the command line and in tallyrix.conf ("cp932",
// "utf8"), and back; an unknown name gives nothing.
QString csvEncodingName(CsvEncoding encoding);
std::optional<CsvEncoding> csvEncodingNamed(const QString& name);

// The bytes of the lines with CR LF after each, in the encoding.
QByteArray csvBytes(const QStringList& lines, CsvEncoding encoding);
// Writes them, replacing the file as a whole; raises a FileError.
void saveCsvLines(const QString& fileName, const QStringList& lines, CsvEncoding encoding);

// "CSV出力": asks for the file and the questions, writes the file in the
// chosen encoding with CR LF, and confirms. Cancelling the file dialog writes nothing; a
// file that cannot be written is told and the old file, if any, stays whole.
class CsvExport {
public:
    explicit CsvExport(Prompter& prompter) : m_prompter(prompter) {}

    // The entries of the year from the point of view of the current book.
    // `folder` is where the file dialog starts.
    void exportLedger(const EntryList& entries, const std::optional<BookRef>& currentBook,
                      const ViewState& state, const QString& folder);
    // The monthly account table as shown.
    void exportTable(const MonthlyTable& table, const QString& folder);
    // Lines made elsewhere (the summary by tax-return line), written as the
    // exports write theirs.
    void exportLines(const QStringList& lines, const QString& folder);

    // The encoding the next file is written in. With `ask`, the encoding is
    // asked right after the file is chosen, naming the last one chosen; a
    // cancel there writes nothing.
    void setEncoding(CsvEncoding encoding, bool ask) {
        m_encoding = encoding;
        m_askEncoding = ask;
    }
    CsvEncoding encoding() const { return m_encoding; }

    // The file name the save dialog held last; the table export offers it again.
    const QString& lastFileName() const { return m_lastFileName; }

private:
    std::optional<QString> askFile(const QString& folder, const QString& proposed);
    bool ask(const QString& question);
    bool chooseEncoding();
    void write(const QString& path, const QStringList& lines);

    Prompter& m_prompter;
    QString m_lastFileName;
    CsvEncoding m_encoding = CsvEncoding::Cp932;
    bool m_askEncoding = false;
};

// The questions and the closing note of the export.
inline QString balanceQuestion() {
    return QStringLiteral("明細毎の残高を入れますか？");
}
inline QString headingQuestion() {
    return QStringLiteral("タイトルを入れますか？");
}
inline QString encodingQuestion(CsvEncoding last) {
    return QStringLiteral(
               "CSVファイルの文字コードを選んでください。\r\n"
               "Shift_JIS は Excel 向け、UTF-8 (BOM付き) は LibreOffice 向けです。\r\n"
               "前回: %1")
        .arg(last == CsvEncoding::Utf8Bom ? QStringLiteral("UTF-8 (BOM付き)")
                                          : QStringLiteral("Shift_JIS"));
}
inline QString csvDoneText() {
    return QStringLiteral("CSVファイルへ出力しました。");
}

}  // namespace tallyrix
