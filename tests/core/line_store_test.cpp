/*
 * Tests LineStore, an indexed list of strings that converts to and from comma text and line text,
 * keeps a capacity grown in blocks, and loads and saves code page 932 files with CRLF endings.
 * storeOf fills a store through assign, and parameterised suites list the parsing rules for comma
 * text and line text case by case. The file tests check byte-exact round trips and the replacement
 * of unencodable or invalid characters. They also check that a failed load or save changes neither
 * the store nor the file on disk, and that size and line-length limits refuse a file before any of
 * it is read, for LineStore and two other readers of the data folder.
 */
#include "core/line_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "core/bracket_keys.h"
#include "core/errors.h"
#include "tests/support/temp_dir.h"

using tallyrix::LineStore;
using tallyrix::ListIndexError;
using namespace tallyrix::test;

namespace {

// Builds a store through assign, so each test starts from known contents in one call.
LineStore storeOf(const QStringList& items) {
    LineStore store;
    store.assign(items);
    return store;
}

struct CommaCase {
    const char* text;
    QStringList items;
};

class CommaTextWrite : public ::testing::TestWithParam<CommaCase> {};

TEST_P(CommaTextWrite, SplitsByTheFileRule) {
    LineStore store;
    // The store holds an item first, to show that setCommaText replaces the contents rather than
    // appending.
    store.add(QStringLiteral("left over"));
    store.setCommaText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(store.toStringList(), GetParam().items);
}

// Rules from the table: a trailing comma ends the last item without adding an empty one ("a,b,"
// gives two items, while "a,," gives "a" and ""), and a lone comma gives one empty item. Quotes
// protect a comma, a quote inside an item starts a new item, a CR splits while the LF after it
// stays in the next item, spaces are kept, and an unclosed quote runs to the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommaTextWrite,
    ::testing::Values(
        CommaCase{"a,b,c", {"a", "b", "c"}}, CommaCase{"a,,b", {"a", "", "b"}},
        CommaCase{"a,b,", {"a", "b"}}, CommaCase{"a,,", {"a", ""}}, CommaCase{",", {""}},
        CommaCase{"", {}}, CommaCase{",a", {"", "a"}}, CommaCase{"\"x,y\",z", {"x,y", "z"}},
        CommaCase{"ab\"cd,e", {"ab", "cd", "e"}}, CommaCase{"a\r\nb,c", {"a", "\nb", "c"}},
        CommaCase{" a , b ", {" a ", " b "}}, CommaCase{"\"x\"y,z", {"x", "", "z"}},
        CommaCase{"\"open", {"open"}},
        CommaCase{"f,2015/04/01,2015/04/30,0", {"f", "2015/04/01", "2015/04/30", "0"}},
        CommaCase{"z,小口,営業部,5000,", {"z", "小口", "営業部", "5000"}},
        CommaCase{"d07=,2015/07/01,3,交通費,電車代,0,1500,,現金,現金出納帳,現金,現金出納帳,",
                  {"d07=", "2015/07/01", "3", "交通費", "電車代", "0", "1500", "", "現金",
                   "現金出納帳", "現金", "現金出納帳"}}));

TEST(LineStore, CommaTextReadQuotesItemsWithSpaceOrComma) {
    // An item holding a space or a comma is written inside quotes.
    EXPECT_EQ(storeOf({"a", "b c", "d,e"}).commaText(), QStringLiteral("a,\"b c\",\"d,e\""));
    EXPECT_EQ(storeOf({"", "x", ""}).commaText(), QStringLiteral(",x,"));
    // A quote inside an item is written as it stands, neither doubled nor wrapped.
    EXPECT_EQ(storeOf({"q\"uote"}).commaText(), QStringLiteral("q\"uote"));
    // An ideographic space does not cause quoting, unlike an ASCII space.
    EXPECT_EQ(storeOf({"全角　空白"}).commaText(), QStringLiteral("全角　空白"));
    // A store with no items gives an empty text.
    EXPECT_EQ(LineStore().commaText(), QString());
}

struct TextCase {
    const char* text;
    QStringList items;
};

