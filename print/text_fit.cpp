#include "print/text_fit.h"

#include <algorithm>
#include <cmath>

namespace tallyrix {
namespace {

constexpr double kMmPerInch = 25.4;
const QString kCutMark = QStringLiteral("…");

constexpr int kMostCharacters = 256;

bool endsInsidePair(const QString& text, qsizetype length) {
    return length > 0 && length < text.size() && text[length - 1].isHighSurrogate() &&
           text[length].isLowSurrogate();
}

// The characters of a text, a surrogate pair counted as one, as the pitched
// drawing counts them (at most 256).
int characterCount(const QString& text) {
    int n = 0;
    for (qsizetype i = 0; i < text.size() && n < kMostCharacters; ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) {
            ++n;
        }
    }
    return n;
}

// The first `count` characters of a text, a surrogate pair counted as one.
QString firstCharacters(const QString& text, int count) {
    qsizetype i = 0;
    for (int n = 0; i < text.size() && n < count; ++n) {
        i += endsInsidePair(text, i + 1) ? 2 : 1;
    }
    return text.left(i);
}

// The longest start of a text for which `fits` holds, never splitting a
// surrogate pair. `fits` must hold for shorter starts when it holds for a
// longer one, as widths do: the search measures only starts about as long as
// the one it finds, however long the text (a description of thousands of
// characters in a cell of twenty).
template <typename Fits>
QString longestFittingStart(const QString& text, const Fits& fits) {
    const auto start = [&](qsizetype length) {
        return text.left(endsInsidePair(text, length) ? length - 1 : length);
    };
    qsizetype good = 0;
    qsizetype bad = 1;
    while (bad < text.size() && fits(start(bad))) {
        good = bad;
        bad *= 2;
    }
    bad = std::min(bad, text.size());
    if (bad == text.size() && fits(text)) {
        return text;
    }
    while (bad - good > 1) {
        const qsizetype middle = good + (bad - good) / 2;
        (fits(start(middle)) ? good : bad) = middle;
    }
    return start(good);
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

    // The width of a text, or of a start of it that is already wider than
    // `bound`: a very long text is not measured whole when a part shows it
    // cannot fit.
    qint64 widthWithin(const QString& text, double points, qint64 bound) {
        for (qsizetype length = 64; length < text.size(); length *= 2) {
            const qint64 width =
                textWidth(text.left(endsInsidePair(text, length) ? length - 1 : length), points);
            if (width > bound) {
                return width;
            }
        }
        return textWidth(text, points);
    }

    // A text set as one run: its measured width.
    FittedText fitRun(FittedText result, qint64 limit) {
        // Wider than this at its own size, it cannot fit even at the smallest.
        const qint64 bound = static_cast<qint64>(std::ceil(static_cast<double>(limit) *
                                                           result.points / smallest())) +
                             1;
        const qint64 width = widthWithin(result.text, result.points, bound);
        if (width <= limit) {
            return result;
        }
        if (m_item.shrink) {
            const double guess = result.points * static_cast<double>(limit) / width;
            result.points = largestFitting(result.points, guess, smallest(), [&](double points) {
                return textWidth(result.text, points) <= limit;
            });
        }
        if (widthWithin(result.text, result.points, limit) > limit) {
            result.text =
                longestFittingStart(result.text,
                                    [&](const QString& start) {
                                        return textWidth(start + kCutMark, result.points) <= limit;
                                    }) +
                kCutMark;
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
        int kept = n;
        while (kept > 0 && stepsWidth(kept + 2, tightest) > limit) {
            --kept;
        }
        // Beyond 256 characters the drawing counts no further: such a text
        // keeps its whole length when 256 of them fit.
        const QString text =
            kept == kMostCharacters ? result.text : firstCharacters(result.text, kept);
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
