#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include "core/line_store.h"

// The title masters and description lists a first start copies into the data
// folder: every title of both masters has its list of typical descriptions at
// its position, and no list stands at a position where no title is.

namespace tallyrix {
namespace {

const QDir kListFolder(QStringLiteral(TALLYRIX_STYLE_DIR "/../cldata"));

QStringList linesOf(const QString& name) {
    LineStore store;
    store.loadFromFile(kListFolder.filePath(name));
    return store.toStringList();
}

TEST(ShippedLists, EveryTitleHasItsDescriptionsAndEveryListItsTitle) {
    const struct {
        const char* master;
        const char* lists;
    } masters[] = {{"kamoku1.dat", "tekiya"}, {"kamoku2.dat", "tekiyb"}};
    for (const auto& m : masters) {
        SCOPED_TRACE(m.master);
        const QStringList titles = linesOf(QString::fromLatin1(m.master));
        ASSERT_FALSE(titles.isEmpty());
        for (int position = 1; position <= titles.size(); ++position) {
            const QString list = QStringLiteral("%1%2.dat").arg(QLatin1String(m.lists)).arg(position);
            const bool hasTitle = !titles[position - 1].trimmed().isEmpty();
            EXPECT_EQ(kListFolder.exists(list), hasTitle)
                << list.toStdString() << " for \"" << titles[position - 1].toStdString() << "\"";
        }
        const QRegularExpression listName(QStringLiteral("^%1([0-9]+)\\.dat$").arg(m.lists));
        for (const QString& name : kListFolder.entryList(QDir::Files)) {
            const auto match = listName.match(name);
            if (match.hasMatch()) {
                EXPECT_LE(match.captured(1).toInt(), titles.size()) << name.toStdString();
            }
        }
    }
}

TEST(ShippedLists, EveryListIsAGridOfDistinctDescriptions) {
    static const QRegularExpression listName(
        QStringLiteral("^(tekiya[0-9]+|tekiyb[0-9]+|cash_note|bank_note)\\.dat$"));
    int lists = 0;
    for (const QString& name : kListFolder.entryList(QDir::Files)) {
        if (!listName.match(name).hasMatch()) {
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        ++lists;
        const QStringList lines = linesOf(name);
        // 36 cells, then the two empty lines every save writes.
        EXPECT_LE(lines.size(), 38);
        QSet<QString> seen;
        for (const QString& cell : lines.mid(0, 36)) {
            if (cell.isEmpty()) {
                continue;
            }
            EXPECT_FALSE(cell.contains(QChar::ReplacementCharacter));
            EXPECT_FALSE(seen.contains(cell)) << cell.toStdString();
            seen.insert(cell);
        }
        EXPECT_FALSE(seen.isEmpty());
    }
    EXPECT_TRUE(kListFolder.exists(QStringLiteral("cash_note.dat")));
    EXPECT_TRUE(kListFolder.exists(QStringLiteral("bank_note.dat")));
    EXPECT_GT(lists, 2);
}

}  // namespace
}  // namespace tallyrix
