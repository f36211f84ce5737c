#include <gtest/gtest.h>

#include "print/print_page_model.h"
#include "print/style_header.h"
#include "print/style_offsets.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

const QString kHeader = QStringLiteral("header;Ver1.1;1;2;9;0;0;100;0;3;4;7;0;;");

PrintPageState typedFor(const QString& stylePath, int odd) {
    PrintPageState s;
    s.stylePath = stylePath;
    s.oddX = Decimal4::fromInt(odd);
    s.oddY = Decimal4::fromInt(odd + 1);
    s.evenX = Decimal4::fromInt(odd + 2);
    s.evenY = Decimal4::fromInt(odd + 3);
    return s;
}

// The offset boxes after the header of `page` was read for `stylePath`.
QStringList boxesAfterReading(const StyleOffsets& offsets, const StyleTemplate& page,
                              const QString& stylePath) {
    PrintPageState s;
    s.stylePath = stylePath;
    offsets.readHeader(page, s);
    return {s.oddX.toString(), s.oddY.toString(), s.evenX.toString(), s.evenY.toString()};
}

}  // namespace

// Each page of a print run is loaded afresh from its style file: the offsets
// typed for one file must survive those loads, and must not reach another file.
TEST(StyleOffsets, TypedOffsetsStayWithTheirStyleFileUntilItsHeaderHoldsThem) {
    TempDir dir;
    const QString a = dir.file("a.sle");
    const QString b = dir.file("b.sle");
    writeBytes(a, (kHeader + QStringLiteral("\r\nline;0;0;10;10;1;0;\r\n")).toLatin1());
    const StyleTemplate page{kHeader};

    StyleOffsets offsets;
    offsets.keepTyped(typedFor(a, 10));
    offsets.keepTyped(typedFor(b, 20));
    offsets.keepTyped(typedFor(QString(), 30));  // a page without a style file keeps nothing

    EXPECT_EQ(boxesAfterReading(offsets, page, a), (QStringList{"10", "11", "12", "13"}));
    EXPECT_EQ(boxesAfterReading(offsets, page, b), (QStringList{"20", "21", "22", "23"}));
    EXPECT_EQ(boxesAfterReading(offsets, page, dir.file("c.sle")),
              (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(boxesAfterReading(offsets, page, QString()), (QStringList{"1", "2", "3", "4"}));
    // The rest of the header is the file's own.
    PrintPageState s = typedFor(a, 0);
    offsets.readHeader(page, s);
    EXPECT_EQ(s.paperSize, 9);
    EXPECT_EQ(s.paperSource, 7);

    // "確　定" on a: its file holds the offsets typed, and the other file keeps its own.
    StyleTemplate saved;
    offsets.saveHeader(saved, typedFor(a, 10), 0);
    const StyleHeader written = readStyleHeader(loadStyleTemplate(a));
    EXPECT_EQ(written.oddX, Decimal4::fromInt(10));
    EXPECT_EQ(written.evenY, Decimal4::fromInt(13));
    EXPECT_EQ(loadStyleTemplate(a).value(1), QStringLiteral("line;0;0;10;10;1;0;"));
    EXPECT_EQ(saved, loadStyleTemplate(a));
    EXPECT_EQ(boxesAfterReading(offsets, page, a), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(boxesAfterReading(offsets, page, b), (QStringList{"20", "21", "22", "23"}));
}
