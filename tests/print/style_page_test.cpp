/*
 * Checks how renderStylePage turns the lines of a style into calls on a RecordingSurface, which
 * are then read back by their prefix. Drawing stops at the first empty line, and items of a kind
 * it does not know are skipped. A malformed field throws a ConversionError once the items before
 * it have been drawn. previewOn and printerOn set the scale, so one millimetre is about 3.78
 * pixels in preview at the default zoom and 23.622 on a 600 dpi printer. The later tests show
 * which of the odd or even sheet offsets shifts a page, depending on the report kind, the paper
 * choice and a header item.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/format_settings.h"
#include "print/style_template.h"
#include "tests/print/print_fixture.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// Every test shares one surface: record starts each page on a cleared surface, as the single
// moveTo after a second record shows, while direct renderStylePage calls in a loop clear it by
// hand.
class StylePage : public ::testing::Test {
protected:
    // Fixed format settings keep decimal parsing, such as 20.5, from depending on the machine's
    // locale.
    void SetUp() override { fixFormatSettings(); }
    RecordingSurface surface;
};

// The fixture's last line follows an empty line and is never drawn, so only one text, one ellipse
// and five lineTo calls are recorded; the text item at (20, 25) mm lands at 75,94 because 25 ×
// 3.78 = 94.5 is cut to 94.
TEST_F(StylePage, StopsAtTheFirstEmptyLine) {
    const StyleTemplate lines = loadStyleTemplate(fixture("print/stop_at_empty_line.sle"));
    renderStylePage(lines, previewOn(surface));
    const QStringList texts = surface.callsStartingWith("textOut");
    EXPECT_EQ(texts, QStringList{"textOut 75,94 見出し"});
    EXPECT_EQ(surface.callsStartingWith("ellipse"), QStringList{"ellipse 37,188,151,264"});
    EXPECT_EQ(surface.callsStartingWith("lineTo").size(), 1 + 4);
}

// Kind names match exactly, so "Line" and "text" draw nothing; neither does a bare word nor a line
// of blanks, and only the last line from (10,10) to (20,10) reaches the surface, at 37,37 to
// 75,37.
TEST_F(StylePage, SkipsUnknownKindsAndTheHeaderLine) {
    const QStringList calls =
        record({"1;0;0;0;Line;10;10;20;20;1;実線;0;0;", "1;0;0;0;text;10;10;20;20;1;実線;0;0;",
                "garbage", "    ", "1;0;0;0;line;10;10;20;10;1;実線;0;0;"},
               previewOn(surface), surface);
    EXPECT_EQ(surface.callsStartingWith("moveTo"), QStringList{"moveTo 37,37"});
    EXPECT_EQ(surface.callsStartingWith("lineTo"), QStringList{"lineTo 75,37"});
}

TEST_F(StylePage, AMalformedNumberEndsThePageAtItsLine) {
    const QStringList lines{
        "header;Ver1.1;0;0;0;0;401;100;", "1;0;0;0;line;10;10;20;10;1;実線;0;0;",
        "1;0;0;0;rect;10;10;2O;10;1;実線;0;0;", "1;0;0;0;line;10;50;20;50;1;実線;0;0;"};
    try {
        renderStylePage(lines, previewOn(surface));
        // FAIL returns from the test, so reaching it means nothing was thrown.
        FAIL() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("'2O' は有効な浮動小数点値ではありません。 (3 行目)"));
    }
    // The line before stays drawn; nothing of the broken item or after it.
    EXPECT_EQ(surface.callsStartingWith("lineTo"), QStringList{"lineTo 75,37"});
    // The brush colour is the last call, so nothing of the broken rect was drawn.
    EXPECT_EQ(surface.calls().last(), QStringLiteral("brushColour 16777215"));
}

// Each case breaks one field that has no fallback, and the message must begin with the bad value
// in quotes, an empty value showing as ''.
TEST_F(StylePage, EachStrictFieldEndsThePageWhenMalformed) {
    const struct {
        const char* line;
        const char* bad;
    } cases[] = {
        {"1;0;0;0;line;10;10;20;10;;実線;0;0;", "''"},            // width: integer
        {"1;0;0;0;line;10;10;20;10;1;実線;0;x;", "'x'"},          // preview-only: flag
        {"1;0;0;0;rrect;1;1;9;9;a;1;1;実線;0;塗潰;0;0;", "'a'"},  // corner
        {"1;0;0;0;Arc;1;1;9;9;1.5;1;1;1;1;実線;0;枠;0;0;", "'1.5'"},
        {"0;0;0;0;char;10;20;0;0;0;0;0;0;ＭＳ 明朝;大;標準;0;0;0;x;0;0;0;", "'大'"},
        {"0;0;0;0;char;10;20;0;0;0;0;0;0;ＭＳ 明朝;10;標準;;0;0;x;0;0;0;", "''"},
        {"0;0;0;0;image;10;20;;0;1;0;0;x.jpg;", "''"},
    };
    for (const auto& c : cases) {
        // Without clearing, a text drawn in an earlier case would fail the textOut check of a
        // later one.
        surface.clear();
        try {
            renderStylePage({QString::fromUtf8(c.line)}, previewOn(surface));
            ADD_FAILURE() << c.line;
        } catch (const ConversionError& error) {
            EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.bad)))
                << error.message().toStdString();
        }
        // Even the two char items must throw before they output any character.
        EXPECT_TRUE(surface.callsStartingWith("textOut").isEmpty()) << c.line;
    }
}

// The odd pair is (1, 2) and the even pair (10, 5): a start at (10, 10) mm becomes (11, 12), which
// is 41.6 and 45.4 pixels cut to 41,45, or (20, 15), which is 75,56. Here only kinds 2 and 10 on
// paper 1 or 2 take the even pair on an even page; kinds 5, 20 and 30, or paper 0, keep the odd
// one.
TEST_F(StylePage, TheOffsetFollowsTheSheetOnlyForLedgersOnForms) {
    const struct {
        int kind;
        int paper;
        bool even;
        const char* start;  // where a line from (10, 10) starts
    } cases[] = {
        {2, 1, false, "moveTo 41,45"}, {2, 1, true, "moveTo 75,56"},  {10, 2, true, "moveTo 75,56"},
        {7, 1, false, "moveTo 41,45"}, {2, 0, true, "moveTo 41,45"},  {5, 1, true, "moveTo 41,45"},
        {20, 0, true, "moveTo 41,45"}, {30, 1, true, "moveTo 41,45"},
    };
    for (const auto& c : cases) {
        RenderContext context = previewOn(surface);
        context.offsets = {{Decimal4::fromInt(1), Decimal4::fromInt(2)},
                           {Decimal4::fromInt(10), Decimal4::fromInt(5)},
                           c.even};
        context.report = reportOfNumber(c.kind);
        context.paperChoice = c.paper;
        record({"1;0;0;0;line;10;10;20;10;1;実線;0;0;"}, context, surface);
        EXPECT_EQ(surface.callsStartingWith("moveTo"), QStringList{c.start})
            << c.kind << " " << c.paper << " " << c.even;
    }
}

// Before any header item the line is not shifted (37,37) even though the even pair is set; after
// the header item, the pair chosen by evenSheetPage applies (75,56), even on paper 0.
TEST_F(StylePage, AHeaderItemSwitchesToTheSelectedPair) {
    // An A4 ledger page on plain paper starts with the odd pair (0, 0).
    RenderContext context = previewOn(surface);
    context.report = Report::CashBook;
    context.paperChoice = 0;
    context.offsets = {{}, {Decimal4::fromInt(10), Decimal4::fromInt(5)}, true};
    record({"1;0;0;0;line;10;10;20;10;1;実線;0;0;", "0;0;0;0;header;",
            "1;0;0;0;line;10;10;20;10;1;実線;0;0;"},
           context, surface);
    EXPECT_EQ(surface.callsStartingWith("moveTo"), (QStringList{"moveTo 37,37", "moveTo 75,56"}));
    // With the selector at 0 it is the odd pair again.
    context.offsets.evenSheetPage = false;
    // The odd pair (1, 2) shifts the line's start to 41,45.
    context.offsets.oddSheet = {Decimal4::fromInt(1), Decimal4::fromInt(2)};
    record({"0;0;0;0;header;", "1;0;0;0;line;10;10;20;10;1;実線;0;0;"}, context, surface);
    EXPECT_EQ(surface.callsStartingWith("moveTo"), QStringList{"moveTo 41,45"});
}

// At 600 dpi, 10 mm is 236.2 pixels and 20.5 mm is 484.25; both are truncated to 236 and 484.
TEST_F(StylePage, ThePrinterScalesByItsOwnResolution) {
    record({"1;0;0;0;line;10;10;20.5;10;1;実線;0;0;"}, printerOn(surface), surface);
    // 600 dpi: 23.622 pixels a millimetre.
    EXPECT_EQ(surface.callsStartingWith("moveTo"), QStringList{"moveTo 236,236"});
    EXPECT_EQ(surface.callsStartingWith("lineTo"), QStringList{"lineTo 484,236"});
    // Zoom 50 %: Z = 48, 1.8898 pixels a millimetre.
    record({"1;0;0;0;line;10;10;20.5;10;1;実線;0;0;"}, previewOn(surface, 50), surface);
    // At zoom 50, 20.5 × 1.8898 = 38.7 and 10 × 1.8898 = 18.9 are truncated to 38 and 18.
    EXPECT_EQ(surface.callsStartingWith("lineTo"), QStringList{"lineTo 38,18"});
}

}  // namespace
