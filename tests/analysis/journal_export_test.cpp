#include "analysis/journal_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <map>

#include "analysis/monthly_table.h"
#include "core/errors.h"
#include "core/scripted_prompter.h"
#include "ledger/balances.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/support/unrecorded_edit.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// journal_2015.exv: start month 4; the main cash book, the petty-cash book
// 営業部, the bank books みずほ銀行 and ゆうちょ銀行; incomes and expenses of
// each kind of book and a transfer of every pair of kinds (cash↔petty,
// cash↔bank both ways, petty→bank, bank→petty, bank→bank); an interest of
// 12.5 yen and a description of 90 bytes.
Workspace journalYear() {
    return analysisYear(QStringLiteral("journal_2015.exv"));
}

QString key(const JournalAccount& account) {
    return account.account + u'/' + account.sub;
}

Amount amountOfCell(const QString& text) {
    QString plain = text;
    plain.remove(u',');
    return Amount::fromYen(plain.toLongLong());
}

// What the journal says of the year must be what the books and the monthly
// table say: each book's account moves by the book's closing minus opening
// balance, and each title's account by the title's yearly total.
TEST(JournalExport, TheJournalTotalsAreTheBooksAndTheTablesTotals) {
    Workspace ws = journalYear();
    const JournalSettings settings = JournalSettings::defaults();
    const std::vector<JournalLine> lines = journalLines(ws, settings);
    std::map<QString, Amount> debits, credits;
    for (const JournalLine& line : lines) {
        EXPECT_GT(line.amount, Amount()) << line.description.toStdString();
        debits[key(line.debit)] += line.amount;
        credits[key(line.credit)] += line.amount;
    }

    const QList<BookRef> books = booksInPanelOrder(ws);
    ASSERT_EQ(books.size(), 4);
    const std::vector<BalanceValues> balances = computeBalancesOfBooks(ws, books, 4);
    for (qsizetype i = 0; i < books.size(); ++i) {
        const QString account = key(settings.accountOf(books[i]));
        const BalanceValues& v = balances[static_cast<size_t>(i)];
        EXPECT_EQ(debits[account] - credits[account], v.closing - v.opening)
            << account.toStdString();
    }

    MonthlyTable table;
    ASSERT_TRUE(table.compute(ws.entries(), ws.periods(), TableBookItem{}, TableLevel::Accounts,
                              QString()));
    int titles = 0;
    for (int row = 1; row <= table.lastFilledRow(); ++row) {
        const QStringList cells = table.rowTexts(row);
        const QString title = cells[1];
        if (!cells[0].isEmpty() || title.isEmpty() || title.contains(u'[')) {
            continue;
        }
        ++titles;
        const bool income = row < table.incomeTotalRow();
        const Amount journal = income ? credits[title + u'/'] - debits[title + u'/']
                                      : debits[title + u'/'] - credits[title + u'/'];
        // The table shows whole yen.
        EXPECT_EQ(Amount::fromYen(journal.roundedYen()), amountOfCell(cells[14]))
            << title.toStdString();
    }
    EXPECT_EQ(titles, 7);
}

// Every kind of transfer is one line, from the book the money left (credit)
// to the one it entered (debit), whichever book holds the entry.
// An entry's own tax class decides its category before its title does: the
// class with its deduction, then the class alone, then the title.
TEST(JournalExport, AnEntrysOwnTaxClassGivesItsCategory) {
    const Workspace ws = yearOfLines({cashLine(5, QStringLiteral("売上"), QStringLiteral("a"),
                                               QStringLiteral("1080"), QStringLiteral("0")) +
                                          QStringLiteral("x:tax=8,"),
                                      cashLine(5, QStringLiteral("売上"), QStringLiteral("b"),
                                               QStringLiteral("1100"), QStringLiteral("0")),
                                      cashLine(6, QStringLiteral("外注費"), QStringLiteral("c"),
                                               QStringLiteral("0"), QStringLiteral("2200")) +
                                          QStringLiteral("x:cp=C1;tax=10;ded=transitional,"),
                                      cashLine(6, QStringLiteral("外注費"), QStringLiteral("d"),
                                               QStringLiteral("0"), QStringLiteral("3300")) +
                                          QStringLiteral("x:tax=10;ded=invoice,"),
                                      cashLine(7, QStringLiteral("支払保険料"), QStringLiteral("e"),
                                               QStringLiteral("0"), QStringLiteral("500")) +
                                          QStringLiteral("x:tax=exempt,")});
    JournalSettings settings = JournalSettings::defaults();
    readTaxCategories(
        {QStringLiteral("売上,課税売上込10%"), QStringLiteral("外注費,対象外"),
         QStringLiteral("支払保険料,非課仕入"), QStringLiteral("収入 8%,課税売上込軽減8%"),
         QStringLiteral("支出 10%,課対仕入込10%"),
         QStringLiteral("支出 10% 経過措置,課対仕入込10%区80%")},
        QStringLiteral("journal_tax.dat"), settings);
    QStringList categories;
    for (const JournalLine& line : journalLines(ws, settings)) {
        categories.append(line.description + u' ' + line.debitTax + line.creditTax);
    }
    EXPECT_EQ(categories, (QStringList{"a 課税売上込軽減8%", "b 課税売上込10%",
                                       "c 課対仕入込10%区80%", "d 課対仕入込10%", "e 非課仕入"}));
}

