#include "print/page_drawing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace tallyrix {

int mulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t quotient = product / c;
    const std::int64_t remainder = product % c;
    if (2 * std::llabs(remainder) >= std::llabs(static_cast<std::int64_t>(c))) {
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    }
    return static_cast<int>(std::clamp<std::int64_t>(quotient, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

PageDrawing::PageDrawing(const RenderContext& context) : m_context(context) {
    const PositionOffsets& offsets = context.offsets;
    const bool pairs = context.usesSheetPairs();
    m_offset = (pairs && offsets.evenSheetPage) ? offsets.evenSheet : offsets.oddSheet;
}

void PageDrawing::useSelectedSheetPair() {
    const PositionOffsets& offsets = m_context.offsets;
    m_offset = offsets.evenSheetPage ? offsets.evenSheet : offsets.oddSheet;
}

DeviceRect PageDrawing::rect(Decimal4 x1, Decimal4 y1, Decimal4 x2, Decimal4 y2) const {
    return {x(x1), y(y1), x(x2), y(y2)};
}

int PageDrawing::penPixels(int width, PenStyle style) const {
    const int resolution = printer() ? m_context.printerResolutionX : m_context.zoomedResolution();
    const int pixels = mulDiv(resolution, width, 144);
    const bool patterned = style == PenStyle::Dash || style == PenStyle::Dot ||
                           style == PenStyle::DashDot || style == PenStyle::DashDotDot;
    // On paper the thinnest line is a tenth of a millimetre: one pixel of a
    // 600 dpi printer is too faint to read as a rule.
    const int thinnest = printer() ? std::max(1, (resolution + 253) / 254) : 1;
    return patterned ? thinnest : std::max(pixels, thinnest);
}

void PageDrawing::resetAfterShape() const {
    DrawingSurface& s = surface();
    s.setPenStyle(PenStyle::Solid);
    s.setPenColour(kWhite);
    s.setBrushStyle(BrushStyle::Clear);
    s.setBrushColour(kWhite);
}

}  // namespace tallyrix
