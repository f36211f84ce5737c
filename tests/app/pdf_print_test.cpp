/*
 * Tests the PDF entry of QtPrinterService and the print path from the main window, checking that a
 * failed or aborted print leaves an earlier PDF unchanged byte for byte. The first test drives the
 * service directly through beginDocument, pageSurface, endDocument and abortDocument. The second
 * goes from the ledger print command to the preview's print button and reads the prompter's
 * records. Each FileSizeLimit is scoped to a block, so only the print inside that block runs under
 * it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QPushButton>

#include "app/main_window.h"
#include "app/qt_printer_service.h"
#include "core/errors.h"
#include "core/scripted_prompter.h"
#include "print/report_catalogue.h"
#include "print/report_settings.h"
#include "tests/support/printers.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

// The program's "PDFファイルに印刷": its file is replaced only by a complete
// document, and a failure reaches the user.

namespace {

// Index of the last entry of the printer list, which the first test asserts is the PDF entry; with
// an empty list this would be -1.
int pdfEntry(const QtPrinterService& printers) {
    return static_cast<int>(printers.printers().size()) - 1;
}

// Runs one whole document in the order the service takes it: beginDocument opens it, the page
// surface is drawn on, and endDocument finishes it, after which the PDF entry's output file
// exists.
void printOneSheet(QtPrinterService& printers) {
    printers.beginDocument();
    DrawingSurface& surface = printers.pageSurface();
    surface.setFont(TextFont{QStringLiteral("IPAGothic"), 12, 600});
    surface.textOut(QPoint(100, 100), QStringLiteral("帳簿残高"));
    printers.endDocument();
}

TEST(PdfEntry, WritesItsFileOnlyWhenTheDocumentIsComplete) {
    TempDir dir;
    const QString target = dir.file("balances.pdf");
    QtPrinterService printers;
    printers.selectPrinter(pdfEntry(printers));
    ASSERT_TRUE(printers.printsToFile());
    EXPECT_EQ(printers.printers().last(), QStringLiteral("PDFファイルに印刷"));
    // The sheet follows the paper and orientation of the print job.
    printers.setDeviceMode(DeviceMode{9, 0, 1, 1});
    EXPECT_EQ(printers.geometry().sheetWidth, 297);
    EXPECT_EQ(printers.geometry().sheetHeight, 210);

    printers.setOutputFile(target);
    printOneSheet(printers);
    // The bytes of this first complete PDF, compared against after the failed and the aborted
    // runs.
    const QByteArray old = readBytes(target);
    ASSERT_TRUE(old.startsWith("%PDF"));

    {
        FileSizeLimit diskFull(4096);
        EXPECT_THROW(printOneSheet(printers), FileError);
    }
    // A print that threw FileError under the limit leaves the earlier complete file exactly as it
    // was.
    EXPECT_EQ(readBytes(target), old);

    printers.beginDocument();
    printers.abortDocument();
    EXPECT_EQ(readBytes(target), old);
    // Hidden files are listed too, so this also checks that the failed and aborted runs left no
    // second file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"balances.pdf"});
}

// From the print button of the preview to the message: a full disk while the
// ledger prints into a PDF file is told, with the file, and the file stays.
TEST(PdfEntry, AFullDiskInTheWindowIsToldAndKeepsTheOldFile) {
    TempDir tmp;
    TempDir out;
    const Folders folders{installFolderFor(QStringLiteral(TALLYRIX_BIN_DIR)), tmp.file("data")};
    const QString year = tmp.file("business_2015.exv");
    QFile::copy(fixture("yearfile/business_2015.exv"), year);
    QFile::setPermissions(year, QFile::ReadOwner | QFile::WriteOwner);
    ensureDataFolder(folders);
    // The cash book prints on the PDF entry, after the machine's printers.
    writeRememberedPrinter(folders.dataFile(printerSettingsFile(Report::CashBook, 0)),
                           {QStringLiteral("PDFファイルに印刷"),
                            static_cast<int>(QPrinterInfo::availablePrinterNames().size())});
    // An older file already stands at the target, so the test can tell whether the failed print
    // replaced it.
    const QString target = out.file("ledger.pdf");
    writeBytes(target, "%PDF the ledger printed last week");

    ScriptedPrompter prompter;
    MainWindow window(prompter, folders, {QStringLiteral("tallyrix6"), year},
                      [] { return QDateTime(QDate(2015, 5, 10), QTime(9, 30)); });
    window.show();
    QCoreApplication::processEvents();
    // Drops whatever the window's start prompted, so the records read below come only from the
    // print.
    prompter.clear();
    window.action(Command::PrintLedger)->trigger();
    auto* print = window.findChild<QPushButton*>(QStringLiteral("printRun"));
    ASSERT_NE(print, nullptr);
    // Scripts the answer to the save-file prompt the print asks: the path of the target PDF.
    prompter.answerText(target);
    {
        FileSizeLimit diskFull(8192);
        print->click();
    }
    EXPECT_EQ(readBytes(target), QByteArray("%PDF the ledger printed last week"));
    QStringList messages;
    // Every record except the save-file prompt counts as a message to the user; exactly one is
    // expected, naming the file and the cannot-write text.
    for (const ScriptedPrompter::Record& record : prompter.records()) {
        if (record.kind != ScriptedPrompter::Kind::SaveFile) {
            messages.append(record.text);
        }
    }
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|');
    EXPECT_TRUE(messages[0].contains(target)) << messages[0];
    EXPECT_TRUE(messages[0].contains(QStringLiteral("書き込めません"))) << messages[0];
}

}  // namespace