TEST(JournalExport, ATransferIsOneLineBetweenTheTwoBooks) {
    const Workspace ws = journalYear();
    const JournalSettings settings = JournalSettings::defaults();
    std::map<QString, QString> moves;
    for (const JournalLine& line : journalLines(ws, settings)) {
        moves[line.description] = key(line.credit) + QStringLiteral(" → ") + key(line.debit);
    }
    const std::pair<const char*, const char*> expected[] = {
        {"小口へ補充", "現金/ → 小口現金/営業部"},
        {"預け入れ", "現金/ → 普通預金/みずほ銀行"},
        {"引き出し", "普通預金/みずほ銀行 → 現金/"},
        {"小口から預け入れ", "小口現金/営業部 → 普通預金/ゆうちょ銀行"},
        {"口座から補充", "普通預金/みずほ銀行 → 小口現金/営業部"},
        {"口座振替", "普通預金/みずほ銀行 → 普通預金/ゆうちょ銀行"},
    };
    for (const auto& [description, move] : expected) {
        EXPECT_EQ(moves[QString::fromUtf8(description)], QString::fromUtf8(move)) << description;
    }
    // One book's journal holds its own entries and the transfers naming it.
    EXPECT_EQ(
        journalLines(ws, settings, BookRef{BookKind::PettyCash, QStringLiteral("営業部")}).size(),
        4u);
}

// A damaged line naming a kind no book has stands for itself: its words are
// the account, as the line writes them.
TEST(JournalExport, ABookOfAKindNoBookHasIsItsOwnAccount) {
    const Workspace ws =
        yearOfLines({"d04=,2015/04/05,1,預金,振替,0,700,,普通,みずほ,現金,現金出納帳,"});
    const std::vector<JournalLine> lines = journalLines(ws, JournalSettings::defaults());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(key(lines[0].credit), QStringLiteral("普通/みずほ"));
    EXPECT_EQ(key(lines[0].debit), QStringLiteral("現金/"));
    EXPECT_EQ(lines[0].book.kind, QStringLiteral("普通"));
}

// What the import layout cannot hold is listed, and written as listed: a
// negative amount swaps the sides, one above nine digits is split, a fraction
// is rounded, a long text is cut on a character.
TEST(JournalExport, OpeningBalancesAreDatedTheFirstDayOfTheFiscalYear) {
    Workspace ws = journalYear();
    ASSERT_EQ(ws.periods().startMonth, 4);
    const auto openingDates = [&ws](QString& note) {
        const JournalFiles files =
            journalFiles(ws, JournalSettings::defaults(), JournalLayout::Yayoi, std::nullopt);
        note = files.openingNote;
        QStringList dates;
        for (const QString& line : files.openingBalances) {
            dates.append(line.section(u',', 0, 0));
        }
        dates.removeDuplicates();
        return dates;
    };
    QString note;
    EXPECT_EQ(openingDates(note), QStringList{"2015/04/01"});
    EXPECT_EQ(note, QString());

    // 20日締め: the first period begins on 3/21, the year on 4/1.
    unrecorded(ws).periods()[4].start = QDate(2015, 3, 21);
    EXPECT_EQ(openingDates(note), QStringList{"2015/04/01"});
    EXPECT_EQ(note,
              "期首残高は会計年度の初日 2015/04/01 の日付です（最初の期間は 2015/03/21 "
              "から始まります）。");
}

