#include "yearfile/beside_year.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyrix {

int openBesideYear(const QString& path, const QString& yearFile, int flags) {
    struct stat year {};
    const bool known = ::stat(QFile::encodeName(yearFile).constData(), &year) == 0;
    const mode_t mode = known ? (year.st_mode & 0666) | S_IRUSR | S_IWUSR : 0666;
    // Created no wider than the year file is, then given its mode exactly.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CREAT | O_CLOEXEC,
                          known ? S_IRUSR | S_IWUSR : mode);
    if (fd >= 0 && known) {
        // A file of another user (a shared folder) keeps the mode it has.
        [[maybe_unused]] const int changed = ::fchmod(fd, mode);
    }
    return fd;
}

}  // namespace tallyrix
