#include "entry/counterparties.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/cp932.h"
#include "core/errors.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

Counterparty counterparty(const char* code, const char* name) {
    Counterparty c;
    c.code = QString::fromUtf8(code);
    c.name = QString::fromUtf8(name);
    return c;
}

// The message of the FileError a read raises; empty when it reads.
QString readError(const QString& path) {
    try {
        readCounterparties(path);
    } catch (const FileError& error) {
        return error.message();
    }
    return {};
}

TEST(CounterpartyFile, ReadsEveryFieldQuotedFullWidthAndLeftOut) {
    const CounterpartyList list =
        readCounterparties(fixture(QStringLiteral("entry/counterparties/good.dat")));
    ASSERT_EQ(list.count(), 4);

    Counterparty yamada = counterparty("C0001", "山田商事株式会社");
    yamada.reading = QStringLiteral("ヤマダショウジ");
    yamada.registrationNumber = QStringLiteral("T4011001098993");
    yamada.registeredFrom = QDate(2023, 10, 1);
    yamada.tax = QStringLiteral("10");
    yamada.deduction = QStringLiteral("invoice");
    yamada.note = QStringLiteral("月末締め");
    EXPECT_EQ(list.at(0), yamada);

    Counterparty tanaka = counterparty("C0002", "有限会社 田中,工務店");
    tanaka.reading = QStringLiteral("たなかこうむてん");
    tanaka.registrationNumber = QStringLiteral("T2120901007402");
    tanaka.registeredFrom = QDate(2023, 10, 1);
    tanaka.registeredUntil = QDate(2025, 3, 31);
    tanaka.tax = QStringLiteral("8");
    tanaka.deduction = QStringLiteral("transitional");
    tanaka.note = QStringLiteral("\"特急\"扱い");
    EXPECT_EQ(list.at(1), tanaka);

    // An individual's number need not pass the corporate check: the file keeps it.
    EXPECT_EQ(list.at(2).registrationNumber, QStringLiteral("T7123456789013"));
    EXPECT_EQ(list.at(2).tax, QStringLiteral("exempt"));
    EXPECT_EQ(list.at(3), counterparty("X9", "ネット書店"));

    EXPECT_EQ(list.find(QStringLiteral("K-7"))->name, QStringLiteral("個人 佐藤"));
    EXPECT_EQ(list.indexOf(QStringLiteral("X9")), 3);
    EXPECT_EQ(list.find(QStringLiteral("C9999")), nullptr);
}

TEST(CounterpartyFile, AMissingFileIsAnEmptyList) {
    TempDir tmp;
    EXPECT_TRUE(readCounterparties(Folders{tmp.path(), tmp.path()}).isEmpty());
}

TEST(CounterpartyFile, ABrokenFileIsRefusedNamingItsFileAndLine) {
    const QString path = fixture(QStringLiteral("entry/counterparties/broken.dat"));
    EXPECT_EQ(readError(path),
              path + QStringLiteral(" の 4 行目: コード「C0001」は 2 行目にもあります"));
}

TEST(CounterpartyFile, ALineThatDoesNotReadNamesItsLineAndWhy) {
    const struct {
        QByteArray line;
        const char* why;
    } cases[] = {
        {"C1,A,,,,,12,,", "税区分'12'は使えません（10, 8, exempt, outside, export のどれか）"},
        {"C1,A,,,,,10%,,", "税区分'10%'は使えません"},  // words belong in a CSV file
        {"C1,A,,,,,,invoiced,", "控除区分'invoiced'は使えません"},
        {"C1,A,,,2023/13/01,,,,", "登録日'2023/13/01'は 2023/10/01 の形の日付ではありません"},
        {"C1,A,,,2023-10-01,,,,", "登録日'2023-10-01'は"},
        {"C1,A,,,,2023/02/30,,,", "登録取消日'2023/02/30'は"},
        {"C1,A,,,2024/04/01,2024/03/31,,,", "登録取消日が登録日より前です"},
        {",A,,,,,,,", "コードが空です"},
        {"C 1,A,,,,,,,", "コード'C 1'は半角の英字・数字・-・_ で20文字までにしてください"},
        {"C1,,,,,,,,", "名称が空です"},
        {"C1,A,,T12345,,,,,", "登録番号は T と13桁の数字です（T12345）"},
        {"C1,\"A,,,,,,,", "\"（引用符）の閉じ方が正しくありません"},
        {"C1,\"A\"B,,,,,,,", "\"（引用符）の閉じ方が正しくありません"},
        {"C1,A,,,,,,,,x", "項目が多すぎます（9項目まで）"},
        {"C1,A\tB,,,,,,,", "名称に改行やタブは入れられません"},
        {"C1,A\x81,,,,,,,", "名称の「\xEF\xBF\xBD」は保存できない文字です"},  // a lone lead byte
    };
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("counterparties.dat"));
    for (const auto& c : cases) {
        writeBytes(path, "# one good line first\r\nC0,Good,,,,,,,\r\n" + c.line + "\r\n");
        const QString message = readError(path);
        EXPECT_TRUE(
            message.startsWith(path + QStringLiteral(" の 3 行目: ") + QString::fromUtf8(c.why)))
            << c.line.constData() << " -> " << message.toStdString();
    }
}