TEST(JournalExport, WhatTheLayoutCannotHoldIsListedAndAdjusted) {
    const Workspace ws = yearOfLines({
        cashLine(4, QStringLiteral("雑収入"), QStringLiteral("返金"), QStringLiteral("-500"),
                 QStringLiteral("0")),
        cashLine(5, QStringLiteral("売上"), QStringLiteral("一括"), QStringLiteral("1500000000"),
                 QStringLiteral("0")),
        cashLine(6, QStringLiteral("雑費"), QStringLiteral("端数"), QStringLiteral("0"),
                 QStringLiteral("0.4")),
        cashLine(7, QStringLiteral("とても長い勘定科目の名前ですね"), QString(),
                 QStringLiteral("0"), QStringLiteral("100")),
    });
    const JournalFiles files =
        journalFiles(ws, JournalSettings::defaults(), JournalLayout::Yayoi, std::nullopt);
    ASSERT_EQ(files.problems.size(), 5u);
    EXPECT_TRUE(files.problems[0].what.startsWith(QStringLiteral("負の金額")));
    EXPECT_TRUE(files.problems[1].what.contains(QStringLiteral("2 行に分けます")));
    EXPECT_TRUE(files.problems[2].what.contains(QStringLiteral("四捨五入して 0 円")));
    EXPECT_TRUE(files.problems[3].what.contains(QStringLiteral("書き出しません")));
    EXPECT_TRUE(files.problems[4].what.contains(QStringLiteral("「とても長い勘定科目の名前」")));
    const QStringList expected{
        // -500 of income: 500 from 雑収入 back out of the cash.
        QStringLiteral("2000,,,2015/04/10,雑収入,,,,500,,現金,,,,500,,返金,,,0,,,0,0,no"),
        QStringLiteral("2000,,,2015/05/10,現金,,,,999999999,,売上,,,,999999999,,一括,,,0,,,0,0,no"),
        QStringLiteral("2000,,,2015/05/10,現金,,,,500000001,,売上,,,,500000001,,一括,,,0,,,0,0,no"),
        QStringLiteral(
            "2000,,,2015/07/10,とても長い勘定科目の名前,,,,100,,現金,,,,100,,,,,0,,,0,0,no"),
    };
    EXPECT_EQ(files.journal, expected);
}

struct ListCase {
    const char* what;
    QStringList accounts;
    QStringList tax;
    const char* error;  // the start of the message; null when the lists read
};

class JournalLists : public testing::TestWithParam<ListCase> {};

TEST_P(JournalLists, AListThatDoesNotReadNamesItsFileAndLine) {
    const ListCase& c = GetParam();
    JournalSettings settings = JournalSettings::defaults();
    try {
        readBookRules(c.accounts, QStringLiteral("journal_accounts.dat"), settings);
        readTaxCategories(c.tax, QStringLiteral("journal_tax.dat"), settings);
        EXPECT_EQ(c.error, nullptr);
    } catch (const FileError& error) {
        ASSERT_NE(c.error, nullptr) << error.message().toStdString();
        EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.error)))
            << error.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalLists,
    testing::Values(
        ListCase{"comments, blanks and a trailing comma",
                 {"# 説明", "", "預金,みずほ銀行,当座預金,みずほ銀行,", "預金,*,普通預金,*"},
                 {"# 例", "売上,課税売上込10%"},
                 nullptr},
        ListCase{
            "too few fields", {"# 説明", "預金,みずほ銀行"}, {}, "journal_accounts.dat の 2 行目"},
        ListCase{"an unknown kind",
                 {"銀行,*,普通預金,*"},
                 {},
                 "journal_accounts.dat の 1 行目: 種別「銀行」"},
        ListCase{"a tax line without its category", {}, {"売上"}, "journal_tax.dat の 1 行目"}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::to_string(info.index); });

