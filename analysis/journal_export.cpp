#include "analysis/journal_export.h"

#include <QFileInfo>

#include <optional>

#include "core/app_title.h"
#include "core/atomic_file.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/line_store.h"
#include "core/prompter.h"
#include "core/text_helpers.h"
#include "ledger/balances.h"
#include "yearfile/entry_facts.h"
#include "yearfile/history_file.h"
#include "yearfile/workspace.h"

namespace tallyrix {
namespace {

// The limits of the accountant's import layout; where its versions differ,
// the stricter one, so that every version takes the file.
constexpr int kAccountBytes = 24;
constexpr int kSubAccountBytes = 24;
constexpr int kDescriptionBytes = 64;
constexpr std::int64_t kLargestAmount = 999'999'999;       // 9 digits
constexpr std::int64_t kLargestOpening = 999'999'999'999;  // 12 digits

QString yenText(std::int64_t value) {
    return Amount::fromYen(value).toDisplayString();
}

// A CSV line of the fields, each quoted when it must be.
QString csvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) {
        quoted.append(csvField(field));
    }
    return quoted.join(u',');
}

// The text cut to `bytes` bytes of code page 932, on a character's boundary.
QString cutToBytes(const QString& text, int bytes) {
    QString cut;
    int used = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        const int size = cp932ByteLength(character);
        if (used + size > bytes) {
            break;
        }
        cut += character;
        used += size;
        i += length;
    }
    return cut;
}

// Collects what a file cannot hold as it is, and says what writing it does.
class LimitCheck {
public:
    LimitCheck(std::vector<JournalProblem>& problems, const JournalLine& line)
        : m_problems(problems), m_line(line) {}

    QString text(const QString& value, int bytes, const QString& name) {
        if (cp932ByteLength(value) <= bytes) {
            return value;
        }
        const QString cut = cutToBytes(value, bytes);
        tell(QStringLiteral("%1が %2 バイトを超えるため「%3」に切り詰めます")
                 .arg(name)
                 .arg(bytes)
                 .arg(cut));
        return cut;
    }

    // The amount in whole yen, a fraction rounded and told.
    std::int64_t wholeYen(Amount amount) {
        const std::int64_t yen = amount.roundedYen();
        if (Amount::fromYen(yen) != amount) {
            tell(QStringLiteral("金額 %1 の1円未満の端数を四捨五入して %2 円にします")
                     .arg(amount.toPlainString(), yenText(yen)));
        }
        return yen;
    }

    void tell(const QString& what) {
        m_problems.push_back({m_line.date, m_line.book, m_line.description, what});
    }

private:
    std::vector<JournalProblem>& m_problems;
    const JournalLine& m_line;
};

QString yayoiLine(const JournalLine& line, const JournalAccount& debit,
                  const JournalAccount& credit, const QString& description, std::int64_t amount) {
    const QString money = QString::number(amount);
    const QStringList fields{QStringLiteral("2000"),
                             QString(),
                             QString(),
                             line.date.toString(QStringLiteral("yyyy/MM/dd")),
                             debit.account,
                             debit.sub,
                             QString(),
                             line.debitTax,
                             money,
                             QString(),
                             credit.account,
                             credit.sub,
                             QString(),
                             line.creditTax,
                             money,
                             QString(),
                             description,
                             QString(),
                             QString(),
                             QStringLiteral("0"),
                             QString(),
                             QString(),
                             QStringLiteral("0"),
                             QStringLiteral("0"),
                             QStringLiteral("no")};
    return csvLine(fields);
}

