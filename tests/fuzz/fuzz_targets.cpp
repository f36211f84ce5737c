/*
 * Gathers the fuzz targets: each takes raw bytes, hands them to one of the program's readers (year
 * file, style templates and their composers, settings and layout, lists, change history, code page
 * 932 text, JPEG and bitmap pictures), and calls broken() when a property that should hold does
 * not. A reader that refuses its input throws TallyError, which every target catches as a normal
 * outcome, so only broken(), an abort or a crash marks an input. Targets that read from disk first
 * write the bytes into one scratch data folder, made on first use and shared by all targets for
 * the life of the process. targets() exposes the table by name, and startApplication() makes the
 * offscreen application object once.
 */
#include "tests/fuzz/fuzz_targets.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "analysis/journal_export.h"
#include "analysis/tax_summary.h"
#include "core/bracket_keys.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/line_store.h"
#include "core/program_settings.h"
#include "core/scripted_prompter.h"
#include "entry/description_lists.h"
#include "entry/title_master_model.h"
#include "entry/title_sides.h"
#include "ledger/balances.h"
#include "ledger/cash_count.h"
#include "ledger/holidays.h"
#include "ledger/ledger_model.h"
#include "print/balance_composer.h"
#include "print/ledger_composer.h"
#include "print/list_composer.h"
#include "print/recording_surface.h"
#include "print/report_settings.h"
#include "print/style_header.h"
#include "print/style_page.h"
#include "print/style_picture.h"
#include "print/style_template.h"
#include "print/summary_composer.h"
#include "print/table_composer.h"
#include "settings/layout.h"
#include "tests/support/unrecorded_edit.h"
#include "yearfile/change_history.h"
#include "yearfile/history_file.h"
#include "yearfile/period_table.h"
#include "yearfile/year_file.h"

namespace tallyrix::fuzz {
namespace {

// A fixed today, so that defaults, month keys and dates shown on pages never depend on the clock;
// openYear takes its start year, 2016, from it.
const QDate kToday(2016, 5, 1);

// Wraps the fuzzer's buffer without copying; a null pointer with size 0, as the regression test
// passes, gives an empty view.
QByteArrayView bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)};
}

// A property of the reader that does not hold: the fuzzer keeps the input.
[[noreturn]] void broken(const char* what, QString detail = {}) {
    // The detail is printed with %s, which would stop at the first NUL, so each NUL is written as
    // the two characters \0 to show the whole text.
    detail.replace(QChar(u'\0'), QLatin1String("\\0"));
    std::fprintf(stderr, "fuzz: %s\n%s\n", what, detail.toUtf8().constData());
    // Aborting is what makes libFuzzer count the run as a crash and keep the input.
    std::abort();
}

// A data folder of the process's own, with the subfolders the program makes.
const Folders& scratchFolders() {
    // Function-local statics: the directory lives until the process exits and the folders are
    // built once, on the first call from any target.
    static QTemporaryDir dir;
    static const Folders folders = [] {
        // The subfolders exist up front because writeScratch does not create folders: writing
        // "dialog/window.ini" into a missing folder would fail and end in broken().
        for (const char* sub : {"cldata", "config", "style", "backup", "dialog", "ini"}) {
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        }
        // Both fields of Folders are the same temporary path.
        return Folders{dir.path(), dir.path()};
    }();
    return folders;
}

// Truncates, so bytes left by an earlier, longer input never trail the new ones; a failed or short
// write aborts rather than letting a reader see stale content.
QString writeScratch(const QString& relative, QByteArrayView bytes) {
    const QString path = scratchFolders().dataFile(relative);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size()) {
        broken("cannot write the scratch file", path);
    }
    return path;
}

// ---------------------------------------------------------------- year file

// The year as the program holds it after an open and a refresh, or nothing when
// the open refused the file. As in the program, the year is read over the
// empty start year, whose header values a file without a header keeps.
std::unique_ptr<Workspace> openYear(QByteArrayView bytes) {
    auto ws = std::make_unique<Workspace>();
    applyCalendarDefaults(unrecorded(*ws).periods(), kToday.year());
    // Together with the calendar defaults above, the start year is set before parsing.
    unrecorded(*ws).periods().startYear = kToday.year();
    try {
        // The limit check runs before the parse; any TallyError from the check, the parse, the
        // refresh or the balances makes openYear return nullptr.
        checkTextBytes(bytes, kYearFileLimits, QString());
        parseYearBytes(bytes.toByteArray(), *ws, kToday);
        ScriptedPrompter prompter;
        // An unscripted question is cancelled instead of waiting for a user, so the refresh can
        // never block.
        prompter.setCancelWhenUnscripted(true);
        LedgerModel ledger(*ws, prompter, [] { return kToday; });
        ledger.refresh();
        // Computing the balances rewrites the balance field of entries, so the compared content
        // holds the balances the program itself would write.
        computeBalancesOfBooks(*ws, booksInPanelOrder(*ws), 13);
    } catch (const TallyError&) {
        return nullptr;
    }
    return ws;
}

