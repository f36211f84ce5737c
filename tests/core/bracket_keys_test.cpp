/*
 * Tests the helpers for files of "[KEY]=value" lines and the settings read from them. The lower
 * helpers split a line into key and value, parse integers with a fallback, visit each key of a
 * file in order, and rewrite one key where it stands. Window placement and BracketWriter save
 * whole files with CRLF line ends. The ProgramSettings tests check which line wins and which keys
 * are written back.
 */
#include "core/bracket_keys.h"

#include <gtest/gtest.h>

#include "core/line_store.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// The split is at the first '=' with no trimming, so spaces around it stay in key and value; a
// line without '=' gives two empty strings, and a leading '=' gives an empty key.
TEST(BracketKeys, KeyIsCutAtTheFirstEquals) {
    const struct {
        const char* line;
        const char* key;
        const char* value;
    } cases[] = {
        {"[FILE_DIR]=/home/a/2015.exv", "[FILE_DIR]", "/home/a/2015.exv"},
        {"[COMPANY_NAME]=A=B", "[COMPANY_NAME]", "A=B"},
        {"[Start_Opt_1] = 2", "[Start_Opt_1] ", " 2"},
        {"no equals sign", "", ""},
        {"=value", "", "value"},
        {"[EMPTY]=", "[EMPTY]", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bracketKeyOf(QString::fromUtf8(c.line)), QString::fromUtf8(c.key)) << c.line;
        EXPECT_EQ(bracketValueOf(QString::fromUtf8(c.line)), QString::fromUtf8(c.value)) << c.line;
    }
}

// Surrounding spaces are allowed, but anything that is not a plain decimal integer within int
// range gives the default 7: 99999999999 is past 2147483647, and "1e3", "12px" and a bare "-" are
// refused.
TEST(BracketKeys, IntegerValuesFallBackToTheDefault) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {{"12", 12}, {" 12 ", 12}, {"-5", -5},         {"abc", 7}, {"", 7},
                 {"1e3", 7}, {"12px", 7},  {"99999999999", 7}, {"-", 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(bracketInt(QString::fromUtf8(c.value), 7), c.expected) << c.value;
    }
}

TEST(BracketKeys, VisitsEveryKeyInFileOrder) {
    TempDir dir;
    // The input mixes CRLF line ends, a line with no '=' that is skipped, and a repeated key that
    // is visited at each of its lines.
    writeBytes(dir.file("a.conf"), "[A]=1\r\ngarbage\r\n[B]=x=y\r\n[A]=2\r\n");
    QStringList seen;
    forEachBracketKey(dir.file("a.conf"), [&](const QString& key, const QString& value) {
        seen.append(key + u'|' + value);
    });
    EXPECT_EQ(seen, (QStringList{"[A]|1", "[B]|x=y", "[A]|2"}));
    seen.clear();
    // A missing file is not an error; the callback is simply never called.
    forEachBracketKey(dir.file("missing.conf"),
                      [&](const QString& k, const QString&) { seen.append(k); });
    EXPECT_TRUE(seen.isEmpty());
}

TEST(BracketKeys, SetBracketKeyRewritesOnlyThatKey) {
    TempDir dir;
    const QString file = dir.file("tallyrix.conf");
    writeBytes(
        file,
        "[FILE_DIR]=old\r\n[COMPANY_NAME]=\x8a\x94\x8e\xae\x89\xef\x8e\xd0\r\n[FILE_DIR]=older\n");
    // Both [FILE_DIR] lines take the new value, whether they ended in CRLF or LF, and the line
    // between them must read back unchanged through LineStore.
    setBracketKey(QStringLiteral("[FILE_DIR]"), QStringLiteral("/new/年度.exv"), file);
    LineStore lines;
    lines.loadFromFile(file);
    EXPECT_EQ(lines.toStringList(),
              (QStringList{"[FILE_DIR]=/new/年度.exv", "[COMPANY_NAME]=株式会社",
                           "[FILE_DIR]=/new/年度.exv"}));
}

