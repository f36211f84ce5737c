#include <gtest/gtest.h>

#include <QDir>
#include <QLine>
#include <QRect>
#include <QRegularExpression>
#include <functional>
#include <map>
#include <set>

#include "core/cp932.h"
#include "core/errors.h"
#include "core/format_settings.h"
#include "print/recording_surface.h"
#include "print/render_context.h"
#include "print/report_catalogue.h"
#include "print/report_settings.h"
#include "print/sheet_render.h"
#include "print/style_header.h"
#include "print/style_line.h"
#include "print/style_page.h"
#include "print/style_template.h"
#include "tests/support/temp_dir.h"

// The style files the install folder ships: one for every choice the print
// page can name (plain paper and the pre-printed forms), each a whole page on
// its paper, with a slot for every row the composers fill, whose texts stay
// inside their ruled cells (a form's boxes as its check sheet prints them) and
// inside the printable area when filled with the longest values they take.

namespace tallyrix {
namespace {

const QString kStyleFolder = QStringLiteral(TALLYRIX_STYLE_DIR);

QStringList styleFileNames() {
    return QDir(kStyleFolder).entryList(QDir::Files, QDir::Name);
}

StyleTemplate styleLines(const QString& name) {
    return loadStyleTemplate(QDir(kStyleFolder).filePath(name));
}

QString fieldOf(const QString& line, int n) {
    return lastFieldUpTo(line, n);
}

// The composer that fills a shipped style, by the report whose name it has.
Composer composerOf(const QString& name) {
    for (const ReportSpec& spec : reportCatalogue()) {
        for (const StyleChoices& choices : styleChoicesOf(spec.report)) {
            if (styleFileName(spec.report, choices) == name) {
                return spec.composer;
            }
        }
    }
    return Composer::Ledger;
}

// A pre-printed form's style: the values only, on the form's boxes.
bool isForm(const QString& name) {
    for (const ReportSpec& spec : reportCatalogue()) {
        for (const StyleChoices& choices : styleChoicesOf(spec.report)) {
            if (spec.isForm(choices.paper) && styleFileName(spec.report, choices) == name) {
                return true;
            }
        }
    }
    return false;
}

// The sheet in millimetres as the header line names it.
QSize sheetOf(const StyleHeader& header) {
    const QSize portrait = header.paperSize == 12   ? QSize(250, 353)
                           : header.paperSize == 13 ? QSize(182, 257)
                                                    : QSize(210, 297);
    return header.orientation == 1 ? portrait.transposed() : portrait;
}

TEST(StyleAssets, TheFolderHoldsTheFileOfEveryPlainPaperChoiceAndNothingElse) {
    // The names the print page itself builds for its choices.
    const QStringList wanted = shippedStyleNames();
    const std::set<QString> expected(wanted.begin(), wanted.end());
    const QStringList names = styleFileNames();
    const std::set<QString> present(names.begin(), names.end());
    for (const QString& name : expected) {
        EXPECT_TRUE(present.count(name)) << "missing: " << name.toStdString();
    }
    for (const QString& name : present) {
        EXPECT_TRUE(expected.count(name))
            << "not a style the print page names: " << name.toStdString();
    }
}

TEST(StyleAssets, EveryFileIsCp932TextWithCrLfAfterEveryLineAndNoEmptyLine) {
    for (const QString& name : styleFileNames()) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = test::readBytes(QDir(kStyleFolder).filePath(name));
        const QString text = decodeCp932(bytes);
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
        EXPECT_EQ(encodeCp932(text), bytes);
        ASSERT_TRUE(text.endsWith(QLatin1String("\r\n")));
        const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
        for (const QString& line : lines) {
            EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n'));
            // An empty line would end the page there.
            EXPECT_FALSE(line.isEmpty());
        }
    }
}

TEST(StyleAssets, TheHeaderNamesThePaperOrientationAndAutomaticTray) {
    fixFormatSettings();
    for (const QString& name : styleFileNames()) {
        SCOPED_TRACE(name.toStdString());
        const StyleTemplate lines = styleLines(name);
        EXPECT_EQ(styleVersion(lines), QStringLiteral("Ver1.1"));
        const StyleHeader header = readStyleHeader(lines);
        const bool landscape = composerOf(name) == Composer::Table ||
                               composerOf(name) == Composer::Graph ||
                               composerOf(name) == Composer::History;
        // The forms are B5 loose-leaf sheets.
        EXPECT_EQ(header.paperSize, isForm(name)                           ? 13
                                    : name.startsWith(QLatin1String("B4")) ? 12
                                                                           : 9);
        EXPECT_EQ(header.orientation, landscape ? 1 : 0);
        EXPECT_EQ(header.paperSource, 7);
        EXPECT_TRUE(header.oddX.isZero() && header.oddY.isZero() && header.evenY.isZero());
        // A back side's boxes stand where its holes are not; plain paper has one side.
        EXPECT_EQ(header.evenX.isZero(), !isForm(name));
    }
}

// The placeholders each report's composer fills, slot by slot.
QStringList slotPlaceholders(const QString& name, const StyleTemplate& lines, int& rows) {
    rows = 0;
    for (const QString& line : lines.mid(1)) {
        const QString text = fieldOf(line, 20);
        if (text.startsWith(QLatin1String("#maxline="))) {
            rows = text.mid(9).toInt();
            break;
        }
    }
    QStringList wanted;
    const auto nn = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    switch (composerOf(name)) {
        case Composer::Ledger:
            for (int s = 1; s <= rows; ++s) {
                if (isForm(name)) {
                    // The form's values: the date digits, the title, the
                    // description and the amounts without separators.
                    for (const char* p : {"#ca_", "#ib_", "#ic_", "#cd_", "#ce_", "#cf_"}) {
                        wanted << QString::fromLatin1(p) + nn(s);
                    }
                    continue;
                }
                for (const char* p : {"#ia_", "#ic_", "#id_", "#ie_", "#if_"}) {
                    wanted << QString::fromLatin1(p) + nn(s);
                }
                if (name.contains(QStringLiteral("_月分1"))) {
                    wanted << QStringLiteral("#ib_") + nn(s);
                }
            }
            break;
        case Composer::Table:
            for (int row = 0; row <= rows; ++row) {
                for (char letter = row == 0 ? 'b' : 'a'; letter <= 'n'; ++letter) {
                    wanted << QStringLiteral("#k%1_").arg(QLatin1Char(letter)) + nn(row);
                }
            }
            break;
        case Composer::Summary:
            for (int m = 1; m <= 13; ++m) {
                for (const char* p : {"#income", "#expense", "#sagaku"}) {
                    wanted << QString::fromLatin1(p) + nn(m);
                }
                if (m <= 12) {
                    for (const char* p : {"#rincome", "#rexpense", "#rsagaku", "#y", "#m"}) {
                        wanted << QString::fromLatin1(p) + nn(m);
                    }
                }
            }
            break;
        case Composer::Balances:
            for (int k = 1; k <= 56; ++k) {
                wanted << QStringLiteral("#notename") + nn(k) << QStringLiteral("#notezan") + nn(k);
            }
            wanted << "#notetitle_m"
                   << "#notetitle_s"
                   << "#income"
                   << "#expense"
                   << "#sagaku";
            break;
        case Composer::History:
            for (int s = 1; s <= rows; ++s) {
                for (const char* p : {"#hw_", "#hk_", "#hb_", "#hc_", "#hd_"}) {
                    wanted << QString::fromLatin1(p) + nn(s);
                }
            }
            wanted << "#FN"
                   << "#pg";
            break;
        case Composer::TaxSummary:
            for (int s = 1; s <= rows; ++s) {
                for (const char* p : {"#tl_", "#ta_", "#tt_"}) {
                    wanted << QString::fromLatin1(p) + nn(s);
                }
            }
            wanted << "#range"
                   << "#OF"
                   << "#pg";
            break;
        case Composer::ConsumptionTax:
            for (int s = 1; s <= rows; ++s) {
                for (const char* p : {"#xs_", "#xl_", "#xn_", "#xi_", "#xr_", "#xa_"}) {
                    wanted << QString::fromLatin1(p) + nn(s);
                }
            }
            wanted << "#range"
                   << "#OF"
                   << "#pg";
            break;
        case Composer::CashCount:
            for (int s = 1; s <= rows; ++s) {
                for (const char* p : {"#md_", "#mn_", "#ma_"}) {
                    wanted << QString::fromLatin1(p) + nn(s);
                }
            }
            wanted << "#CD"
                   << "#CB"
                   << "#CT"
                   << "#CZ"
                   << "#CW"
                   << "#CA"
                   << "#OF";
            break;
        case Composer::Graph:
            for (int m = 1; m <= 12; ++m) {
                for (const char* p :
                     {"#inc", "#rinc", "#exp", "#rexp", "#sag", "#rsag", "#y", "#m"}) {
                    wanted << QString::fromLatin1(p) + nn(m);
                }
            }
            // The amounts of the scale lines.
            wanted << "#scale25"
                   << "#scale50"
                   << "#scale75"
                   << "#scale100";
            break;
    }
    return wanted;
}

// The placeholders of a line, as whole tokens ("#ia_01", "#PY", "#y01", "#notetitle_m",
// "#scale100").
QStringList tokensOf(const QString& text) {
    static const QRegularExpression token(
        QStringLiteral("#[A-Za-z]+(?:_[a-z](?![a-z])|_?[0-9]{2,3})?"));
    QStringList tokens;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        tokens << it.next().captured();
    }
    return tokens;
}

