#include "yearfile/file_stamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace tallyrix {

FileStamp FileStamp::of(const QString& path) {
    FileStamp stamp;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return stamp;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) {
        return stamp;
    }
    stamp.exists = true;
    stamp.size = file.size();
    stamp.modified = QFileInfo(file).lastModified();
    stamp.hash = hash.result();
    return stamp;
}

}  // namespace tallyrix
