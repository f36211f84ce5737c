#include "print/style_offsets.h"

#include "core/line_store.h"
#include "print/print_page_model.h"
#include "print/printer_service.h"
#include "print/style_header.h"

namespace tallyrix {

void StyleOffsets::keepTyped(const PrintPageState& state) {
    // Every page of a print run is loaded afresh from the style file; the typed
    // values must outlive those loads.
    if (!state.stylePath.isEmpty()) {
        m_typed.insert(state.stylePath, {state.oddX, state.oddY, state.evenX, state.evenY});
    }
}

void StyleOffsets::readHeader(const StyleTemplate& page, PrintPageState& s) const {
    const StyleHeader h = readStyleHeader(page);
    s.oddX = h.oddX;
    s.oddY = h.oddY;
    s.paperSize = h.paperSize >= 0 && h.paperSize < kPaperSizeCount ? h.paperSize : 0;
    s.orientation = h.orientation == 1 ? 1 : 0;
    s.evenX = h.evenX;
    s.evenY = h.evenY;
    s.paperSource = h.paperSource;
    if (const auto typed = m_typed.constFind(s.stylePath); typed != m_typed.cend()) {
        s.oddX = typed->oddX;
        s.oddY = typed->oddY;
        s.evenX = typed->evenX;
        s.evenY = typed->evenY;
    }
}

void StyleOffsets::writeHeader(StyleTemplate& page, const PrintPageState& s, int printerIndex) {
    const QString line = styleHeaderLine(
        {s.oddX, s.oddY, s.paperSize, s.orientation, s.evenX, s.evenY, s.paperSource}, s.zoom,
        printerIndex);
    if (page.isEmpty()) {
        page.append(line);
    } else {
        page[0] = line;
    }
}

void StyleOffsets::saveHeader(StyleTemplate& page, const PrintPageState& state, int printerIndex) {
    // The header is written from the boxes: from now on the file holds them.
    m_typed.remove(state.stylePath);
    page = loadStyleTemplate(state.stylePath);
    upgradeStyleTemplate(page);
    writeHeader(page, state, printerIndex);
    LineStore lines;
    lines.assign(page);
    lines.saveToFile(state.stylePath);
}

}  // namespace tallyrix