bool isAmountToken(const QString& token) {
    static const QRegularExpression amount(
        QStringLiteral("^#([ic][def]_|k[b-n]_(?!00)|r?(income|expense|sagaku|inc|exp|sag)[0-9]{2}|"
                       "scale|notezan|ta_|m[na]_|x[nia]_|C[TZ]$|income$|"
                       "expense$|sagaku$)"));
    return amount.match(token).hasMatch();
}

// The reports whose rows are numbered slots up to the row count.
bool isListed(Composer report) {
    return report == Composer::Ledger || report == Composer::Table || report == Composer::History ||
           report == Composer::TaxSummary || report == Composer::CashCount ||
           report == Composer::ConsumptionTax;
}

TEST(StyleAssets, EveryRowSlotHasItsPlaceholderOnceAndEveryAmountIsRightAligned) {
    fixFormatSettings();
    for (const QString& name : styleFileNames()) {
        SCOPED_TRACE(name.toStdString());
        const StyleTemplate lines = styleLines(name);
        int rows = 0;
        const QStringList wanted = slotPlaceholders(name, lines, rows);
        const Composer report = composerOf(name);
        if (isListed(report)) {
            EXPECT_GE(rows, 2);
        }
        std::map<QString, int> found;
        for (const QString& line : lines.mid(1)) {
            for (const QString& token : tokensOf(fieldOf(line, 20))) {
                ++found[token];
                // A negative pitch makes x the right end; the composers' smaller
                // types for long amounts keep it there.
                if (isAmountToken(token)) {
                    EXPECT_LT(fieldOf(line, 18).toDouble(), 0) << token.toStdString();
                }
            }
        }
        for (const QString& placeholder : wanted) {
            EXPECT_EQ(found[placeholder], 1) << placeholder.toStdString();
        }
        // No slot beyond the row count: its row would never be filled.
        const QString beyond = QStringLiteral("_%1").arg(rows + 1, 2, 10, QLatin1Char('0'));
        for (const auto& [token, count] : found) {
            EXPECT_FALSE(isListed(report) && token.endsWith(beyond)) << token.toStdString();
        }
    }
}

