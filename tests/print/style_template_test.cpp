/*
 * Checks how loadStyleTemplate reads a style file and how its header line is read, written and
 * upgraded. The loader keeps every line, empty ones included, and returns an empty template for a
 * missing file or an empty path. It throws FileError for a path it cannot read, and for a file
 * over the item, line-length or byte limit. readStyleHeader turns the header's fields into a
 * StyleHeader, and styleHeaderLine writes one back in the same field order. upgradeStyleTemplate
 * rewrites the char and data items of a Ver1.0 style in memory once, and styleVersion tells which
 * version a template is.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/format_settings.h"
#include "print/style_header.h"
#include "print/style_template.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using tallyrix::test::fixture;

namespace {

// Loading does not stop at the empty sixth line: all seven lines are kept, including the seventh,
// which rendering never draws.
TEST(StyleTemplate, LoadsEveryLineEmptyOnesIncluded) {
    const StyleTemplate lines = loadStyleTemplate(fixture("print/stop_at_empty_line.sle"));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("header;Ver1.1;")));
    EXPECT_EQ(
        lines[3],
        QStringLiteral("1;0;0;0;char;20;25;0;0;0;0;0;0;ＭＳ 明朝;10;標準;0;0;0;見出し;0;0;0;"));
    EXPECT_EQ(lines[5], QString());
    EXPECT_TRUE(lines[6].contains(QStringLiteral("描かれない")));
}

TEST(StyleTemplate, AMissingFileIsAnEmptyTemplate) {
    test::TempDir dir;
    EXPECT_TRUE(loadStyleTemplate(dir.file("none.sle")).isEmpty());
    EXPECT_TRUE(loadStyleTemplate(QString()).isEmpty());
}

// A directory exists but cannot be read as a file, so it throws rather than loading as empty.
TEST(StyleTemplate, AFileThatCannotBeReadIsAFileError) {
    test::TempDir dir;
    EXPECT_THROW(loadStyleTemplate(dir.path()), FileError);
}

TEST(StyleTemplate, AStyleBeyondItsLimitsIsRefused) {
    test::TempDir dir;
    QByteArray manyItems = "header;Ver1.1;0;0;0;0;401;100;\r\n";
    for (qsizetype i = 0; i < kMaxStyleItems + 1; ++i) {
        manyItems += "1;0;0;0;line;10;10;20;20;1;実線;0;0;\r\n";
    }
    QByteArray oneLongItem = "header;Ver1.1;0;0;0;0;401;100;\r\n1;0;0;0;char;" +
                             QByteArray(kMaxStyleLineBytes, '9') + "\r\n";
    const struct {
        QByteArray bytes;
        QString told;
    } cases[] = {
        {manyItems, "項目が多すぎます（20002 行、上限は 20001 行）"},
        {oneLongItem, "2 行目が長すぎます"},
        {QByteArray(kMaxStyleBytes + 1, '\n'), "4,194,305 バイト、上限は 4,194,304 バイト"},
    };
    for (const auto& c : cases) {
        test::writeBytes(dir.file("big.sle"), c.bytes);
        try {
            loadStyleTemplate(dir.file("big.sle"));
            ADD_FAILURE() << c.told.toStdString() << ": the style was read";
        } catch (const FileError& error) {
            // Each message must give the file's path as well as the excess.
            EXPECT_TRUE(error.message().contains(c.told)) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(dir.file("big.sle")));
        }
    }
    // Just within every limit, the style reads.
    manyItems.truncate(manyItems.lastIndexOf("1;0;0;0;line"));
    test::writeBytes(dir.file("big.sle"), manyItems);
    EXPECT_EQ(loadStyleTemplate(dir.file("big.sle")).size(), kMaxStyleItems + 1);
}

// Counting "header" as field 0, fields 2 and 3 hold the odd offsets, 4 the paper size, 5 the
// orientation, 9 and 10 the even offsets and 11 the tray.
TEST(StyleHeader, ReadsOffsetsPaperAndTray) {
    fixFormatSettings();
    const StyleHeader h = readStyleHeader({"header;Ver1.1;1.5;-2;12;1;0;100;0;0.5;-0.25;7;3;;"});
    EXPECT_EQ(h.oddX.toString(), QStringLiteral("1.5"));
    EXPECT_EQ(h.oddY.toString(), QStringLiteral("-2"));
    EXPECT_EQ(h.paperSize, 12);
    EXPECT_EQ(h.orientation, 1);
    EXPECT_EQ(h.evenX.toString(), QStringLiteral("0.5"));
    EXPECT_EQ(h.evenY.toString(), QStringLiteral("-0.25"));
    EXPECT_EQ(h.paperSource, 7);
}

TEST(StyleHeader, AWrittenHeaderReadsBackAsWritten) {
    fixFormatSettings();
    const StyleHeader written{Decimal4::parse(QStringLiteral("1.5")).value(),
                              Decimal4::parse(QStringLiteral("-2")).value(),
                              12,
                              1,
                              Decimal4::parse(QStringLiteral("0.5")).value(),
                              Decimal4::parse(QStringLiteral("-0.25")).value(),
                              7};
    // The two values that StyleHeader does not hold are passed in: 150 goes to field 7 and 3 to
    // field 12, while fields 6 and 8 are written as 0.
    const QString line = styleHeaderLine(written, 150, 3);
    EXPECT_EQ(line, QStringLiteral("header;Ver1.1;1.5;-2;12;1;0;150;0;0.5;-0.25;7;3;;"));
    const StyleHeader read = readStyleHeader({line});
    EXPECT_EQ(read.oddX.toString(), QStringLiteral("1.5"));
    EXPECT_EQ(read.evenY.toString(), QStringLiteral("-0.25"));
    EXPECT_EQ(read.paperSize, 12);
    EXPECT_EQ(read.orientation, 1);
    EXPECT_EQ(read.paperSource, 7);
}

// An empty template and a short header without even offsets or tray both read as all zeros, so
// missing fields take a default and do not throw.
TEST(StyleHeader, ANewHeaderReadsZeroEverywhere) {
    for (const StyleTemplate& lines :
         {StyleTemplate{}, StyleTemplate{"header;Ver1.1;0;0;0;0;401;100;"}}) {
        const StyleHeader h = readStyleHeader(lines);
        EXPECT_TRUE(h.oddX.isZero() && h.oddY.isZero() && h.evenX.isZero() && h.evenY.isZero());
        EXPECT_EQ(h.paperSize, 0);
        EXPECT_EQ(h.orientation, 0);
        EXPECT_EQ(h.paperSource, 0);
    }
}

// Offsets and paper size are strict: a letter, an empty value, a paper name or a unit suffix each
// throw.
TEST(StyleHeader, MalformedOffsetsOrPaperAreConversionErrors) {
    fixFormatSettings();
    const char* broken[] = {
        "header;Ver1.1;x;0;9;0;0;100;0;0;0;0;0;;",
        "header;Ver1.1;0;;9;0;0;100;0;0;0;0;0;;",
        "header;Ver1.1;0;0;A4;0;0;100;0;0;0;0;0;;",
        "header;Ver1.1;0;0;9;0;0;100;0;1mm;0;0;0;;",
    };
    for (const char* line : broken) {
        EXPECT_THROW(readStyleHeader({QString::fromUtf8(line)}), ConversionError) << line;
    }
    // Orientation and tray read 0 when they are not numbers.
    const StyleHeader h = readStyleHeader({"header;Ver1.1;0;0;9;横;0;100;0;0;0;上段;0;;"});
    EXPECT_EQ(h.orientation, 0);
    EXPECT_EQ(h.paperSource, 0);
}

TEST(StyleHeader, UpgradesVer10TextItemsInMemory) {
    StyleTemplate lines = loadStyleTemplate(fixture("print/ver10.sle"));
    ASSERT_EQ(styleVersion(lines), QStringLiteral("Ver1.0"));
    const StyleTemplate before = lines;
    // upgradeStyleTemplate returns true only when it changed something; the header turns into
    // Ver1.1 with its values kept.
    EXPECT_TRUE(upgradeStyleTemplate(lines));
    EXPECT_EQ(lines[0], QStringLiteral("header;Ver1.1;1.5;-2;9;0;0;100;0;0.5;0.25;3;0;;"));
    // x and y repeated after field 7, the old field 8 now field 10.
    EXPECT_EQ(lines[1],
              QStringLiteral(
                  "1;0;0;0;char;10;20;10;20;0;0;0;0;ＭＳ ゴシック;10;標準;0;0;0;旧形式;0;0;0;"));
    EXPECT_EQ(lines[2], before[2]);  // not a text item
    EXPECT_EQ(
        lines[3],
        QStringLiteral("1;0;0;0;data;30;40;30;40;1;1;0;255;ＭＳ 明朝;12;太字;0;0;0;#pg;0;0;0;"));
    EXPECT_EQ(styleVersion(lines), QStringLiteral("Ver1.1"));
    // Once is enough.
    EXPECT_FALSE(upgradeStyleTemplate(lines));
    // The file itself is not touched.
    EXPECT_EQ(loadStyleTemplate(fixture("print/ver10.sle")), before);
}

TEST(StyleHeader, VersionComesFromTheHeaderBeforeTheFirstEmptyLine) {
    EXPECT_EQ(styleVersion({"1;0;0;0;line;", "header;Ver1.0;0;0;"}), QStringLiteral("Ver1.0"));
    EXPECT_EQ(styleVersion({"1;0;0;0;line;", "", "header;Ver1.0;0;0;"}), QString());
    StyleTemplate current{"header;Ver1.1;0;0;0;0;401;100;", "1;0;0;0;char;10;20;"};
    // A Ver1.1 template is left as it is, so its short char item gains no repeated coordinates.
    EXPECT_FALSE(upgradeStyleTemplate(current));
    EXPECT_EQ(current[1], QStringLiteral("1;0;0;0;char;10;20;"));
}

}  // namespace