// The journal line as the import layout holds it: the texts within their
// lengths, the amount a positive whole number of yen within its digits; one
// or more lines, the changes told.
QStringList yayoiLines(const JournalLine& line, std::vector<JournalProblem>& problems) {
    LimitCheck check(problems, line);
    JournalAccount debit{
        check.text(line.debit.account, kAccountBytes, QStringLiteral("借方勘定科目")),
        check.text(line.debit.sub, kSubAccountBytes, QStringLiteral("借方補助科目"))};
    JournalAccount credit{
        check.text(line.credit.account, kAccountBytes, QStringLiteral("貸方勘定科目")),
        check.text(line.credit.sub, kSubAccountBytes, QStringLiteral("貸方補助科目"))};
    const QString description =
        check.text(line.description, kDescriptionBytes, QStringLiteral("摘要"));

    std::int64_t amount = check.wholeYen(line.amount);
    if (amount == 0) {
        check.tell(QStringLiteral("金額が 0 円になるため書き出しません"));
        return {};
    }
    JournalLine swapped = line;
    if (amount < 0) {
        check.tell(QStringLiteral("負の金額 %1 は借方と貸方を入れ替えて %2 円にします")
                       .arg(yenText(amount), yenText(-amount)));
        amount = -amount;
        std::swap(debit, credit);
        std::swap(swapped.debitTax, swapped.creditTax);
    }
    QStringList lines;
    if (amount > kLargestAmount) {
        const std::int64_t parts = (amount + kLargestAmount - 1) / kLargestAmount;
        check.tell(QStringLiteral("金額 %1 円は %2 円までのため %3 行に分けます")
                       .arg(yenText(amount), yenText(kLargestAmount))
                       .arg(parts));
    }
    while (amount > 0) {
        const std::int64_t part = std::min(amount, kLargestAmount);
        lines.append(yayoiLine(swapped, debit, credit, description, part));
        amount -= part;
    }
    return lines;
}

QString genericLine(const JournalLine& line) {
    const QStringList fields{line.date.toString(QStringLiteral("yyyy/MM/dd")),
                             line.debit.account,
                             line.debit.sub,
                             line.credit.account,
                             line.credit.sub,
                             line.amount.toPlainString(),
                             line.description,
                             line.book.name};
    return csvLine(fields);
}

}  // namespace

JournalSettings JournalSettings::defaults() {
    JournalSettings settings;
    settings.bookRules = {
        {BookKind::Cash, QStringLiteral("*"), QStringLiteral("現金"), QString()},
        {BookKind::PettyCash, QStringLiteral("*"), QStringLiteral("小口現金"), QStringLiteral("*")},
        {BookKind::Bank, QStringLiteral("*"), QStringLiteral("普通預金"), QStringLiteral("*")}};
    return settings;
}

JournalAccount JournalSettings::accountOf(const BookRef& book) const {
    const auto match =
        [&book](const std::vector<BookRule>& rules) -> std::optional<JournalAccount> {
        for (const BookRule& rule : rules) {
            if (rule.kind == book.kind &&
                (rule.name == QLatin1String("*") || rule.name == book.name)) {
                return JournalAccount{rule.account,
                                      rule.sub == QLatin1String("*") ? book.name : rule.sub};
            }
        }
        return std::nullopt;
    };
    if (const auto account = match(bookRules)) {
        return *account;
    }
    return match(defaults().bookRules).value_or(JournalAccount{kindWord(book.kind), book.name});
}

void readBookRules(const QStringList& lines, const QString& fileName, JournalSettings& settings) {
    std::vector<JournalSettings::BookRule> rules;
    for (const auto& [number, fields] : listLines(lines)) {
        if (fields.size() < 3 || fields.size() > 4) {
            throwListLineError(
                fileName, number,
                QStringLiteral("「種別,帳簿名,勘定科目,補助科目」の形ではありません。"));
        }
        const std::optional<BookKind> kind = kindOfWord(fields[0]);
        if (!kind) {
            throwListLineError(
                fileName, number,
                QStringLiteral("種別「%1」は 現金・小口・預金 のどれでもありません。")
                    .arg(fields[0]));
        }
        if (fields[1].isEmpty() || fields[2].isEmpty()) {
            throwListLineError(fileName, number,
                               QStringLiteral("帳簿名と勘定科目は空にできません。"));
        }
        rules.push_back({*kind, fields[1], fields[2], fields.value(3)});
    }
    settings.bookRules = std::move(rules);
}

