/*
 * Checks that PdfPrinter replaces its target file only when a document is finished, and also
 * checks the command line's PDF output. Pages are drawn through pageSurface between beginDocument
 * and endDocument. After a full disk, an abandoned run or a missing folder, the tests expect the
 * old bytes or no file at all, nothing else in the folder, and a printer that can begin again. The
 * last test runs the built tallyrix6-cli as a child process under the same file-size limit and
 * reads its exit code and output.
 */
#include "print/pdf_printer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include "core/errors.h"
#include "tests/support/printers.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// A sheet with a line and a Japanese text, so that a font goes into the file.
void drawSheet(PdfPrinter& printer, const QString& text) {
    DrawingSurface& surface = printer.pageSurface();
    surface.setFont(TextFont{QStringLiteral("IPAGothic"), 12, 600});
    surface.moveTo(QPoint(100, 100));
    surface.lineTo(QPoint(2000, 100));
    surface.textOut(QPoint(100, 200), text);
}

qsizetype pdfPages(const QByteArray& pdf) {
    // Only page objects are counted: the character after Page must not be s, so the /Pages tree
    // node is left out.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // fromLatin1 turns each byte into one character, so binary streams in the file cannot break
    // the search.
    return QString::fromLatin1(pdf).count(page);
}

// The folder holds the target only: no temporary file is left beside it.
QStringList filesIn(const TempDir& dir) {
    // Hidden and system entries are listed too, so a hidden temporary file left beside the target
    // would fail the comparison.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

TEST(PdfPrinter, OnlyAFinishedDocumentReplacesTheFile) {
    TempDir dir;
    const QString target = dir.file("ledger.pdf");
    writeBytes(target, "the old ledger");
    PdfPrinter printer(target);
    printer.beginDocument();
    drawSheet(printer, QStringLiteral("現金出納帳 1"));
    printer.newPage();
    drawSheet(printer, QStringLiteral("現金出納帳 2"));
    // Two sheets are drawn, but the target still holds its old bytes and no page counts as written
    // until endDocument.
    EXPECT_EQ(readBytes(target), QByteArray("the old ledger"));
    EXPECT_EQ(printer.pagesWritten(), 0);

    printer.endDocument();
    const QByteArray pdf = readBytes(target);
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_EQ(printer.pagesWritten(), 2);
    EXPECT_EQ(filesIn(dir), QStringList{"ledger.pdf"});
}

// A full disk at the end and a run given up half-way both keep the old file
// byte for byte, leave nothing beside it, and the printer prints again after.
TEST(PdfPrinter, AFailedOrAbandonedDocumentKeepsTheOldFile) {
    const struct {
        const char* name;
        bool fullDisk;
    } cases[] = {{"a full disk", true}, {"an abandoned run", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString target = dir.file("ledger.pdf");
        PdfPrinter printer(target);
        printer.beginDocument();
        drawSheet(printer, QStringLiteral("前の帳簿"));
        printer.endDocument();
        // The first finished document gives the bytes that each case below must keep.
        const QByteArray old = readBytes(target);

        printer.beginDocument();
        drawSheet(printer, QStringLiteral("新しい帳簿"));
        printer.newPage();
        drawSheet(printer, QStringLiteral("新しい帳簿 2"));
        if (c.fullDisk) {
            // The limit is declared inside this branch, so its 4096 bytes apply only to this
            // endDocument and are lifted before the reprint below.
            FileSizeLimit diskFull(4096);
            try {
                printer.endDocument();
                ADD_FAILURE() << "a PDF past a full disk was reported as written";
            } catch (const FileError& error) {
                EXPECT_TRUE(error.message().contains(target)) << error.message();
                EXPECT_TRUE(error.message().contains(QStringLiteral("書き込めません")))
                    << error.message();
            }
        } else {
            printer.abortDocument();
        }
        // Either way the old file is intact and the count is back to 0. No document stays open, so
        // pageSurface throws.
        EXPECT_EQ(readBytes(target), old);
        EXPECT_EQ(printer.pagesWritten(), 0);
        EXPECT_EQ(filesIn(dir), QStringList{"ledger.pdf"});
        EXPECT_THROW(printer.pageSurface(), FileError);

        // The same printer object begins a new document, so the failure left it usable.
        printer.beginDocument();
        drawSheet(printer, QStringLiteral("もう一度"));
        printer.endDocument();
        EXPECT_EQ(printer.pagesWritten(), 1);
        EXPECT_NE(readBytes(target), old);
    }
}

TEST(PdfPrinter, AFolderThatIsNotThereFailsBeforeAnyPage) {
    TempDir dir;
    PdfPrinter printer(dir.file("missing/ledger.pdf"));
    try {
        printer.beginDocument();
        ADD_FAILURE() << "a document began in a missing folder";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(dir.file("missing/ledger.pdf"))) << error.message();
    }
    EXPECT_THROW(printer.pageSurface(), FileError);
    // With no document open, endDocument does nothing and throws nothing.
    EXPECT_NO_THROW(printer.endDocument());
    EXPECT_TRUE(filesIn(dir).isEmpty());
}

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the CLI with a fixed date, and with the data folder given through TALLYRIX6_DATA_DIR. It
// waits up to 120000 ms. An exit that is not normal gives exit code -1.
CliRun runPrint(const QString& dataFolder, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALLYRIX6_DATA_DIR"), dataFolder);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TALLYRIX_BIN_DIR "/tallyrix6-cli"),
                  QStringList{QStringLiteral("--today"), QStringLiteral("2016/05/01"),
                              QStringLiteral("print")} +
                      arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The command line on a full disk: the PDF printed before stays, the command
// says why and ends with status 1 instead of counting pages it did not write.
TEST(PdfPrinter, TheCommandLineOnAFullDiskKeepsTheOldPdfAndFails) {
    TempDir dir;
    const QString data = dir.file("data");
    const QString target = dir.file("april.pdf");
    const QStringList arguments{fixture(QStringLiteral("yearfile/business_2015.exv")),
                                QStringLiteral("--report"),
                                QStringLiteral("2"),
                                QStringLiteral("--month"),
                                QStringLiteral("4"),
                                QStringLiteral("--pdf"),
                                target};
    const CliRun first = runPrint(data, arguments);
    // The run without a limit must succeed and report the one page it wrote.
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, QStringLiteral("april.pdf: 1 page\n"));
    const QByteArray old = readBytes(target);

    CliRun full;
    {
        // The child inherits the limit (and the ignored signal of going past it).
        FileSizeLimit diskFull(4096);
        full = runPrint(data, arguments);
    }
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.out, QString());
    EXPECT_TRUE(full.err.startsWith(QStringLiteral("tallyrix6-cli: ファイル ") + target))
        << full.err;
    // The error is a single line on stderr.
    EXPECT_EQ(full.err.count(u'\n'), 1) << full.err;
    EXPECT_EQ(readBytes(target), old);
    EXPECT_EQ(filesIn(dir), QStringList{"april.pdf"});
}

}  // namespace