// What a year holds: the twelve fields of each entry, then the book, period
// and header lines. Fields beyond the twelfth are no part of an entry. Bytes
// that were no code page 932 text were read as U+FFFD and are written as "?":
// the content is taken as the file can hold it.
QStringList yearContent(const Workspace& ws) {
    QStringList content;
    for (int i = 0; i < ws.entries().count(); ++i) {
        content.append(ws.entries().fields(i).join(u'|'));
    }
    const LineStore lines = serialiseYear(ws);
    // Skipping the first count() lines relies on serialiseYear writing the entries before the
    // book, period and header lines.
    for (int i = ws.entries().count(); i < lines.count(); ++i) {
        content.append(lines[i]);
    }
    for (QString& line : content) {
        line = decodeCp932(encodeCp932(line));
    }
    return content;
}

// A file that opens saves to bytes that open to the same year.
void yearFile(const std::uint8_t* data, std::size_t size) {
    const auto ws = openYear(bytesOf(data, size));
    if (!ws) {
        return;
    }
    // The saved bytes are opened under the same defaults as the original; a refusal here is itself
    // a failed property.
    const auto again = openYear(yearFileBytes(*ws));
    if (!again) {
        broken("a saved year does not open again");
    }
    const QStringList before = yearContent(*ws);
    const QStringList after = yearContent(*again);
    if (before != after) {
        qsizetype line = 0;
        while (line < before.size() && line < after.size() && before[line] == after[line]) {
            ++line;
        }
        broken("a saved year opens to another year",
               QStringLiteral("line %1:\n%2\n%3")
                   .arg(line + 1)
                   .arg(before.value(line), after.value(line)));
    }
}

// --------------------------------------------------------------- style files

void renderOnBothSurfaces(const StyleTemplate& lines) {
    StyleHeader header;
    try {
        // The header is read first because the odd and even sheet offsets of the preview come from
        // it.
        header = readStyleHeader(lines);
    } catch (const TallyError&) {
        return;  // the print page refuses such a style before drawing it
    }
    RecordingSurface screen;
    RenderContext preview = RenderContext::preview(screen, 96, 96, 100, 600, 600);
    preview.offsets.oddSheet = {header.oddX, header.oddY};
    preview.offsets.evenSheet = {header.evenX, header.evenY};
    // Errors while drawing are swallowed: only a crash, an abort or a sanitizer report counts
    // against the input.
    try {
        renderStylePage(lines, preview);
    } catch (const TallyError&) {
    }
    RecordingSurface paper({600, 600});
    RenderContext printer = RenderContext::printerPage(paper, 600, 600, 96, 96, 100);
    // The sheet check is set on the printer context only, so the two drawings take different paths
    // through renderStylePage.
    printer.checkSheet = true;
    try {
        renderStylePage(lines, printer);
    } catch (const TallyError&) {
    }
}

// A style file read, upgraded and drawn on the preview and on the printer.
void styleFile(const std::uint8_t* data, std::size_t size) {
    StyleTemplate lines;
    try {
        lines = styleTemplateFromBytes(bytesOf(data, size));
        // An upgrade that throws also ends the input silently, as a read that throws does.
        upgradeStyleTemplate(lines);
    } catch (const TallyError&) {
        return;
    }
    renderOnBothSurfaces(lines);
}

// Forty rows dated by i % 28 + 1 with two digits: i = 1 gives "02", i = 27 gives "28", i = 28
// wraps to "01".
QStringList ledgerRows() {
    QStringList rows;
    for (int i = 1; i <= 40; ++i) {
        rows.append(QStringLiteral("04月%1日(水);売上;row%2;1,000;;%3,000;")
                        .arg(i % 28 + 1, 2, 10, QChar(u'0'))
                        .arg(i)
                        .arg(i));
    }
    return rows;
}

