#include "yearfile/recovery_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "core/atomic_file.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/private_files.h"
#include "yearfile/year_file.h"

namespace tallyrix {
namespace {

const QString kMark = QStringLiteral("#tallyrix6-recovery");

// Paths and captions may hold characters that code page 932 lacks.
QString encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString decoded(const QString& text) {
    return QUrl::fromPercentEncoding(text.toLatin1());
}

}  // namespace

RecoveryFile::RecoveryFile(QString folder) : m_folder(std::move(folder)) {}

RecoveryFile::~RecoveryFile() {
    wait();
}

QString RecoveryFile::path() const {
    return m_folder + QStringLiteral("/unsaved.exv");
}

RecoveryFile::Snapshot RecoveryFile::snapshotOf(const Workspace& ws, const About& about) {
    Snapshot snapshot;
    YearEdit(snapshot.year, YearEdit::Record::None).copyListsOf(ws);
    snapshot.about = about;
    return snapshot;
}

QByteArray RecoveryFile::bytesOf(const Snapshot& snapshot) {
    const About& about = snapshot.about;
    LineStore lines;
    lines.add(kMark);
    lines.add(QStringLiteral("#file=") + encoded(about.yearFile));
    lines.add(QStringLiteral("#from=") + encoded(about.restoredFrom));
    lines.add(QStringLiteral("#exists=") + (about.base.exists ? u'1' : u'0'));
    lines.add(QStringLiteral("#size=") + QString::number(about.base.size));
    lines.add(QStringLiteral("#hash=") + QString::fromLatin1(about.base.hash.toHex()));
    lines.add(QStringLiteral("#changes=") + QString::number(about.changes));
    return lines.toBytes() + yearFileBytes(snapshot.year);
}

void RecoveryFile::write(const Workspace& ws, const About& about) {
    wait();
    makeFolder(m_folder);
    // Only the snapshot is taken here; lines are built and written on the other
    // thread, so the window goes on at once.
    m_inFlight =
        std::async(std::launch::async, [snapshot = snapshotOf(ws, about), target = path()] {
            try {
                saveFileAtomically(target, bytesOf(snapshot));
                return QString();
            } catch (const TallyError& error) {
                return error.message();
            }
        });
}

void RecoveryFile::writeNow(const Workspace& ws, const About& about) {
    write(ws, about);
    if (const QString error = wait(); !error.isEmpty()) {
        throw FileError(error);
    }
}

bool RecoveryFile::busy() const {
    return m_inFlight.valid() &&
           m_inFlight.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

QString RecoveryFile::wait() {
    return m_inFlight.valid() ? m_inFlight.get() : QString();
}

void RecoveryFile::remove() {
    wait();
    QFile::remove(path());
}

std::optional<RecoveryFile::Found> RecoveryFile::find() {
    wait();
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    Found found;
    found.path = path();
    found.written = QFileInfo(file).lastModified();
    // Only the lines of its own at the top are read here.
    for (int i = 0; i < 8 && !file.atEnd(); ++i) {
        const QString line = decodeCp932(file.readLine(4096)).trimmed();
        if (!line.startsWith(u'#')) {
            break;
        }
        const QString value = line.section(u'=', 1);
        if (line.startsWith(QLatin1String("#file="))) {
            found.about.yearFile = decoded(value);
        } else if (line.startsWith(QLatin1String("#from="))) {
            found.about.restoredFrom = decoded(value);
        } else if (line.startsWith(QLatin1String("#exists="))) {
            found.about.base.exists = value == QLatin1String("1");
        } else if (line.startsWith(QLatin1String("#size="))) {
            found.about.base.size = value.toLongLong();
        } else if (line.startsWith(QLatin1String("#hash="))) {
            found.about.base.hash = QByteArray::fromHex(value.toLatin1());
        } else if (line.startsWith(QLatin1String("#changes="))) {
            found.about.changes = value.toULongLong();
        }
    }
    return found;
}

void RecoveryFile::read(Workspace& ws, const QDate& today) {
    wait();
    parseYearFile(path(), ws, today);
}

QString RecoveryFile::moveAside(const QDateTime& now) {
    wait();
    const QString base =
        m_folder + QStringLiteral("/unsaved-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base + QStringLiteral(".exv");
    for (int n = 2; QFileInfo::exists(target); ++n) {
        target = base + QStringLiteral("-%1.exv").arg(n);
    }
    if (!QFile::rename(path(), target)) {
        throw FileError(QStringLiteral("ファイル %1 を %2 に移せません。").arg(path(), target));
    }
    return target;
}

}  // namespace tallyrix