class TextWrite : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextWrite, SplitsAtEveryKindOfBreak) {
    LineStore store;
    store.setText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(store.toStringList(), GetParam().items);
    // setText leaves no spare slots: the capacity equals the count.
    EXPECT_EQ(store.capacity(), store.count());
}

// Each of CR, LF and CRLF ends a line, so "\n\r" is two breaks with an empty line between them,
// and a break at the very end adds no empty line.
INSTANTIATE_TEST_SUITE_P(Cases, TextWrite,
                         ::testing::Values(TextCase{"", {}}, TextCase{"a", {"a"}},
                                           TextCase{"a\r\n", {"a"}}, TextCase{"a\r\nb", {"a", "b"}},
                                           TextCase{"a\rb\nc", {"a", "b", "c"}},
                                           TextCase{"a\n\rb", {"a", "", "b"}},
                                           TextCase{"\r\n\r\n", {"", ""}},
                                           TextCase{"a\nb\n", {"a", "b"}}));

TEST(LineStore, TextWriteStopsAtNul) {
    LineStore store;
    // Everything from the NUL character on is ignored, so "c" and "d" never reach the store.
    store.setText(QStringLiteral("a\r\nb") + QChar(u'\0') + QStringLiteral("c\r\nd"));
    EXPECT_EQ(store.toStringList(), (QStringList{"a", "b"}));
}

TEST(LineStore, TextReadEndsEveryLineWithCrLf) {
    // Every line, the last included, ends in CRLF, and an empty line is just CRLF.
    EXPECT_EQ(storeOf({"a", "", "b"}).text(), QStringLiteral("a\r\n\r\nb\r\n"));
    EXPECT_EQ(LineStore().text(), QString());
}

TEST(LineStore, InsertDeleteExchangeKeepOrder) {
    LineStore store = storeOf({"a", "b"});
    // For insert, an index equal to the count is valid and appends.
    store.insert(2, QStringLiteral("c"));  // index = count appends
    store.insert(0, QStringLiteral("z"));
    EXPECT_EQ(store.toStringList(), (QStringList{"z", "a", "b", "c"}));
    store.remove(3);
    EXPECT_EQ(store.count(), 3);
    store.exchange(0, 2);
    // Exchanging an index with itself changes nothing.
    store.exchange(1, 1);
    EXPECT_EQ(store.toStringList(), (QStringList{"b", "a", "z"}));
    // add returns the index of the new item, here 3.
    EXPECT_EQ(store.add(QStringLiteral("q")), 3);
    store.replace(0, QStringLiteral("B"));
    EXPECT_EQ(store.at(0), QStringLiteral("B"));
    EXPECT_EQ(store.indexOf(QStringLiteral("z")), 2);
    // indexOf compares exactly, so "Z" does not match "z".
    EXPECT_EQ(store.indexOf(QStringLiteral("Z")), -1);
}

TEST(LineStore, RangeErrorsLeaveTheStoreUnchanged) {
    LineStore store = storeOf({"a", "b"});
    const QStringList before = store.toStringList();
    const int capacity = store.capacity();
    // Every call here is out of range: an index below zero or at the count (insert alone accepts
    // the count), a capacity below the count, or a capacity or count above kMaxCount.
    const std::vector<std::function<void()>> faults = {
        [&] { store.at(-1); },
        [&] { store.at(2); },
        [&] { store.replace(2, QStringLiteral("x")); },
        [&] { store.remove(2); },
        [&] { store.remove(-1); },
        [&] { store.insert(3, QStringLiteral("x")); },
        [&] { store.insert(-1, QStringLiteral("x")); },
        [&] { store.exchange(0, 2); },
        [&] { store.exchange(-1, 0); },
        [&] { store.setCapacity(1); },
        [&] { store.setCapacity(LineStore::kMaxCount + 1); },
        [&] { store.setCount(-1); },
        [&] { store.setCount(LineStore::kMaxCount + 1); },
    };
    for (size_t i = 0; i < faults.size(); ++i) {
        try {
            faults[i]();
            // A call that returns normally fails the test, and any exception other than
            // ListIndexError escapes and fails it too.
            ADD_FAILURE() << "fault " << i << " raised nothing";
        } catch (const ListIndexError& error) {
            // Every range error carries the same fixed message.
            EXPECT_EQ(error.message(), QStringLiteral("インデックスがリストの範囲を超えています"));
        }
        // The checks run after each call, so a change made before the throw would show here.
        EXPECT_EQ(store.toStringList(), before) << "fault " << i;
        EXPECT_EQ(store.capacity(), capacity) << "fault " << i;
    }
}

