#include "print/text_fit.h"

#include <algorithm>
#include <cmath>

namespace tallyrix {
namespace {

constexpr double kMmPerInch = 25.4;
const QString kCutMark = QStringLiteral("…");

// The characters of a text, a surrogate pair counted as one, as the pitched
// drawing counts them (at most 256).
int characterCount(const QString& text) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) {
            ++n;
        }
    }
    return static_cast<int>(std::min<qsizetype>(n, 256));
}

void removeLastCharacter(QString& text) {
    const qsizetype n = text.size();
    const bool pair = n >= 2 && text[n - 1].isLowSurrogate() && text[n - 2].isHighSurrogate();
    text.chop(pair ? 2 : 1);
}

// The largest size in tenths of a point, not below `smallest`, at which
// `fits` holds; `smallest` when it holds nowhere above it.
template <typename Fits>
double largestFitting(double points, double guess, double smallest, const Fits& fits) {
    double tenths = std::floor(std::min(guess, points) * 10);
    for (int step = 0; step < 1000 && tenths > smallest * 10; ++step, tenths -= 1) {
        if (fits(tenths / 10)) {
            return tenths / 10;
        }
    }
    return smallest;
}

class CellFitter {
public:
    CellFitter(DrawingSurface& surface, TextFont measuring, const TextToFit& item, int resolution)
        : m_s(surface), m_font(std::move(measuring)), m_item(item), m_resolution(resolution) {}

    FittedText fit() {
        FittedText result{m_item.text, static_cast<double>(m_item.points), m_item.pitch};
        m_font.points = m_item.points;
        const qint64 limit = digitWidth(m_item.points) * m_item.maxDigits;
        if (limit <= 0) {
            return result;
        }
        return m_item.pitch.isZero() ? fitRun(result, limit) : fitSteps(result, limit);
    }

private:
    qint64 digitWidth(double points) { return textWidth(QStringLiteral("1"), points); }

    qint64 textWidth(const QString& text, double points) {
        if (m_font.points != points || !m_fontSet) {
            m_font.points = points;
            m_s.setFont(m_font);
            m_fontSet = true;
        }
        return m_s.textExtent(text).width();
    }

    double smallest() const { return std::min<double>(m_item.points, kSmallestFittedPoints); }

    // A text set as one run: its measured width.
    FittedText fitRun(FittedText result, qint64 limit) {
        const qint64 width = textWidth(result.text, result.points);
        if (width <= limit) {
            return result;
        }
        if (m_item.shrink) {
            const double guess = result.points * static_cast<double>(limit) / width;
            result.points = largestFitting(result.points, guess, smallest(), [&](double points) {
                return textWidth(result.text, points) <= limit;
            });
        }
        if (textWidth(result.text, result.points) > limit) {
            QString text = result.text;
            while (!text.isEmpty() && textWidth(text + kCutMark, result.points) > limit) {
                removeLastCharacter(text);
            }
            result.text = text + kCutMark;
        }
        return result;
    }

    // Printer pixels of `steps` steps of `pitch` mm.
    qint64 stepsWidth(int steps, double pitchMm) const {
        return static_cast<qint64>(std::ceil(steps * pitchMm * m_resolution / kMmPerInch));
    }

    // A pitched text: one character a step, n steps wide.
    FittedText fitSteps(FittedText result, qint64 limit) {
        const int n = characterCount(result.text);
        const double pitch = std::abs(m_item.pitch.toDouble());
        if (stepsWidth(n, pitch) <= limit) {
            return result;
        }
        const double guess =
            result.points * static_cast<double>(limit) / static_cast<double>(stepsWidth(n, pitch));
        result.points = largestFitting(result.points, guess, smallest(), [&](double points) {
            return stepsWidth(n, pitch * points / m_item.points) <= limit;
        });
        const double scaled = pitch * result.points / m_item.points;
        if (stepsWidth(n, scaled) <= limit) {
            result.pitch = signedPitch(scaled);
            return result;
        }
        // The smallest type: close the characters up, no tighter than a digit.
        const double limitMm = static_cast<double>(limit) * kMmPerInch / m_resolution;
        const double touching =
            static_cast<double>(digitWidth(result.points)) * kMmPerInch / m_resolution;
        const double tightest = std::min(scaled, touching);
        const double even = std::floor(limitMm / n * 10000) / 10000;
        if (even >= tightest) {
            result.pitch = signedPitch(even);
            return result;
        }
        // Cut: the mark is as wide as two digits and takes two steps, the
        // second one blank, so that a right-aligned amount keeps its right end.
        QString text = result.text;
        while (!text.isEmpty() && stepsWidth(characterCount(text) + 2, tightest) > limit) {
            removeLastCharacter(text);
        }
        result.text = text + kCutMark + u' ';
        result.pitch = signedPitch(tightest);
        return result;
    }

    Decimal4 signedPitch(double mm) const {
        // Truncated to the four places of the style values, so it never grows.
        const Decimal4 pitch = Decimal4::fromUnits(static_cast<std::int64_t>(mm * 10000));
        return m_item.pitch.isNegative() ? -pitch : pitch;
    }

    DrawingSurface& m_s;
    TextFont m_font;
    const TextToFit& m_item;
    int m_resolution;
    bool m_fontSet = false;
};

}  // namespace

FittedText fitTextToCell(DrawingSurface& surface, TextFont measuring, const TextToFit& item,
                         int printerResolution) {
    if (item.maxDigits <= 0 || item.text.isEmpty()) {
        return {item.text, static_cast<double>(item.points), item.pitch};
    }
    const TextFont previous = surface.font();
    FittedText fitted = CellFitter(surface, std::move(measuring), item, printerResolution).fit();
    surface.setFont(previous);
    return fitted;
}

}  // namespace tallyrix
