#include "yearfile/file_stamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>

namespace tallyrix {
namespace {

// A fingerprint of the bytes, eight bytes long: enough to tell a file another
// program rewrote, and a hundred times faster than a cryptographic hash, which
// a year of 7 MB would wait for at every open.
QByteArray fingerprintOf(QByteArrayView bytes) {
    constexpr quint64 kMultiplier1 = 0x9E3779B185EBCA87ULL;
    constexpr quint64 kMultiplier2 = 0xC2B2AE3D27D4EB4FULL;
    const auto mix = [&](quint64 h, quint64 word) {
        h ^= word * kMultiplier1;
        h = (h << 31) | (h >> 33);
        return h * kMultiplier2;
    };
    quint64 h = static_cast<quint64>(bytes.size()) * kMultiplier1;
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    for (; left >= 8; p += 8, left -= 8) {
        quint64 word = 0;
        std::memcpy(&word, p, 8);
        h = mix(h, qFromLittleEndian(word));
    }
    quint64 last = 0;
    for (qsizetype i = 0; i < left; ++i) {
        last |= static_cast<quint64>(static_cast<unsigned char>(p[i])) << (8 * i);
    }
    h = mix(h, last);
    // The final mix of MurmurHash3: every input bit reaches every output bit.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    QByteArray out(8, Qt::Uninitialized);
    qToBigEndian(h, out.data());
    return out;
}

// The stamps of earlier versions: SHA-256, 32 bytes.
constexpr qsizetype kSha256Bytes = 32;

FileStamp sha256StampOf(const QString& path) {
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

}  // namespace

FileStamp FileStamp::of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {};
    }
    return ofBytes(path, bytes);
}

FileStamp FileStamp::ofBytes(const QString& path, QByteArrayView bytes) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = bytes.size();
    stamp.modified = QFileInfo(path).lastModified();
    stamp.hash = fingerprintOf(bytes);
    return stamp;
}

bool FileStamp::changedOnDisk(const QString& path) const {
    return changedIn(hash.size() == kSha256Bytes ? sha256StampOf(path) : of(path));
}

}  // namespace tallyrix