QStringList tableRows() {
    QString heading = QStringLiteral(";");
    for (int k = 0; k < 12; ++k) {
        // Twelve headings from (k + 3) % 12 + 1: k = 0 gives 4, k = 8 gives 12, k = 9 wraps to 1,
        // so the columns run 4 to 12 and then 1 to 3.
        heading += QStringLiteral("%1月度;").arg((k + 3) % 12 + 1);
    }
    QStringList rows{heading + QStringLiteral("科目年間計;")};
    for (int r = 1; r <= 40; ++r) {
        rows.append(QStringLiteral("科目%1;1,000;-2,000;;;;;;;;;;;-1,000;").arg(r));
    }
    return rows;
}

ReportTexts reportTexts() {
    ReportTexts texts;
    texts.today = kToday;
    texts.sideCaption = QStringLiteral("月別科目一覧表");
    texts.bookName = QStringLiteral("全帳簿");
    texts.fiscalYear = QStringLiteral("2015");
    texts.companyName = QStringLiteral("オルベル商店");
    return texts;
}

SummaryPrintFigures summaryFigures() {
    SummaryPrintFigures figures;
    // Cumulative figures grow by one month's amount each time: for m = 11 the cumulative income is
    // 12000, which equals the scale maximum below.
    for (int m = 0; m < 12; ++m) {
        SummaryPrintMonth& month = figures.months[static_cast<size_t>(m)];
        month.income = QStringLiteral("1,000");
        month.cumulativeIncome = QString::number(1000 * (m + 1));
        month.expense = QStringLiteral("-250");
        month.cumulativeExpense = QString::number(-250 * (m + 1));
        month.difference = QStringLiteral("750");
        month.cumulativeDifference = QString::number(750 * (m + 1));
        month.month = QDate(2015, 4, 1).addMonths(m);
    }
    figures.range = QStringLiteral("2015/04/01～2016/03/31");
    figures.scaleMaximum = Amount::fromYen(12000);
    return figures;
}

// A fuzzed template filled by one of the composers (the first byte picks it)
// for the first and second page, each drawn as the print would.
void composers(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the composer, so an empty input has nothing to compose.
    if (size == 0) {
        return;
    }
    // Values 0 to 4 pick the composers named in the switch; 5 falls to the default case, the
    // history page.
    const int which = data[0] % 6;
    StyleTemplate loaded;
    try {
        loaded = styleTemplateFromBytes(bytesOf(data + 1, size - 1));
        upgradeStyleTemplate(loaded);
    } catch (const TallyError&) {
        return;
    }
    ScriptedPrompter prompter;
    prompter.setCancelWhenUnscripted(true);
    for (int page = 1; page <= 2; ++page) {
        // Each page starts from a copy of the loaded template, so page 2 is never composed over
        // what page 1 filled in.
        StyleTemplate lines = loaded;
        int counter = page;
        try {
            switch (which) {
            case 0: {
                LedgerPrintValues v;
                v.bookKind = BookKind::Cash;
                v.bookName = v.mainTitle = QStringLiteral("現金出納帳");
                v.startYear = 2015;
                v.shownYear = QStringLiteral("2015");
                v.shownMonth = QStringLiteral("4");
                v.currentMonth = 4;
                // The two pages differ in their paper choice, 0 then 1, so both are reached; the
                // table composer does the same with B4 paper on page 2 only.
                v.paperChoice = page - 1;
                v.today = kToday;
                composeLedgerPage(lines, ledgerRows(), counter, v);
                break;
            }
            case 1: {
                TablePrintValues v;
                v.b4Paper = page == 2;
                v.fiscalYear = QStringLiteral("2015/04/01～2016/03/31");
                v.sideCaption = QStringLiteral("月別科目一覧表");
                v.today = kToday;
                composeTablePage(lines, tableRows(), counter, v, prompter);
                break;
            }
            case 2:
                composeSummaryPage(lines, summaryFigures(), reportTexts(), counter);
                break;
            case 3:
                composeGraphPage(lines, summaryFigures(), reportTexts(), counter);
                break;
            case 4: {
                BalancePrintValues v;
                v.books = {{QStringLiteral("現金出納帳"), QStringLiteral("1,000")},
                           {QStringLiteral("預金：銀行"), QStringLiteral("-20")}};
                v.titleLabel = QStringLiteral("帳簿残高");
                v.range = QStringLiteral("2015/04/01～2015/04/30");
                v.totals = {QStringLiteral("1,000"), QStringLiteral("20"),
                            QStringLiteral("980")};
                composeBalancePage(lines, v, reportTexts(), counter);
                break;
            }
            default: {
                QStringList rows;
                for (int r = 0; r < 30; ++r) {
                    rows.append(QStringLiteral("2016/04/%1 10:00;変更;現金出納帳;売上;金額 1,000→2,000;")
                                    .arg(r % 28 + 1));
                }
                composeHistoryPage(lines, rows, counter,
                                   {kToday, QStringLiteral("y.history.csv"), {}});
                break;
            }
            }
        } catch (const TallyError&) {
            // A page the composer refused is not drawn, but the next page is still tried.
            continue;
        }
        renderOnBothSurfaces(lines);
    }
}

