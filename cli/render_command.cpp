#include "cli/render_command.h"

#include <QFileInfo>

#include "print/sheet_render.h"
#include "print/style_fonts.h"
#include "print/style_header.h"
#include "print/style_template.h"

namespace tallyrix {
namespace {

struct RenderOptions {
    QString style;
    QString png;
    QString pdf;
    int zoom = 100;
    bool printerMode = false;
};

// The options, which the command's relations let through together: one of
// --png and --pdf, --zoom only with --png.
RenderOptions readOptions(const CommandLine& line) {
    RenderOptions o;
    o.style = line.argument(0);
    o.png = line.value(u"--png");
    o.pdf = line.value(u"--pdf");
    o.zoom = line.number(u"--zoom", 100);
    o.printerMode = line.has(u"--printer-mode");
    return o;
}

}  // namespace

int runRender(const CommandLine& line, const CliContext& context) {
    const RenderOptions o = readOptions(line);
    QString error;
    if (!QFileInfo(o.style).isFile()) {
        return context.io.fail(QStringLiteral("no style file %1").arg(o.style));
    }
    installStyleFonts();
    StyleTemplate lines = loadStyleTemplate(o.style);
    // As the print page does after every load: older text items gain their
    // second point, and the header's offsets apply (the odd-sheet pair).
    upgradeStyleTemplate(lines);
    const StyleHeader header = readStyleHeader(lines);
    SheetOptions sheet;
    sheet.zoomPercent = o.zoom;
    sheet.printerMode = o.printerMode;
    sheet.offsets.oddSheet = {header.oddX, header.oddY};
    sheet.offsets.evenSheet = {header.evenX, header.evenY};
    if (!o.png.isEmpty()) {
        const RenderedSheet rendered = renderPreviewSheet(lines, sheet);
        writePngSheet(o.png, rendered.image);
        error = rendered.error;
    } else {
        error = writePdfPage(o.pdf, lines, sheet);
    }
    // What was drawn before a broken line is written; the line is named.
    return error.isEmpty() ? 0 : context.io.fail(QStringLiteral("%1: %2").arg(o.style, error));
}

}  // namespace tallyrix
