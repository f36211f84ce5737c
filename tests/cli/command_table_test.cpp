/*
 * Checks the command-line table against its golden cases, its help text, the report catalogue and
 * the generated manual page, and checks how readCommandLine accepts or refuses argument lists.
 * goldenCommandLines scrapes the prompt lines of every .test file so that the coverage test can
 * tell which commands and options some case runs. Two parameterized suites feed argument lists to
 * readCommandLine: one against the real commands with error patterns, and one against a small
 * hand-built command whose relations must fail with exact messages in declaration order. The
 * remaining tests walk cliCommands() and reportCatalogue() and look for each entry in the help and
 * roff text.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <map>
#include <set>

#include "cli/command_table.h"
#include "print/report_catalogue.h"

namespace tallyrix {
namespace {

// The command lines of the golden cases: the words after "tallyrix6-cli",
// with "--today DATE" taken off the front.
std::vector<QStringList> goldenCommandLines() {
    std::vector<QStringList> lines;
    // The golden .test files sit in a cli folder beside the test data folder.
    const QDir folder(QStringLiteral(TALLYRIX_TEST_DATA "/../cli"));
    for (const QString& name : folder.entryList({QStringLiteral("*.test")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // Only prompt lines are commands; the output lines between them are skipped.
            if (!line.startsWith(QLatin1String("$ "))) {
                continue;
            }
            QStringList words = line.split(u' ', Qt::SkipEmptyParts);
            // Every word before the program name is dropped, including the '$' itself. So '$
            // tallyrix6-cli ledger y.exv --month 4' becomes ledger, y.exv, --month, 4.
            while (!words.isEmpty() && words.first() != QLatin1String("tallyrix6-cli")) {
                words.removeFirst();
            }
            words.removeFirst();
            // --today and its value are the two words dropped; lines without --today keep all
            // their words.
            if (words.size() >= 2 && words.first() == QLatin1String("--today")) {
                words = words.mid(2);
            }
            lines.push_back(words);
        }
    }
    return lines;
}

// Every command and every option of the table is run by a golden case, so
// that none reaches a user untried; a new option needs its case.
TEST(CommandTable, EveryCommandAndOptionHasAGoldenCase) {
    // Option sets are keyed by command name. A first word that is not a command counts as a
    // program-level option, which is how --version and --help are found.
    std::map<QString, std::set<QString>> used;
    std::set<QString> programOptionsUsed;
    for (const QStringList& words : goldenCommandLines()) {
        if (words.isEmpty()) {
            continue;
        }
        if (findCliCommand(words.first()) == nullptr) {
            programOptionsUsed.insert(words.first());
            continue;
        }
        std::set<QString>& options = used[words.first()];
        // Only words beginning with -- are collected; option values and file arguments are
        // ignored.
        for (const QString& word : words.mid(1)) {
            if (word.startsWith(QLatin1String("--"))) {
                options.insert(word);
            }
        }
    }
    for (const CommandSpec& spec : cliCommands()) {
        const QString command = spec.name;
        // The failure names the .test file expected to cover the command.
        ASSERT_TRUE(used.count(command)) << "no golden case runs " << command.toStdString()
                                         << " (tests/cli/" << command.toStdString() << ".test)";
        for (const OptionSpec& option : spec.options) {
            EXPECT_TRUE(used[command].count(option.name))
                << "no golden case gives " << command.toStdString() << ' '
                << option.name.toStdString() << " (tests/cli/" << command.toStdString() << ".test)";
        }
    }
    for (const QString& option : {QStringLiteral("--version"), QStringLiteral("--help")}) {
        EXPECT_TRUE(programOptionsUsed.count(option))
            << "no golden case gives tallyrix6-cli " << option.toStdString();
    }
}

// The options every command declares are told apart and explained.
TEST(CommandTable, EveryOptionIsDeclaredOnceWithItsHelp) {
    for (const CommandSpec& spec : cliCommands()) {
        // Each command needs a summary, at least one example and a run function.
        EXPECT_FALSE(spec.summary.isEmpty()) << spec.name.toStdString();
        EXPECT_FALSE(spec.examples.isEmpty()) << spec.name.toStdString();
        EXPECT_NE(spec.run, nullptr) << spec.name.toStdString();
        std::set<QString> names;
        for (const OptionSpec& option : spec.options) {
            // insert returns false for the second occurrence of a name, which catches an option
            // declared twice.
            EXPECT_TRUE(names.insert(option.name).second)
                << spec.name.toStdString() << ' ' << option.name.toStdString() << " twice";
            EXPECT_FALSE(option.help.isEmpty()) << option.name.toStdString();
            // A test of the value tells what it takes when it refuses one.
            EXPECT_EQ(option.accepts != nullptr, !option.takes.isEmpty())
                << spec.name.toStdString() << ' ' << option.name.toStdString();
        }
    }
}

// The --report help of every command that prints a report tells each report
// of the catalogue by its number, and no number the catalogue lacks; a name it
// gives beside a number ("50 or history") is that report's name.
TEST(CommandTable, TheReportHelpTellsEveryReportOfTheCatalogueAndNoOther) {
    // Counted so that the test fails when no command declares --report, which would leave the loop
    // checking nothing.
    int commandsWithReports = 0;
    for (const CommandSpec& spec : cliCommands()) {
        const OptionSpec* option = spec.option(u"--report");
        if (option == nullptr) {
            continue;
        }
        ++commandsWithReports;
        SCOPED_TRACE(spec.name.toStdString());
        const QString& help = option->help;
        std::set<int> told;
        // Each standalone number in the help must be a catalogue report. If the help named 50 and
        // the catalogue had no report 50, reportOfNumber would give no value and the check would
        // fail.
        QRegularExpressionMatchIterator numbers =
            QRegularExpression(QStringLiteral("\\b\\d+\\b")).globalMatch(help);
        while (numbers.hasNext()) {
            const int number = numbers.next().captured().toInt();
            EXPECT_TRUE(reportOfNumber(number).has_value()) << "no report " << number;
            told.insert(number);
        }
        for (const ReportSpec& report : reportCatalogue()) {
            EXPECT_TRUE(told.count(reportNumber(report.report)))
                << "report " << reportNumber(report.report) << " untold";
        }
        // In each 'number or name' pair, the name must resolve to the same report as the number.
        QRegularExpressionMatchIterator named =
            QRegularExpression(QStringLiteral("\\b(\\d+) or ([a-z][a-z-]*)\\b")).globalMatch(help);
        while (named.hasNext()) {
            const QRegularExpressionMatch pair = named.next();
            EXPECT_EQ(reportNamed(pair.captured(2)), reportOfNumber(pair.captured(1).toInt()))
                << pair.captured().toStdString();
        }
        for (const ReportSpec& report : reportCatalogue()) {
            // Each catalogue report must also appear as 'number or commandName' followed by a
            // space. The space keeps one name from being matched as the start of a longer word.
            EXPECT_TRUE(help.contains(QStringLiteral("%1 or %2 ")
                                          .arg(reportNumber(report.report))
                                          .arg(report.commandName)))
                << report.commandName.toStdString() << " untold";
        }
        // A report refused is told with the numbers of the catalogue.
        QString error;
        // The list holds only the words after the command name. The value 4 is expected to be
        // refused, and the message must carry reportNumbersText.
        EXPECT_FALSE(readCommandLine(spec, {"y.exv", "--report", "4"}, error).has_value());
        EXPECT_TRUE(error.contains(reportNumbersText())) << error.toStdString();
    }
    EXPECT_GT(commandsWithReports, 0);
}

// The manual page lists every report of the catalogue under its number and
// name with its title; the options a report's note asks for are options of
// every command that takes --report.
TEST(CommandTable, TheManualPageListsEveryReportWithTheOptionsItNeeds) {
    const QString page = cliManPage();
    // The first section() keeps everything after the REPORTS heading and the second cuts it at the
    // next heading, so only that section is searched.
    const QString reports =
        page.section(QStringLiteral(".SH REPORTS\n"), 1).section(QStringLiteral("\n.SH "), 0, 0);
    ASSERT_FALSE(reports.isEmpty());
    std::set<QString> titles;
    for (const ReportSpec& report : reportCatalogue()) {
        SCOPED_TRACE(report.commandName.toStdString());
        // Help titles must differ from one report to another.
        EXPECT_TRUE(titles.insert(report.helpTitle).second);
        // In roff every dash is escaped.
        const QString entry = QStringLiteral(".TP\n.B %1, %2\n%3")
                                  .arg(reportNumber(report.report))
                                  .arg(report.commandName, report.helpTitle)
                                  .replace(u'-', QStringLiteral("\\-"));
        EXPECT_TRUE(reports.contains(entry)) << entry.toStdString();
        // Any --option named in a report's note must be declared by every command that takes
        // --report.
        QRegularExpressionMatchIterator options =
            QRegularExpression(QStringLiteral("--[a-z-]+")).globalMatch(report.helpNote);
        while (options.hasNext()) {
            const QString option = options.next().captured();
            for (const CommandSpec& spec : cliCommands()) {
                if (spec.option(u"--report") != nullptr) {
                    EXPECT_NE(spec.option(option), nullptr)
                        << spec.name.toStdString() << " lacks " << option.toStdString();
                }
            }
        }
    }
}

// Every example of the help reads as a command line of its command.
TEST(CommandTable, EveryExampleReadsAsItsCommandDeclaresIt) {
    for (const CommandSpec& spec : cliCommands()) {
        for (const QString& example : spec.examples) {
            SCOPED_TRACE(example.toStdString());
            // Text from two spaces and a hash onward is a trailing remark and is cut off before
            // splitting.
            const QStringList words =
                example.section(QStringLiteral("  # "), 0, 0).split(u' ', Qt::SkipEmptyParts);
            ASSERT_FALSE(words.isEmpty());
            // commandOf must return the very spec that the example is listed under; the pointers
            // are compared.
            EXPECT_EQ(commandOf(words), &spec);
            QString error;
            EXPECT_TRUE(readCommandLine(spec, words.mid(1), error).has_value())
                << error.toStdString();
        }
    }
}

// error is a regular expression searched anywhere in the message, so the cases anchor it with ^
// and, for whole messages, $.
struct ReadCase {
    const char* what;
    QStringList args;
    const char* error;  // a regular expression; null when the line reads
};

class ReadCommandLine : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCommandLine, AcceptsWhatTheCommandDeclaresAndTellsWhatItRefuses) {
    const ReadCase& c = GetParam();
    // The first argument names the command; the rest go to readCommandLine.
    const CommandSpec* spec = findCliCommand(c.args.first());
    ASSERT_NE(spec, nullptr);
    QString error;
    const std::optional<CommandLine> line = readCommandLine(*spec, c.args.mid(1), error);
    if (c.error == nullptr) {
        EXPECT_TRUE(line.has_value()) << error.toStdString();
    } else {
        EXPECT_FALSE(line.has_value());
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.error)).match(error).hasMatch())
            << error.toStdString();
    }
}

// --book takes two values, so '--book 小口' alone is a missing value, and an unknown kind gets the
// same message. Where several rules break, the cases fix which one is told. With --table,
// --balances and --all-books, --all-books is named: it is declared first, though given last.
// --title-row without --table is told before the book chosen twice, which is told before
// --balances beside --all-books. Cases are named by index because gtest test names cannot hold the
// descriptions' spaces or Japanese text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCommandLine,
    testing::Values(
        ReadCase{"options anywhere among the arguments",
                 {"export-csv", "--balances", "y.exv", "--book", "小口", "営業部", "out.csv"},
                 nullptr},
        ReadCase{"-- ends the options", {"resave", "--", "--odd name.exv", "out.exv"}, nullptr},
        ReadCase{"an option the command lacks",
                 {"ledger", "y.exv", "--png", "a.png"},
                 "^ledger has no option --png; usage: ledger FILE \\[--book KIND NAME\\]"},
        ReadCase{"an option another command has a value for",
                 {"export-csv", "y.exv", "out.csv", "--title", "売上"},
                 "^usage: export-csv FILE OUT "},
        ReadCase{"a value missing",
                 {"ledger", "y.exv", "--book", "小口"},
                 "^--book takes a kind \\(現金, 小口 or 預金\\) and a name$"},
        ReadCase{"a kind no book has",
                 {"ledger", "y.exv", "--book", "普通", "みずほ銀行"},
                 "^--book takes a kind \\(現金, 小口 or 預金\\) and a name$"},
        ReadCase{"a value refused",
                 {"render", "a.sle", "--png", "a.png", "--zoom", "300"},
                 "^--zoom takes a percentage from 5 to 200$"},
        ReadCase{"a date refused",
                 {"ledger", "y.exv", "--day", "2015/02/30"},
                 "^--day takes a date yyyy/MM/dd$"},
        ReadCase{"an amount refused",
                 {"ledger", "y.exv", "--income-from", "1O0"},
                 "^--income-from takes an amount in yen$"},
        ReadCase{"a choice refused",
                 {"print", "y.exv", "--report", "2", "--pdf", "o.pdf", "--font", "serif"},
                 "^--font takes gothic or mincho$"},
        ReadCase{"an option twice",
                 {"ledger", "y.exv", "--month", "4", "--month", "5"},
                 "^--month is given twice$"},
        ReadCase{"a required option missing",
                 {"compose", "y.exv", "--report", "2"},
                 "^usage: compose FILE --report KIND --style STYLE \\["},
        ReadCase{"an argument missing", {"resave", "y.exv"}, "^usage: resave FILE OUT$"},
        ReadCase{"an argument too many", {"balances", "a.exv", "b.exv"}, "^usage: balances "},
        ReadCase{"neither output of render",
                 {"render", "a.sle"},
                 "^render writes either --png OUT.png or --pdf OUT.pdf$"},
        ReadCase{"a zoom beside a PDF",
                 {"render", "a.sle", "--pdf", "a.pdf", "--zoom", "50"},
                 "^--zoom applies to --png only$"},
        ReadCase{"the ledger's options beside --table, the first declared told",
                 {"export-csv", "y.exv", "t.csv", "--table", "--balances", "--all-books"},
                 "^--all-books is an option of the ledger's export, not of --table$"},
        ReadCase{"the table's heading row without --table, before the book chosen twice",
                 {"export-csv", "y.exv", "o.csv", "--title-row", "--book", "小口", "営業部",
                  "--all-books"},
                 "^--title-row goes with --table; the ledger's heading line is --title$"},
        ReadCase{"a book and every book",
                 {"export-csv", "y.exv", "o.csv", "--book", "小口", "営業部", "--all-books",
                  "--balances"},
                 "^--book and --all-books choose the book twice$"},
        ReadCase{"a running balance of every book",
                 {"export-csv", "y.exv", "o.csv", "--all-books", "--balances"},
                 "^--balances goes with neither --account nor --all-books: a running balance is "
                 "one book's$"},
        ReadCase{
            "the table of one book with its heading row",
            {"export-csv", "y.exv", "t.csv", "--table", "--book", "小口", "営業部", "--title-row"},
            nullptr}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::to_string(info.index); });

// A command whose options are bound by one relation of each kind, the two
// outputs counting as not given when empty.
CommandSpec relatedOptionsCommand() {
    // Each option carries only what readCommandLine and the usage line need; an empty values
    // string makes a flag with no value.
    const auto option = [](const char* name, const char* values, bool emptyIsNone) {
        OptionSpec spec;
        spec.name = QLatin1String(name);
        spec.values = QLatin1String(values);
        spec.help = QStringLiteral("what it does");
        spec.emptyIsNone = emptyIsNone;
        return spec;
    };
    CommandSpec spec;
    spec.name = QStringLiteral("draw");
    spec.arguments = QStringLiteral("[IN]");
    // Only --png and --pdf count an empty value as not given.
    spec.options = {option("--png", "OUT", true), option("--pdf", "OUT", true),
                    option("--zoom", "N", false), option("--grey", "", false),
                    option("--colour", "", false)};
    // The relations are declared in the order oneOf, needs, excludes, and that is the order in
    // which a broken one is told.
    spec.relations = {
        OptionRelation::oneOf({QStringLiteral("--png"), QStringLiteral("--pdf")},
                              QStringLiteral("one of --png and --pdf")),
        OptionRelation::needs(QStringLiteral("--zoom"), {QStringLiteral("--png")},
                              QStringLiteral("--zoom needs --png")),
        OptionRelation::excludes(QStringLiteral("--grey"),
                                 {QStringLiteral("--colour"), QStringLiteral("--zoom")},
                                 QStringLiteral("--grey goes with neither --colour nor --zoom"))};
    return spec;
}

struct RelationCase {
    const char* what;
    QStringList args;
    const char* error;  // the exact error; null when the line reads
};

class OptionRelations : public testing::TestWithParam<RelationCase> {};

// Unlike ReadCommandLine, which searches with a pattern, this test compares the whole error.
TEST_P(OptionRelations, TellTheFirstBrokenRelationWordForWord) {
    const RelationCase& c = GetParam();
    QString error;
    const CommandSpec spec = relatedOptionsCommand();
    const std::optional<CommandLine> line = readCommandLine(spec, c.args, error);
    if (c.error == nullptr) {
        EXPECT_TRUE(line.has_value()) << error.toStdString();
    } else {
        EXPECT_FALSE(line.has_value());
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}

// '--pdf b --zoom 5 --grey' breaks both needs and excludes but gets the needs message, because
// needs is declared second and excludes third. The last case shows the usage line built from the
// declared argument and options in order: flags bare, and valued options with their value name.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionRelations,
    testing::Values(
        RelationCase{"one of two given", {"--png", "a.png"}, nullptr},
        RelationCase{"the other of two given", {"--pdf", "a.pdf"}, nullptr},
        RelationCase{"neither of two given", {"in.sle"}, "one of --png and --pdf"},
        RelationCase{"both of two given", {"--png", "a", "--pdf", "b"}, "one of --png and --pdf"},
        RelationCase{"an empty value given is none", {"--png", ""}, "one of --png and --pdf"},
        RelationCase{"an empty value beside the other", {"--png", "", "--pdf", "b"}, nullptr},
        RelationCase{"an option with the one it needs", {"--png", "a", "--zoom", "50"}, nullptr},
        RelationCase{"an option without the one it needs",
                     {"--pdf", "b", "--zoom", "50"},
                     "--zoom needs --png"},
        RelationCase{"an option with an empty one it needs",
                     {"--png", "", "--pdf", "b", "--zoom", "50"},
                     "--zoom needs --png"},
        RelationCase{"an option with none it excludes", {"--png", "a", "--grey"}, nullptr},
        RelationCase{"an option excluding one option given",
                     {"--png", "a", "--grey", "--colour"},
                     "--grey goes with neither --colour nor --zoom"},
        RelationCase{"an option excluding another option given",
                     {"--png", "a", "--zoom", "5", "--grey"},
                     "--grey goes with neither --colour nor --zoom"},
        RelationCase{
            "what an excluded option excludes is free", {"--pdf", "b", "--colour"}, nullptr},
        RelationCase{"two relations broken: the first declared is told",
                     {"--pdf", "b", "--zoom", "5", "--grey"},
                     "--zoom needs --png"},
        RelationCase{"every relation broken: the first declared is told",
                     {"--zoom", "5", "--grey", "--colour"},
                     "one of --png and --pdf"},
        RelationCase{"a usage error comes before the relations",
                     {"a.sle", "b.sle", "--zoom", "5"},
                     "usage: draw [IN] [--png OUT] [--pdf OUT] [--zoom N] [--grey] [--colour]"}),
    [](const testing::TestParamInfo<RelationCase>& info) { return std::to_string(info.index); });

// Every relation of the table is between options its command declares, so a
// misspelt name cannot leave a relation that never breaks.
TEST(CommandTable, EveryRelationNamesOptionsOfItsCommand) {
    for (const CommandSpec& spec : cliCommands()) {
        for (const OptionRelation& relation : spec.relations) {
            SCOPED_TRACE(spec.name.toStdString() + ": " + relation.message.toStdString());
            EXPECT_FALSE(relation.message.isEmpty());
            EXPECT_FALSE(relation.others.isEmpty());
            // The option field is empty exactly for OneOf, whose names are all in others. needs
            // and excludes have a subject option plus the others it relates to.
            EXPECT_EQ(relation.option.isEmpty(), relation.kind == OptionRelation::Kind::OneOf);
            QStringList names = relation.others;
            if (!relation.option.isEmpty()) {
                names.append(relation.option);
            }
            for (const QString& name : names) {
                // Every name, subject included, must be declared by the command, since a relation
                // on an undeclared name would never break.
                EXPECT_NE(spec.option(name), nullptr) << name.toStdString();
            }
        }
    }
}

// The manual page is what man reads: no line of text begins as a request, and
// every option of every command is in it.
TEST(CommandTable, TheManualPageNamesEveryOptionInRoff) {
    const QString page = cliManPage();
    for (const QString& line : page.split(u'\n')) {
        // man reads any line starting with a dot as a request, so only the requests listed here
        // may start a line.
        if (line.startsWith(u'.')) {
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.(TH|SH|SS|PP|TP|B|I|BR|br)( |$)"))
                            .match(line)
                            .hasMatch())
                << line.toStdString();
        }
    }
    for (const CommandSpec& spec : cliCommands()) {
        for (const OptionSpec& option : spec.options) {
            // The name is copied because QString::replace changes the string in place, and the
            // unescaped name is still needed for the failure message.
            QString escaped = option.name;
            EXPECT_TRUE(page.contains(QStringLiteral(".TP\n\\fB") +
                                      escaped.replace(u'-', QStringLiteral("\\-")) +
                                      QStringLiteral("\\fR")))
                << option.name.toStdString();
        }
    }
}

}  // namespace
}  // namespace tallyrix
