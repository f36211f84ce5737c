#include "yearfile/year_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "core/cp932.h"
#include "core/errors.h"
#include "core/format_settings.h"
#include "ledger/balances.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unrecorded_edit.h"
#include "yearfile/year_tax.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

const QDate kToday(2026, 12, 9);

QString yearFixture(const char* name) {
    return fixture(QStringLiteral("yearfile/") + QString::fromLatin1(name));
}

struct Parsed {
    Workspace ws;
    ParseOutcome outcome;
};

std::unique_ptr<Parsed> parse(const char* name) {
    auto parsed = std::make_unique<Parsed>();
    parsed->outcome = parseYearFile(yearFixture(name), parsed->ws, kToday);
    return parsed;
}

QByteArray serialisedBytes(const Workspace& ws) {
    TempDir dir;
    serialiseYear(ws).saveToFile(dir.file("out.exv"));
    return readBytes(dir.file("out.exv"));
}

TEST(YearFile, AWholeYearLoadsAndSavesBackUnchanged) {
    const auto p = parse("business_2015.exv");
    const Workspace& ws = p->ws;
    EXPECT_TRUE(p->outcome.notices.isEmpty());
    EXPECT_TRUE(p->outcome.periodsFromFile);
    EXPECT_EQ(ws.entries().count(), 8);
    EXPECT_EQ(ws.pettyBooks().toStringList(), QStringList{"z,小口,営業部,5000,"});
    EXPECT_EQ(ws.bankBooks().toStringList(), QStringList{"z,預金,みずほ銀行,200000,"});
    EXPECT_EQ(ws.periods().startMonth, 4);
    EXPECT_EQ(ws.periods().startYear, 2015);
    EXPECT_EQ(ws.periods().usageType, 1);
    EXPECT_EQ(ws.periods().openingBalance, Amount::fromYen(100000));
    EXPECT_EQ(ws.periods()[5].start, QDate(2015, 4, 21));
    EXPECT_EQ(ws.periods()[5].end, QDate(2015, 5, 20));
    EXPECT_EQ(ws.periods()[7].lock, 1);
    EXPECT_EQ(ws.mainTitle(), QStringLiteral("現金出納帳"));
    EXPECT_EQ(serialisedBytes(ws), readBytes(yearFixture("business_2015.exv")));
}

// Bytes of the program's own year file: the lines given, then twelve calendar
// periods of 2015 and the header.
QByteArray yearBytes(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += line + "\r\n";
    }
    for (int m = 1; m <= 12; ++m) {
        const QDate start(2015, m, 1);
        bytes += QStringLiteral("f,%1,%2,0\r\n")
                     .arg(formatDate(start), formatDate(start.addMonths(1).addDays(-1)))
                     .toLatin1();
    }
    return bytes + "g,1000,1,1,2015,\r\n";
}

QByteArray cp932(const char* utf8) {
    return encodeCp932(QString::fromUtf8(utf8));
}

TEST(YearFile, LinesAreWrittenBackAsTheirBytesWithTheBalancesComputed) {
    // "髙" as NEC's selection of IBM's characters (0xEEE0): the same character
    // as 0xFBFC, which is what encoding it gives. A byte that is no character
    // (0x82 before a comma) reads as U+FFFD.
    const QByteArray nec = cp932("d01=,2015/01/05,1,雑費,") + "\xEE\xE0" +
                           cp932("橋,0,100,900,現金,現金出納帳,現金,現金出納帳,");
    const QByteArray broken = cp932("d01=,2015/01/06,2,雑費,") + "\x82" +
                              cp932(",0,100,,現金,現金出納帳,現金,現金出納帳,");
    const QByteArray strayCr =
        cp932("d01=,2015/01/07,3,雑費,切\r手,0,100,,現金,現金出納帳,現金,現金出納帳,");
    Workspace ws;
    parseYearBytes(yearBytes({nec, broken, strayCr}), ws, kToday);
    ASSERT_EQ(ws.entries().count(), 3);
    EXPECT_EQ(ws.entries().at(0).field(DescriptionField), QStringLiteral("髙橋"));
    EXPECT_EQ(ws.entries().at(1).field(DescriptionField), QString(QChar::ReplacementCharacter));
    EXPECT_TRUE(ws.entries().at(1).fieldIs(DescriptionField, QString(QChar::ReplacementCharacter)));

    computeBalancesOfBooks(ws, booksInPanelOrder(ws), 1);
    const QList<QByteArray> written = yearFileBytes(ws).split('\n');
    // The balance already right: the line as read. The others take theirs; the
    // rest of their bytes stay, and a CR inside a line is dropped as on reading.
    EXPECT_EQ(written[0], nec + "\r");
    EXPECT_EQ(written[1], cp932("d01=,2015/01/06,2,雑費,") + "\x82" +
                              cp932(",0,100,800,現金,現金出納帳,現金,現金出納帳,\r"));
    EXPECT_EQ(written[2],
              cp932("d01=,2015/01/07,3,雑費,切手,0,100,700,現金,現金出納帳,現金,現金出納帳,\r"));
}

