#include "core/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/atomic_file.h"
#include "core/errors.h"
#include "core/line_store.h"
#include "core/private_files.h"

namespace tallyrix {

QString specialFolderPath(QStandardPaths::StandardLocation location, const QString& subPath) {
    return QStandardPaths::writableLocation(location) + subPath;
}

QString installFolderFor(const QString& programFolder) {
    if (QFileInfo(programFolder + QStringLiteral("/cldata")).isDir()) {
        return programFolder;
    }
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/tallyrix6"));
}

QString installFolder() {
    return installFolderFor(QCoreApplication::applicationDirPath());
}

QString dataFolder() {
    const QString overridden = qEnvironmentVariable("TALLYRIX6_DATA_DIR");
    if (!overridden.isEmpty()) {
        return QDir::cleanPath(overridden);
    }
    return specialFolderPath(QStandardPaths::GenericDataLocation,
                             QStringLiteral("/orbelle/tallyrix6"));
}

namespace {

void copyThroughLineStore(const QString& from, const QString& to) {
    if (!QFileInfo(from).isFile()) {
        return;
    }
    try {
        LineStore lines;
        lines.loadFromFile(from);
        lines.saveToFile(to);
    } catch (const FileError&) {
        // An unreadable master is skipped like a missing one; the program runs without it.
    }
}

// Files only, no subfolders; existing files are overwritten; errors are not
// reported. Written as the program writes its own files (600 in the data folder).
void copyFolderFiles(const QString& from, const QString& to) {
    const QDir source(from);
    const QStringList names = source.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        copyFileAtomically(source.filePath(name), to + u'/' + name);
    }
}

}  // namespace

// A title master holds 60 titles, each with a description list of its position.
constexpr int kDescriptionListPositions = 60;

void provisionDataFolder(const Folders& folders) {
    for (const char* sub : {"cldata", "style", "config", "ini"}) {
        makeFolder(folders.dataFile(QString::fromLatin1(sub)));
    }
    QStringList masters{QStringLiteral("kamoku1.dat"),   QStringLiteral("kamoku2.dat"),
                        QStringLiteral("cash_note.dat"), QStringLiteral("bank_note.dat")};
    for (const QString& list : listsShippedLater()) {
        masters.append(list.mid(QStringLiteral("cldata/").size()));
    }
    // A list for every position a title master holds.
    for (const char* prefix : {"tekiya", "tekiyb"}) {
        for (int n = 1; n <= kDescriptionListPositions; ++n) {
            masters.append(QString::fromLatin1(prefix) + QString::number(n) +
                           QStringLiteral(".dat"));
        }
    }
    for (const QString& name : masters) {
        copyThroughLineStore(folders.installFile(QStringLiteral("cldata/") + name),
                             folders.dataFile(QStringLiteral("cldata/") + name));
    }
    copyFolderFiles(folders.installFile(QStringLiteral("style")),
                    folders.dataFile(QStringLiteral("style")));
    copyFolderFiles(folders.installFile(QStringLiteral("config")),
                    folders.dataFile(QStringLiteral("config")));
}

QStringList listsShippedLater() {
    return {incomeTitlesFile(), journalAccountsFile(), journalTaxFile(), taxLinesFile(),
            taxCreditFile()};
}

void addMissingLists(const Folders& folders) {
    if (!QFileInfo(folders.dataFile(QStringLiteral("cldata"))).isDir()) {
        return;
    }
    for (const QString& list : listsShippedLater()) {
        if (!QFileInfo::exists(folders.dataFile(list))) {
            copyThroughLineStore(folders.installFile(list), folders.dataFile(list));
        }
    }
}

bool ensureDataFolder(const Folders& folders) {
    declarePrivateFolder(folders.data);
    if (QFileInfo::exists(folders.data)) {
        addMissingLists(folders);
        return false;
    }
    if (!makeFolder(folders.data)) {
        throw FileError(QStringLiteral("データフォルダ %1 を作成できません。").arg(folders.data));
    }
    provisionDataFolder(folders);
    return true;
}

std::optional<QString> makeDataFolderPrivate(const Folders& folders) {
    if (tightenPrivateFolder(folders.data) == 0) {
        return std::nullopt;
    }
    return QStringLiteral(
               "データフォルダ %1 は、ほかのユーザーも読み書きできる設定になっていました。"
               "\r\n帳簿のバックアップや設定が入っているため、あなただけが使えるように"
               "変更しました。")
        .arg(QDir::toNativeSeparators(folders.data));
}

bool ensureStyleFolder(const Folders& folders) {
    const QString style = folders.dataFile(QStringLiteral("style"));
    if (QFileInfo::exists(style) ||
        !QFileInfo(folders.installFile(QStringLiteral("style"))).isDir()) {
        return false;
    }
    if (!makeFolder(style)) {
        throw FileError(QStringLiteral("フォルダ %1 を作成できません。").arg(style));
    }
    copyFolderFiles(folders.installFile(QStringLiteral("style")), style);
    return true;
}

}  // namespace tallyrix