// The first rule naming the book wins over "*"; "*" as sub-account is the
// book's name; a kind no rule names keeps the defaults.
TEST(JournalExport, TheAccountsListChoosesABooksAccount) {
    JournalSettings settings = JournalSettings::defaults();
    readBookRules({"預金,みずほ銀行,当座預金,", "預金,*,普通預金,*"},
                  QStringLiteral("journal_accounts.dat"), settings);
    EXPECT_EQ(settings.accountOf(BookRef{BookKind::Bank, QStringLiteral("みずほ銀行")}),
              (JournalAccount{QStringLiteral("当座預金"), QString()}));
    EXPECT_EQ(settings.accountOf(BookRef{BookKind::Bank, QStringLiteral("ゆうちょ銀行")}),
              (JournalAccount{QStringLiteral("普通預金"), QStringLiteral("ゆうちょ銀行")}));
    EXPECT_EQ(settings.accountOf(BookRef{BookKind::PettyCash, QStringLiteral("営業部")}),
              (JournalAccount{QStringLiteral("小口現金"), QStringLiteral("営業部")}));
    EXPECT_EQ(openingBalancesPath(QStringLiteral("/x/journal.csv")),
              QStringLiteral("/x/journal_期首残高.csv"));
}

// The command asks for the layout and the file, shows what it must change and
// writes nothing unless the user agrees; then both files are written.
TEST(JournalExportCommand, WritesOnlyWhatTheUserAgreedTo) {
    const Workspace ws = journalYear();
    TempDir data;  // a data folder without the lists: the defaults
    const Folders folders{QString(), data.path()};
    const QString out = data.file(QStringLiteral("journal.csv"));
    for (const DialogResult answer : {DialogResult::No, DialogResult::Yes}) {
        ScriptedPrompter prompter;
        prompter.answer(DialogResult::Yes).answerText(out).answer(answer);
        JournalExport(prompter).run(ws, ws.mainBook(), folders, QString());
        EXPECT_EQ(prompter.pendingAnswers(), 0);
        // The list names the two entries the layout cannot hold.
        ASSERT_GE(prompter.records().size(), 3u);
        EXPECT_TRUE(prompter.records()[2].text.contains(QStringLiteral("次の 2 件")));
        EXPECT_EQ(QFileInfo::exists(out), answer == DialogResult::Yes);
        EXPECT_EQ(QFileInfo::exists(openingBalancesPath(out)), answer == DialogResult::Yes);
    }
    EXPECT_EQ(readBytes(out), readBytes(fixture(QStringLiteral("analysis/journal_yayoi.csv"))));

    // The opening balances beside it are replaced only when the user says so.
    writeBytes(openingBalancesPath(out), QByteArray("mine\r\n"));
    ScriptedPrompter prompter;
    prompter.answer(DialogResult::Yes).answerText(out).answer(DialogResult::No);
    JournalExport(prompter).run(ws, ws.mainBook(), folders, QString());
    EXPECT_TRUE(prompter.records().back().text.contains(QStringLiteral("すでにあります")));
    EXPECT_EQ(readBytes(openingBalancesPath(out)), QByteArray("mine\r\n"));
}

// The two files go together: when one cannot be written, neither is replaced.
TEST(JournalExportCommand, APairThatCannotBeWrittenWholeLeavesTheOneThere) {
    const Workspace ws = journalYear();
    TempDir data;
    const QString out = data.file(QStringLiteral("journal.csv"));
    writeBytes(out, QByteArray("earlier\r\n"));
    // Where the opening balances go, a folder: no file can take its place.
    QDir(data.path()).mkpath(QFileInfo(openingBalancesPath(out)).fileName());
    ScriptedPrompter prompter;
    prompter.answer(DialogResult::Yes)
        .answerText(out)
        .answer(DialogResult::Yes)
        .answer(DialogResult::Yes);
    JournalExport(prompter).run(ws, ws.mainBook(), Folders{QString(), data.path()}, QString());
    EXPECT_EQ(prompter.notices().size(), 1);
    EXPECT_EQ(readBytes(out), QByteArray("earlier\r\n"));
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("journal.csv")});
}

// A list that does not read is told before anything is asked or written.
TEST(JournalExportCommand, ABrokenListIsToldAndNothingIsWritten) {
    const Workspace ws = journalYear();
    TempDir data;
    QDir(data.path()).mkpath(QStringLiteral("cldata"));
    writeBytes(data.file(journalAccountsFile()), QByteArray("x,y\r\n"));
    ScriptedPrompter prompter;
    prompter.answer(DialogResult::No);
    JournalExport(prompter).run(ws, ws.mainBook(), Folders{QString(), data.path()}, QString());
    ASSERT_EQ(prompter.notices().size(), 1);
    EXPECT_TRUE(prompter.notices()[0].contains(QStringLiteral("journal_accounts.dat の 1 行目")));
    EXPECT_EQ(QDir(data.path()).entryList({QStringLiteral("*.csv")}).size(), 0);
}

}  // namespace