TEST(YearFile, ThePeriodsAndHeaderAreFoundAfterAnyNumberOfLines) {
    // The last lines are looked for from the end of the file: around the
    // fifteen line breaks looked back over, with and without a last break, and
    // with a last "line" of CRs only, which is no line.
    for (int entries : {0, 1, 2, 3, 12, 13, 30}) {
        for (const char* ending : {"", "no break", "CRs"}) {
            QList<QByteArray> lines;
            for (int i = 0; i < entries; ++i) {
                lines.append(QStringLiteral(
                                 "d01=,2015/01/02,%1,売上,,%1,0,,現金,現金出納帳,現金,現金出納帳,")
                                 .arg(i + 1)
                                 .toUtf8());
                lines.last() = encodeCp932(QString::fromUtf8(lines.last()));
            }
            QByteArray bytes = yearBytes(lines);
            if (QByteArrayView(ending) == "no break") {
                bytes.chop(2);
            } else if (QByteArrayView(ending) == "CRs") {
                bytes += "\r\r";
            }
            Workspace ws;
            const ParseOutcome outcome = parseYearBytes(bytes, ws, kToday);
            const QString name = QStringLiteral("%1 entries, %2").arg(entries).arg(ending);
            EXPECT_TRUE(outcome.periodsFromFile) << name.toStdString();
            EXPECT_EQ(ws.entries().count(), entries) << name.toStdString();
            EXPECT_EQ(ws.periods().openingBalance, Amount::fromYen(1000)) << name.toStdString();
            EXPECT_EQ(ws.periods()[12].end, QDate(2015, 12, 31)) << name.toStdString();
            if (entries > 0) {
                EXPECT_EQ(ws.entries().at(entries - 1).income(), Amount::fromYen(entries));
            }
        }
    }
    // Twelve lines in all (the first period line left out): too short for the
    // periods and the header.
    Workspace ws;
    const QByteArray full = yearBytes({});
    const QByteArray shortFile = full.mid(full.indexOf('\n') + 1);
    const ParseOutcome outcome = parseYearBytes(shortFile, ws, kToday);
    EXPECT_FALSE(outcome.periodsFromFile);
    EXPECT_EQ(outcome.notices, QStringList{invalidPeriodsMessage()});
}

TEST(YearFile, ABookNamedInTwoByteFormsIsOneBook) {
    const QByteArray ibm = cp932("d01=,2015/01/05,1,売上,,500,0,,小口,") + "\xFB\xFC" +
                           cp932("橋,小口,") + "\xFB\xFC" + cp932("橋,");
    const QByteArray nec = cp932("d01=,2015/01/06,2,雑費,,0,200,,小口,") + "\xEE\xE0" +
                           cp932("橋,小口,") + "\xEE\xE0" + cp932("橋,");
    Workspace ws;
    parseYearBytes(yearBytes({ibm, nec, cp932("z,小口,髙橋,1000,")}), ws, kToday);
    ASSERT_EQ(ws.entries().count(), 2);
    EXPECT_EQ(ws.entries().at(0).ownBook(), ws.entries().at(1).ownBook());
    const BalanceValues v =
        computeBookBalances(ws, BookRef{BookKind::PettyCash, QStringLiteral("髙橋")}, 1);
    EXPECT_EQ(v.closing, Amount::fromYen(1300));
}

