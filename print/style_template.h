#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace tallyrix {

// The page template: the lines of the last loaded style file, in order. Line 0
// is the header line, every other line one drawing item; the first empty line
// ends the page. Composers rewrite its lines by index before each render.
using StyleTemplate = QStringList;

// The largest style file read: a page of the busiest shipped style has a few
// hundred items in about 20 KB, so these leave room for any page a person
// draws, and refuse a file that would freeze the preview.
inline constexpr qint64 kMaxStyleBytes = 4LL * 1024 * 1024;
inline constexpr qsizetype kMaxStyleLineBytes = 64 * 1024;
inline constexpr qsizetype kMaxStyleItems = 20000;

// Reads a style file (code page 932, CR LF or LF), empty lines kept. A missing
// file gives an empty template (a blank page); a file that exists but cannot be
// read, or is beyond the limits above, raises a FileError.
StyleTemplate loadStyleTemplate(const QString& path);

// The same for the bytes of a style file; `path` names them in messages.
StyleTemplate styleTemplateFromBytes(QByteArrayView bytes, const QString& path = {});

}  // namespace tallyrix
