/*
 * Tests AtomicFile. Written bytes reach the target only at commit. An AtomicFile that is destroyed
 * uncommitted, cancelled, or fails a write leaves the old target as it was. A missing folder or an
 * empty path throws at construction.
 */
#include "core/atomic_file.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/errors.h"
#include "tests/support/temp_dir.h"

using tallyrix::AtomicFile;
using tallyrix::FileError;
using namespace tallyrix::test;

namespace {

TEST(AtomicFile, TheOldFileStaysUntilTheCommit) {
    TempDir dir;
    const QString target = dir.file("out.pdf");
    writeBytes(target, "old");
    {
        AtomicFile file(target);
        file.write("new ");
        file.write("content");
        EXPECT_EQ(readBytes(target), QByteArray("old"));
        file.commit();
    }
    EXPECT_EQ(readBytes(target), QByteArray("new content"));
    // Only the target is listed afterwards, so committing leaves no temporary file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.pdf"});
}

TEST(AtomicFile, AFileGivenUpOrCutShortLeavesTheOldOneAndNothingElse) {
    TempDir dir;
    const QString target = dir.file("out.pdf");
    writeBytes(target, "old");
    {
        AtomicFile file(target);
        file.write("half a document");
    }
    {
        AtomicFile file(target);
        file.write("half");
        file.cancel();
        EXPECT_THROW(file.commit(), FileError);
    }
    {
        AtomicFile file(target);
        // With a FileSizeLimit of 16 in scope, the 100-byte write is expected to throw a FileError
        // whose message names the target.
        FileSizeLimit diskFull(16);
        try {
            file.write(QByteArray(100, 'x'));
            ADD_FAILURE() << "a write past a full disk succeeded";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains(target)) << error.message();
        }
    }
    EXPECT_EQ(readBytes(target), QByteArray("old"));
    // Hidden is included so that a dot-named temporary left by any of the three attempts would
    // show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
}

TEST(AtomicFile, AFolderThatIsNotThereFailsBeforeAnythingIsWritten) {
    TempDir dir;
    EXPECT_THROW(AtomicFile(dir.file("missing/out.pdf")), FileError);
    // The braces make this an expression that builds a temporary AtomicFile; with parentheses the
    // statement would parse as a declaration.
    EXPECT_THROW(AtomicFile{QString()}, FileError);
}

}  // namespace