// What a line holds after its twelve fields (the facts of the entry beyond
// them) is part of the line: every rewrite of the line keeps it as it was.
TEST(YearFile, TheFactsBeyondTheTwelveFieldsSurviveEveryRewriteOfTheLine) {
    const QByteArray facts = "x:cp=A001;tax=10;memo=%E6%9D%B1%2C%22,";
    const QByteArray line = cp932("d01=,2015/01/05,1,雑費,\"切手,封筒\",0,100,0,現金,") +
                            cp932("現金出納帳,現金,\"現金出納帳\",") + facts;
    struct Case {
        const char* name;
        std::function<void(Workspace&)> change;
    };
    const Case cases[] = {
        {"the balance computed into it", [](Workspace&) {}},
        {"a field set", [](Workspace& ws) { unrecorded(ws).entries().setField(0, 2, "7"); }},
        {"the month keys given again",
         [](Workspace& ws) {
             YearEdit edit(ws, YearEdit::Record::None);
             reassignMonthKeys(edit);
         }},
        {"a copy of the year", [](Workspace& ws) {
             Workspace copy;
             unrecorded(copy).copyListsOf(ws);
             unrecorded(ws).takeListsOf(copy);
         }}};
    for (const Case& c : cases) {
        Workspace ws;
        parseYearBytes(yearBytes({line}), ws, kToday);
        ASSERT_EQ(ws.entries().count(), 1) << c.name;
        EXPECT_EQ(ws.entries().at(0).restBytes(), facts) << c.name;
        c.change(ws);
        computeBalancesOfBooks(ws, booksInPanelOrder(ws), 1);
        const QByteArray written = yearFileBytes(ws).split('\n').first();
        EXPECT_TRUE(written.endsWith("," + facts + "\r")) << c.name << ": " << written.data();
        EXPECT_TRUE(written.contains(cp932(",0,100,900,"))) << c.name << ": " << written.data();
        Workspace again;
        parseYearBytes(yearFileBytes(ws), again, kToday);
        EXPECT_EQ(again.entries().at(0).restBytes(), facts) << c.name;
    }

    // A main book name aligned with the usage type at open keeps them too.
    Workspace pocket;
    QByteArray pocketYear = yearBytes({line});
    pocketYear.replace("g,1000,1,1,2015,", "g,1000,1,2,2015,");
    parseYearBytes(pocketYear, pocket, kToday);
    EXPECT_EQ(pocket.entries().at(0).field(NameField), QStringLiteral("おこづかい帳"));
    EXPECT_EQ(pocket.entries().at(0).restBytes(), facts);

    // A change of the facts alone is a change of the line; the same facts
    // written the same way are not.
    const Entry with(decodeCp932(line));
    QByteArray other = line;
    other.replace("A001", "A002");
    EXPECT_FALSE(with.sameContentAs(Entry(decodeCp932(other))));
    EXPECT_TRUE(with.sameContentAs(Entry(decodeCp932(line))));

    // The line as a program that knows only twelve fields writes it still
    // reads, without the facts.
    const QByteArray twelve = line.left(line.size() - facts.size());
    Workspace plain;
    parseYearBytes(yearBytes({twelve}), plain, kToday);
    ASSERT_EQ(plain.entries().count(), 1);
    EXPECT_TRUE(plain.entries().at(0).restBytes().isEmpty());
    EXPECT_EQ(plain.entries().at(0).expense(), Amount::fromYen(100));
}