TEST(BracketKeys, SetBracketKeyNeverAddsAKeyOrAFile) {
    TempDir dir;
    const QString file = dir.file("tallyrix.conf");
    writeBytes(file, "[COMPANY_NAME]=A\n[OPTION2]=TRUE");
    setBracketKey(QStringLiteral("[FILE_DIR]"), QStringLiteral("x"), file);
    // With the key absent nothing is added, yet the file is still written out again with CRLF ends
    // and a final line end.
    EXPECT_EQ(readBytes(file), QByteArray("[COMPANY_NAME]=A\r\n[OPTION2]=TRUE\r\n"));
    setBracketKey(QStringLiteral("[FILE_DIR]"), QStringLiteral("x"), dir.file("missing.conf"));
    // A missing file stays missing rather than being created with the key.
    EXPECT_FALSE(QFile::exists(dir.file("missing.conf")));
}

TEST(BracketKeys, WindowPlacementRoundTrip) {
    TempDir dir;
    saveWindowPlacement(dir.path(), QStringLiteral("tallyrix6"), 20, 30, 1300, 800);
    // The four values go to NAME.ini in the given folder in the order top, left, width, height,
    // one CRLF line each.
    EXPECT_EQ(readBytes(dir.file("tallyrix6.ini")),
              QByteArray("[Screen_Top]=20\r\n[Screen_Left]=30\r\n[Screen_Width]=1300\r\n[Screen_"
                         "Height]=800\r\n"));
    const WindowPlacement placement = loadWindowPlacement(dir.path(), QStringLiteral("tallyrix6"));
    EXPECT_EQ(placement.top, 20);
    EXPECT_EQ(placement.left, 30);
    EXPECT_EQ(placement.width, 1300);
    EXPECT_EQ(placement.height, 800);
}

TEST(BracketKeys, WindowPlacementOfGarbageReadsZeroes) {
    // An unparseable value reads as 0, and when a key repeats, the later line is used.
    const WindowPlacement garbage =
        loadWindowPlacement(fixture("core"), QStringLiteral("placement_garbage"));
    EXPECT_EQ(garbage.top, 0);       // "abc"
    EXPECT_EQ(garbage.left, 12);     // " 12 "
    EXPECT_EQ(garbage.width, 0);     // "1e3"
    EXPECT_EQ(garbage.height, 450);  // the later line wins
    TempDir dir;
    const WindowPlacement missing = loadWindowPlacement(dir.path(), QStringLiteral("none"));
    EXPECT_EQ(missing.top + missing.left + missing.width + missing.height, 0);
}

TEST(BracketKeys, WriterRewritesTheWholeFile) {
    TempDir dir;
    const QString file = dir.file("backup.conf");
    writeBytes(file, "[OLD]=gone\r\n");
    BracketWriter().add("[BACK_NAME_1]", "2015年度").addLine("[Version]=1.00").save(file);
    // The [OLD] line is gone: add joins key and value with '=', addLine keeps its text as given,
    // and every line ends in CRLF.
    EXPECT_EQ(readBytes(file),
              QByteArray("[BACK_NAME_1]=2015\x94\x4e\x93\x78\r\n[Version]=1.00\r\n"));
}

}  // namespace

#include "core/program_settings.h"

