#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tallyrix {

// The picture of an "image" item. Names ending exactly in ".jpg", ".jpeg",
// ".JPG" or ".JPEG" are JPEG files whose data starts at the first FF D8 pair
// among the byte offsets 0 to 256; names ending in ".bmp" (any case) are
// Windows bitmaps. Anything else, a missing file and a picture that does not
// decode give a null image.
QImage loadStylePicture(const QString& path);

// Pictures of more pixels than this are refused before they are decoded: no
// style needs one, and their memory could end the program.
inline constexpr qint64 kMaxPicturePixels = 50LL * 1000 * 1000;

// Decodes JPEG data with libjpeg-turbo. Broken data and a picture whose header
// names more than kMaxPicturePixels give a null image; it never ends the process.
QImage decodeJpeg(const QByteArray& data);

// Decodes a Windows bitmap with the same pixel limit.
QImage decodeBitmap(const QByteArray& data);

}  // namespace tallyrix