// The year's consumption-tax setting rides on the header line after the start
// year, where a reader of the four values never looks.
TEST(YearFile, TheTaxSettingOfTheYearIsReadAndWrittenWithTheHeader) {
    struct Case {
        const char* header;
        TaxMethod method;
        int business;
        const char* notice;  // part of the notice at open; empty for none
    };
    const Case cases[] = {
        {"g,1000,1,1,2015,", TaxMethod::Exempt, 5, ""},
        {"g,1000,1,1,2015,x:method=standard,", TaxMethod::Standard, 5, ""},
        {"g,1000,1,1,2015,x:method=simplified;biz=2;other=%E6%9D%B1,", TaxMethod::Simplified, 2,
         ""},
        {"g,1000,1,1,2015,x:method=twenty", TaxMethod::TwentyPercent, 5, ""},
        {"g,1000,1,1,2015,x:method=half,", TaxMethod::Exempt, 5, "14行目: method の値「half」"},
        {"g,1000,1,1,2015,x:biz=9,", TaxMethod::Exempt, 5, "14行目: biz"},
    };
    for (const Case& c : cases) {
        QByteArray bytes =
            yearBytes({cp932("d01=,2015/01/05,1,雑費,切手,0,100,0,現金,現金出納帳,"
                             "現金,現金出納帳,")});
        bytes.replace("g,1000,1,1,2015,", c.header);
        Workspace ws;
        const ParseOutcome outcome = parseYearBytes(bytes, ws, kToday);
        const YearTax tax = yearTaxOf(ws.periods());
        EXPECT_EQ(tax.method, c.method) << c.header;
        EXPECT_EQ(tax.mainBusiness, c.business) << c.header;
        EXPECT_EQ(ws.periods().startYear, 2015) << c.header;
        if (*c.notice) {
            ASSERT_EQ(outcome.notices.size(), 1) << c.header;
            EXPECT_TRUE(outcome.notices[0].contains(QString::fromUtf8(c.notice)))
                << outcome.notices[0].toStdString();
        } else {
            EXPECT_TRUE(outcome.notices.isEmpty()) << c.header;
        }
        // Written back as it was read, an unreadable field included.
        QByteArray header = c.header;
        if (!header.endsWith(',')) {
            header += ',';
        }
        EXPECT_TRUE(yearFileBytes(ws).endsWith(header + "\r\n")) << c.header;
    }

    // Setting the method keeps the facts the program does not know, and the
    // year that goes back to 免税事業者 writes the header as before.
    Workspace ws;
    QByteArray bytes = yearBytes({});
    bytes.replace("g,1000,1,1,2015,", "g,1000,1,1,2015,x:other=1,");
    parseYearBytes(bytes, ws, kToday);
    setYearTax(unrecorded(ws).periods(), YearTax{TaxMethod::Simplified, 3});
    EXPECT_TRUE(
        yearFileBytes(ws).endsWith("g,1000,1,1,2015,x:other=1;method=simplified;biz=3,\r\n"));
    setYearTax(unrecorded(ws).periods(), YearTax{});
    EXPECT_TRUE(yearFileBytes(ws).endsWith("g,1000,1,1,2015,x:other=1,\r\n"));
    unrecorded(ws).periods().headerFacts.clear();
    setYearTax(unrecorded(ws).periods(), YearTax{});
    EXPECT_TRUE(yearFileBytes(ws).endsWith("g,1000,1,1,2015,\r\n"));
}

TEST(YearFile, OlderEightFieldLinesAreCompleted) {
    const auto p = parse("older_8field.clv");
    ASSERT_EQ(p->ws.entries().count(), 2);
    EXPECT_EQ(
        p->ws.entries().line(0),
        QStringLiteral("d04=,2015/04/01,1,売上,売上,1000,0,1000,現金,現金出納帳,現金,現金出納帳,"));
    EXPECT_EQ(p->ws.entries().at(1).expense(), Amount::fromYen(300));
}

TEST(YearFile, MainBookNamesFollowTheUsageType) {
    const auto p = parse("pocket_2015.exv");
    EXPECT_EQ(p->ws.mainTitle(), QStringLiteral("おこづかい帳"));
    EXPECT_EQ(
        p->ws.entries().line(0),
        QStringLiteral(
            "d01=,2015/01/05,1,お小遣い,1月分,5000,0,5000,現金,おこづかい帳,現金,おこづかい帳,"));
    EXPECT_EQ(p->ws.entries().at(0).field(NameField), QStringLiteral("おこづかい帳"));
    // An untouched line keeps its exact text.
    EXPECT_EQ(p->ws.entries().line(1),
              QStringLiteral(
                  "d01=,2015/01/06,2,食費,昼食,0,800,4200,現金,おこづかい帳,現金,おこづかい帳,"));
}