// ------------------------------------------------------ settings and layout

// A bracket-key file read as every settings file of the data folder.
void settingsFile(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes = bytesOf(data, size);
    try {
        // The same bytes serve as the program settings file, and every reader below reads that one
        // file.
        const QString settings = writeScratch(programSettingsFileName(), bytes);
        readProgramSettings(settings);
        ReportSettings report;
        readReportSettings(settings, report);
        readRememberedPrinter(settings);
        forEachBracketKey(settings, [](const QString&, const QString&) {});
        // The bytes are also written as the window placement file that loadWindowPlacement finds
        // by folder and name.
        writeScratch(QStringLiteral("dialog/window.ini"), bytes);
        loadWindowPlacement(scratchFolders().dataFile(QStringLiteral("dialog")),
                            QStringLiteral("window"));
    } catch (const TallyError&) {
    }
}

// The layout file, then the widths a screen 1920 pixels wide can show.
void layoutFile(const std::uint8_t* data, std::size_t size) {
    // Outside the try: only a failed write of the scratch file ends the run here, through
    // broken().
    writeScratch(layoutFileName(), bytesOf(data, size));
    Layout layout;
    try {
        loadLayout(scratchFolders(), layout);
    } catch (const TallyError&) {
        return;
    }
    clampToScreen(layout, 1920);
    // After clamping to a 1920-pixel screen, the left panel must lie in 1 to 960 and the side
    // pages in 0 to 1920.
    if (layout.leftPanelWidth < 1 || layout.leftPanelWidth > 960 ||
        layout.sidePagesWidth < 0 || layout.sidePagesWidth > 1920) {
        broken("a clamped layout the screen cannot show");
    }
    for (int width : layout.ledgerColumnWidths) {
        if (width < 0 || width > 1920) {
            broken("a clamped ledger column the screen cannot show");
        }
    }
}

// --------------------------------------------------------------------- lists

// The same bytes as the title master, a description list, the income titles
// and the holiday list.
void lists(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes = bytesOf(data, size);
    const Folders& folders = scratchFolders();
    ScriptedPrompter prompter;
    prompter.setCancelWhenUnscripted(true);
    try {
        // Each reader sits in its own try, so one refusal does not skip the readers after it.
        writeScratch(accountTitleFile(1), bytes);
        loadAccountTitles(folders, 1);
        AccountTitleGrid titles;
        titles.load(folders.dataFile(accountTitleFile(1)));
    } catch (const TallyError&) {
    }
    try {
        const QString path = writeScratch(descriptionListFile(ListPage::AccountTitles, 1, 1), bytes);
        DescriptionGrid grid;
        grid.load(path);
    } catch (const TallyError&) {
    }
    try {
        writeScratch(incomeTitlesFile(), bytes);
        Workspace ws;
        TitleSides sides(folders, [] { return kToday; });
        sides.isIncome(ws, QStringLiteral("売上"));
    } catch (const TallyError&) {
    }
    // The lists of the journal export and the tax summary: read, or told by file and line.
    for (const QString& list : {journalAccountsFile(), journalTaxFile(), taxLinesFile()}) {
        try {
            writeScratch(list, bytes);
            const JournalSettings settings = readJournalSettings(folders);
            settings.accountOf(BookRef{BookKind::Bank, QStringLiteral("みずほ銀行")});
            readTaxLines(folders);
        } catch (const TallyError&) {
        }
        // Removing the file after each pass leaves only one of the three lists holding fuzzed
        // bytes at a time, so each is read beside the others' absent files.
        QFile::remove(folders.dataFile(list));
    }
    // The counts of the till: a count read, or told by file and line; kept again
    // with every other line left as it was.
    try {
        const CashCountStore store(writeScratch(cashCountFile(), bytes));
        const BookRef cash{BookKind::Cash, QStringLiteral("現金出納帳")};
        // A lookup before any keep reads the fuzzed counts as they stand.
        store.find(cash, QDate(2015, 4, 10));
        CashCount count;
        count.pieces[0] = 1;
        store.keep(cash, QDate(2015, 4, 10), count);
        // A count kept must be found again unchanged; otherwise the run aborts and the input is
        // kept.
        if (store.find(cash, QDate(2015, 4, 10)) != count) {
            std::abort();
        }
    } catch (const TallyError&) {
    }
    Holidays holidays(prompter, folders);
    // The holiday file name is made relative to the data folder so that writeScratch can put the
    // bytes at the path the list reads.
    writeScratch(QDir(folders.data).relativeFilePath(holidays.fileName()), bytes);
    holidays.load();
    // Every month and day from 1 to 31 is asked, including dates that do not exist, such as 2/31.
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
            holidays.isHoliday(month, day);
        }
    }
}

