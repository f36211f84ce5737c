#pragma once

#include <QString>

#include "print/decimal4.h"
#include "print/drawing_surface.h"

namespace tallyrix {

// A text item's text with its type and pitch, and its cell: the width limit
// of field 22 in widths of "1" at the item's size (0 = none).
struct TextToFit {
    QString text;
    int points = 10;
    Decimal4 pitch;  // 0: set as one run; otherwise one character a step
    int maxDigits = 0;
    bool shrink = true;  // false: vertical and rotated texts keep their type
};

// What a text is drawn as once fitted to its cell.
struct FittedText {
    QString text;
    double points = 10;
    Decimal4 pitch;
};

// Below this a text on paper is hard to read: a longer one is cut instead.
inline constexpr double kSmallestFittedPoints = 6;

// Fits a text into its cell. A text that fits is left as it is. A wider one is
// set smaller, in tenths of a point, down to 6 points (or its own size when
// that is smaller); only then is it cut from its end and "…" marks the cut.
// A pitched text (an amount) takes its pitch down with its type; at the
// smallest type its characters may close up until they touch before it is
// cut, and the mark takes two steps, as wide as it is. Measured on the
// surface in `measuring`, the printer's font, so that the preview shows the
// paper's fit; the surface's font is restored afterwards.
FittedText fitTextToCell(DrawingSurface& surface, TextFont measuring, const TextToFit& item,
                         int printerResolution);

}  // namespace tallyrix
