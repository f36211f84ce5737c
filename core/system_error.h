#pragma once

#include <QString>

namespace tallyrix {

// The words of a system error for the user: the common causes (a full disk, a
// read-only or forbidden place, a missing file or folder, a quota, a failing
// disk) in Japanese, the system's own text after them in brackets, so that
// nothing reaches the window in English alone. A text of no known cause
// comes out in a Japanese sentence that quotes it.
QString systemErrorText(const QString& systemText);
// The same for an error number (errno).
QString systemErrorText(int errorNumber);

}  // namespace tallyrix
