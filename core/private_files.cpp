/*
 * Keeps one declared private folder and creates folders and files inside it with owner-only modes,
 * using POSIX calls rather than Qt so the mode is exact. declarePrivateFolder stores the folder's
 * cleaned absolute path under a mutex, and isPrivatePath compares any cleaned path against it.
 * makeFolder uses that test to choose between QDir::mkpath and an explicit mkdir followed by
 * chmod. preparePrivateFile creates an empty 600 file before a write, and tightenPrivateFolder
 * walks an existing tree to strip the group and other bits.
 */
#include "core/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace tallyrix {
namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
// Every group and other permission bit; a mode with none of them set is already tight and is
// skipped.
constexpr mode_t kOthers = S_IRWXG | S_IRWXO;

// Function-local statics exist on first use, whatever order static objects in other files are
// initialised in.
QMutex& privateMutex() {
    static QMutex mutex;
    return mutex;
}

QString& privateFolder() {
    static QString folder;
    return folder;
}

// Made absolute, then cleaned, so "data/./x" and "/home/u/data/x" compare equal; symbolic links
// are not resolved.
QString cleaned(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

}  // namespace

void declarePrivateFolder(const QString& folder) {
    const QMutexLocker lock(&privateMutex());
    privateFolder() = folder.isEmpty() ? QString() : cleaned(folder);
}

bool isPrivatePath(const QString& path) {
    const QMutexLocker lock(&privateMutex());
    const QString& folder = privateFolder();
    if (folder.isEmpty() || path.isEmpty()) {
        return false;
    }
    const QString p = cleaned(path);
    // The "/" suffix keeps a sibling such as "/d/data2" from matching the folder "/d/data".
    return p == folder || p.startsWith(folder + u'/');
}

bool makeFolder(const QString& path) {
    if (!isPrivatePath(path)) {
        return QDir().mkpath(path);
    }
    const QString target = cleaned(path);
    if (QFileInfo(target).isDir()) {
        return true;
    }
    // Recurses up to the first parent that exists. Parents outside the private folder go through
    // mkpath, and those inside come back through this branch, each made 700.
    if (!makeFolder(QFileInfo(target).absolutePath())) {
        return false;
    }
    // The mode of mkdir only loses bits to the umask; chmod then makes it exact.
    const QByteArray name = encoded(target);
    // A failing mkdir still counts as success when the folder exists by now, and chmod runs in
    // either case.
    if (::mkdir(name.constData(), kFolderMode) != 0 && !QFileInfo(target).isDir()) {
        return false;
    }
    return ::chmod(name.constData(), kFolderMode) == 0;
}

bool preparePrivateFile(const QString& path) {
    const QByteArray name = encoded(path);
    // O_EXCL makes creating the file and setting its mode a single step; when the file already
    // exists, open fails and only the mode below is touched.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd >= 0) {
        ::fchmod(fd, kFileMode);
        ::close(fd);
        return true;
    }
    // lstat does not follow a link, so chmod is applied only when the path is a regular file whose
    // mode differs; the answer stays false because nothing was created.
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
        (st.st_mode & 0777) != kFileMode) {
        ::chmod(name.constData(), kFileMode);
    }
    return false;
}

int tightenPrivateFolder(const QString& folder) {
    int changed = 0;
    const auto tighten = [&changed](const QString& path) {
        const QByteArray name = encoded(path);
        struct stat st {};
        // Entries that cannot be read, and those already without group or other bits, are skipped
        // and not counted.
        if (::lstat(name.constData(), &st) != 0 || (st.st_mode & kOthers) == 0) {
            return;
        }
        // Only folders and regular files are changed; links, sockets and devices are left alone,
        // and a chmod that fails is not counted.
        if (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)) {
            if (::chmod(name.constData(), S_ISDIR(st.st_mode) ? kFolderMode : kFileMode) == 0) {
                ++changed;
            }
        }
    };
    if (!QFileInfo(folder).isDir()) {
        return 0;
    }
    // The top folder counts as well: a loose folder holding two loose files gives 3.
    tighten(folder);
    // Hidden and system entries are included, and linked folders are not descended into, since
    // FollowSymlinks is not passed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tighten(path);
    }
    return changed;
}

}  // namespace tallyrix