QString JournalSettings::taxCategoryOf(const QString& title, QByteArrayView rest,
                                       bool income) const {
    if (!rest.isEmpty()) {
        const TaxFacts facts = taxFactsOf(rest);
        if (!facts.tax.isEmpty()) {
            // The rates as the worksheet names them; the other classes in their words.
            const QString taxWords = facts.tax == "8" ? QStringLiteral("8%")
                                     : facts.tax == "10"
                                         ? QStringLiteral("10%")
                                         : factWords(u"tax", QString::fromLatin1(facts.tax));
            const QString classKey =
                (income ? QStringLiteral("収入 ") : QStringLiteral("支出 ")) + taxWords;
            if (!income && !facts.deduction.isEmpty()) {
                const auto both = taxOfTitle.constFind(
                    classKey + u' ' + factWords(u"ded", QString::fromLatin1(facts.deduction)));
                if (both != taxOfTitle.cend()) {
                    return *both;
                }
            }
            const auto alone = taxOfTitle.constFind(classKey);
            if (alone != taxOfTitle.cend()) {
                return *alone;
            }
        }
    }
    return taxOfTitle.value(title);
}

void readTaxCategories(const QStringList& lines, const QString& fileName,
                       JournalSettings& settings) {
    for (const auto& [number, fields] : listLines(lines)) {
        if (fields.size() != 2 || fields[0].isEmpty()) {
            throwListLineError(fileName, number,
                               QStringLiteral("「科目,税区分」の形ではありません。"));
        }
        settings.taxOfTitle.insert(fields[0], fields[1]);
    }
}

JournalSettings readJournalSettings(const Folders& folders) {
    JournalSettings settings = JournalSettings::defaults();
    const QString accounts = folders.dataFile(journalAccountsFile());
    if (QFileInfo(accounts).isFile()) {
        readBookRules(readLinesIfPresent(accounts), QFileInfo(accounts).fileName(), settings);
    }
    const QString tax = folders.dataFile(journalTaxFile());
    readTaxCategories(readLinesIfPresent(tax), QFileInfo(tax).fileName(), settings);
    return settings;
}

