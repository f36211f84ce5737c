/*
 * Builds a style file as a list of semicolon-joined lines. The constructor writes the header line,
 * each drawing call appends one item line through item(), and save checks every line against code
 * page 932 before handing the list to the line store. The free helpers convert point sizes and
 * text widths to millimetres so callers can place text, and mm rounds every coordinate to a tenth.
 * A shape takes the preview-only flag in force when it is added, so setShapesPreviewOnly must come
 * before the shapes it should cover.
 */
#include "tools/stylegen/style_sheet.h"

#include <cmath>
#include <stdexcept>

#include "core/cp932.h"
#include "core/errors.h"
#include "core/line_store.h"
#include "print/decimal4.h"

namespace tallyrix::stylegen {

namespace {

// 25.4 mm per inch over 72 points per inch, so one point is about 0.353 mm.
constexpr double kMmPerPoint = 25.4 / 72;

QString number(int value) {
    return QString::number(value);
}

}  // namespace

QString mm(double value) {
    // Tenths of a millimetre: finer than any printer's registration, and
    // short enough to read and change by hand.
    return Decimal4::fromDouble(std::round(value * 10) / 10).toString();
}

// The em equals the point size, so emOf(10) is about 3.53 mm.
double emOf(int points) {
    return points * kMmPerPoint;
}

double emWidth(const QString& text) {
    double ems = 0;
    for (QChar c : text) {
        // Each character is measured on its own, so "12月" is 0.5 + 0.5 + 1 = 2 ems.
        ems += cp932ByteLength(QString(c)) == 1 ? 0.5 : 1.0;
    }
    return ems;
}

// For example, centre 50 with 2 ems at 10 pt gives 50 − 2 × 3.53 / 2 ≈ 46.47.
double centredX(double centre, double ems, int points) {
    return centre - ems * emOf(points) / 2;
}

// For example, top 21 and height 7 at 9 pt (em 3.175) gives 21 + 3.825 / 2 ≈ 22.91.
double textTop(double top, double height, int points) {
    return top + (height - emOf(points)) / 2;
}

int widthLimit(double width, int points) {
    // Counts half-ems, rounded down so the text never passes the width. For example, 28 mm at 9 pt
    // is 28 / 1.5875 ≈ 17.6, so the limit is 17.
    return static_cast<int>(std::floor(width / (emOf(points) / 2)));
}

int amountWidthLimit(double space, int points) {
    // Half the heaviest rule inside a table is 0.18 mm.
    constexpr double kClearance = 0.3;
    // For example, 18.2 mm at 9 pt becomes 17.9 / 1.5875 ≈ 11.3, so the limit is 11.
    return widthLimit(space - kClearance, points);
}

StyleSheet::StyleSheet(QString font, Paper paper, Orientation orientation)
    : m_font(std::move(font)) {
    // Offsets 0, the paper and orientation, the zoom at 100 %, the printer's
    // automatic tray (7), no printer remembered.
    m_lines.append(QStringLiteral("header;Ver1.1;0;0;%1;%2;0;100;0;0;0;7;0;;")
                       .arg(static_cast<int>(paper))
                       .arg(static_cast<int>(orientation)));
}

void StyleSheet::setEvenSheetOffset(double x, double y) {
    // Rewrites fields 9 and 10 of the header the constructor wrote, so it depends on that layout.
    // A second call overwrites the first.
    QStringList fields = m_lines[0].split(u';');
    fields[9] = mm(x);
    fields[10] = mm(y);
    m_lines[0] = fields.join(u';');
}

void StyleSheet::item(const QStringList& fields) {
    for (const QString& field : fields) {
        // A ";" would shift every later field. The check runs before anything is appended, so a
        // rejected item leaves the sheet unchanged.
        if (field.contains(u';')) {
            throw std::invalid_argument("a style field cannot hold \";\": " + field.toStdString());
        }
    }
    m_lines.append(fields.join(u';') + u';');
}

void StyleSheet::line(double x1, double y1, double x2, double y2, const Pen& pen) {
    // Every shape item ends with shapeFlag, read at the time of the call.
    item({"1", "0", "0", "0", "line", mm(x1), mm(y1), mm(x2), mm(y2), number(pen.width),
          QString::fromUtf16(pen.style), number(pen.colour), shapeFlag()});
}

void StyleSheet::frame(double x1, double y1, double x2, double y2, const Pen& pen) {
    item({"1", "0", "0", "0", "rect", mm(x1), mm(y1), mm(x2), mm(y2), number(pen.width),
          QString::fromUtf16(pen.style), number(pen.colour), shapeFlag()});
}

void StyleSheet::fill(double x1, double y1, double x2, double y2, Colour colour) {
    // fill, outline and hatched differ only in the brush field. Pen and brush both take the one
    // colour.
    item({"1", "0", "0", "0", "rrect", mm(x1), mm(y1), mm(x2), mm(y2), "0", "0", "0",
          QStringLiteral("実線"), number(colour), QStringLiteral("塗潰"), number(colour), shapeFlag()});
}

void StyleSheet::outline(double x1, double y1, double x2, double y2, Colour colour) {
    item({"1", "0", "0", "0", "rrect", mm(x1), mm(y1), mm(x2), mm(y2), "0", "0", "0",
          QStringLiteral("実線"), number(colour), QStringLiteral("枠"), number(colour), shapeFlag()});
}

void StyleSheet::hatched(double x1, double y1, double x2, double y2, Colour colour,
                         const char16_t* brush) {
    item({"1", "0", "0", "0", "rrect", mm(x1), mm(y1), mm(x2), mm(y2), "0", "0", "0",
          QStringLiteral("実線"), number(colour), QString::fromUtf16(brush), number(colour), shapeFlag()});
}

void StyleSheet::text(const Text& t) {
    const QString x = mm(t.x);
    const QString y = mm(t.y);
    // Any "#" in the text makes it a data item.
    const bool filled = t.filledByComposer || t.text.contains(u'#');
    // The point twice (the second is not drawn from).
    QStringList fields{"0", "0", "0", "0", filled ? "data" : "char", x, y, x, y};
    // No shadow, horizontal writing.
    fields << "0"
           << "0"
           << "0"
           << "0";
    // Face, size, style; the normal mode with its pitch; colour and text.
    fields << (t.font.isEmpty() ? m_font : t.font) << number(t.size)
           << (t.bold ? QStringLiteral("太字") : QStringLiteral("標準")) << "0" << mm(t.pitch)
           << number(t.colour) << t.text;
    // Preview-only, the width limit, no box centring.
    fields << (t.previewOnly ? "1" : "0") << number(t.maxWidth) << "0";
    item(fields);
}

void StyleSheet::save(const QString& path) const {
    for (const QString& line : m_lines) {
        // Every line is checked before the store is created, so a bad line means nothing is
        // written.
        const QString bad = firstNonCp932Character(line);
        if (!bad.isEmpty()) {
            throw FileError(QStringLiteral("%1: \"%2\" cannot be written in code page 932: %3")
                                .arg(path, bad, line));
        }
    }
    LineStore store;
    store.assign(m_lines);
    store.saveToFile(path);
}

}  // namespace tallyrix::stylegen