TEST(YearFile, MissingPeriodLinesGiveCalendarMonthsAndTheNotice) {
    const auto p = parse("no_periods.exv");
    EXPECT_EQ(
        p->outcome.notices,
        QStringList{"月設定が無効となっています。お手数ですが環境設定にて再度設定して下さい"});
    EXPECT_FALSE(p->outcome.periodsFromFile);
    EXPECT_EQ(p->ws.entries().count(), 5);
    EXPECT_EQ(p->ws.periods()[2].start, QDate(2026, 2, 1));
    EXPECT_EQ(p->ws.periods()[2].end, QDate(2026, 2, 28));
    EXPECT_EQ(p->ws.periods()[12].end, QDate(2026, 12, 31));
}

TEST(YearFile, AMissingHeaderKeepsTheHeaderValuesOfTheYearBefore) {
    Workspace ws;
    {
        YearEdit edit = unrecorded(ws);
        edit.periods().openingBalance = Amount::fromYen(777);
        edit.periods().startMonth = 10;
        edit.periods().usageType = 2;
        edit.periods().startYear = 2010;
    }
    const ParseOutcome outcome = parseYearFile(yearFixture("no_header.exv"), ws, kToday);
    EXPECT_TRUE(outcome.notices.isEmpty());
    EXPECT_TRUE(outcome.periodsFromFile);
    EXPECT_EQ(ws.periods().openingBalance, Amount::fromYen(777));
    EXPECT_EQ(ws.periods().startMonth, 10);
    EXPECT_EQ(ws.periods().startYear, 2010);
    EXPECT_EQ(ws.periods()[4].start, QDate(2015, 4, 1));
    EXPECT_EQ(ws.entries().count(), 1);  // the unknown last line is dropped
}

TEST(YearFile, StartYearFallsBackToTodayOrToTheStartMonthsPeriod) {
    const auto four = parse("header_four_fields.exv");
    EXPECT_EQ(four->ws.periods().startYear, 2026);
    const auto zero = parse("header_year_zero.exv");
    EXPECT_EQ(zero->ws.periods().startYear, 2015);
    // The book of an unknown kind, the unknown line and the blank line are dropped.
    EXPECT_EQ(zero->ws.pettyBooks().toStringList(), QStringList{"z,小口,営業部,1000,"});
    EXPECT_EQ(zero->ws.bankBooks().count(), 0);
    EXPECT_EQ(zero->ws.entries().count(), 0);
}

// A file far beyond any real year, or with a line no year file has, is refused
// before it is read: it would only freeze the open and take gigabytes.
TEST(YearFile, AFileBeyondTheLimitsIsRefusedAtOpen) {
    TempDir dir;
    QFile huge(dir.file("huge.exv"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(kYearFileLimits.maxBytes + 1));
    huge.close();
    QByteArray longLine = readBytes(yearFixture("business_2015.exv"));
    longLine.insert(longLine.indexOf('\n') + 1, QByteArray(70000, 'x') + "\r\n");
    writeBytes(dir.file("long.exv"), longLine);
    const struct {
        QString file;
        QString told;
    } cases[] = {
        {huge.fileName(), "67,108,865 バイト、上限は 67,108,864 バイト"},
        {dir.file("long.exv"), "2 行目が長すぎます（70,000 バイト、一行の上限は 65,536 バイト）"},
    };
    for (const auto& c : cases) {
        Workspace ws;
        try {
            parseYearFile(c.file, ws, kToday);
            ADD_FAILURE() << c.file.toStdString() << " was read";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains(c.told)) << error.message().toStdString();
        }
        EXPECT_EQ(ws.entries().count(), 0);
    }
}