// A surface that also keeps the straight lines drawn and the box of every text
// (leading blanks left out: they only centre a title).
class GeometrySurface : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;

    struct TextBox {
        QRect box;
        QString text;
    };
    std::vector<QLine> lines;
    std::vector<TextBox> texts;

    void moveTo(QPoint point) override {
        m_at = point;
        RecordingSurface::moveTo(point);
    }
    void lineTo(QPoint point) override {
        lines.emplace_back(m_at, point);
        m_at = point;
        RecordingSurface::lineTo(point);
    }
    void textOut(QPoint topLeft, const QString& text) override {
        const int height = std::abs(font().pixelHeight());
        int left = topLeft.x();
        int width = 0;
        bool leading = true;
        for (QChar c : text) {
            const int w = cp932ByteLength(QString(c)) == 1 ? height / 2 : height;
            if (leading && (c == u' ' || c == u'\u3000')) {
                left += w;
                continue;
            }
            leading = false;
            width += w;
        }
        if (width > 0) {
            texts.push_back({QRect(left, topLeft.y(), width, height), text});
        }
        RecordingSurface::textOut(topLeft, text);
    }

private:
    QPoint m_at;
};

bool crosses(const QRect& box, const QLine& line) {
    const int right = box.x() + box.width();
    const int bottom = box.y() + box.height();
    if (line.x1() == line.x2()) {
        const int top = std::min(line.y1(), line.y2());
        const int end = std::max(line.y1(), line.y2());
        return box.x() < line.x1() && line.x1() < right && box.y() < end && top < bottom;
    }
    if (line.y1() == line.y2()) {
        const int start = std::min(line.x1(), line.x2());
        const int end = std::max(line.x1(), line.x2());
        return box.y() < line.y1() && line.y1() < bottom && box.x() < end && start < right;
    }
    return false;  // the strokes through unused cells
}