TEST(CounterpartyFile, WritesCp932LinesThatReadBackTheSame) {
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("cldata/counterparties.dat"));
    CounterpartyList list;
    Counterparty a = counterparty("C0001", "山田,商事");
    a.reading = QStringLiteral("ヤマダ");
    a.registrationNumber = QStringLiteral("T4011001098993");
    a.registeredFrom = QDate(2023, 10, 1);
    a.tax = QStringLiteral("10");
    a.deduction = QStringLiteral("invoice");
    a.note = QStringLiteral("\"至急\"～－");
    list.append(a);
    list.append(counterparty("C0002", "#田中"));
    writeCounterparties(path, list);  // the folder is made

    EXPECT_EQ(readBytes(path),
              encodeCp932(QStringLiteral(
                  "# コード,名称,よみ,登録番号,登録日,登録取消日,税区分,控除区分,備考\r\n"
                  "C0001,\"山田,商事\",ヤマダ,T4011001098993,2023/10/01,,10,invoice,"
                  "\"\"\"至急\"\"～－\"\r\n"
                  "C0002,#田中,,,,,,,\r\n")));
    EXPECT_EQ(readCounterparties(path), list);
}

TEST(CounterpartyFile, ANameCp932CannotHoldIsRefusedBeforeAnythingIsWritten) {
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("counterparties.dat"));
    CounterpartyList list;
    list.append(counterparty("C0001", "山田商事"));
    writeCounterparties(path, list);
    const QByteArray before = readBytes(path);

    list.append(counterparty("C0002", "𠮷野家"));
    try {
        writeCounterparties(path, list);
        FAIL() << "written";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("取引先 C0002（𠮷野家）: 「𠮷」は保存できない文字です。"
                                 "別の文字に置き換えてください。"));
    }
    EXPECT_EQ(readBytes(path), before);
}

TEST(CounterpartyList, GivesTheCodeAfterTheHighestNumberedOne) {
    const struct {
        std::vector<const char*> codes;
        const char* next;
    } cases[] = {
        {{}, "C0001"},
        {{"C0001", "C0003"}, "C0004"},
        {{"C0009"}, "C0010"},
        {{"C12345", "C2"}, "C12346"},
        {{"A0005", "C-1", "c0007", "C"}, "C0001"},  // not numbered codes
    };
    for (const auto& c : cases) {
        CounterpartyList list;
        for (const char* code : c.codes) {
            list.append(counterparty(code, "x"));
        }
        EXPECT_EQ(list.nextFreeCode(), QString::fromUtf8(c.next)) << c.next;
    }
}

TEST(CounterpartyList, ReadsTaxAndDeductionWordsWhereTheWritingAllowsThem) {
    const struct {
        const char* tax;
        const char* deduction;
        const char* taxValue;
        const char* deductionValue;
    } cases[] = {
        {"10%", "適格", "10", "invoice"},
        {"１０％", "適格請求書", "10", "invoice"},
        {"8%", "経過措置", "8", "transitional"},
        {"8%（軽減）", "少額特例", "8", "small"},
        {"非課税", "帳簿のみ特例", "exempt", "bookonly"},
        {"不課税", "控除不可", "outside", "none"},
        {"免税", "", "export", ""},
        {"export", "none", "export", "none"},
    };
    for (const auto& c : cases) {
        const CounterpartyReading reading = readCounterparty(
            {"C1", "A", "", "", "", "", QString::fromUtf8(c.tax), QString::fromUtf8(c.deduction)},
            FactWriting::ValuesOrWords);
        ASSERT_TRUE(reading.ok()) << c.tax << " " << reading.problem.toStdString();
        EXPECT_EQ(reading.counterparty.tax, QString::fromUtf8(c.taxValue));
        EXPECT_EQ(reading.counterparty.deduction, QString::fromUtf8(c.deductionValue));
    }
    EXPECT_FALSE(readCounterparty({"C1", "A", "", "", "", "", "10％"}, FactWriting::Values).ok());
}

}  // namespace