// A figure of /proc/self/status, in bytes.
qint64 statusBytes(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name)) {
            return line.mid(qstrlen(name) + 1).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return -1;
}

// How far the resident memory of a child running `work` rose above what it
// started with, or -1 when it could not be measured or `work` failed there (a
// std::bad_alloc among them).
qint64 peakGrowthOf(const std::function<bool()>& work) {
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        qint64 growth = -1;
        QFile peak(QStringLiteral("/proc/self/clear_refs"));  // the peak starts again from here
        if (peak.open(QIODevice::WriteOnly) && peak.write("5") == 1) {
            peak.close();
            const qint64 before = statusBytes("VmRSS:");
            try {
                if (work()) {
                    growth = statusBytes("VmHWM:") - before;
                }
            } catch (...) {
            }
        }
        const ssize_t written = write(fds[1], &growth, sizeof growth);
        _exit(written == sizeof growth ? 0 : 1);
    }
    close(fds[1]);
    qint64 growth = -1;
    if (read(fds[0], &growth, sizeof growth) != sizeof growth) {
        growth = -1;
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return growth;
}

// Every line read costs a record beside its bytes, and an older line lacking
// the book fields is made anew with them: a file of millions of such short
// lines took twenty times its size and ended in std::bad_alloc. Such lines are
// packed together, and a file of more lines than any year has is refused.
TEST(YearFile, AFileOfShortOlderLinesIsReadWithinAFewTimesItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's own memory would be measured with the reader's";
#endif
    const QByteArray tail =
        readBytes(yearFixture("older_8field.clv")).split('\n').mid(2).join('\n');
    const struct {
        int lines;
        bool read;
    } cases[] = {{900'000, true}, {1'200'000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        TempDir dir;
        const QString file = dir.file("short.clv");
        writeBytes(file, QByteArray("d,2015/04/01\r\n").repeated(c.lines) + tail);
        const qint64 size = QFileInfo(file).size();
        const qint64 growth = peakGrowthOf([&] {
            Workspace ws;
            try {
                parseYearFile(file, ws, kToday);
            } catch (const FileError& error) {
                return !c.read && error.message().contains(file) &&
                       error.message().contains(
                           QStringLiteral("1,200,013 行、上限は 1,000,000 行"));
            }
            return c.read && ws.entries().count() == c.lines &&
                   ws.entries().at(c.lines - 1).fieldIs(NameField, u"現金出納帳");
        });
        ASSERT_GE(growth, 0) << "the file was not read as it should be";
        EXPECT_LE(growth, (c.read ? 11 : 2) * size) << growth / (1024 * 1024) << " MiB";
    }
}

// A year is not written with more lines than opening it allows.
TEST(YearFile, AYearOfMoreLinesThanAnOpenReadsIsNotWritten) {
    const QByteArray atBound = QByteArray("x\r\n").repeated(1'000'000);
    EXPECT_EQ(yearTooLargeMessage(atBound), std::nullopt);
    const std::optional<QString> told = yearTooLargeMessage(atBound + "x");
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->startsWith(
        QStringLiteral("年度の行が多すぎます（1,000,001 行、上限は 1,000,000 行）。")))
        << told->toStdString();
}

TEST(YearFile, ABadAmountFailsTheParseNamingTheTextAndItsLine) {
    Workspace ws;
    try {
        parseYearFile(yearFixture("bad_amount_line500.exv"), ws, kToday);
        ADD_FAILURE() << "the bad amount was accepted";
    } catch (const ConversionError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("500行目: ")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("1O0")));
    }
}

TEST(YearFile, ABadDateOrAmountOfAnEntryIsToldWithItsLine) {
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"d04=,2015/04/31,1,売上,現金売上,5000,0,,現金,現金出納帳,現金,現金出納帳,", "2015/04/31"},
        {"d04=,2015/04/01,1,売上,現金売上,5千,0,,現金,現金出納帳,現金,現金出納帳,", "5千"},
        {"\"d04=\",2015/04/01,1,売上,現金売上,0,x,,現金,現金出納帳,現金,現金出納帳,", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        LineStore lines;
        lines.add(
            QStringLiteral("d04=,2015/04/01,1,売上,現金売上,5000,0,,現金,現金出納帳,現金,"
                           "現金出納帳,"));
        lines.add(QString::fromUtf8(c.line));
        Workspace ws;
        try {
            parseYearLines(lines, ws, kToday);
            ADD_FAILURE() << "read";
        } catch (const ConversionError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("2行目: ")) &&
                        error.message().contains(QString::fromUtf8(c.text)))
                << error.message().toStdString();
        }
    }
}