// A value the composers write for a placeholder, and the type they switch the
// item to for it (empty: the style's own).
struct Filling {
    Filling(const char* v = "", const char* s = "", const char* p = "")
        : value(QString::fromUtf8(v)), size(QString::fromUtf8(s)), pitch(QString::fromUtf8(p)) {}
    Filling(const QString& v) : value(v) {}
    QString value;
    QString size;
    QString pitch;
};

// The longest values of each report's placeholders, by token without its slot
// number; the types are those the composers choose for texts of that length.
Filling fillingFor(Composer report, const QString& token, bool b4) {
    static const QRegularExpression slot(QStringLiteral("_?[0-9]{2,3}$"));
    const QString key = QString(token).remove(0, 1).remove(slot);
    const QString bookTitle = QStringLiteral("みずほ銀行本店普通預－福利厚生費交際費");
    const QString book = QStringLiteral("みずほ銀行本店普通預");
    const QString longText =
        QStringLiteral("電車代　東京～大阪　出張（営業部）　《みずほ銀行本店普通預》");
    const std::map<QString, Filling> common{
        {"Y", {"2025"}},
        {"M", {"12"}},
        {"D", {"31"}},
        {"W", {"水"}},
        {"pg", {"12"}},
        {"OF", {"株式会社タリリックス商会　本社経理部　第二課　御中"}},
        {"date", {"2025/12/31"}},
        {"range", {"2025年04月01日～2026年03月31日"}},
        {"TL", {"福利厚生費交際費明細表"}},
        {"y", {"2025"}},
        {"m", {"12"}},
        {"PY", {"2025/04/01～2026/03/31"}},
    };
    std::map<QString, Filling> own;
    switch (report) {
        case Composer::Ledger: {
            // The centring blanks of a 19-character title: 28 - 19.
            own = {{"tl", {QString(9, u' ') + bookTitle}},
                   {"NS", {bookTitle}},
                   {"PY", {"2025年12月"}},
                   {"PM", {"12"}},
                   {"PR", {"2025年11月21日～2025年12月20日"}},
                   {"KF", {"福利厚生費交際費"}},
                   {"ia", {"12月31日"}},
                   {"ib", {"福利厚生費交際費"}},
                   {"ic", {longText}},
                   // The longest amounts, set smaller by the composer.
                   {"id", {"-99,999,999,999", "9", "-1.6"}},
                   {"ie", {"-99,999,999,999", "9", "-1.6"}},
                   {"if", {"-99,999,999,999", "9", "-1.6"}},
                   // On a form: the date digits and the amounts without separators.
                   {"ca", {"1231"}},
                   {"cd", {"1234567890"}},
                   {"ce", {"1234567890"}},
                   {"cf", {"-1234567890"}}};
            break;
        }
        case Composer::Table: {
            if (key == QLatin1String("notesname")) {
                return {book};
            }
            if (!key.startsWith(u'k')) {
                break;
            }
            if (token.endsWith(QLatin1String("_00"))) {
                return {token.startsWith(QLatin1String("#kn")) ? "科目年間計" : "10月度"};
            }
            if (key == QLatin1String("ka")) {
                return {longText};
            }
            if (key == QLatin1String("kn")) {
                return {"-123,456,789,012"};
            }
            // Every length the composer has a type for, a shorter one that keeps
            // the style's, and longer ones that the renderer sets smaller.
            static const struct {
                QString value;
                Filling a4, b4;
            } amounts[] = {
                {"1,234,567", {}, {}},
                {"12,345,678", {"", "9", "-1.7"}, {"", "10", "-2.1"}},
                {"-12,345,678", {"", "9", "-1.5"}, {"", "10", "-2"}},
                {"-123,456,789", {"", "8", "-1.3"}, {"", "10", "-1.7"}},
                {"1,234,567,890", {"", "8", "-1.3"}, {"", "10", "-1.7"}},
                {"12,345,678,901", {}, {}},
                {"-123,456,789,012", {}, {}},
            };
            const auto& a = amounts[(key.at(1).unicode() - u'b') % std::size(amounts)];
            Filling f = b4 ? a.b4 : a.a4;
            f.value = a.value;
            return f;
        }
        case Composer::Summary:
            own = {{"notesname", {book}},
                   {"income", {"123,456,789,012", "9", "-1.6"}},
                   {"rincome", {"123,456,789,012", "9", "-1.6"}},
                   {"expense", {"123,456,789,012", "9", "-1.6"}},
                   {"rexpense", {"123,456,789,012", "9", "-1.6"}},
                   {"sagaku", {"-123,456,789,012"}},
                   {"rsagaku", {"-123,456,789,012"}}};
            break;
        case Composer::Balances:
            own = {{"notename", {QStringLiteral("預金|") + book}},
                   {"notezan", {"-123,456,789,012"}},
                   {"notetitle_m", {"現金出納帳   "}},
                   {"notetitle_s", {"預金 " + book}},
                   {"income", {"123,456,789,012"}},
                   {"expense", {"123,456,789,012"}},
                   {"sagaku", {"-123,456,789,012"}}};
            break;
        case Composer::History:
            own = {{"hw", {"2026/12/31 23:59:59"}},
                   {"hk", {"不一致"}},
                   {"hb", {"預金 みずほ銀行本店普通預"}},
                   {"hc", {"2025/12/31 福利厚生費交際費 " + longText + " 支出 1,234,567,890"}},
                   {"hd", {"摘要: " + longText + " → " + longText}},
                   {"FN", {"/home/user/Documents/帳簿/2025年度/オルベル商店_2025.history.csv"}}};
            break;
        case Composer::CashCount:
            own = {{"md", {"10,000円"}},
                   {"mn", {"9,999,999"}},
                   {"ma", {"99,999,990,000"}},
                   {"CD", {"2025年12月31日"}},
                   {"CB", {"小口現金 " + book}},
                   {"CT", {"999,999,999,999"}},
                   {"CZ", {"-999,999,999,999"}},
                   {"CS", {"不足 1,999,999,999,998円"}},
                   {"CW", {"不足"}},
                   {"CA", {"1,999,999,999,998"}}};
            break;
        case Composer::ConsumptionTax:
            own = {{"xs", {"課税標準"}},
                   {"xl", {"課税仕入 8%（軽減） 経過措置 2028/10/01～2030/09/30"}},
                   {"xn", {"99,999"}},
                   {"xi", {"-123,456,789,012"}},
                   {"xr", {"100/110"}},
                   {"xa", {"-123,456,789,012"}}};
            break;
        case Composer::TaxSummary:
            own = {{"tl", {"売上(収入)金額"}},
                   {"ta", {"-123,456,789,012"}},
                   {"tt", {"福利厚生費交際費、" + longText + "、" + longText}}};
            break;
        case Composer::Graph:
            own = {{"notename", {book}},
                   {"inc", {"123,456,789,012", "9", "-1.6"}},
                   {"rinc", {"123,456,789,012", "9", "-1.6"}},
                   {"exp", {"123,456,789,012", "9", "-1.6"}},
                   {"rexp", {"123,456,789,012", "9", "-1.6"}},
                   {"sag", {"-123,456,789,012"}},
                   {"rsag", {"-123,456,789,012"}},
                   {"scale", {"1,234,567,890,123"}}};
            break;
    }
    if (auto it = own.find(key); it != own.end()) {
        return it->second;
    }
    if (auto it = common.find(key); it != common.end()) {
        return it->second;
    }
    ADD_FAILURE() << "no value for " << token.toStdString();
    return {};
}