// The history of changes beside a year file, read as its page shows it.
void historyFile(const std::uint8_t* data, std::size_t size) {
    // The year file itself is never written; only the history file whose path HistoryFile derives
    // from it holds the fuzzed bytes.
    const QString yearFile = scratchFolders().dataFile(QStringLiteral("fuzz.exv"));
    const HistoryFile history(yearFile);
    writeScratch(QDir(scratchFolders().data).relativeFilePath(history.path()),
                 bytesOf(data, size));
    try {
        history.lastFingerprint();
        history.records();
    } catch (const TallyError&) {
    }
    ScriptedPrompter prompter;
    prompter.setCancelWhenUnscripted(true);
    ChangeHistoryModel model(yearFile, prompter, scratchFolders().data);
    if (model.load()) {
        // Every kind choice is applied in turn before the rows are printed.
        for (int kind = 0; kind < ChangeHistoryModel::kindChoices().size(); ++kind) {
            model.setKind(kind);
        }
        model.printRows();
    }
}

// -------------------------------------------------------- text and pictures

// Decoding never fails, and what code page 932 holds comes back unchanged.
void cp932(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes = bytesOf(data, size);
    const QString text = decodeCp932(bytes.data(), bytes.size());
    const QByteArray encoded = encodeCp932(text);
    // Text that can be encoded must decode back exactly and have a byte length equal to its
    // encoding; text that cannot must name an offending character.
    if (isCp932Encodable(text)) {
        if (decodeCp932(encoded) != text) {
            broken("an encodable text does not come back", text);
        }
        if (cp932ByteLength(text) != encoded.size()) {
            broken("the byte length is not that of the encoding", text);
        }
    } else if (firstNonCp932Character(text).isEmpty()) {
        broken("a text that cannot be encoded names no character", text);
    }
    // Small limits test cutting at or inside a character: with limit 1 and a leading two-byte
    // character, the cut text may hold at most one byte.
    for (int limit : {0, 1, 2, 3, 17}) {
        if (cp932ByteLength(cutToCp932Bytes(text, limit)) > limit) {
            broken("a cut text is longer than its limit", text);
        }
    }
}

void checkPicture(const QImage& image) {
    // The product is taken in 64 bits because width times height can pass the int range; a null
    // image, a refused picture, passes.
    if (!image.isNull() && qint64(image.width()) * image.height() > kMaxPicturePixels) {
        broken("a picture beyond the pixel limit was decoded");
    }
}

void jpeg(const std::uint8_t* data, std::size_t size) {
    checkPicture(decodeJpeg(bytesOf(data, size).toByteArray()));
}

void bitmap(const std::uint8_t* data, std::size_t size) {
    checkPicture(decodeBitmap(bytesOf(data, size).toByteArray()));
}

// The names are those read from TALLYRIX6_FUZZ_TARGET and used as the regression test's parameter
// names.
const Target kTargets[] = {
    {"year_file", yearFile},     {"style_file", styleFile}, {"composers", composers},
    {"settings_file", settingsFile}, {"layout_file", layoutFile}, {"lists", lists},
    {"history_file", historyFile}, {"cp932", cp932},         {"jpeg", jpeg},
    {"bitmap", bitmap},
};

}  // namespace

std::span<const Target> targets() {
    return kTargets;
}

void startApplication() {
    // Any existing application object, of whatever class, is taken as enough.
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    // The offscreen platform lets fonts and image readers work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, since Qt requires argc and argv to stay valid for the whole life of the application
    // object, itself kept until the process exits.
    static int argc = 1;
    static char name[] = "tallyrix6-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

}  // namespace tallyrix::fuzz