TEST(LineStore, GrowsByThirtyTwoSlots) {
    LineStore store;
    // A new store has no slots; the first add allocates a block of 32.
    EXPECT_EQ(store.capacity(), 0);
    store.add(QStringLiteral("a"));
    EXPECT_EQ(store.capacity(), 32);
    for (int i = 1; i < 32; ++i) {
        store.add(QString::number(i));
    }
    EXPECT_EQ(store.capacity(), 32);
    // The 33rd item finds all 32 slots full, so the capacity grows by one block, to 64.
    store.insert(0, QStringLiteral("b"));
    EXPECT_EQ(store.capacity(), 64);
    // setCount beyond the count pads with empty strings, here up to index 99.
    store.setCount(100);
    EXPECT_EQ(store.count(), 100);
    EXPECT_EQ(store.at(99), QString());
    // Shrinking the count drops items from the end and keeps the first two.
    store.setCount(2);
    EXPECT_EQ(store.toStringList(), (QStringList{"b", "a"}));
    store.clear();
    // clear also releases the slots, bringing the capacity back to 0.
    EXPECT_EQ(store.count(), 0);
    EXPECT_EQ(store.capacity(), 0);
}

TEST(LineStore, FindIsCaseInsensitiveAnywhereInTheLine) {
    const LineStore store = storeOf({"f,2015/04/01", "xxD07=,2015/07/01", "d07=,2015/07/02"});
    // line is zero-based and column one-based; the search starts at this position and goes on
    // through the later lines.
    int line = 0;
    int column = 1;
    ASSERT_TRUE(store.find(QStringLiteral("d07="), line, column));
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 3);
    // Moving the column past the hit lets the search go on; without it the same hit would be found
    // again.
    column += 1;
    ASSERT_TRUE(store.find(QStringLiteral("d07="), line, column));
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 1);
    column += 1;
    // When nothing more matches, find returns false and leaves line at the count, 3.
    EXPECT_FALSE(store.find(QStringLiteral("d07="), line, column));
    EXPECT_EQ(line, 3);
    line = 0;
    column = 1;
    EXPECT_FALSE(store.find(QStringLiteral("d08="), line, column));
}

TEST(LineStore, SortOrdersWithTheCallersComparison) {
    LineStore store = storeOf({"d", "a", "c", "b", "a", "e"});
    // The comparison returns an int in the manner of QString::compare, and equal items are both
    // kept.
    store.sort([](const QString& a, const QString& b) { return a.compare(b); });
    EXPECT_EQ(store.toStringList(), (QStringList{"a", "a", "b", "c", "d", "e"}));
    store.sort([](const QString& a, const QString& b) { return b.compare(a); });
    EXPECT_EQ(store.toStringList(), (QStringList{"e", "d", "c", "b", "a", "a"}));
    LineStore one = storeOf({"x"});
    // A one-item store is left as it is without calling the comparison, which would throw if
    // called.
    one.sort([](const QString&, const QString&) -> int { throw std::logic_error("called"); });
    EXPECT_EQ(one.count(), 1);
}

TEST(LineStoreFile, Cp932RoundTripIsByteExact) {
    TempDir dir;
    // The fixture's raw bytes are kept to compare with what the save writes.
    const QByteArray original = readBytes(fixture("core/cp932_crlf.txt"));
    LineStore store;
    store.loadFromFile(fixture("core/cp932_crlf.txt"));
    EXPECT_EQ(store.toStringList(),
              (QStringList{"現金出納帳", "～－①", "C:\\data\\a~b,あ ア", "", "last"}));
    // Loading gives the full-width forms U+FF5E and U+FF0D, not other characters of similar look.
    EXPECT_EQ(store.at(1)[0].unicode(), 0xFF5E);
    EXPECT_EQ(store.at(1)[1].unicode(), 0xFF0D);
    // A load, like setText, leaves no spare capacity.
    EXPECT_EQ(store.capacity(), store.count());
    store.saveToFile(dir.file("out.txt"));
    EXPECT_EQ(readBytes(dir.file("out.txt")), original);
}