StyleTemplate filledWithLongestValues(const QString& name, StyleTemplate lines) {
    const Composer report = composerOf(name);
    const bool b4 = name.startsWith(QLatin1String("B4"));
    for (QString& line : lines) {
        const QString text = fieldOf(line, 20);
        if (!text.contains(u'#')) {
            continue;
        }
        if (text.startsWith(QLatin1String("#maxline="))) {
            line = fillText(line, text, QString(), false);
            continue;
        }
        for (const QString& token : tokensOf(text)) {
            const Filling f = fillingFor(report, token, b4);
            if (!f.size.isEmpty()) {
                line = setAmountType(line, f.size, f.pitch);
            }
            line = fillText(line, token, f.value, false);
        }
    }
    return lines;
}

TEST(StyleAssets, FilledWithTheLongestValuesEveryTextStaysInItsCellAndOnThePrintableArea) {
    fixFormatSettings();
    // A 600 dpi printer with quarter-inch margins, wider than most.
    constexpr int dpi = 600;
    constexpr double margin = 6.35;
    for (const QString& name : styleFileNames()) {
        SCOPED_TRACE(name.toStdString());
        const StyleTemplate lines = filledWithLongestValues(name, styleLines(name));
        const StyleHeader header = readStyleHeader(lines);
        const QSize sheet = sheetOf(header);
        const QRect printable(0, 0, static_cast<int>((sheet.width() - 2 * margin) * dpi / 25.4),
                              static_cast<int>((sheet.height() - 2 * margin) * dpi / 25.4));
        // A form prints on both sides; its boxes are measured as a check sheet
        // draws them.
        for (const bool evenSheet :
             isForm(name) ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
            SCOPED_TRACE(evenSheet ? "even sheet" : "odd sheet");
            GeometrySurface surface(QSize(dpi, dpi));
            RenderContext context = RenderContext::printerPage(surface, dpi, dpi, 96, 96, 100);
            if (isForm(name)) {
                context.checkSheet = true;
                context.report = Report::CashBook;
                context.paperChoice = 1;
                context.offsets = {
                    {header.oddX, header.oddY}, {header.evenX, header.evenY}, evenSheet};
            }
            renderStylePage(lines, context);
            ASSERT_FALSE(surface.texts.empty());
            for (const auto& text : surface.texts) {
                EXPECT_TRUE(printable.contains(text.box))
                    << text.text.toStdString() << " at " << text.box.x() << "," << text.box.y()
                    << " " << text.box.width() << "x" << text.box.height();
                for (const QLine& line : surface.lines) {
                    EXPECT_FALSE(crosses(text.box, line))
                        << "\"" << text.text.toStdString() << "\" crosses the line from "
                        << line.x1() << "," << line.y1() << " to " << line.x2() << "," << line.y2();
                }
            }
            EXPECT_EQ(surface.lines.empty(), false);
            for (const QLine& line : surface.lines) {
                EXPECT_TRUE(printable.contains(line.p1()) && printable.contains(line.p2()));
            }
            // Amounts draw one character at a time: a "…" of its own would be an
            // amount cut. The longest ones are set smaller instead.
            for (const QString& call : surface.callsStartingWith(QStringLiteral("textOut "))) {
                EXPECT_FALSE(call.endsWith(QStringLiteral(" …"))) << call.toStdString();
            }
        }
    }
}

