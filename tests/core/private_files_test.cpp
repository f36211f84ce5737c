/*
 * Tests that the program keeps its data folder private even under a umask of 0: folders 0700,
 * files 0600. The fixture sets that umask and, on teardown, restores it and clears the declared
 * private folder, because the declaration outlives a single test. The tests cover a provisioned
 * folder and later writes into it, files outside the declared folder, a cancelled AtomicFile and
 * the tightening of a folder that is already there. notPrivate walks a tree and lists each entry
 * whose mode is wrong.
 */
#include "core/private_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "core/atomic_file.h"
#include "core/folders.h"
#include "core/line_store.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

mode_t modeOf(const QString& path) {
    struct stat st {};
    // lstat reports a symbolic link itself, not its target, and the mask keeps the permission,
    // set-id and sticky bits.
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Every folder and file of the tree with a mode other than 700 and 600.
QStringList notPrivate(const QString& root) {
    QStringList found;
    // The root is checked on its own, because the iterator lists only what lies below it.
    if (modeOf(root) != 0700) {
        found.append(root);
    }
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const mode_t wanted = QFileInfo(path).isDir() ? 0700 : 0600;
        // Links are skipped, since their own mode is not what the program sets.
        if (!QFileInfo(path).isSymLink() && modeOf(path) != wanted) {
            // The mode is shown in octal so a failure is readable.
            found.append(QStringLiteral("%1 %2").arg(path).arg(modeOf(path), 0, 8));
        }
    }
    return found;
}

// With a umask that gives everything to everyone, as some desktops set it.
class PrivateFilesTest : public ::testing::Test {
protected:
    // umask returns the old mask, which is saved here and put back in TearDown.
    void SetUp() override { m_umask = ::umask(0); }
    void TearDown() override {
        ::umask(m_umask);
        // An empty path clears the folder a test declared, so the next test starts without one.
        declarePrivateFolder(QString());
    }
    TempDir tmp;

private:
    mode_t m_umask = 022;
};

TEST_F(PrivateFilesTest, TheProvisionedDataFolderAndWhatIsWrittenInItAreTheUsersAlone) {
    // TALLYRIX_BIN_DIR comes from the build, and installFolderFor turns it into the folder holding
    // the masters.
    const Folders folders{installFolderFor(QStringLiteral(TALLYRIX_BIN_DIR)),
                          tmp.file("home/.local/share/orbelle/tallyrix6")};
    ASSERT_TRUE(ensureDataFolder(folders));
    // The folders above the data folder are not the program's: left to the umask.
    EXPECT_EQ(modeOf(tmp.file("home/.local/share/orbelle")), 0777);
    EXPECT_EQ(notPrivate(folders.data), QStringList());

    // A backup copy, a settings file, the recovery copy in a folder of its own,
    // a list written afresh over a file another program made 644.
    saveFileAtomically(folders.dataFile("20150510093000.dat"), "copy of the books\r\n");
    LineStore settings;
    settings.add(QStringLiteral("[Company]=オルベル商店"));
    settings.saveToFile(folders.dataFile("tallyrix.conf"));
    ASSERT_TRUE(makeFolder(folders.dataFile("recovery")));
    saveFileAtomically(folders.dataFile("recovery/unsaved.exv"), "unsaved\r\n");
    setMode(folders.dataFile("cldata/kamoku1.dat"), 0644);
    // Saving over a file that was 0644 brings it back to 0600.
    settings.saveToFile(folders.dataFile("cldata/kamoku1.dat"));
    EXPECT_EQ(notPrivate(folders.data), QStringList());
    EXPECT_EQ(modeOf(folders.dataFile("recovery")), 0700);
}

TEST_F(PrivateFilesTest, AYearFileElsewhereKeepsItsPermissionsAndANewOneTakesTheUmask) {
    // The private folder is declared elsewhere, so the year file below lies outside it.
    declarePrivateFolder(tmp.file("data"));
    const QString shared = tmp.file("年度/shared_2015.exv");
    QDir().mkpath(tmp.file("年度"));
    writeBytes(shared, "old");
    setMode(shared, 0664);
    saveFileAtomically(shared, "new");
    // Replacing a file outside the private folder keeps its mode, here 0664.
    EXPECT_EQ(modeOf(shared), 0664);

    ::umask(022);
    saveFileAtomically(tmp.file("年度/new_2016.exv"), "new");
    // A new file outside it takes 0666 less the umask: 0666 & ~022 = 0644.
    EXPECT_EQ(modeOf(tmp.file("年度/new_2016.exv")), 0644);
}

TEST_F(PrivateFilesTest, AFailedWriteLeavesNoEmptyFileBehind) {
    declarePrivateFolder(tmp.file("data"));
    ASSERT_TRUE(makeFolder(tmp.file("data/ini")));
    {
        AtomicFile file(tmp.file("data/ini/never.dat"));
        file.write("half");
        // cancel drops the write, so neither the target nor a hidden temporary file remains.
        file.cancel();
    }
    EXPECT_FALSE(QFile::exists(tmp.file("data/ini/never.dat")));
    EXPECT_EQ(QDir(tmp.file("data/ini")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(PrivateFilesTest, AnOpenDataFolderIsTightenedOnceAndLinksOutOfItAreLeftAlone) {
    const QString data = tmp.file("data");
    QDir().mkpath(data + "/cldata");
    writeBytes(data + "/20150510093000.dat", "copy of the books");
    writeBytes(data + "/cldata/kamoku1.dat", "list");
    writeBytes(tmp.file("elsewhere.txt"), "not the program's");
    setMode(tmp.file("elsewhere.txt"), 0644);
    ASSERT_TRUE(QFile::link(tmp.file("elsewhere.txt"), data + "/link.txt"));
    for (const QString& folder : {data, data + "/cldata"}) {
        setMode(folder, 0755);
    }
    setMode(data + "/20150510093000.dat", 0644);
    setMode(data + "/cldata/kamoku1.dat", 0666);

    // Four entries change: data, cldata and the two files; the link and its target stay as they
    // are.
    EXPECT_EQ(tightenPrivateFolder(data), 4);
    EXPECT_EQ(notPrivate(data), QStringList());
    EXPECT_EQ(modeOf(tmp.file("elsewhere.txt")), 0644);
    // A second pass finds nothing to change and returns 0.
    EXPECT_EQ(tightenPrivateFolder(data), 0);

    const Folders folders{tmp.file("install"), data};
    // No notice is given when the folder is already private.
    EXPECT_EQ(makeDataFolderPrivate(folders), std::nullopt);
    setMode(data, 0750);
    // After widening to 0750, a notice naming the folder is returned and the mode is set back to
    // 0700.
    const std::optional<QString> notice = makeDataFolderPrivate(folders);
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->startsWith(QStringLiteral("データフォルダ ") + data));
    EXPECT_EQ(modeOf(data), 0700);
}

}  // namespace
