#pragma once

#include <QString>

namespace tallyrix {

// Paths in the settings files (the start data file, the backup list). Those
// files are code page 932, which cannot hold every character a folder name may
// have ("〜" U+301C and "−" U+2212 as Linux input methods type them, "ü",
// "é"); written plainly such a character would come back as "?" and the path
// would name no file.
//
// So each character code page 932 cannot hold is written as "&#x" + its code
// point in hexadecimal + ";" ("2015〜16" → "2015&#x301C;16"). A "&" that
// reading would take for the start of such an escape is written "&#x26;", so
// every path reads back exactly. Reading turns back only escapes of characters code page 932
// cannot hold and of "&" itself: a value without them (every file written
// before) reads as it always did, and a code page 932 path would have to hold
// "&#x" + hex + ";" naming such a character to be misread, which no real path does.
QString pathToSettingsText(const QString& path);
QString pathFromSettingsText(const QString& text);

}  // namespace tallyrix