std::vector<JournalLine> journalLines(const Workspace& ws, const JournalSettings& settings,
                                      const std::optional<BookRef>& book) {
    const EntryList& entries = ws.entries();
    const int onlyBook = book ? entries.bookId(*book) : -1;
    std::vector<JournalLine> lines;
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& entry = entries.at(i);
        if (book && entry.ownBook() != onlyBook && entry.counterBook() != onlyBook) {
            continue;
        }
        // A book whose line names a kind no book has stands for itself.
        const auto accountOf = [&](int id, int kindField, int nameField) {
            const std::optional<BookRef>& book = entries.book(id);
            return book ? settings.accountOf(*book)
                        : JournalAccount{entry.field(kindField), entry.field(nameField)};
        };
        const JournalAccount ownAccount = accountOf(entry.ownBook(), KindField, NameField);
        const bool transfer = entry.ownBook() != entry.counterBook();
        const QString title = entry.field(TitleField);
        const JournalAccount other =
            transfer ? accountOf(entry.counterBook(), CounterKindField, CounterNameField)
                     : JournalAccount{title, QString()};
        const QByteArrayView rest = entry.restBytes();
        JournalLine line;
        line.date = entry.date();
        line.description = entry.field(DescriptionField);
        line.book = {entry.field(KindField), entry.field(NameField)};
        if (!entry.income().isZero()) {
            line.debit = ownAccount;
            line.credit = other;
            line.debitTax.clear();
            line.creditTax = transfer ? QString() : settings.taxCategoryOf(title, rest, true);
            line.amount = entry.income();
            lines.push_back(line);
        }
        if (!entry.expense().isZero()) {
            line.debit = other;
            line.credit = ownAccount;
            line.debitTax = transfer ? QString() : settings.taxCategoryOf(title, rest, false);
            line.creditTax.clear();
            line.amount = entry.expense();
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<OpeningBalance> openingBalances(const Workspace& ws, const JournalSettings& settings) {
    std::vector<OpeningBalance> balances;
    const QHash<BookRef, Amount> opening = bookOpeningBalances(ws);
    for (const BookRef& book : booksInPanelOrder(ws)) {
        const Amount amount =
            book.kind == BookKind::Cash ? ws.periods().openingBalance : opening.value(book);
        balances.push_back({settings.accountOf(book), amount, book});
    }
    return balances;
}

JournalFiles journalFiles(const Workspace& ws, const JournalSettings& settings,
                          JournalLayout layout, const std::optional<BookRef>& book) {
    JournalFiles files;
    const std::vector<JournalLine> lines = journalLines(ws, settings, book);
    if (layout == JournalLayout::Generic) {
        files.journal.append(QStringLiteral(
            "日付,借方勘定科目,借方補助科目,貸方勘定科目,貸方補助科目,金額,摘要,帳簿"));
        for (const JournalLine& line : lines) {
            files.journal.append(genericLine(line));
        }
        return files;
    }
    for (const JournalLine& line : lines) {
        files.journal.append(yayoiLines(line, files.problems));
    }
    // The balances are those the fiscal year begins with, so they carry its
    // first day even where the first period (20日締め: from 3/21) starts earlier.
    const QDate firstDay(ws.periods().startYear, ws.periods().startMonth, 1);
    const QDate periodStart = ws.periods()[ws.periods().firstPeriod()].start;
    if (periodStart.isValid() && periodStart < firstDay) {
        files.openingNote =
            QStringLiteral(
                "期首残高は会計年度の初日 %1 の日付です（最初の期間は %2 から始まります）。")
                .arg(firstDay.toString(QStringLiteral("yyyy/MM/dd")),
                     periodStart.toString(QStringLiteral("yyyy/MM/dd")));
    }
    for (const OpeningBalance& balance : openingBalances(ws, settings)) {
        if (book && balance.book != *book) {
            continue;
        }
        JournalLine asLine;
        asLine.date = firstDay;
        asLine.book = wordsOf(balance.book);
        asLine.description = QStringLiteral("前期繰越残高");
        LimitCheck check(files.problems, asLine);
        const QString account =
            check.text(balance.account.account, kAccountBytes, QStringLiteral("勘定科目"));
        const QString sub =
            check.text(balance.account.sub, kSubAccountBytes, QStringLiteral("補助科目"));
        const std::int64_t amount = check.wholeYen(balance.amount);
        if (std::abs(amount) > kLargestOpening) {
            check.tell(QStringLiteral("金額 %1 円は扱える桁数を超えるため書き出しません")
                           .arg(yenText(amount)));
            continue;
        }
        files.openingBalances.append(
            csvLine({firstDay.toString(QStringLiteral("yyyy/MM/dd")), account,
                     QStringLiteral("借方"), sub, QString(), QString::number(amount)}));
    }
    return files;
}

QString problemsText(const std::vector<JournalProblem>& problems) {
    QStringList lines;
    for (const JournalProblem& problem : problems) {
        lines.append(QStringLiteral("%1 %2 %3「%4」: %5")
                         .arg(problem.date.toString(QStringLiteral("yyyy/MM/dd")),
                              problem.book.kind, problem.book.name, problem.description,
                              problem.what));
    }
    return lines.join(u'\n');
}

QString openingBalancesPath(const QString& journalPath) {
    const QFileInfo info(journalPath);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? journalPath : journalPath.chopped(suffix.size() + 1);
    return base + QStringLiteral("_期首残高.") +
           (suffix.isEmpty() ? QStringLiteral("csv") : suffix);
}

void saveJournalFiles(const QString& journalPath, const JournalFiles& files, JournalLayout layout) {
    const auto bytesOf = [](const QStringList& lines) {
        LineStore store;
        store.assign(lines);
        return store.toBytes();
    };
    // The accountant's program reads the two as one: neither replaces the one
    // there until both are on disk.
    AtomicFile journal(journalPath);
    journal.write(bytesOf(files.journal));
    std::optional<AtomicFile> openings;
    if (layout == JournalLayout::Yayoi) {
        openings.emplace(openingBalancesPath(journalPath));
        openings->write(bytesOf(files.openingBalances));
    }
    journal.commit();
    if (openings) {
        openings->commit();
    }
}

void JournalExport::run(const Workspace& ws, const std::optional<BookRef>& currentBook,
                        const Folders& folders, const QString& dialogFolder) {
    const DialogResult format = m_prompter.askYesNoCancel(
        QStringLiteral("会計ソフトの取り込み形式（弥生インポート形式）で出力しますか？\n"
                       "「いいえ」を選ぶと、表計算ソフト向けの汎用の仕訳CSVを出力します。"),
        QStringLiteral("はい"), QStringLiteral("いいえ"), QStringLiteral("キャンセル"));
    if (format == DialogResult::Cancel) {
        return;
    }
    const JournalLayout layout =
        format == DialogResult::Yes ? JournalLayout::Yayoi : JournalLayout::Generic;
    std::optional<BookRef> book;
    // From a petty-cash or bank book the user may want that book alone.
    if (currentBook && currentBook->kind != BookKind::Cash) {
        const DialogResult all = m_prompter.taskMessage(
            applicationTitle(), applicationTitle(), TaskButtons::YesNo, TaskIcon::Question,
            QStringLiteral("すべての帳簿の仕訳を出力しますか？\n"
                           "「いいえ」を選ぶと、表示中の帳簿（%1 %2）の仕訳だけを出力します。")
                .arg(kindWord(currentBook->kind), currentBook->name));
        if (all == DialogResult::No) {
            book = currentBook;
        }
    }
    JournalSettings settings;
    try {
        settings = readJournalSettings(folders);
    } catch (const TallyError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
        return;
    }
    FileDialogRequest request;
    request.filter = QStringLiteral("CSVファイル|*.csv");
    request.defaultExt = QStringLiteral("csv");
    request.initialDir = dialogFolder;
    request.overwritePrompt = true;
    const std::optional<QString> path = m_prompter.saveFileName(request);
    if (!path) {
        return;
    }
    // The file beside the journal is not the one the dialog asked about.
    const QString openingPath = openingBalancesPath(*path);
    if (layout == JournalLayout::Yayoi && QFileInfo::exists(openingPath)) {
        const DialogResult replace = m_prompter.taskMessage(
            applicationTitle(), applicationTitle(), TaskButtons::YesNo, TaskIcon::Question,
            QStringLiteral("期首残高のファイル %1 はすでにあります。置き換えますか？")
                .arg(QFileInfo(openingPath).fileName()));
        if (replace != DialogResult::Yes) {
            return;
        }
    }
    const JournalFiles files = journalFiles(ws, settings, layout, book);
    if (!files.problems.empty()) {
        const DialogResult adjust = m_prompter.taskMessage(
            applicationTitle(), QStringLiteral("確認してください。"), TaskButtons::YesNo,
            TaskIcon::Question,
            QStringLiteral("次の %1 件は取り込み形式のとおりには書き出せません。\n\n%2\n\n"
                           "一覧のとおりに直して書き出しますか？"
                           "「いいえ」を選ぶと何も書き出しません。")
                .arg(files.problems.size())
                .arg(problemsText(files.problems)));
        if (adjust != DialogResult::Yes) {
            return;
        }
    }
    QString written = QFileInfo(*path).fileName();
    try {
        saveJournalFiles(*path, files, layout);
        if (layout == JournalLayout::Yayoi) {
            written += QStringLiteral("\n") + QFileInfo(openingPath).fileName() +
                       QStringLiteral("（期首残高）");
            if (!files.openingNote.isEmpty()) {
                written += QStringLiteral("\n") + files.openingNote;
            }
        }
    } catch (const FileError& error) {
        m_prompter.showNotice(QStringLiteral("確認"), error.message());
        return;
    }
    m_prompter.taskMessage(QStringLiteral("確認"), QString(), TaskButtons::Ok,
                           TaskIcon::Information,
                           QStringLiteral("仕訳をCSVファイルへ出力しました。\n") + written);
}

}  // namespace tallyrix
