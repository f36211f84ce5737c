#pragma once

#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "print/printer_service.h"
#include "print/recording_surface.h"

namespace tallyrix {

// A printer that prints nothing and writes down what it was given: the
// documents with the drawing calls of each page and the device mode they
// were printed with, and the order of the document calls. For tests.
class RecordingPrinter : public PrinterService {
public:
    struct Page {
        QStringList calls;
        DeviceMode mode;
        int printer = 0;
    };
    struct Document {
        QString name;
        std::vector<Page> pages;
        bool ended = false;
        bool aborted = false;
    };

    explicit RecordingPrinter(QStringList printers = {QStringLiteral("Recorder")},
                              PrinterGeometry geometry = referenceA4Printer());

    const std::vector<Document>& documents() const { return m_documents; }
    // "begin", "newPage", "end", "abort", "select N", "setDeviceMode ..." in order.
    const QStringList& events() const { return m_events; }
    // The texts drawn on a page, in order.
    static QStringList texts(const Page& page);

    void setDefaultPrinter(int index) { m_default = index; }
    // The paper a printer's driver starts with (A4 unless set), which the
    // setup dialog gives a printer chosen in it unless the answer says otherwise.
    void setDriverPaper(int printer, int paperSize) { m_driverPaper[printer] = paperSize; }
    // A printer that prints black only.
    void setBlackOnly(int printer) { m_blackOnly.insert(printer); }
    bool printsInColour() const override { return !m_blackOnly.contains(m_current); }
    void setGeometry(const PrinterGeometry& geometry) { m_geometry = geometry; }
    // What the next setup dialog answers: the printer and copies chosen, or cancel.
    struct DialogAnswer {
        int printer = 0;
        int copies = 1;
        int paperSize = 9;  // 0: the paper the dialog came up with
    };
    void answerDialog(std::optional<DialogAnswer> answer) { m_answer = answer; }
    int dialogsShown() const { return m_dialogs; }

    QStringList printers() const override { return m_printers; }
    int currentPrinter() const override { return m_current; }
    int defaultPrinter() const override { return m_default; }
    void selectPrinter(int index) override;
    DeviceMode deviceMode() const override { return m_mode; }
    DeviceMode defaultDeviceMode() const override;
    void setDeviceMode(const DeviceMode& mode) override;
    PrinterGeometry geometry() const override { return m_geometry; }

    void setDocumentName(const QString& name) override { m_name = name; }
    void beginDocument() override;
    DrawingSurface& pageSurface() override;
    void newPage() override;
    void endDocument() override;
    void abortDocument() override;
    bool setupDialog() override;

private:
    void closePage();

    QStringList m_printers;
    PrinterGeometry m_geometry;
    int m_current = 0;
    int m_default = 0;
    DeviceMode m_mode;
    std::vector<Document> m_documents;
    QStringList m_events;
    std::unique_ptr<RecordingSurface> m_surface;
    std::optional<DialogAnswer> m_answer;
    int m_dialogs = 0;
    std::map<int, int> m_driverPaper;
    QString m_name;
    std::set<int> m_blackOnly;
};

}  // namespace tallyrix
