/*
 * Reads style files through LineStore under the byte and line limits of the header. The file and
 * byte entries both reject a file with too many items through the same check.
 */
#include "print/style_template.h"

#include <QFileInfo>

#include "core/errors.h"
#include "core/line_store.h"

namespace tallyrix {

namespace {

constexpr FileLimits kStyleLimits{kMaxStyleBytes, kMaxStyleLineBytes};

StyleTemplate checkedItems(const LineStore& lines, const QString& path) {
    if (lines.count() > kMaxStyleItems + 1) {
        throw FileError(QStringLiteral("スタイルファイル %1 の項目が多すぎます（%2 行、上限は %3 行）。")
                            .arg(path)
                            .arg(lines.count())
                            .arg(kMaxStyleItems + 1));
    }
    return lines.toStringList();
}

}  // namespace

StyleTemplate loadStyleTemplate(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return {};
    }
    LineStore lines;
    lines.loadFromFile(path, kStyleLimits);
    return checkedItems(lines, path);
}

StyleTemplate styleTemplateFromBytes(QByteArrayView bytes, const QString& path) {
    LineStore lines;
    lines.loadFromBytes(bytes, kStyleLimits, path);
    return checkedItems(lines, path);
}

}  // namespace tallyrix
