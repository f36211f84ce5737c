#include "entry/counterparty_list_model.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/cp932.h"
#include "core/errors.h"
#include "core/scripted_prompter.h"
#include "entry/counterparty_csv.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

using F = CounterpartyListModel::Field;
using Kind = ScriptedPrompter::Kind;

// A data folder whose list is the good fixture: C0001 山田商事株式会社, C0002
// 有限会社 田中,工務店, K-7 個人 佐藤 (a number failing the check digit), X9.
class CounterpartyListModelTest : public ::testing::Test {
protected:
    CounterpartyListModelTest() {
        QDir(data.path()).mkpath(QStringLiteral("cldata"));
        QFile::copy(fixture(QStringLiteral("entry/counterparties/good.dat")), listPath());
        QFile::setPermissions(listPath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    Folders folders() const { return Folders{data.path(), data.path()}; }
    QString listPath() const { return data.file(QStringLiteral("cldata/counterparties.dat")); }
    CounterpartyListModel open() { return CounterpartyListModel(folders(), prompter); }
    static void type(CounterpartyListModel& model,
                     std::initializer_list<std::pair<F, QString>> fields) {
        for (const auto& [field, text] : fields) {
            model.setFieldText(field, text);
        }
    }
    QStringList codes(const CounterpartyListModel& model) const {
        QStringList result;
        for (const Counterparty& c : model.list()) {
            result.append(c.code);
        }
        return result;
    }
    // The texts of the questions asked, in order.
    QStringList questions() const {
        QStringList texts;
        for (const auto& r : prompter.records()) {
            if (r.kind == Kind::Task && r.buttons.size() > 1) {
                texts.append(r.text);
            }
        }
        return texts;
    }

    TempDir data;
    ScriptedPrompter prompter;
};

TEST_F(CounterpartyListModelTest, ShowsTheListAndTheFieldsOfTheSelectedRow) {
    CounterpartyListModel model = open();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.rowTexts(1),
              (QStringList{"C0002", "有限会社 田中,工務店", "たなかこうむてん", "T2120901007402",
                           "2023/10/01", "2025/03/31", "8%（軽減）", "経過措置", "\"特急\"扱い"}));
    EXPECT_EQ(model.selectedRow(), -1);
    model.selectRow(1);
    EXPECT_EQ(model.fieldText(F::Name), QStringLiteral("有限会社 田中,工務店"));
    EXPECT_EQ(model.fieldText(F::Tax), QStringLiteral("8"));
    model.setFieldText(F::Name, QStringLiteral("typed"));
    model.selectRow(-1);
    EXPECT_EQ(model.fieldText(F::Name), QString());
    EXPECT_EQ(model.choices(F::Deduction),
              (QStringList{"", "invoice", "transitional", "small", "bookonly", "none"}));
}

TEST_F(CounterpartyListModelTest, ABrokenListOpensNoWindowAndIsLeftAsItWas) {
    QFile::remove(listPath());
    QFile::copy(fixture(QStringLiteral("entry/counterparties/broken.dat")), listPath());
    const QByteArray before = readBytes(listPath());
    EXPECT_THROW(open(), FileError);
    EXPECT_EQ(readBytes(listPath()), before);
}

TEST_F(CounterpartyListModelTest, ANewCounterpartyGetsTheNextCodeAndIsWrittenOnOk) {
    CounterpartyListModel model = open();
    type(model, {{F::Name, " 鈴木商店 "},
                 {F::Reading, "すずき"},
                 {F::Registration, "ｔ４０１１－００１０－９８９９３"},
                 {F::From, "2023/10/1"},
                 {F::Tax, "10"},
                 {F::Deduction, "invoice"}});
    ASSERT_TRUE(model.add());
    EXPECT_EQ(codes(model), (QStringList{"C0001", "C0002", "K-7", "X9", "C0003"}));
    EXPECT_EQ(model.selectedRow(), 4);
    // The fields show what is kept.
    EXPECT_EQ(model.fieldText(F::Code), QStringLiteral("C0003"));
    EXPECT_EQ(model.fieldText(F::Name), QStringLiteral("鈴木商店"));
    EXPECT_EQ(model.fieldText(F::Registration), QStringLiteral("T4011001098993"));
    EXPECT_EQ(model.fieldText(F::From), QStringLiteral("2023/10/01"));
    EXPECT_TRUE(prompter.records().empty());

    model.ok();
    EXPECT_TRUE(model.closed());
    EXPECT_TRUE(model.written());
    EXPECT_EQ(readCounterparties(listPath()), model.list());
}

TEST_F(CounterpartyListModelTest, FieldsThatCannotBeKeptAreToldAndAddNothing) {
    const struct {
        F field;
        const char* text;
        const char* notice;
    } cases[] = {
        {F::Name, "", "名称が空です"},
        {F::Code, "C0001",
         "コード「C0001」はすでにあります。別のコードにするか、空けておくと"
         "次の番号を付けます。"},
        {F::Code, "C 01", "コード'C 01'は半角の英字・数字・-・_ で20文字までにしてください"},
        {F::Registration, "T40110010989", "登録番号は T と13桁の数字です（T40110010989）"},
        {F::From, "2023/9/31", "登録日'2023/9/31'は 2023/10/01 の形の日付ではありません"},
        {F::Until, "2023/09/30", "登録取消日が登録日より前です"},
        {F::Name, "𠮷野家", "名称の「𠮷」は保存できない文字です。別の文字に置き換えてください。"},
        {F::Note, "①②\u2661",
         "備考の「\u2661」は保存できない文字です。別の文字に置き換えてください。"},
    };
    for (const auto& c : cases) {
        prompter.clear();
        CounterpartyListModel model = open();
        type(model, {{F::Name, "新しい取引先"}, {F::From, "2023/10/01"}});
        model.setFieldText(c.field, QString::fromUtf8(c.text));
        EXPECT_FALSE(model.add()) << c.text;
        EXPECT_EQ(model.rowCount(), 4);
        EXPECT_EQ(prompter.notices(), QStringList(QStringLiteral("確認してください。: ") +
                                                  QString::fromUtf8(c.notice)));
    }
}

TEST_F(CounterpartyListModelTest, ANumberFailingTheCheckDigitIsKeptOnlyWhenTheUserSaysSo) {
    for (const DialogResult answer : {DialogResult::Yes, DialogResult::No}) {
        prompter.clear();
        prompter.answer(answer);
        CounterpartyListModel model = open();
        type(model, {{F::Name, "個人 高橋"}, {F::Registration, "T7123456789013"}});
        EXPECT_EQ(model.add(), answer == DialogResult::Yes);
        EXPECT_EQ(model.rowCount(), answer == DialogResult::Yes ? 5 : 4);
        ASSERT_EQ(questions().size(), 1);
        EXPECT_TRUE(questions()[0].contains(QStringLiteral("T7123456789013")));
    }
    // A number kept before is not asked about again when something else changes.
    prompter.clear();
    CounterpartyListModel model = open();
    model.selectRow(2);
    model.setFieldText(F::Note, QStringLiteral("個人"));
    EXPECT_TRUE(model.change());
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(model.list().at(2).note, QStringLiteral("個人"));
}

TEST_F(CounterpartyListModelTest, AChangeNeedsARowAndAFreeCodeAndAsksBeforeTheCodeChanges) {
    CounterpartyListModel model = open();
    EXPECT_FALSE(model.change());
    EXPECT_EQ(prompter.notices(),
              QStringList("確認してください。: 変更する取引先を一覧から選んでください。"));

    model.selectRow(0);
    model.setFieldText(F::Code, QStringLiteral("X9"));
    EXPECT_FALSE(model.change());
    EXPECT_EQ(prompter.notices().last(),
              QStringLiteral("確認してください。: コード「X9」は ネット書店 が使っています。"));

    model.setFieldText(F::Code, QStringLiteral("Y1"));
    prompter.answer(DialogResult::No).answer(DialogResult::Yes);
    EXPECT_FALSE(model.change());
    EXPECT_EQ(model.list().at(0).code, QStringLiteral("C0001"));
    EXPECT_TRUE(model.change());
    EXPECT_EQ(codes(model), (QStringList{"Y1", "C0002", "K-7", "X9"}));
    EXPECT_TRUE(
        questions()[0].startsWith(QStringLiteral("コードを「C0001」から「Y1」に変えます。")));
}

TEST_F(CounterpartyListModelTest, ADeletionIsConfirmedAndTheNextRowIsSelected) {
    CounterpartyListModel model = open();
    EXPECT_FALSE(model.remove());  // nothing selected: told, nothing asked
    EXPECT_TRUE(questions().isEmpty());

    model.selectRow(1);
    prompter.answer(DialogResult::No);
    EXPECT_FALSE(model.remove());
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(questions().last(),
              QStringLiteral("取引先「C0002 有限会社 田中,工務店」を削除しますか？\r\n"
                             "このコードを付けた出納帳データは取引先が見つからなくなります。"));

    prompter.answer(DialogResult::Yes);
    EXPECT_TRUE(model.remove());
    EXPECT_EQ(codes(model), (QStringList{"C0001", "K-7", "X9"}));
    EXPECT_EQ(model.selectedRow(), 1);
    EXPECT_EQ(model.fieldText(F::Code), QStringLiteral("K-7"));

    model.selectRow(2);
    prompter.answer(DialogResult::Yes);
    EXPECT_TRUE(model.remove());
    EXPECT_EQ(model.selectedRow(), 1);  // the last row gone: the one above
}

TEST_F(CounterpartyListModelTest, OkAndCancelKeepWhatTheUserHasNotLetGo) {
    const QByteArray before = readBytes(listPath());
    {
        // Nothing changed: nothing is written, nothing asked.
        CounterpartyListModel model = open();
        model.ok();
        EXPECT_TRUE(model.closed());
        EXPECT_FALSE(model.written());
    }
    {
        // Typed but not added: OK asks first.
        CounterpartyListModel model = open();
        model.setFieldText(F::Name, QStringLiteral("まだ追加していない"));
        prompter.answer(DialogResult::No);
        model.ok();
        EXPECT_FALSE(model.closed());
        prompter.answer(DialogResult::Yes);
        model.ok();
        EXPECT_TRUE(model.closed());
        EXPECT_FALSE(model.written());
    }
    {
        // A change dropped only once the user agrees.
        CounterpartyListModel model = open();
        model.selectRow(3);
        prompter.answer(DialogResult::Yes);
        ASSERT_TRUE(model.remove());
        prompter.answer(DialogResult::No);
        model.cancel();
        EXPECT_FALSE(model.closed());
        prompter.answer(DialogResult::Yes);
        model.cancel();
        EXPECT_TRUE(model.closed());
    }
    EXPECT_EQ(readBytes(listPath()), before);
    EXPECT_EQ(questions(), (QStringList{
                               "入力中の内容は一覧に追加も変更もされていません。"
                               "入力中の内容を捨てて閉じますか？",
                               "入力中の内容は一覧に追加も変更もされていません。"
                               "入力中の内容を捨てて閉じますか？",
                               "取引先「X9 ネット書店」を削除しますか？\r\n"
                               "このコードを付けた出納帳データは取引先が見つからなくなります。",
                               "取引先の変更を保存せずに閉じますか？",
                               "取引先の変更を保存せずに閉じますか？",
                           }));
}

TEST_F(CounterpartyListModelTest, AListThatCannotBeWrittenIsToldAndTheWindowKeepsIt) {
    // A folder where the file should be: no write can replace it.
    QFile::remove(listPath());
    QDir().mkpath(listPath());
    CounterpartyListModel model = open();
    type(model, {{F::Name, "鈴木商店"}});
    ASSERT_TRUE(model.add());
    model.ok();
    EXPECT_FALSE(model.closed());
    EXPECT_EQ(model.rowCount(), 1);
    ASSERT_EQ(prompter.notices().size(), 1);
    EXPECT_TRUE(prompter.notices()[0].startsWith(QStringLiteral("確認: ")));
}

TEST_F(CounterpartyListModelTest, TheCsvFileOutReadsBackInAsTheSameList) {
    const QString csv = data.file(QStringLiteral("取引先.csv"));
    CounterpartyListModel model = open();
    prompter.answerText(csv);
    model.exportCsv();
    EXPECT_EQ(prompter.records()[0].file.fileName, QStringLiteral("取引先.csv"));
    EXPECT_TRUE(prompter.records()[0].file.overwritePrompt);
    EXPECT_EQ(readBytes(csv),
              encodeCp932(QStringLiteral(
                  "コード,名称,よみ,登録番号,登録日,登録取消日,税区分,控除区分,備考\r\n"
                  "C0001,山田商事株式会社,ヤマダショウジ,T4011001098993,2023/10/01,,10%,"
                  "適格請求書,月末締め\r\n"
                  "C0002,\"有限会社 田中,工務店\",たなかこうむてん,T2120901007402,2023/10/01,"
                  "2025/03/31,8%（軽減）,経過措置,\"\"\"特急\"\"扱い\"\r\n"
                  "K-7,個人 佐藤,サトウ,T7123456789013,,,非課税,,\r\n"
                  "X9,ネット書店,,,,,,,\r\n")));

    // Into an empty list: every row added, K-7's number asked about in the summary.
    QFile::remove(listPath());
    CounterpartyListModel empty = open();
    prompter.clear();
    prompter.answerText(csv).answer(DialogResult::Yes);
    empty.importCsv();
    ASSERT_EQ(questions().size(), 1);
    EXPECT_TRUE(questions()[0].startsWith(QStringLiteral("4件を追加、0件を更新します。")));
    EXPECT_TRUE(questions()[0].contains(QStringLiteral("4 行目: T7123456789013")));
    EXPECT_EQ(empty.list(), model.list());
}

TEST_F(CounterpartyListModelTest, AnImportMergesByCodeOnlyOnceTheUserAgrees) {
    const QString csv = fixture(QStringLiteral("entry/counterparties/import.csv"));
    for (const DialogResult answer : {DialogResult::No, DialogResult::Yes}) {
        prompter.clear();
        CounterpartyListModel model = open();
        const CounterpartyList before = model.list();
        prompter.answerText(csv).answer(answer);
        model.importCsv();
        ASSERT_EQ(questions().size(), 1);
        EXPECT_TRUE(questions()[0].startsWith(
            QStringLiteral("1件を追加、1件を更新します。（1件は今と同じです）")));
        if (answer == DialogResult::No) {
            EXPECT_EQ(model.list(), before);
            continue;
        }
        EXPECT_EQ(codes(model), (QStringList{"C0001", "C0002", "K-7", "X9", "C0010"}));
        EXPECT_EQ(model.list().at(0), before.at(0));
        EXPECT_EQ(model.list().at(1).name, QStringLiteral("田中工務店"));
        EXPECT_EQ(model.list().at(1).registrationNumber, QString());
        const Counterparty& added = model.list().at(4);
        EXPECT_EQ(added.name, QStringLiteral("鈴木,商店"));
        EXPECT_EQ(added.registrationNumber, QStringLiteral("T7123456789013"));
        EXPECT_EQ(added.registeredFrom, QDate(2024, 1, 5));
        EXPECT_EQ(added.tax, QStringLiteral("exempt"));
        EXPECT_EQ(added.deduction, QStringLiteral("small"));
        EXPECT_EQ(added.note, QStringLiteral("\"急ぎ\""));
    }
}

TEST_F(CounterpartyListModelTest, AnImportWithRowsThatDoNotReadChangesNothing) {
    CounterpartyListModel model = open();
    const CounterpartyList before = model.list();
    prompter.answerText(fixture(QStringLiteral("entry/counterparties/bad_import.csv")));
    model.importCsv();
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(model.list(), before);
    EXPECT_EQ(prompter.notices(),
              QStringList(QStringLiteral(
                  "確認してください。: bad_import.csv に読めない行が 5 行あります。"
                  "何も取り込んでいません。\r\n"
                  "3 行目: 名称が空です\r\n"
                  "4 行目: 登録番号は T と13桁の数字です（T12345）\r\n"
                  "5 行目: コード「C0101」は 2 行目にもあります\r\n"
                  "6 行目: \"（引用符）の閉じ方が正しくありません\r\n"
                  "7 行目: 税区分'12%'は使えません（10, 8, exempt, outside, export, 10%, "
                  "8%（軽減）, 非課税, 不課税, 免税 のどれか）")));

    // A file that is not there, and a dialog cancelled, change nothing either.
    prompter.clear();
    prompter.answerText(data.file(QStringLiteral("none.csv"))).answerText(std::nullopt);
    model.importCsv();
    model.importCsv();
    EXPECT_EQ(prompter.notices().size(), 1);
    EXPECT_EQ(model.list(), before);
}

TEST_F(CounterpartyListModelTest, AnImportOfManyBadRowsListsTheFirstTwentyAndCountsTheRest) {
    const QString csv = data.file(QStringLiteral("many.csv"));
    QByteArray bytes = "C1,A,,,,,,,\r\n";
    for (int i = 0; i < 25; ++i) {
        bytes += "C2,,,,,,,,\r\n";
    }
    writeBytes(csv, bytes);
    CounterpartyListModel model = open();
    prompter.answerText(csv);
    model.importCsv();
    ASSERT_EQ(prompter.notices().size(), 1);
    const QStringList lines = prompter.notices()[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[1], QStringLiteral("2 行目: 名称が空です"));
    EXPECT_EQ(lines[20], QStringLiteral("21 行目: 名称が空です"));
    EXPECT_EQ(lines[21], QStringLiteral("ほか 5 行"));
    EXPECT_EQ(model.rowCount(), 4);
}

TEST(CounterpartyCsv, AUtf8FileWithItsMarkReadsToo) {
    const CounterpartyCsv csv =
        readCounterpartyCsv(QByteArrayLiteral("\xEF\xBB\xBF") + counterpartyCsvHeading().toUtf8() +
                            "\r\nC1," + QStringLiteral("山田").toUtf8() + ",,,,,10%,,\r\n");
    ASSERT_EQ(csv.rows.size(), 1);
    EXPECT_TRUE(csv.problems.isEmpty());
    EXPECT_EQ(csv.rows[0].name, QStringLiteral("山田"));
    EXPECT_EQ(csv.rows[0].tax, QStringLiteral("10"));
}

}  // namespace
