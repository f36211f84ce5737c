#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "tests/fuzz/fuzz_targets.h"

using namespace tallyrix::fuzz;

namespace tallyrix::fuzz {
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}
}  // namespace tallyrix::fuzz

namespace {

const QString kSource = QStringLiteral(TALLYRIX_SOURCE_DIR);

// The files seeds.txt names for the target.
QStringList seedFiles(const QString& target) {
    QFile list(kSource + QStringLiteral("/tests/fuzz/seeds.txt"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QStringList files;
    while (!list.atEnd()) {
        const QStringList words = QString::fromUtf8(list.readLine())
                                      .split(QRegularExpression(QStringLiteral("\\s+")),
                                             Qt::SkipEmptyParts);
        if (words.isEmpty() || words.first().startsWith(u'#') || words.first() != target) {
            continue;
        }
        for (const QString& pattern : words.mid(1)) {
            const QFileInfo info(kSource + u'/' + pattern);
            const QDir dir = info.dir();
            for (const QString& name : dir.entryList({info.fileName()}, QDir::Files)) {
                files.append(dir.filePath(name));
            }
        }
    }
    return files;
}

// The inputs kept from past fuzzing: each once made the target fail.
QStringList keptInputs(const QString& target) {
    QDir dir(kSource + QStringLiteral("/tests/fuzz/regressions/") + target);
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files)) {
        files.append(dir.filePath(name));
    }
    return files;
}

class FuzzRegression : public ::testing::TestWithParam<Target> {};

// Every seed and every kept input goes through its target without a failed
// property, a crash or (in the sanitizer build) a sanitizer report.
TEST_P(FuzzRegression, SeedsAndKeptInputsPass) {
    const Target target = GetParam();
    const QString name = QString::fromLatin1(target.name);
    const QStringList seeds = seedFiles(name);
    EXPECT_FALSE(seeds.isEmpty()) << "no seed in tests/fuzz/seeds.txt for " << target.name;
    for (const QString& path : seeds + keptInputs(name)) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        target.body(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                    static_cast<std::size_t>(bytes.size()));
    }
    // The empty input, which every fuzzer tries first.
    target.body(nullptr, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(targets().begin(), targets().end()),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
