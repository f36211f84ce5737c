#include "session/window_place.h"

#include <algorithm>

#include "core/bracket_keys.h"

namespace tallyrix {
namespace {

const QString kName = QStringLiteral("tallyrix6");

QString iniFolder(const Folders& folders) {
    return folders.dataFile(QStringLiteral("ini"));
}

}  // namespace

WindowPlace WindowPlace::load(const Folders& folders, const QRect& available) {
    const WindowPlacement p = loadWindowPlacement(iniFolder(folders), kName);
    const bool saved = p.height >= 1;
    // Values beyond any screen are bounded first, so that the edges of the
    // rectangle (left + width) can be computed at all.
    const auto bounded = [](int value) { return std::clamp(value, -100000, 100000); };
    // With nothing saved, the default place at its smallest allowed size.
    const QRect wanted =
        saved ? QRect(bounded(p.left), bounded(p.top), bounded(p.width), bounded(p.height))
              : QRect(10, 10, std::max(938, kMinimumWidth), std::max(708, kMinimumHeight));
    if (!available.isValid()) {
        return {wanted, !saved};
    }
    // A damaged or foreign file must not make the window larger than the
    // screen (a window of 32767 pixels square costs gigabytes) or put it out of reach.
    const int width = std::max(kMinimumWidth, std::min(wanted.width(), available.width()));
    const int height = std::max(kMinimumHeight, std::min(wanted.height(), available.height()));
    const auto within = [](int value, int low, int high) {
        return high < low ? low : std::clamp(value, low, high);
    };
    const int left =
        within(wanted.left(), available.left(), available.left() + available.width() - width);
    const int top =
        within(wanted.top(), available.top(), available.top() + available.height() - height);
    return {QRect(left, top, width, height), !saved};
}

void WindowPlace::save(const Folders& folders, const QRect& geometry) {
    saveWindowPlacement(iniFolder(folders), kName, geometry.top(), geometry.left(),
                        geometry.width(), geometry.height());
}

}  // namespace tallyrix
