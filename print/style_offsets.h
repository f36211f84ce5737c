#pragma once

#include <QHash>
#include <QString>

#include "print/decimal4.h"
#include "print/style_template.h"

namespace tallyrix {

struct PrintPageState;

// The print page's position offsets and the header line of its style file.
// Offsets confirmed in the boxes apply to every page loaded afresh from that
// file (each page of a print run is), style file by style file, until its
// header holds them ("確　定").
class StyleOffsets {
public:
    // The offsets in the boxes of `state` stay for its style file (a page
    // without one keeps nothing).
    void keepTyped(const PrintPageState& state);
    // Reads the header line of `page` into the boxes of `state`: the offsets
    // (those kept for its style file over the header's), the paper size,
    // orientation and tray.
    void readHeader(const StyleTemplate& page, PrintPageState& state) const;
    // Line 0 of `page` from the boxes of `state`, its zoom and the index of
    // the printer.
    static void writeHeader(StyleTemplate& page, const PrintPageState& state, int printerIndex);
    // "確　定": the style file of `state` loaded afresh into `page`, its header
    // written from the boxes, and saved; from now on the file holds the offsets.
    void saveHeader(StyleTemplate& page, const PrintPageState& state, int printerIndex);

private:
    struct Typed {
        Decimal4 oddX, oddY, evenX, evenY;
    };
    QHash<QString, Typed> m_typed;
};

}  // namespace tallyrix
