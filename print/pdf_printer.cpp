/*
 * Writes a printed document into a PDF file through an in-memory buffer. beginDocument builds, in
 * this order, an AtomicFile for the target, a QPdfWriter on a QBuffer whose page is the sheet from
 * sheetGeometry, a QPainter on the writer and a PainterSurface over that painter. Callers draw on
 * pageSurface and call newPage between pages. endDocument finishes the painter, checks the buffer
 * and only then writes and commits the file, while discard tears the chain down after a failure or
 * an abort so the file already there stays.
 */
#include "print/pdf_printer.h"

#include <QFileInfo>
#include <QPageLayout>
#include <cmath>

#include "core/errors.h"

namespace tallyrix {
namespace {

constexpr int kResolution = 600;
constexpr int kMarginMm = 4;

}  // namespace

// Sizes are rounded to whole millimetres. For A4 in orientation 1, the 210 x 297 sheet becomes 297
// x 210, and a 4 mm margin leaves 289 x 202 printable.
PrinterGeometry sheetGeometry(const DeviceMode& mode, int resolution, int marginMm) {
    const QSizeF size = pageSizeOfPaper(mode.paperSize).size(QPageSize::Millimeter);
    int width = static_cast<int>(std::lround(size.width()));
    int height = static_cast<int>(std::lround(size.height()));
    if (mode.orientation == 1) {
        std::swap(width, height);
    }
    PrinterGeometry g;
    g.resolutionX = resolution;
    g.resolutionY = resolution;
    g.offsetX = marginMm;
    g.offsetY = marginMm;
    g.sheetWidth = width;
    g.sheetHeight = height;
    g.printableWidth = width - 2 * marginMm;
    g.printableHeight = height - 2 * marginMm;
    return g;
}

PdfPrinter::PdfPrinter(QString path, QString name)
    : m_path(std::move(path)), m_name(std::move(name)) {}

PdfPrinter::~PdfPrinter() {
    discard();
}

PrinterGeometry PdfPrinter::geometry() const {
    return sheetGeometry(m_mode, kResolution, kMarginMm);
}

// Discarding first drops a document that was begun and never ended; m_pages stays 0 until a file
// is committed.
void PdfPrinter::beginDocument() {
    discard();
    m_pages = 0;
    m_file = std::make_unique<AtomicFile>(m_path);
    const PrinterGeometry g = geometry();
    m_buffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_buffer);
    m_writer->setCreator(QStringLiteral("Tallyrix6"));
    m_writer->setTitle(m_title.isEmpty() ? QFileInfo(m_path).completeBaseName() : m_title);
    m_writer->setResolution(kResolution);
    const QMarginsF margins(g.offsetX, g.offsetY, g.sheetWidth - g.offsetX - g.printableWidth,
                            g.sheetHeight - g.offsetY - g.printableHeight);
    // Always portrait: the width and height already carry the orientation, and a landscape layout
    // would turn the sheet a second time.
    m_writer->setPageLayout(
        QPageLayout(QPageSize(QSizeF(g.sheetWidth, g.sheetHeight), QPageSize::Millimeter),
                    QPageLayout::Portrait, margins, QPageLayout::Millimeter));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get())) {
        discard();
        throw FileError(QStringLiteral("ファイル %1 に書き込めません。").arg(m_path));
    }
    // Millimetres become pixels at 600 dpi, truncated: 202 mm gives 202 * 600 / 25.4 = 4771.6, so
    // 4771.
    const QRect area(0, 0, static_cast<int>(g.printableWidth * kResolution / 25.4),
                     static_cast<int>(g.printableHeight * kResolution / 25.4));
    m_surface = std::make_unique<PainterSurface>(*m_painter, QSize(kResolution, kResolution), area);
    // Beginning the painter already opened the first page, so newPage counts only the pages after
    // it.
    m_pagesMade = 1;
}

DrawingSurface& PdfPrinter::pageSurface() {
    if (!m_surface) {
        throw FileError(QStringLiteral("印刷が開始されていません。"));
    }
    return *m_surface;
}

void PdfPrinter::newPage() {
    if (m_writer && m_writer->newPage()) {
        ++m_pagesMade;
    }
}

void PdfPrinter::endDocument() {
    if (!m_painter) {
        return;
    }
    // The surface holds a reference to the painter, and the painter must end before the writer
    // goes so that the PDF is complete in the buffer.
    m_surface.reset();
    const bool ended = m_painter->end();
    m_painter.reset();
    m_writer.reset();
    m_buffer.close();
    const QByteArray document = m_buffer.data();
    try {
        // A painter that failed to end, or a buffer without the PDF signature, counts as a failed
        // document.
        if (!ended || !document.startsWith("%PDF")) {
            throw FileError(QStringLiteral("ファイル %1 に書き込めません。\r\n"
                                           "PDFの作成に失敗しました。")
                                .arg(m_path));
        }
        m_file->write(document);
        m_file->commit();
    } catch (...) {
        discard();
        throw;
    }
    // Only a committed file reports its pages.
    m_pages = m_pagesMade;
    discard();
}

void PdfPrinter::abortDocument() {
    discard();
    m_pages = 0;
}

// Each piece is released before the one it draws on, and the buffer is emptied so the next
// document starts from nothing.
void PdfPrinter::discard() {
    m_surface.reset();
    if (m_painter && m_painter->isActive()) {
        m_painter->end();
    }
    m_painter.reset();
    m_writer.reset();
    m_buffer.close();
    m_buffer.setData(QByteArray());
    // Without a commit the temporary file goes and the old file stays.
    m_file.reset();
    m_pagesMade = 0;
}

}  // namespace tallyrix
