// The manual of assets/help as the help window reads it: every link and
// picture of every page leads somewhere, anchors included, and every page can
// be reached from the contents page.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "tests/support/temp_dir.h"

using namespace tallyrix::test;

namespace {

// Resolves assets/help two folders above the compile-time test data path; cleanPath folds the ".."
// steps into a plain path.
QString manualFolder() {
    return QDir::cleanPath(QStringLiteral(TALLYRIX_TEST_DATA) +
                           QStringLiteral("/../../assets/help"));
}

// What is wrong with the manual in `folder`, one line a fault; empty when
// every local link, picture and anchor is there and every page is reachable
// from index.html.
QStringList manualFaults(const QString& folder) {
    // Captures the double-quoted value of each href or src attribute; the value may be empty, so
    // href="" is caught and reported below, while single-quoted or unquoted values are not seen at
    // all.
    static const QRegularExpression reference(
        QStringLiteral(R"re(\b(?:href|src)\s*=\s*"([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    // Anchor names come from id or name attributes and, unlike references, must not be empty.
    static const QRegularExpression target(QStringLiteral(R"re(\b(?:id|name)\s*=\s*"([^"]+)")re"),
                                           QRegularExpression::CaseInsensitiveOption);
    // A leading URI scheme such as "https:" or "mailto:" marks a reference that points outside the
    // folder, which the loop below skips.
    static const QRegularExpression scheme(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]*:"));

    const QDir dir(folder);
    // Only .html files directly in the folder count as pages, in name order, so faults come out in
    // a stable order.
    const QStringList pages = dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    QStringList faults;
    // Without index.html the reachability walk has no start, so this is the only fault returned.
    if (!pages.contains(QStringLiteral("index.html"))) {
        faults << QStringLiteral("index.html is missing");
        return faults;
    }
    // All pages are read before any link is checked, because a link can name an anchor of a page
    // that comes later in the list.
    QHash<QString, QSet<QString>> anchors;
    QHash<QString, QStringList> references;
    for (const QString& page : pages) {
        const QString text = QString::fromUtf8(readBytes(dir.filePath(page)));
        for (const auto& m : target.globalMatch(text)) {
            anchors[page].insert(m.captured(1));
        }
        for (const auto& m : reference.globalMatch(text)) {
            references[page].append(m.captured(1));
        }
    }
    QHash<QString, QStringList> pageLinks;
    for (const QString& page : pages) {
        for (const QString& ref : references.value(page)) {
            if (ref.isEmpty()) {
                faults << page + QStringLiteral(": empty link");
                continue;
            }
            if (scheme.match(ref).hasMatch()) {
                continue;  // a web address, opened by the desktop's browser
            }
            // The reference is split at its first '#': "print.html#top" gives file "print.html"
            // and anchor "top", while "#keys" gives an empty file, which stands for the page
            // itself.
            const qsizetype hash = ref.indexOf(u'#');
            const QString file = hash < 0 ? ref : ref.left(hash);
            const QString anchor = hash < 0 ? QString() : ref.mid(hash + 1);
            // cleanPath turns "./print.html" into "print.html", so the key matches the names in
            // pages and anchors; the path is resolved against the folder, not the process's
            // working directory.
            const QString linked =
                file.isEmpty() ? page : QDir::cleanPath(QFileInfo(file).filePath());
            // A folder or a missing file is reported; its anchor is then not checked.
            if (!QFileInfo(dir.filePath(linked)).isFile()) {
                faults << page + QStringLiteral(": ") + ref + QStringLiteral(" does not exist");
                continue;
            }
            // Only .html targets become walk edges and have their anchors checked; an anchor on a
            // picture is ignored, and a page outside the top folder has no recorded anchors, so
            // any anchor on it is reported.
            if (linked.endsWith(QStringLiteral(".html"))) {
                pageLinks[page].append(linked);
                if (!anchor.isEmpty() && !anchors.value(linked).contains(anchor)) {
                    faults << page + QStringLiteral(": ") + ref +
                                  QStringLiteral(" names no id in ") + linked;
                }
            }
        }
    }
    // Breadth-first walk from index.html; the reached set keeps cycles, such as keys.html linking
    // back to index.html, from being queued again.
    QSet<QString> reached{QStringLiteral("index.html")};
    QStringList queue{QStringLiteral("index.html")};
    while (!queue.isEmpty()) {
        for (const QString& next : pageLinks.value(queue.takeFirst())) {
            if (!reached.contains(next)) {
                reached.insert(next);
                queue.append(next);
            }
        }
    }
    for (const QString& page : pages) {
        if (!reached.contains(page)) {
            faults << page + QStringLiteral(" cannot be reached from index.html");
        }
    }
    return faults;
}

TEST(HelpManual, EveryLinkPictureAndPageOfTheManualIsThere) {
    const QStringList faults = manualFaults(manualFolder());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // The contents page links chapters: the check above walked more than one page.
    EXPECT_GT(QDir(manualFolder()).entryList({QStringLiteral("*.html")}).size(), 1);
}

// One parameterized case: files are written as name and content pairs into a fresh folder, and
// fault is a substring that exactly one reported line must contain.
struct BrokenManual {
    const char* name;  // the case's name in the test list
    // Shown by PrintTo and at the start of each failure message.
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;
    const char* fault;  // part of the fault expected; empty: none
};

// Lets gtest print the case's description instead of the struct's raw bytes.
void PrintTo(const BrokenManual& c, std::ostream* os) {
    *os << c.what;
}

class HelpManualFaults : public ::testing::TestWithParam<BrokenManual> {};

TEST_P(HelpManualFaults, AreFound) {
    const BrokenManual& c = GetParam();
    TempDir dir;
    // Every case gets images/shown.png so kChapter's picture resolves; its contents do not matter,
    // since only existence is checked.
    QDir().mkpath(dir.file(QStringLiteral("images")));
    writeBytes(dir.file(QStringLiteral("images/shown.png")), "png");
    for (const auto& [name, html] : c.files) {
        writeBytes(dir.file(QString::fromUtf8(name)), QByteArray(html));
    }
    const QStringList faults = manualFaults(dir.path());
    const QString expected = QString::fromUtf8(c.fault);
    if (expected.isEmpty()) {
        EXPECT_TRUE(faults.isEmpty()) << c.what << ": " << faults.join(u'\n').toStdString();
    } else {
        // filter matches by substring, so "backup.html does not exist" matches "index.html:
        // backup.html does not exist"; reporting the same fault twice would fail the check.
        EXPECT_EQ(faults.filter(expected).size(), 1)
            << c.what << ": " << faults.join(u'\n').toStdString();
    }
}

// Its id "top" is the anchor the sound case links to.
const char* const kChapter = R"(<h1 id="top">印刷</h1><img src="images/shown.png">)";

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpManualFaults,
    ::testing::Values(
        BrokenManual{
            "Sound",
            "a sound manual",
            {{"index.html",
              R"(<a href="print.html#top">印刷</a> <a href="https://example.com/x.html">web</a>)"},
             {"print.html", kChapter}},
            ""},
        BrokenManual{"MissingPicture",
                     "a missing picture",
                     {{"index.html", R"(<a href="print.html">印刷</a><img src="images/gone.png">)"},
                      {"print.html", kChapter}},
                     "images/gone.png does not exist"},
        BrokenManual{
            "MissingChapter",
            "a missing chapter",
            {{"index.html", R"(<a href="print.html">印刷</a><a href="backup.html">控え</a>)"},
             {"print.html", kChapter}},
            "backup.html does not exist"},
        BrokenManual{"MissingAnchor",
                     "an anchor the chapter lacks",
                     {{"index.html", R"(<a href="print.html#calibration">位置合わせ</a>)"},
                      {"print.html", kChapter}},
                     "print.html#calibration names no id in print.html"},
        BrokenManual{"MissingAnchorOfItsOwnPage",
                     "an anchor of the page itself",
                     {{"index.html", R"(<a href="#keys">キー</a><a href="print.html">印刷</a>)"},
                      {"print.html", kChapter}},
                     "#keys names no id in index.html"},
        BrokenManual{"UnreachableChapter",
                     "a chapter no link leads to",
                     {{"index.html", R"(<a href="print.html">印刷</a>)"},
                      {"print.html", kChapter},
                      {"keys.html", "<h1>キー操作</h1>"}},
                     "keys.html cannot be reached from index.html"},
        BrokenManual{"ChapterReachedThroughAnother",
                     "a chapter reached only through another chapter",
                     {{"index.html", R"(<a href="print.html">印刷</a>)"},
                      {"print.html", R"(<a href="keys.html">キー</a>)"},
                      {"keys.html", R"(<a href="index.html">目次</a>)"}},
                     ""}),
    [](const ::testing::TestParamInfo<BrokenManual>& info) {
        // gtest requires these names to be unique and made only of letters, digits and
        // underscores.
        return std::string(info.param.name);
    });

}  // namespace
