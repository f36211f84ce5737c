/*
 * Tests systemErrorText, which turns an errno value or a Qt error text into a Japanese sentence
 * for the common causes, followed by the system's text in full-width parentheses. The QString form
 * finds the cause inside a longer message, falls back to a generic sentence for unknown text, and
 * uses a separate sentence for empty text. The second test checks that FileError raised by
 * LineStore and AtomicFile carries these sentences.
 */
#include "core/system_error.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "core/atomic_file.h"
#include "core/errors.h"
#include "core/line_store.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

QString systemText(int number) {
    // The system's own text for the number, as the expected messages quote it.
    return QString::fromLocal8Bit(std::strerror(number));
}

// The common causes in the user's words, the system's text after them.
TEST(SystemError, TheCommonCausesAreNamedInJapaneseWithTheSystemTextAfter) {
    const struct {
        int number;
        const char* words;
    } cases[] = {
        {ENOSPC, "ディスクの空き容量が足りません。"},
        {EDQUOT, "ディスクの使用量の上限（クォータ）を超えています。"},
        {EROFS, "書き込みできない場所（読み取り専用）です。"},
        {EACCES, "アクセスが許可されていません。"},
        {EPERM, "この操作は許可されていません。"},
        {ENOENT, "ファイルまたはフォルダーが見つかりません。"},
        {EIO, "ディスクの読み書きでエラーが起きました。"},
        {EISDIR, "ファイルではなくフォルダーです。"},
    };
    for (const auto& c : cases) {
        // The expected form is the sentence, then the system text in full-width parentheses.
        const QString expected = QString::fromUtf8(c.words) + u'（' + systemText(c.number) + u'）';
        EXPECT_EQ(systemErrorText(c.number), expected);
        // Qt's texts name the error in a longer sentence.
        EXPECT_EQ(systemErrorText(QStringLiteral("Cannot open: ") + systemText(c.number)),
                  QString::fromUtf8(c.words) + QStringLiteral("（Cannot open: ") +
                      systemText(c.number) + u'）');
    }
    // Qt's own words for a folder opened as a file.
    EXPECT_EQ(systemErrorText(QStringLiteral("file to open is a directory")),
              QStringLiteral("ファイルではなくフォルダーです。（file to open is a directory）"));
    // Text that matches no known cause gets a generic sentence, still followed by the text.
    EXPECT_EQ(systemErrorText(QStringLiteral("Something odd")),
              QStringLiteral("システムのエラーです。（Something odd）"));
    // An empty text gets a sentence of its own, with no parentheses.
    EXPECT_EQ(systemErrorText(QString()), QStringLiteral("原因のわからないエラーが起きました。"));
}

// The failures of reading and writing files reach the window in Japanese.
TEST(SystemError, FileFailuresAreToldInJapanese) {
    TempDir dir;
    writeBytes(dir.file("old.txt"), "old\r\n");
    const struct {
        const char* what;
        std::function<void()> fails;
        const char* words;
    } cases[] = {
        {"a missing file", [&] { LineStore().loadFromFile(dir.file("missing.txt")); },
         "ファイルまたはフォルダーが見つかりません。"},
        {"a missing folder", [&] { AtomicFile file(dir.file("missing/out.txt")); },
         "ファイルまたはフォルダーが見つかりません。"},
        {"a full disk",
         [&] {
             AtomicFile file(dir.file("old.txt"));
             // The size limit makes the 100-byte write fail, and the message must name a full
             // disk.
             FileSizeLimit diskFull(16);
             file.write(QByteArray(100, 'x'));
         },
         "ディスクの空き容量が足りません。"},
    };
    for (const auto& c : cases) {
        try {
            c.fails();
            ADD_FAILURE() << c.what << " did not fail";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.words)))
                << c.what << ": " << error.message().toStdString();
        }
    }
}

}  // namespace