namespace {

// The three [Start_Opt_1] lines end with the value 1, which must read as OpenLastFile; the
// nonsense line is skipped.
TEST(ProgramSettings, SwitchesMatchWholeLinesAndTheLaterLineWins) {
    TempDir dir;
    writeBytes(
        dir.file("tallyrix.conf"),
        "[FILE_DIR]= /years/2015.exv \r\n[COMPANY_NAME]=A=B\r\n[OPTION2]=TRUE\r\n"
        "[OPTION3]=2\r\n[Start_Opt_1] = 2\r\n[FONT_SIZE]=12\r\nnonsense\r\n[Start_Opt_1]=2\r\n"
        "[Start_Opt_1]=1\r\n[PRINT_STYLE1]=x\r\n");
    const ProgramSettings s = readProgramSettings(dir.file("tallyrix.conf"));
    EXPECT_EQ(s.startDataFile, QStringLiteral(" /years/2015.exv "));  // as written
    EXPECT_EQ(s.startFile(), QStringLiteral("/years/2015.exv"));
    EXPECT_EQ(s.companyName, QStringLiteral("A=B"));
    EXPECT_TRUE(s.negativeInRed);
    EXPECT_EQ(s.fontType, 2);
    EXPECT_EQ(s.fontSize, 12);
    EXPECT_EQ(s.startOption, ProgramSettings::OpenLastFile);
    EXPECT_EQ(s.printStyle1, QStringLiteral("x"));

    writeBytes(dir.file("spaced.conf"), "[Start_Opt_1] = 2\r\n");
    // A file whose only [Start_Opt_1] line has spaces around '=' also gives OpenLastFile.
    EXPECT_EQ(readProgramSettings(dir.file("spaced.conf")).startOption,
              ProgramSettings::OpenLastFile);
    EXPECT_EQ(readProgramSettings(dir.file("missing.conf")).companyName, QString());

    // What is written reads back; the keys only read are not written.
    writeProgramSettings(dir.file("again.conf"), s);
    const ProgramSettings again = readProgramSettings(dir.file("again.conf"));
    EXPECT_EQ(again.startDataFile, s.startDataFile);
    EXPECT_EQ(again.fontSize, 12);
    // [PRINT_STYLE1] is read but not written, so it comes back empty after the round trip.
    EXPECT_EQ(again.printStyle1, QString());
}

TEST(ProgramSettings, TheCsvEncodingIsOneLineWrittenOnlyForUtf8) {
    TempDir dir;
    const QString file = dir.file("tallyrix.conf");
    // Every older file has no such line: code page 932, as always.
    writeBytes(file, "[COMPANY_NAME]=A\r\n[OPTION2]=TRUE\r\n");
    ProgramSettings s = readProgramSettings(file);
    EXPECT_FALSE(s.csvUtf8);
    writeProgramSettings(file, s);
    const QByteArray sixLines = readBytes(file);
    EXPECT_FALSE(sixLines.contains("CSV_ENCODING"));

    s.csvUtf8 = true;
    writeProgramSettings(file, s);
    // Turning csvUtf8 on appends exactly one line to what was written with it off.
    EXPECT_EQ(readBytes(file), sixLines + "[CSV_ENCODING]=UTF8\r\n");
    EXPECT_TRUE(readProgramSettings(file).csvUtf8);

    // The later line wins, and any value other than UTF8, lowercase utf-16 included, reads as
    // false.
    writeBytes(file, "[CSV_ENCODING]=UTF8\r\n[CSV_ENCODING]=CP932\r\n");
    EXPECT_FALSE(readProgramSettings(file).csvUtf8);
    writeBytes(file, "[CSV_ENCODING]=utf-16\r\n");
    EXPECT_FALSE(readProgramSettings(file).csvUtf8);
}

TEST(ProgramSettings, EntryInTheLedgerIsOffUnlessTheFileSaysOn) {
    TempDir dir;
    const QString file = dir.file("tallyrix.conf");
    // An older file knows nothing of it: the entry dialog, as always.
    writeBytes(file, "[COMPANY_NAME]=A\r\n[OPTION2]=TRUE\r\n");
    ProgramSettings s = readProgramSettings(file);
    EXPECT_FALSE(s.gridEntry);
    writeProgramSettings(file, s);
    const QByteArray sixLines = readBytes(file);
    EXPECT_FALSE(sixLines.contains("GRID_ENTRY"));

    s.gridEntry = true;
    writeProgramSettings(file, s);
    // As with the CSV setting, GRID_ENTRY adds one line only when on, and a later FALSE line turns
    // it off.
    EXPECT_EQ(readBytes(file), sixLines + "[GRID_ENTRY]=TRUE\r\n");
    EXPECT_TRUE(readProgramSettings(file).gridEntry);
    writeBytes(file, "[GRID_ENTRY]=TRUE\r\n[GRID_ENTRY]=FALSE\r\n");
    EXPECT_FALSE(readProgramSettings(file).gridEntry);
}

}  // namespace