// The white columns between an amount and the rule to its right, on a sheet
// rendered as the printer draws it: the amount's item (right end x, top y in
// mm) and its type size name the band of its digits.
int whiteBeforeRule(const QImage& sheet, const PreviewGeometry& g, const QString& item) {
    const double mmToPixels = g.zoomedResolutionX / 25.4;
    const int x = g.printableArea.x() + static_cast<int>(fieldOf(item, 6).toDouble() * mmToPixels);
    const int y = g.printableArea.y() + static_cast<int>(fieldOf(item, 7).toDouble() * mmToPixels);
    const int em = static_cast<int>(fieldOf(item, 15).toDouble() * 25.4 / 72 * mmToPixels);
    const auto dark = [&](int column, int row) { return qGray(sheet.pixel(column, row)) < 128; };
    // The digits stand between these rows; a rule runs through them and on
    // above and below them, where no digit reaches.
    const int top = y + em / 6, bottom = y + em * 7 / 8;
    const int above = y + em / 40, below = y + em;
    for (int column = x - em; column < x + 4 * em && column < sheet.width(); ++column) {
        bool rule = dark(column, above) && dark(column, below);
        for (int row = top; row <= bottom && rule; ++row) {
            rule = dark(column, row);
        }
        if (!rule) {
            continue;
        }
        int white = 0;
        for (int c = column - 1; c > x - em; --c, ++white) {
            bool blank = true;
            for (int row = top; row <= bottom && blank; ++row) {
                blank = !dark(c, row);
            }
            if (!blank) {
                break;
            }
        }
        return white;
    }
    return -1;
}

