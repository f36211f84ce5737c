/*
 * Tests how the user's data folder is filled from an install folder. makeInstallFolder builds one
 * fixed source tree. Each test pairs it with a data path in a Folders value and runs
 * ensureDataFolder, ensureStyleFolder or provisionDataFolder. The checks cover which files arrive,
 * with what line endings, and which user files are left alone. Masters pass through the line
 * store, so every line comes out CRLF-ended and a lone CR is dropped, while style and config files
 * are copied byte for byte and only from the top of each folder.
 */
#include "core/folders.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/line_store.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// A small install folder: two masters (one with LF endings), one description
// list, a style file, a config file and a subfolder that must not be copied.
void makeInstallFolder(const QString& root) {
    QDir dir(root);
    // style/sub is a nested folder, so the test can show that only files at the top of style are
    // copied.
    for (const char* sub : {"cldata", "style/sub", "config"}) {
        dir.mkpath(QString::fromLatin1(sub));
    }
    writeBytes(root + "/cldata/kamoku1.dat", "\x94\x84\x8f\xe3\n\x8e\x64\x93\xfc\n");  // 売上, 仕入
    writeBytes(root + "/cldata/kamoku2.dat", "a\r\n");
    // A lone CR in a master is dropped on the way through the line store, not turned into a break.
    writeBytes(root + "/cldata/tekiya3.dat", "x\ry\n");
    // The lists of the last title a master can hold, and of the two book pages.
    writeBytes(root + "/cldata/tekiyb60.dat", "z\n");
    writeBytes(root + "/cldata/cash_note.dat", "c\n");
    writeBytes(root + "/cldata/bank_note.dat", "b\n");
    // This name matches no master pattern, so provisioning must leave it behind.
    writeBytes(root + "/cldata/other.dat", "not a master\r\n");
    writeBytes(root + "/cldata/income_titles.dat", "\x94\x84\x8f\xe3\n");  // 売上
    writeBytes(root + "/style/ledger.sle", "raw\nbytes");
    writeBytes(root + "/style/sub/inner.sle", "x");
    writeBytes(root + "/config/SDAYLIST.DAT", "2015/01/01\n");
}

TEST(Folders, ProvisionCopiesMastersThroughTheLineStore) {
    TempDir install;
    TempDir base;
    makeInstallFolder(install.path());
    // The data path lies below folders that do not exist yet, so ensureDataFolder has to create
    // the whole chain.
    const Folders folders{install.path(), base.file("data/orbelle/tallyrix6")};

    // Returns true because the data folder was absent and has just been provisioned.
    EXPECT_TRUE(ensureDataFolder(folders));

    for (const char* sub : {"cldata", "style", "config", "ini"}) {
        EXPECT_TRUE(QDir(folders.dataFile(QString::fromLatin1(sub))).exists()) << sub;
    }
    // Each LF-ended line comes back ending in CRLF, because masters are rewritten rather than
    // copied as bytes.
    EXPECT_EQ(readBytes(folders.dataFile("cldata/kamoku1.dat")),
              QByteArray("\x94\x84\x8f\xe3\r\n\x8e\x64\x93\xfc\r\n"));
    EXPECT_EQ(readBytes(folders.dataFile("cldata/tekiya3.dat")), QByteArray("xy\r\n"));
    EXPECT_EQ(readBytes(folders.dataFile("cldata/tekiyb60.dat")), QByteArray("z\r\n"));
    EXPECT_EQ(readBytes(folders.dataFile("cldata/cash_note.dat")), QByteArray("c\r\n"));
    EXPECT_EQ(readBytes(folders.dataFile("cldata/bank_note.dat")), QByteArray("b\r\n"));
    EXPECT_EQ(readBytes(folders.dataFile("cldata/income_titles.dat")),
              QByteArray("\x94\x84\x8f\xe3\r\n"));
    EXPECT_FALSE(QFile::exists(folders.dataFile("cldata/other.dat")));
    // Only masters present in the install folder are copied; none is created for a missing number.
    EXPECT_FALSE(QFile::exists(folders.dataFile("cldata/tekiya1.dat")));
    // Style and config are copied as they are, files only.
    EXPECT_EQ(readBytes(folders.dataFile("style/ledger.sle")), QByteArray("raw\nbytes"));
    EXPECT_FALSE(QFile::exists(folders.dataFile("style/sub")));
    EXPECT_EQ(readBytes(folders.dataFile("config/SDAYLIST.DAT")), QByteArray("2015/01/01\n"));
}

TEST(Folders, AnExistingDataFolderIsNotProvisionedAgain) {
    TempDir install;
    TempDir data;
    makeInstallFolder(install.path());
    const Folders folders{install.path(), data.path()};
    // The data folder already exists, so nothing is provisioned and the call reports false.
    EXPECT_FALSE(ensureDataFolder(folders));
    EXPECT_FALSE(QDir(folders.dataFile("cldata")).exists());
}

