#pragma once

#include <QRect>

#include "core/folders.h"

namespace tallyrix {

// The main window's size and place, kept in the data folder between runs.
struct WindowPlace {
    // The window is never smaller than this.
    static constexpr int kMinimumWidth = 1279;
    static constexpr int kMinimumHeight = 749;

    QRect rect;
    // The rectangle's top left is where the window's frame goes, not its
    // inside: the title bar then stands inside the area too.
    bool frameAt = false;

    // The saved place (its inside, as saved), or 10/10/938/708 grown to the
    // minimum size, placed by its frame, when there is none. Either is kept
    // inside the screen's available area `available` (a saved size larger than
    // the screen is cut to it, never below the minimum size).
    static WindowPlace load(const Folders& folders, const QRect& available);
    // Keeps the window's inside for the next run; throws TallyError when it cannot.
    static void save(const Folders& folders, const QRect& geometry);
};

}  // namespace tallyrix
