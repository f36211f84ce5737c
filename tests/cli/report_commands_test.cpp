/*
 * Checks which refusal tallyrix6-cli reports first when compose is asked for report 6 with a table
 * style. Each case appends its options to one fixed command line and runs it in process through
 * runCli. Standard error must then hold exactly one line. A book the table lacks and a whole-year
 * month are reported before a missing --title, and naming a title still leaves the book refusal.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cstdio>

#include "cli/cli.h"

namespace tallyrix {
namespace {

// What a run of tallyrix6-cli wrote to standard error.
QString errorOfRun(const QStringList& arguments) {
    // Both streams are anonymous temporary files, so nothing stays on disk once they are closed;
    // only standard error is read back.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    runCli(arguments, out, err);
    std::rewind(err);
    QByteArray bytes;
    char buffer[512];
    // Reads in 512-byte chunks until fread returns zero, at end of file or on a read error.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, err)) > 0;) {
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    std::fclose(out);
    std::fclose(err);
    return QString::fromUtf8(bytes);
}

struct FirstErrorCase {
    const char* what;
    QStringList options;
    const char* error;  // a regular expression for the one line told
};

class ComposeDescriptions : public testing::TestWithParam<FirstErrorCase> {};

// The table of one title's descriptions without --title: what the ledger and
// the table page refuse is told before the missing title.
TEST_P(ComposeDescriptions, TellsTheLedgerAndTheTableBeforeTheMissingTitle) {
    const FirstErrorCase& c = GetParam();
    const QStringList arguments =
        QStringList{QStringLiteral("compose"),
                    QStringLiteral(TALLYRIX_TEST_DATA "/analysis/table_2015.exv"),
                    QStringLiteral("--report"),
                    QStringLiteral("6"),
                    QStringLiteral("--style"),
                    QStringLiteral(TALLYRIX_TEST_DATA "/print/compose/table_rows10.slf")} +
        c.options;
    const QString error = errorOfRun(arguments);
    // The program-name prefix and the final newline anchor the pattern, so any further non-empty
    // line of output fails the match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^tallyrix6-cli: ") + QString::fromUtf8(c.error) +
                                   QStringLiteral("\n$"))
                    .match(error)
                    .hasMatch())
        << error.toStdString();
}

// Tests are named by index because gtest parameter names may hold only letters, digits and
// underscores, and the what strings contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeDescriptions,
    testing::Values(FirstErrorCase{"the title alone missing",
                                   {},
                                   "report 6 prints the descriptions of a title: give --title T"},
                    FirstErrorCase{"a book the table's chooser lacks",
                                   {"--book", "預金", "なし銀行"},
                                   "no book 預金 なし銀行 in [^\n]*table_2015.exv"},
                    FirstErrorCase{"the whole year without a title search",
                                   {"--month", "ALL"},
                                   "全月表示は科目検索時のみ使用できます。"},
                    FirstErrorCase{"a title named: the book is still told",
                                   {"--title", "売上", "--book", "預金", "なし銀行"},
                                   "no book 預金 なし銀行 in [^\n]*table_2015.exv"}),
    [](const testing::TestParamInfo<FirstErrorCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace tallyrix