TEST(Folders, AFolderOfAnOlderVersionGetsTheIncomeTitlesAndKeepsTheUsersOwn) {
    TempDir install;
    TempDir data;
    makeInstallFolder(install.path());
    const Folders folders{install.path(), data.path()};
    QDir(data.path()).mkpath("cldata");

    // A data folder that has cldata gets only income_titles.dat, in CRLF form; the masters are not
    // copied in.
    EXPECT_FALSE(ensureDataFolder(folders));
    EXPECT_EQ(readBytes(data.file("cldata/income_titles.dat")), QByteArray("\x94\x84\x8f\xe3\r\n"));
    EXPECT_FALSE(QFile::exists(data.file("cldata/kamoku1.dat")));

    writeBytes(data.file("cldata/income_titles.dat"), "the user's list\r\n");
    // Once the file exists it belongs to the user, so a second call keeps its content.
    EXPECT_FALSE(ensureDataFolder(folders));
    EXPECT_EQ(readBytes(data.file("cldata/income_titles.dat")), QByteArray("the user's list\r\n"));
}

TEST(Folders, AFolderWithoutStylesGetsThemAndKeepsTheUsersFiles) {
    TempDir install;
    TempDir data;
    makeInstallFolder(install.path());
    const Folders folders{install.path(), data.path()};
    QDir(data.path()).mkpath("cldata");
    writeBytes(data.file("cldata/kamoku1.dat"), "the user's titles\r\n");

    // ensureStyleFolder touches only style: the user's master keeps its text and config is not
    // created.
    EXPECT_TRUE(ensureStyleFolder(folders));
    EXPECT_EQ(readBytes(data.file("style/ledger.sle")), QByteArray("raw\nbytes"));
    EXPECT_EQ(readBytes(data.file("cldata/kamoku1.dat")), QByteArray("the user's titles\r\n"));
    EXPECT_FALSE(QDir(data.file("config")).exists());

    // A style folder that is there is the user's, however few files it holds.
    QFile::remove(data.file("style/ledger.sle"));
    EXPECT_FALSE(ensureStyleFolder(folders));
    EXPECT_TRUE(QDir(data.file("style")).isEmpty());
}

TEST(Folders, ProvisionOverwritesStyleAndConfigAndSkipsMissingSources) {
    TempDir install;
    TempDir data;
    makeInstallFolder(install.path());
    QDir(data.path()).mkpath("style");
    writeBytes(data.file("style/ledger.sle"), "user's old copy");
    // provisionDataFolder overwrites a style file that is already in the data folder.
    provisionDataFolder({install.path(), data.path()});
    EXPECT_EQ(readBytes(data.file("style/ledger.sle")), QByteArray("raw\nbytes"));

    TempDir empty;
    TempDir data2;
    // With an empty install folder, provisioning still creates the subfolders, copies no files and
    // raises nothing.
    provisionDataFolder({empty.path(), data2.path()});
    EXPECT_TRUE(QDir(data2.file("ini")).exists());
    EXPECT_TRUE(QDir(data2.file("cldata")).entryList(QDir::Files).isEmpty());
}

TEST(Folders, InstallFolderIsTheProgramFolderOnlyWhenItHoldsCldata) {
    TempDir tree;
    QDir(tree.path()).mkpath("bin/cldata");
    QDir(tree.path()).mkpath("usr/bin");
    // The program folder counts as the install folder only if it holds cldata; otherwise
    // share/tallyrix6 under its parent is used, so usr/bin maps to usr/share/tallyrix6.
    EXPECT_EQ(installFolderFor(tree.file("bin")), tree.file("bin"));
    EXPECT_EQ(installFolderFor(tree.file("usr/bin")), tree.file("usr/share/tallyrix6"));
}

TEST(Folders, DataFolderFollowsTheEnvironment) {
    // The current value is saved so it can be put back at the end.
    const QByteArray saved = qgetenv("TALLYRIX6_DATA_DIR");
    qputenv("TALLYRIX6_DATA_DIR", "/tmp/somewhere/else/");
    // The variable's value is used with its trailing slash removed.
    EXPECT_EQ(dataFolder(), QStringLiteral("/tmp/somewhere/else"));
    qunsetenv("TALLYRIX6_DATA_DIR");
    // Without the variable a default path is used, and only its ending is checked.
    EXPECT_TRUE(dataFolder().endsWith(QStringLiteral("/orbelle/tallyrix6")));
    qputenv("TALLYRIX6_DATA_DIR", saved);
}

}  // namespace