TEST(YearFile, BadPeriodAndHeaderValues) {
    const struct {
        const char* last13;  // replaces the first period line
        const char* header;
        bool throws;
        int startMonth;
    } cases[] = {
        {"f,2015/01/01,2015/01/31,x", "g,0,4,1,2015,", false, 4},  // a lock that is no number: open
        {"f,2015/13/01,2015/01/31,0", "g,0,4,1,2015,", true, 0},   // a date that is none
        {"f,2015/01/01,2015/01/31,0", "g,abc,4,1,2015,", true,
         0},  // an opening balance that is none
        {"f,2015/01/01,2015/01/31,0", "g,0,13,1,2015,", false, 1},  // no such month: the first
        {"f,2015/01/01,2015/01/31,0", "g,0,x,1,2015,", false, 1},
    };
    for (const auto& c : cases) {
        LineStore lines;
        lines.add(QString::fromUtf8(c.last13));
        for (int m = 2; m <= 12; ++m) {
            lines.add(QStringLiteral("f,2015/%1/01,2015/%1/28,0").arg(m, 2, 10, QChar(u'0')));
        }
        lines.add(QString::fromUtf8(c.header));
        Workspace ws;
        if (c.throws) {
            // The first period line is the file's first, the header its thirteenth.
            const QString line =
                c.header[2] == 'a' ? QStringLiteral("13行目: ") : QStringLiteral("1行目: ");
            try {
                parseYearLines(lines, ws, kToday);
                ADD_FAILURE() << c.last13 << c.header;
            } catch (const ConversionError& error) {
                EXPECT_TRUE(error.message().startsWith(line)) << error.message().toStdString();
            }
            continue;
        }
        parseYearLines(lines, ws, kToday);
        EXPECT_EQ(ws.periods()[1].lock, 0) << c.last13;
        EXPECT_EQ(ws.periods().startMonth, c.startMonth) << c.header;
    }
}

TEST(YearFile, SerialiseWritesPeriodsAndHeaderAfterTheBooks) {
    Workspace ws;
    applyCalendarDefaults(unrecorded(ws).periods(), 2016);
    {
        YearEdit edit = unrecorded(ws);
        edit.periods()[3].lock = 1;
        edit.periods().startYear = 2016;
        edit.periods().openingBalance = parseMoney(QStringLiteral("-12.5"));
        edit.entries().append(
            QStringLiteral("d01=,2016/01/01,1,a,b,1,0,1,現金,現金出納帳,現金,現金出納帳,"));
        edit.bankBooks().add(QStringLiteral("z,預金,b,0,"));
        edit.pettyBooks().add(QStringLiteral("z,小口,p,0,"));
    }
    const QStringList lines = serialiseYear(ws).toStringList();
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[1], QStringLiteral("z,小口,p,0,"));
    EXPECT_EQ(lines[2], QStringLiteral("z,預金,b,0,"));
    EXPECT_EQ(lines[4], QStringLiteral("f,2016/02/01,2016/02/29,0"));
    EXPECT_EQ(lines[5], QStringLiteral("f,2016/03/01,2016/03/31,1"));
    EXPECT_EQ(lines[15], QStringLiteral("g,-12.5,1,1,2016,"));
    EXPECT_EQ(ws.entries().count(), 1);  // the workspace is left as it was
}

}  // namespace

