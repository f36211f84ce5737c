#include "ledger/next_year_carry.h"

#include <QFileInfo>

#include "core/app_title.h"
#include "core/atomic_file.h"
#include "core/errors.h"
#include "core/prompter.h"
#include "ledger/balances.h"
#include "yearfile/file_commands.h"
#include "yearfile/history_file.h"
#include "yearfile/new_year.h"
#include "yearfile/year_file.h"

namespace tallyrix {
namespace {

QString bookLine(BookKind kind, const QString& name, Amount opening) {
    return QStringLiteral("z,") + kindWord(kind) + u',' + name + u',' + opening.toPlainString() +
           u',';
}

// Every line of the book gets the new opening balance: the ledger reads the
// last one, and a duplicate left behind would show the old value elsewhere.
void setBookOpening(LineStore& lines, const BookRef& book, Amount opening) {
    for (int i = 0; i < lines.count(); ++i) {
        const QString line = lines[i];
        if (bookLineField(line, 2) == kindWord(book.kind) && bookLineField(line, 3) == book.name) {
            lines.replace(i, bookLine(book.kind, book.name, opening));
        }
    }
}

QString startYearText(int year) {
    return year > 0 ? QString::number(year) + u'年' : QStringLiteral("なし");
}

}  // namespace

CarryRow::Outcome CarryRow::outcome() const {
    if (!closing) {
        return Outcome::NextYearOnly;
    }
    if (!nextOpening) {
        return Outcome::Add;
    }
    return *nextOpening == *closing ? Outcome::Unchanged : Outcome::Update;
}

QString CarryRow::nextOpeningText() const {
    return nextOpening ? nextOpening->toDisplayString() : QString();
}

QString CarryRow::closingText() const {
    return closing ? closing->toDisplayString() : QString();
}

QString CarryRow::outcomeText() const {
    switch (outcome()) {
        case Outcome::Update:
            return QStringLiteral("更新");
        case Outcome::Unchanged:
            return QStringLiteral("変更なし");
        case Outcome::Add:
            return QStringLiteral("追加する");
        case Outcome::NextYearOnly:
            break;
    }
    return QStringLiteral("次年度のみ（そのまま）");
}

NextYearCarryModel::NextYearCarryModel(FileCommands& files, NextYearCarryView& view)
    : m_files(files), m_view(view) {}

QStringList NextYearCarryModel::columnHeaders() {
    return {QStringLiteral("帳簿種別"), QStringLiteral("帳簿名"),
            QStringLiteral("次年度の前年度残"), QStringLiteral("今年度の期末残高"),
            QStringLiteral("次年度への反映")};
}

QString NextYearCarryModel::title() const {
    return applicationTitle();
}

QString NextYearCarryModel::heading() const {
    return QStringLiteral("次年度のファイル：") + m_path;
}

QString NextYearCarryModel::explanation() const {
    return QStringLiteral(
        "「はい」で次年度の前年度残を今年度の期末残高に更新します。"
        "次年度の出納帳データはそのまま残り、更新前のファイルはバックアップに"
        "残します。");
}

Prompter& NextYearCarryModel::prompter() const {
    return m_files.prompter();
}

void NextYearCarryModel::notice(const QString& text) {
    m_files.prompter().showNotice(QStringLiteral("確認"), text);
}

void NextYearCarryModel::run() {
    // The balances carried are those of the year as saved: changes that are in
    // no file must not reach the next year.
    if (!m_files.saveFirst(QStringLiteral(
            "保存されていない変更があります。保存してから次年度の繰越を更新しますか？"))) {
        return;
    }
    const std::optional<QString> path = chooseFile();
    if (!path || !readNextYear(*path)) {
        return;
    }
    m_path = *path;
    buildRows();
    m_view.showNextYearCarry(*this);
}

std::optional<QString> NextYearCarryModel::chooseFile() {
    FileDialogRequest request;
    request.filter = QStringLiteral("Tallyrix4～6-Tallyrix-ファイル(*.exv)|*.exv");
    request.defaultExt = QStringLiteral("exv");
    request.initialDir = m_files.dialogFolder();
    // The file 次年度作成 proposes, when there is one: mostly the year wanted.
    const QString proposed = proposedNextYearPath(m_files.workspace().currentFilePath,
                                                  m_files.workspace().periods().startYear);
    if (!proposed.isEmpty() && QFileInfo::exists(proposed)) {
        request.fileName = proposed;
    }
    const std::optional<QString> path = m_files.prompter().openFileName(request);
    if (!path) {
        return std::nullopt;
    }
    if (m_files.isOpenYearFile(*path)) {
        notice(*path + QStringLiteral("\r\n表示中の年度のファイルです。次年度のファイルを選んで"
                                      "ください。"));
        return std::nullopt;
    }
    if (!m_files.checkNotOpenElsewhere(*path)) {
        return std::nullopt;
    }
    return path;
}

bool NextYearCarryModel::readNextYear(const QString& path) {
    ParseOutcome outcome;
    try {
        outcome = parseYearFile(path, m_next, m_files.now().date());
    } catch (const TallyError& error) {
        notice(error.message());
        return false;
    }
    // The stamp of the very bytes read: a change after they were read shows as
    // a change before "はい", never as a file that seems untouched.
    m_asRead = outcome.bytes;
    m_stamp = FileStamp::ofBytes(path, m_asRead);
    // Periods that could not be read would be written back as calendar months.
    if (!outcome.periodsFromFile) {
        notice(path + QStringLiteral("\r\nこのファイルの月設定が無効なため、前年度残を更新"
                                     "できません。"));
        return false;
    }
    const int openYear = m_files.workspace().periods().startYear;
    if (m_next.periods().startYear != openYear + 1) {
        notice(path + QStringLiteral("\r\n表示中の年度の次年度のファイルではありません。\r\n"
                                     "表示中の年度の開始年：%1　このファイルの開始年：%2")
                          .arg(startYearText(openYear), startYearText(m_next.periods().startYear)));
        return false;
    }
    return true;
}

void NextYearCarryModel::buildRows() {
    // The balance computation writes into the lines it visits: the open year
    // is computed on a copy and keeps its own lines exactly as they are.
    Workspace open = m_files.workspace();
    QList<BookRef> books;
    for (const BookRef& book : booksInPanelOrder(open)) {
        if (!books.contains(book)) {
            books.append(book);
        }
    }
    const std::vector<BalanceValues> values =
        computeBalancesOfBooks(open, books, PeriodTable::kAllMonths);
    const QList<BookRef> nextBooks = booksInPanelOrder(m_next);
    const QHash<BookRef, Amount> nextOpenings = bookOpeningBalances(m_next);

    m_rows.clear();
    for (qsizetype k = 0; k < books.size(); ++k) {
        CarryRow row;
        row.book = books[k];
        row.closing = values[static_cast<size_t>(k)].closing;
        // The main cash book is the next year's main cash book, whichever
        // title its usage type gives it.
        if (row.book.kind == BookKind::Cash) {
            row.nextOpening = m_next.periods().openingBalance;
        } else if (nextBooks.contains(row.book)) {
            row.nextOpening = nextOpenings.value(row.book);
        }
        m_rows.push_back(row);
    }
    QList<BookRef> listed = books;
    for (const BookRef& book : nextBooks) {
        if (book.kind != BookKind::Cash && !listed.contains(book)) {
            listed.append(book);
            CarryRow row;
            row.book = book;
            row.nextOpening = nextOpenings.value(book);
            m_rows.push_back(row);
        }
    }
}

void NextYearCarryModel::setAdd(int row, bool add) {
    if (row >= 0 && row < static_cast<int>(m_rows.size())) {
        m_rows[static_cast<size_t>(row)].add = add;
    }
}

void NextYearCarryModel::cancel() {
    m_closed = true;
}

void NextYearCarryModel::accept() {
    m_closed = true;
    if (m_stamp.changedOnDisk(m_path)) {
        notice(m_path + QStringLiteral("\r\nこのファイルは、読み込んだ後にほかのプログラムで書き"
                                       "換えられています。前年度残は更新しませんでした。"));
        return;
    }
    // Another copy may have opened it while the dialog was shown.
    if (!m_files.checkNotOpenElsewhere(m_path)) {
        return;
    }
    // The file as it was stays within reach before anything overwrites it.
    if (!m_files.keepBackupCopy(m_asRead, m_path)) {
        return;
    }
    m_files.saveBackupList();
    if (writeNextYear()) {
        notice(m_path + QStringLiteral("の前年度残を更新しました。"));
    }
}

void NextYearCarryModel::applyRows() {
    // The next year is not the open one: its file is written whole and its
    // history gets its own line.
    YearEdit next(m_next, YearEdit::Record::None);
    for (const CarryRow& row : m_rows) {
        const CarryRow::Outcome outcome = row.outcome();
        if (outcome == CarryRow::Outcome::Update) {
            if (row.book.kind == BookKind::Cash) {
                next.periods().openingBalance = *row.closing;
            } else {
                setBookOpening(next.bookLines(row.book.kind), row.book, *row.closing);
            }
        } else if (outcome == CarryRow::Outcome::Add && row.add) {
            next.bookLines(row.book.kind).add(bookLine(row.book.kind, row.book.name, *row.closing));
        }
    }
}

void NextYearCarryModel::recordInHistory(const QString& before, const QString& after,
                                         const QByteArray& bytes) {
    // As a save does: the lines first, the year file after, the fingerprint of
    // what it will hold, so the next year opens without a mismatch.
    const QDateTime now = m_files.now();
    try {
        HistoryFile(m_path).append(
            {historyOpeningChange(
                 now, before, after,
                 QStringLiteral("繰越を更新 元のファイル: ") + m_files.workspace().currentFilePath),
             historyMarker(now, history::kSaved, QFileInfo(m_path).fileName(),
                           HistoryFile::fingerprintOfBytes(bytes))});
    } catch (const TallyError& error) {
        // The carry goes on; the history tells the mismatch when the year opens.
        notice(error.message());
    }
}

bool NextYearCarryModel::writeNextYear() {
    try {
        const QString before = openingBalancesText(m_next);
        applyRows();
        // Every book of the next year, then its main cash book: the balance
        // fields then read as they do after the file is opened.
        QList<BookRef> books = booksInPanelOrder(m_next);
        books.append(m_next.mainBook());
        computeBalancesOfBooks(m_next, books, PeriodTable::kAllMonths);
        const QByteArray bytes = yearFileBytes(m_next);
        if (const std::optional<QString> tooLarge = yearTooLargeMessage(bytes)) {
            notice(m_path + QStringLiteral("\r\n") + *tooLarge);
            return false;
        }
        recordInHistory(before, openingBalancesText(m_next), bytes);
        saveFileAtomically(m_path, bytes);
    } catch (const TallyError& error) {
        notice(error.message());
        return false;
    }
    return true;
}

}  // namespace tallyrix