TEST(LineStoreFile, ReadsLfAndCrLfAndDropsLoneCr) {
    TempDir dir;
    LineStore store;
    store.loadFromFile(fixture("core/mixed_breaks.txt"));
    // Unlike setText, a file load drops a lone CR instead of splitting there, which is how
    // "onetwo" comes out as one line.
    EXPECT_EQ(store.toStringList(), (QStringList{"onetwo", "three", "four", "five"}));
    store.saveToFile(dir.file("out.txt"));
    EXPECT_EQ(readBytes(dir.file("out.txt")), QByteArray("onetwo\r\nthree\r\nfour\r\nfive\r\n"));
}

TEST(LineStoreFile, EmptyFileAndEmptyStore) {
    TempDir dir;
    writeBytes(dir.file("empty.txt"), {});
    LineStore store = storeOf({"stale"});
    store.loadFromFile(dir.file("empty.txt"));
    // Loading an empty file replaces the old item with nothing.
    EXPECT_EQ(store.count(), 0);
    store.saveToFile(dir.file("out.txt"));
    // An empty store saves as a file of zero bytes, with no CRLF.
    EXPECT_EQ(readBytes(dir.file("out.txt")), QByteArray());
}

TEST(LineStoreFile, CharactersCp932CannotHoldBecomeQuestionMarks) {
    TempDir dir;
    LineStore store = storeOf({QString::fromUtf8("税€込😀¥")});
    store.saveToFile(dir.file("out.txt"));
    // Each character that code page 932 cannot hold is written as a question mark, and the
    // encodable ones keep their bytes.
    EXPECT_EQ(readBytes(dir.file("out.txt")), QByteArray("\x90\xc5?\x8d\x9e??\r\n"));
}

TEST(LineStoreFile, InvalidBytesLoadAsReplacementCharacters) {
    LineStore store;
    // Invalid bytes do not stop the load; they become U+FFFD and the text around them is kept.
    store.loadFromFile(fixture("core/invalid_cp932.txt"));
    ASSERT_EQ(store.count(), 2);
    EXPECT_TRUE(store.at(0).contains(QStringLiteral("ok")));
    EXPECT_TRUE(store.at(0).endsWith(QStringLiteral("現")));
    EXPECT_TRUE(store.at(0).contains(QChar(QChar::ReplacementCharacter)));
    EXPECT_TRUE(store.at(1).contains(QStringLiteral("end")));
}

TEST(LineStoreFile, MissingFileRaisesAndKeepsTheStore) {
    TempDir dir;
    LineStore store = storeOf({"kept"});
    // A missing file raises FileError and leaves the store's item in place.
    EXPECT_THROW(store.loadFromFile(dir.file("missing.txt")), tallyrix::FileError);
    EXPECT_EQ(store.toStringList(), QStringList{"kept"});
}