namespace {

TEST(YearFile, ABrokenPeriodLineKeepsThePeriodsReadBeforeIt) {
    const auto p = parse("broken_seventh_period.exv");
    EXPECT_EQ(
        p->outcome.notices,
        QStringList{"月設定が無効となっています。お手数ですが環境設定にて再度設定して下さい"});
    EXPECT_EQ(p->ws.periods()[4].start, QDate(2015, 4, 1));
    EXPECT_EQ(p->ws.periods()[4].lock, 1);
    EXPECT_EQ(p->ws.periods()[6].end, QDate(2015, 6, 30));
    // The broken line and those after it: today's calendar months.
    EXPECT_EQ(p->ws.periods()[7].start, QDate(2026, 7, 1));
    EXPECT_EQ(p->ws.periods()[12].end, QDate(2026, 12, 31));
    const QStringList lines = serialiseYear(p->ws).toStringList();
    EXPECT_EQ(lines[1], QStringLiteral("f,2015/01/01,2015/01/31,0"));
    EXPECT_EQ(lines[6], QStringLiteral("f,2015/06/01,2015/06/30,0"));
    EXPECT_EQ(lines[7], QStringLiteral("f,2026/07/01,2026/07/31,0"));
}

// A header value out of range is worked with as a safe value but written back
// as the file held it, and no entry's main-book name is rewritten for it.
TEST(YearFile, HeaderValuesOutOfRangeAreWrittenBackAsRead) {
    const auto p = parse("header_out_of_range.exv");
    EXPECT_EQ(p->ws.periods().startMonth, 1);
    EXPECT_EQ(p->ws.periods().usageType, 2);
    EXPECT_EQ(serialisedBytes(p->ws), readBytes(yearFixture("header_out_of_range.exv")));

    const struct {
        const char* header;
        int startMonth;
        int usageType;
    } cases[] = {{"g,0,0,0,2015,", 1, 2}, {"g,0,13,1,2015,", 1, 1}, {"g,0,4,3,2015,", 4, 2}};
    for (const auto& c : cases) {
        LineStore lines;
        lines.add(QStringLiteral("d04=,2015/04/01,1,a,b,1,0,1,現金,現金出納帳,現金,現金出納帳,"));
        lines.add(
            QStringLiteral("d04=,2015/04/02,2,a,b,1,0,2,現金,おこづかい帳,現金,おこづかい帳,"));
        for (int m = 1; m <= 12; ++m) {
            lines.add(QStringLiteral("f,2015/%1/01,2015/%1/28,0").arg(m, 2, 10, QChar(u'0')));
        }
        lines.add(QString::fromUtf8(c.header));
        const QStringList original = lines.toStringList();
        Workspace ws;
        parseYearLines(lines, ws, kToday);
        EXPECT_EQ(ws.periods().startMonth, c.startMonth) << c.header;
        EXPECT_EQ(ws.periods().usageType, c.usageType) << c.header;
        if (c.usageType == 1 && std::string(c.header) == "g,0,13,1,2015,") {
            // A known usage type still aligns the names; only the month is kept.
            EXPECT_EQ(serialiseYear(ws).toStringList().last(), original.last());
            continue;
        }
        EXPECT_EQ(serialiseYear(ws).toStringList(), original) << c.header;
    }
}

TEST(YearFile, AmountsWhoseSumLeavesTheRangeAreRefusedNamingTheLine) {
    Workspace ws;
    try {
        parseYearFile(yearFixture("huge_incomes.exv"), ws, kToday);
        ADD_FAILURE() << "the year was read";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("2行目: 金額の合計が扱える範囲を超えています。"));
    }
}

}  // namespace

namespace {

// A 20 MB amount field of a broken file is named by its start, not quoted whole.
TEST(YearFile, AHugeFieldIsToldByItsStart) {
    LineStore lines;
    lines.add(QStringLiteral("d04=,2015/04/01,1,売上,現金売上,") + QString(20'000'000, u'9') +
              QStringLiteral("x,0,0,現金,現金出納帳,現金,現金出納帳,"));
    Workspace ws;
    try {
        parseYearLines(lines, ws, kToday);
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_LT(error.message().size(), 200);
        EXPECT_TRUE(error.message().contains(QStringLiteral("(20000001文字)")))
            << error.message().left(200).toStdString();
    }
}

}  // namespace
