#include "yearfile/entry_list.h"

#include <gtest/gtest.h>

#include "core/errors.h"

using namespace tallyrix;

namespace {

const QString kLine = QStringLiteral(
    "d07=,2015/07/03,12,交通費,電車代,0,1500,98500,現金,現金出納帳,現金,現金出納帳,");

TEST(Entry, ReadsFieldsDateAndAmountsOnce) {
    const Entry entry(kLine);
    EXPECT_EQ(entry.fieldCount(), 12);
    EXPECT_EQ(entry.field(TitleField), QStringLiteral("交通費"));
    EXPECT_EQ(entry.field(BalanceField), QStringLiteral("98500"));
    EXPECT_EQ(entry.date(), QDate(2015, 7, 3));
    EXPECT_EQ(entry.income(), Amount());
    EXPECT_EQ(entry.expense(), Amount::fromYen(1500));
    EXPECT_EQ(entry.text(), kLine);
    EXPECT_EQ(entry.field(20), QString());
}

TEST(EntryList, ABalanceRewritesTheLineAsTwelveFieldsAndLeavesTheEntry) {
    const QString line = QStringLiteral(
        "d07=,2015/7/3,12,交通費,電車代,0,1500,,現金,現金出納帳,現金,現金出納帳,extra,");
    EntryList list;
    list.append(line);
    list.setBalance(0, Amount::fromYen(-2000));
    EXPECT_EQ(list.field(0, BalanceField), QStringLiteral("-2000"));
    const QString written = QStringLiteral(
        "d07=,2015/7/3,12,交通費,電車代,0,1500,-2000,現金,現金出納帳,現金,現金出納帳,");
    EXPECT_EQ(list.line(0), written);
    EXPECT_EQ(list.fields(0).join(u',') + u',', written);
    // The entry itself stays as read: a copy shared with the undo steps sees no change.
    EXPECT_EQ(list.at(0).text(), line);
    EXPECT_EQ(list.at(0).fieldCount(), 13);
}

TEST(Entry, BadDatesAndAmountsNameTheText) {
    const struct {
        const char* line;
        const char* named;
    } cases[] = {
        {"d07=,2015/02/30,1,a,b,0,0,,現金,x,現金,x,", "2015/02/30"},
        {"d07=,2015/07/03,1,a,b,1O0,0,,現金,x,現金,x,", "1O0"},
        {"d07=,2015/07/03,1,a,b,0,１５,,現金,x,現金,x,", "１５"},
        {"d07=,,1,a,b,0,0,,現金,x,現金,x,", "''"},
        {"d07=", "''"},
    };
    for (const auto& c : cases) {
        try {
            Entry entry{QString::fromUtf8(c.line)};
            ADD_FAILURE() << "accepted " << c.line;
        } catch (const ConversionError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.named))) << c.line;
        }
    }
}

TEST(EntryList, KeepsLinesAndBookNumbersAndRefusesBadIndexes) {
    EntryList list;
    list.append(kLine);
    list.insert(0, QStringLiteral("d04=,2015/04/01,1,売上,,100,0,,小口,営業部,小口,営業部,"));
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(1).text(), kLine);
    const int cash = list.bookId({QStringLiteral("現金"), QStringLiteral("現金出納帳")});
    const int petty = list.bookId({QStringLiteral("小口"), QStringLiteral("営業部")});
    EXPECT_GE(cash, 0);
    EXPECT_NE(cash, petty);
    EXPECT_EQ(list.at(0).ownBook(), petty);
    EXPECT_EQ(list.bookId({QStringLiteral("預金"), QStringLiteral("なし")}), -1);

    list.setField(0, NameField, QStringLiteral("本社"));
    EXPECT_EQ(list.line(0),
              QStringLiteral("d04=,2015/04/01,1,売上,,100,0,,小口,本社,小口,営業部,"));
    EXPECT_NE(list.at(0).ownBook(), list.at(0).counterBook());

    EXPECT_THROW(list.at(2), ListIndexError);
    EXPECT_THROW(list.insert(3, kLine), ListIndexError);
    EXPECT_THROW(list.remove(-1), ListIndexError);
    EXPECT_THROW(list.replace(0, QStringLiteral("d04=,bad,1,a,b,0,0,,x,y,x,y,")), ConversionError);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.line(1), kLine);
    list.remove(0);
    EXPECT_EQ(list.lines(), QStringList{kLine});
}

}  // namespace

namespace {

QString cashLine(int day, int expense) {
    return QStringLiteral("d01=,2015/01/%1,%2,雑費,,0,%3,,現金,現金出納帳,現金,現金出納帳,")
        .arg(day, 2, 10, QChar(u'0'))
        .arg(day)
        .arg(expense);
}

TEST(EntryList, ACopySharesTheLinesUntilEitherChanges) {
    EntryList list;
    for (int day = 1; day <= 4; ++day) {
        list.append(cashLine(day, day * 100));
    }
    const EntryList copy = list;
    EXPECT_EQ(copy.share(), list.share());
    list.replace(1, cashLine(2, 999));
    list.remove(3);
    EXPECT_NE(copy.share(), list.share());
    EXPECT_EQ(copy.count(), 4);
    EXPECT_EQ(copy.line(1), cashLine(2, 200));
    EXPECT_EQ(list.line(1), cashLine(2, 999));
    // Lines nobody changed are still the same bytes in both.
    EXPECT_TRUE(copy.at(0).sameLineAs(list.at(0)));
}

TEST(EntryList, BalancesStayWithTheirLinesThroughEveryChange) {
    EntryList list;
    for (int day = 1; day <= 4; ++day) {
        list.append(cashLine(day, day * 100));
        list.setBalance(day - 1, Amount::fromYen(day));
    }
    const auto balances = [&list] {
        QStringList out;
        for (int i = 0; i < list.count(); ++i) {
            out.append(list.field(i, BalanceField));
        }
        return out.join(u' ');
    };
    list.move(0, 2);
    EXPECT_EQ(balances(), QStringLiteral("2 3 1 4"));
    list.insert(1, cashLine(9, 900));
    EXPECT_EQ(balances(), QStringLiteral("2  3 1 4"));
    list.remove(0);
    EXPECT_EQ(balances(), QStringLiteral(" 3 1 4"));
    list.removeIf([](const Entry& e) { return e.expense() == Amount::fromYen(100); });
    EXPECT_EQ(balances(), QStringLiteral(" 3 4"));
    list.replace(1, cashLine(3, 333));  // a changed line has no balance until computed
    EXPECT_EQ(balances(), QStringLiteral("  4"));
}

}  // namespace
