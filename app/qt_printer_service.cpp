/*
 * Wraps a QPrinter for the system's printers and appends one more entry, at index m_names.size(),
 * that delegates to a PdfPrinter. A document runs beginDocument, pageSurface and newPage per page,
 * then endDocument or abortDocument. m_pdfDocument, set in beginDocument, decides which backend
 * the rest of that document uses. Paper changes made on the QPrinter, through setDeviceMode or the
 * dialog, are copied to the PDF backend by followPaperInPdf.
 */
#include "app/qt_printer_service.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "core/errors.h"

namespace tallyrix {

// The printer names are read once here. If the system default is not among them, the default index
// is m_names.size(), the PDF entry: with names {A, B} and no default, index 2.
QtPrinterService::QtPrinterService(QWidget* dialogParent)
    : m_parent(dialogParent),
      m_names(QPrinterInfo::availablePrinterNames()),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    m_current = defaultPrinter();
    selectPrinter(m_current);
    followPaperInPdf();
}

QtPrinterService::~QtPrinterService() {
    // Ends a painter still active, so the print job is closed when the service is destroyed
    // mid-document.
    if (m_painter && m_painter->isActive()) {
        m_painter->end();
    }
}

QString QtPrinterService::pdfEntryName() {
    return QStringLiteral("PDFファイルに印刷");
}

QStringList QtPrinterService::printers() const {
    return m_names + QStringList{pdfEntryName()};
}

int QtPrinterService::defaultPrinter() const {
    const qsizetype index = m_names.indexOf(QPrinterInfo::defaultPrinterName());
    return index >= 0 ? static_cast<int>(index) : static_cast<int>(m_names.size());
}

void QtPrinterService::selectPrinter(int index) {
    // Valid indices run from 0 to m_names.size() inclusive, the last being the PDF entry. Anything
    // else is ignored and the current printer kept.
    if (index < 0 || index > static_cast<int>(m_names.size())) {
        return;
    }
    m_current = index;
    if (isPdfEntry(index)) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_printer->setOutputFormat(QPrinter::NativeFormat);
        // Clears any file name left from PDF output, so native output goes to the named printer.
        m_printer->setOutputFileName(QString());
        m_printer->setPrinterName(m_names[index]);
    }
}

DeviceMode QtPrinterService::deviceMode() const {
    DeviceMode mode;
    mode.paperSize = paperOfPageSize(m_printer->pageLayout().pageSize());
    mode.paperSource = static_cast<int>(m_printer->paperSource());
    mode.copies = m_printer->copyCount();
    mode.orientation = m_printer->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    return mode;
}

DeviceMode QtPrinterService::defaultDeviceMode() const {
    DeviceMode mode;
    if (!isPdfEntry(m_current)) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(m_names[m_current]);
        mode.paperSize = paperOfPageSize(info.defaultPageSize());
    }
    return mode;
}

void QtPrinterService::setDeviceMode(const DeviceMode& mode) {
    // A header that names no paper leaves the printer's own.
    if (mode.paperSize > 0) {
        m_printer->setPageSize(pageSizeOfPaper(mode.paperSize));
    }
    m_printer->setPaperSource(static_cast<QPrinter::PaperSource>(mode.paperSource));
    // A copy count of zero or less becomes 1.
    m_printer->setCopyCount(std::max(mode.copies, 1));
    m_printer->setPageOrientation(mode.orientation == 1 ? QPageLayout::Landscape
                                                        : QPageLayout::Portrait);
    // The PDF entry takes the new paper and orientation at once, so its geometry matches the
    // QPrinter's.
    followPaperInPdf();
}

void QtPrinterService::followPaperInPdf() {
    m_pdf.setDeviceMode(deviceMode());
}

PrinterGeometry QtPrinterService::geometry() const {
    if (isPdfEntry(m_current)) {
        return m_pdf.geometry();
    }
    const QRect paper = m_printer->paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = m_printer->pageRect(QPrinter::DevicePixel).toRect();
    const int resolution = m_printer->resolution();
    // The printable area's offset from the paper corner is measured in device pixels, with the
    // printer resolution used for both axes.
    return printerGeometryFromPixels(QSize(resolution, resolution),
                                     page.topLeft() - paper.topLeft(), paper.size(), page.size());
}

bool QtPrinterService::printsInColour() const {
    if (isPdfEntry(m_current)) {
        return true;
    }
    // A driver that tells nothing is taken for a colour one: nothing is proposed.
    const QList<QPrinter::ColorMode> modes =
        QPrinterInfo::printerInfo(m_names[m_current]).supportedColorModes();
    return modes.isEmpty() || modes.contains(QPrinter::Color);
}

void QtPrinterService::setDocumentName(const QString& name) {
    m_printer->setDocName(name);
    m_pdf.setDocumentName(name);
}

void QtPrinterService::setOutputFile(const QString& path) {
    m_pdf.setOutputFile(path);
}

void QtPrinterService::beginDocument() {
    // Fixed for the whole document, so newPage, endDocument and abortDocument go to the same
    // backend even if the printer is changed meanwhile.
    m_pdfDocument = isPdfEntry(m_current);
    if (m_pdfDocument) {
        followPaperInPdf();
        m_pdf.beginDocument();
        return;
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        // The painter is dropped before throwing, so endDocument and the destructor find no
        // half-started painter.
        m_painter.reset();
        throw FileError(QStringLiteral("プリンター %1 で印刷を開始できません。")
                            .arg(printers().value(m_current)));
    }
    const QRect page = m_printer->pageRect(QPrinter::DevicePixel).toRect();
    const int resolution = m_printer->resolution();
    // The surface's rectangle starts at (0, 0) with the printable area's size.
    m_surface = std::make_unique<PainterSurface>(*m_painter, QSize(resolution, resolution),
                                                 QRect(QPoint(0, 0), page.size()));
}

DrawingSurface& QtPrinterService::pageSurface() {
    if (m_pdfDocument) {
        return m_pdf.pageSurface();
    }
    // Without beginDocument on a system printer there is no surface, and the call throws.
    if (!m_surface) {
        throw FileError(QStringLiteral("印刷が開始されていません。"));
    }
    return *m_surface;
}

void QtPrinterService::newPage() {
    if (m_pdfDocument) {
        m_pdf.newPage();
        return;
    }
    m_printer->newPage();
}

void QtPrinterService::endDocument() {
    if (m_pdfDocument) {
        m_pdfDocument = false;
        m_pdf.endDocument();
        return;
    }
    // The surface holds the painter, so it is released before the painter ends.
    m_surface.reset();
    if (m_painter) {
        m_painter->end();
    }
    m_painter.reset();
}

void QtPrinterService::abortDocument() {
    if (m_pdfDocument) {
        m_pdfDocument = false;
        m_pdf.abortDocument();
        return;
    }
    // After abort, endDocument releases the surface and painter like a normal end.
    m_printer->abort();
    endDocument();
}

bool QtPrinterService::setupDialog() {
    QPrintDialog dialog(m_printer.get(), m_parent);
    dialog.setWindowTitle(QStringLiteral("プリンター設定"));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // The dialog's choice becomes the current entry: PDF output maps to the PDF entry, and a
    // printer name not in the list keeps the previous index.
    if (m_printer->outputFormat() == QPrinter::PdfFormat) {
        m_current = static_cast<int>(m_names.size());
    } else {
        const qsizetype index = m_names.indexOf(m_printer->printerName());
        m_current = index >= 0 ? static_cast<int>(index) : m_current;
    }
    followPaperInPdf();
    return true;
}

}  // namespace tallyrix
