#include "core/settings_path.h"

#include <gtest/gtest.h>

#include "core/cp932.h"
#include "core/line_store.h"
#include "core/program_settings.h"
#include "tests/support/temp_dir.h"

using namespace tallyrix;
using namespace tallyrix::test;

namespace {

// Every path comes back exactly from its text in a code page 932 file, also one
// that holds text looking like an escape.
TEST(SettingsPath, EveryPathReadsBackExactly) {
    const QString paths[] = {
        QStringLiteral("/home/keiri/帳簿/2015年度.exv"),
        QStringLiteral("/home/keiri/2015〜16−x/a.exv"),
        QStringLiteral("/home/jürgen/café/a.exv"),
        QStringLiteral("/home/keiri/😀/a.exv"),
        QStringLiteral("/home/a&b/&#x;/&#x41;/a.exv"),
        QStringLiteral("/home/&#x301C;/&#x26;/&#x2212/a.exv"),
        QStringLiteral("～－"),  // the full-width forms code page 932 holds
        QString(),
    };
    TempDir dir;
    for (const QString& path : paths) {
        const QString text = pathToSettingsText(path);
        EXPECT_TRUE(isCp932Encodable(text)) << text.toStdString();
        LineStore lines;
        lines.add(QStringLiteral("[FILE_DIR]=") + text);
        lines.saveToFile(dir.file(QStringLiteral("tallyrix.conf")));
        EXPECT_EQ(readProgramSettings(dir.file(QStringLiteral("tallyrix.conf"))).startDataFile,
                  path)
            << text.toStdString();
    }
    EXPECT_EQ(pathToSettingsText(QStringLiteral("/x/2015〜16/")),
              QStringLiteral("/x/2015&#x301C;16/"));
}

// Values written before the escape existed read as they always did.
TEST(SettingsPath, ValuesWithoutTheEscapeReadAsBefore) {
    for (const char* value : {"C:\\帳簿\\2015年度.exv", "/home/a&b/x.exv", "&#x41;", "&#xZZ;",
                              "&#x1234567;", "&#xD800;", "a&#x301C"}) {
        const QString text = QString::fromUtf8(value);
        EXPECT_EQ(pathFromSettingsText(text), text) << value;
    }
}

}  // namespace