TEST(LineStoreFile, FailedSaveLeavesTheOldFile) {
    TempDir dir;
    const QString target = dir.file("keep.txt");
    writeBytes(target, "old\r\n");
    LineStore store = storeOf({"a much longer new content than the old one"});
    // Three saves fail: into a folder that does not exist, onto a target that is itself a folder,
    // and under a size limit of 8 bytes that the new text exceeds.
    EXPECT_THROW(store.saveToFile(dir.file("no-such-folder/keep.txt")), tallyrix::FileError);
    QDir(dir.path()).mkdir("folder");
    EXPECT_THROW(store.saveToFile(dir.file("folder")), tallyrix::FileError);
    {
        FileSizeLimit diskFull(8);
        EXPECT_THROW(store.saveToFile(target), tallyrix::FileError);
    }
    // The old content survives, and no temporary file remains beside it, since keep.txt is the
    // only file.
    EXPECT_EQ(readBytes(target), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.txt"});
}

TEST(LineStoreFile, LimitsRefuseAFileBeforeAnyOfItIsRead) {
    using tallyrix::FileLimits;
    const struct {
        const char* bytes;
        // The first limit is for the whole file and the second for each line, and -1 turns a limit
        // off; for example 9 bytes pass a limit of 9 and are refused under 8.
        FileLimits limits;
        const char* refusal;  // empty when the file is read
    } cases[] = {
        {"abc\r\nde\r\n", {9, -1}, ""},
        {"abc\r\nde\r\n", {8, -1}, "9 バイト、上限は 8 バイト"},
        // The CR of a break does not count; the last line needs no break.
        {"abc\r\nde", {-1, 3}, ""},
        {"ab\r\nabcd\r\n", {-1, 3}, "の 2 行目が長すぎます（4 バイト、一行の上限は 3 バイト）"},
        {"abc\rd\n", {-1, 3}, "1 行目"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        LineStore store = storeOf({"kept"});
        try {
            // The bytes come from memory, and the name is passed only for the messages checked
            // below.
            store.loadFromBytes(QByteArrayView(c.bytes), c.limits, QStringLiteral("x.exv"));
            EXPECT_STREQ(c.refusal, "");
        } catch (const tallyrix::FileError& error) {
            // The "*c.refusal" part fails a case that expected no refusal but got one.
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.refusal)) && *c.refusal)
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QStringLiteral("x.exv")));
            // A refused load keeps the store's old item.
            EXPECT_EQ(store.toStringList(), QStringList{"kept"});
        }
    }
    // A file is measured before it is read: a sparse file of a gigabyte costs nothing.
    TempDir dir;
    QFile big(dir.file("big.txt"));
    // resize makes a sparse file of 1 GiB without writing its bytes, so the test stays cheap only
    // if the size is checked before reading.
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(1LL << 30));
    big.close();
    LineStore store;
    try {
        store.loadFromFile(big.fileName(), {64 * 1024 * 1024, -1});
        ADD_FAILURE() << "a file of a gigabyte was read";
    } catch (const tallyrix::FileError& error) {
        // Sizes are shown with thousands separators; 64 MiB is 67,108,864 bytes.
        EXPECT_TRUE(error.message().contains(
            QStringLiteral("1,073,741,824 バイト、上限は 67,108,864 バイト")))
            << error.message().toStdString();
    }
}

// The lists and settings of the data folder are bounded as a year file is: one
// of a gigabyte is refused with its name before any of it is read.
TEST(LineStoreFile, TheReadersOfTheDataFolderRefuseAFileBeyondTheLimits) {
    TempDir dir;
    const QString bigFile = dir.file("tekiya1.dat");
    QFile big(bigFile);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(1LL << 30));
    big.close();
    const QString longLine = dir.file("tallyrix.conf");
    // The second line holds 70 KiB of one byte, more than the readers' line limit, while the file
    // itself stays small.
    writeBytes(longLine, "[OPTION2]=TRUE\r\n" + QByteArray(70 * 1024, 'x') + "\r\n");
    const struct {
        const char* reader;
        // Each reader runs with no explicit limits, so each must apply the same default limits
        // itself.
        std::function<void(const QString&)> read;
    } readers[] = {
        {"a list", [](const QString& f) { tallyrix::readLinesIfPresent(f); }},
        {"a settings file", [](const QString& f) { tallyrix::readSettingsLines(f); }},
        {"a line store", [](const QString& f) { LineStore().loadFromFile(f); }},
    };
    const struct {
        QString file;
        const char* refusal;
    } files[] = {
        {bigFile, "1,073,741,824 バイト、上限は 67,108,864 バイト"},
        {longLine, "の 2 行目が長すぎます"},
    };
    // Every reader is tried on every file, and each refusal must name both the file and the
    // reason.
    for (const auto& r : readers) {
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(r.reader) + " " + f.file.toStdString());
            try {
                r.read(f.file);
                ADD_FAILURE() << "read";
            } catch (const tallyrix::FileError& error) {
                EXPECT_TRUE(error.message().contains(QString::fromUtf8(f.refusal)) &&
                            error.message().contains(f.file))
                    << error.message().toStdString();
            }
        }
    }
}

}  // namespace