// A year's total keeps from the table's heavy frame at least the room a
// month's amount keeps from its thin rule: it does not touch the frame.
TEST(StyleAssets, TheYearTotalsOfTheTablesKeepClearOfTheFrame) {
    fixFormatSettings();
    for (const QString& name : styleFileNames()) {
        if (composerOf(name) != Composer::Table) {
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        const StyleTemplate lines = filledWithLongestValues(name, styleLines(name));
        SheetOptions options;
        options.printerMode = true;
        options.zoomPercent = 200;
        const StyleHeader header = readStyleHeader(lines);
        const QSize paper = sheetOf(header);
        options.printer.sheetWidth = paper.width();
        options.printer.sheetHeight = paper.height();
        options.printer.printableWidth = paper.width() - 2 * options.printer.offsetX;
        options.printer.printableHeight = paper.height() - 2 * options.printer.offsetY;
        const RenderedSheet rendered = renderPreviewSheet(lines, options);
        ASSERT_TRUE(rendered.error.isEmpty()) << rendered.error.toStdString();
        const PreviewGeometry g =
            previewGeometry(options.printer, options.screenResolution, options.zoomPercent);
        const auto itemOf = [&](const QString& placeholder) {
            const StyleTemplate original = styleLines(name);
            for (qsizetype n = 0; n < original.size(); ++n) {
                if (fieldOf(original[n], 20) == placeholder) {
                    return lines[n];
                }
            }
            return QString();
        };
        const int month = whiteBeforeRule(rendered.image, g, itemOf(QStringLiteral("#kl_01")));
        const int year = whiteBeforeRule(rendered.image, g, itemOf(QStringLiteral("#kn_01")));
        EXPECT_GT(month, 0);
        EXPECT_GE(year, month);
    }
}

TEST(StyleAssets, AFormPrintsItsValuesOnlyAndItsBoxesOnACheckSheet) {
    fixFormatSettings();
    for (const QString& name : styleFileNames()) {
        if (!isForm(name)) {
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        const StyleTemplate lines = filledWithLongestValues(name, styleLines(name));
        for (const bool checkSheet : {false, true}) {
            GeometrySurface surface(QSize(600, 600));
            RenderContext context = RenderContext::printerPage(surface, 600, 600, 96, 96, 100);
            context.checkSheet = checkSheet;
            renderStylePage(lines, context);
            // The form has its own rules and headings.
            EXPECT_EQ(surface.lines.empty(), !checkSheet);
            const bool heading = std::any_of(surface.texts.begin(), surface.texts.end(),
                                             [](const auto& t) { return t.text == u"差引残高"; });
            EXPECT_EQ(heading, checkSheet);
            // The values print on both.
            EXPECT_TRUE(std::any_of(surface.texts.begin(), surface.texts.end(),
                                    [](const auto& t) { return t.text == u"福利厚生費交際費"; }));
        }
    }
}

TEST(StyleAssets, EveryReportOpensOnPlainPaperWithTheWholeSheetInThePreview) {
    fixFormatSettings();
    // The preview of the main window at its first size: about 520 pixels of
    // height at 96 dpi.
    constexpr double previewHeight = 520;
    for (const ReportSpec& spec : reportCatalogue()) {
        SCOPED_TRACE(spec.settingsFile.toStdString());
        const QString file = QDir(kStyleFolder).filePath(QStringLiteral("../") + spec.settingsFile);
        ASSERT_TRUE(QFileInfo::exists(file));
        // Values no reader would keep, so that a key the file lacks shows.
        ReportSettings read{-1, -1, -1, -1, -1};
        readReportSettings(file, read);
        EXPECT_EQ(read.paper, 0);
        EXPECT_EQ(read.font, 0);    // Gothic
        EXPECT_EQ(read.column, 0);  // the account-title column
        EXPECT_EQ(read.colour, 0);  // grey headings
        // Every paper of the report fits, the tallest decides.
        for (const StyleChoices& choices : styleChoicesOf(spec.report)) {
            const QSize sheet =
                sheetOf(readStyleHeader(styleLines(styleFileName(spec.report, choices))));
            EXPECT_LE(sheet.height() / 25.4 * 96 * read.zoom / 100, previewHeight);
        }
        EXPECT_GE(read.zoom, 40);  // still legible
    }
}

TEST(StyleAssets, EveryPageDrawsToItsLastLineOnThePreviewAndThePrinter) {
    fixFormatSettings();
    for (const QString& name : styleFileNames()) {
        SCOPED_TRACE(name.toStdString());
        const StyleTemplate lines = styleLines(name);
        for (bool printer : {false, true}) {
            RecordingSurface surface(printer ? QSize(600, 600) : QSize(96, 96));
            const RenderContext context =
                printer ? RenderContext::printerPage(surface, 600, 600, 96, 96, 100)
                        : RenderContext::preview(surface, 96, 96, 100, 600, 600);
            EXPECT_NO_THROW(renderStylePage(lines, context));
        }
    }
}

}  // namespace
}  // namespace tallyrix
