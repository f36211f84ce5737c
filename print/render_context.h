#pragma once

#include <optional>

#include "print/decimal4.h"
#include "print/drawing_surface.h"
#include "print/report_catalogue.h"

namespace tallyrix {

// An x, y shift in millimetres.
struct MmOffset {
    Decimal4 x, y;
    bool operator==(const MmOffset&) const = default;
};

// The user's position adjustment: one pair for odd and one for even sheets of
// pre-printed forms, and which of them the page being drawn is.
struct PositionOffsets {
    MmOffset oddSheet;
    MmOffset evenSheet;
    bool evenSheetPage = false;  // the odd/even selector: the page uses the even-sheet pair
};

// Everything one page render needs besides the template.
//
// Style coordinates are millimetres from the top-left of the printable area:
// the surface's origin. A device coordinate is trunc((v + offset) × scale).
//
// On the preview the scales are Z / 25.4, where Z = trunc(screen resolution x ×
// zoom / 100); fonts and pens are made at resolution Z. On the printer they are
// the printer's resolution / 25.4 and fonts and pens follow the printer, so a
// page prints the same at any zoom and on any printer.
struct RenderContext {
    DrawingSurface* surface = nullptr;
    bool printer = false;  // the printer rules: preview-only items left out, its resolution
    // A check sheet: on the printer the preview-only items are drawn too, so
    // that the boxes of a pre-printed form come out on plain paper.
    bool checkSheet = false;

    Decimal4 scaleX, scaleY;  // device pixels per millimetre, four decimal places
    int zoomPercent = 100;
    int screenResolutionX = 96, screenResolutionY = 96;
    int printerResolutionX = 600, printerResolutionY = 600;

    PositionOffsets offsets;
    std::optional<Report> report;  // none: a style drawn for itself
    int paperChoice = 0;           // 0 plain paper, 1 and 2 the pre-printed forms

    // The page takes the odd- or even-sheet pair (a ledger on a pre-printed form).
    bool usesSheetPairs() const { return report && tallyrix::usesSheetPairs(*report, paperChoice); }

    // Z, the zoomed screen resolution.
    int zoomedResolution() const { return screenResolutionX * zoomPercent / 100; }
    int zoomedResolutionY() const { return screenResolutionY * zoomPercent / 100; }

    // The preview of a page at the zoom; text cuts are measured at the printer's resolution.
    static RenderContext preview(DrawingSurface& surface, int screenResolutionX,
                                 int screenResolutionY, int zoomPercent, int printerResolutionX,
                                 int printerResolutionY);
    // The printed page. The screen and zoom are those of the preview the print
    // was started from.
    static RenderContext printerPage(DrawingSurface& surface, int printerResolutionX,
                                     int printerResolutionY, int screenResolutionX,
                                     int screenResolutionY, int zoomPercent);
};

// Pixels per millimetre of a resolution in pixels per inch, four decimal places.
Decimal4 pixelsPerMm(int pixelsPerInch);

}  // namespace tallyrix
