#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "cli/cli.h"

namespace tallyrix {

class CommandLine;

// One option of a command: a switch ("--all-books") or an option with its
// values ("--book KIND NAME").
struct OptionSpec {
    QString name;
    // The names of its values, space-separated; empty for a switch and for an
    // option of choices.
    QString values;
    // What it does, in a sentence or two.
    QString help;
    // A one-value option's test of its value and what it takes, as a usage
    // error tells it ("a percentage from 5 to 200"); none takes any text.
    bool (*accepts)(const QString&) = nullptr;
    QString takes;
    // Whether the command cannot run without it.
    bool required = false;
    // A one-value option's fixed set of values, when it has one.
    QStringList choices;
    // Whether it may be given more than once ("--count 1000=3 --count 100=2").
    bool repeatable = false;
    // Whether, for the relations between options, it counts as not given when
    // its value is empty ("--png ''" names no image).
    bool emptyIsNone = false;

    int valueCount() const;
    // The values, or the choices as "a|b|c".
    QString valueNames() const;
    // What a value must be, as a usage error tells it.
    QString expected() const;
};

// A rule between options of one command, checked once the command line is
// read; `message` is the usage error when it is broken.
struct OptionRelation {
    enum class Kind {
        // Exactly one of `others` is given.
        OneOf,
        // `option` is given only with one of `others`.
        Needs,
        // `option` is given with none of `others`.
        Excludes,
    };
    Kind kind = Kind::OneOf;
    QString option;
    QStringList others;
    QString message;

    static OptionRelation oneOf(QStringList options, QString message);
    static OptionRelation needs(QString option, QStringList others, QString message);
    static OptionRelation excludes(QString option, QStringList others, QString message);
};

// One command of tallyrix6-cli, declared once: the reading of its command
// line, its usage errors, its help and its part of the manual page all come
// from here.
struct CommandSpec {
    QString name;
    // The arguments before or among the options, space-separated; a name in
    // brackets may be left out ("[FILE]").
    QString arguments;
    // One line for the list of commands.
    QString summary;
    // What it does and prints; paragraphs separated by an empty line.
    QString description;
    std::vector<OptionSpec> options;
    // The rules between its options, checked in this order: the first broken
    // one is told.
    std::vector<OptionRelation> relations;
    // Command lines after "tallyrix6-cli ", each with what it does after "  # ".
    QStringList examples;
    // Whether it draws and so runs with a QGuiApplication.
    bool needsGui = false;
    int (*run)(const CommandLine&, const CliContext&) = nullptr;

    const OptionSpec* option(QStringView name) const;
    QStringList argumentNames() const;
    qsizetype requiredArguments() const;
};

// The command line of one command as its declaration reads it.
class CommandLine {
public:
    // The arguments that are not options, in their order.
    const QStringList& arguments() const { return m_arguments; }
    QString argument(qsizetype index) const { return m_arguments.value(index); }

    bool has(QStringView option) const { return find(option) != nullptr; }
    // The first value of the option, or `otherwise` when it was not given.
    QString value(QStringView option, const QString& otherwise = QString()) const;
    QStringList values(QStringView option) const;
    // The value of each time a repeatable option was given, in their order.
    QStringList everyValue(QStringView option) const;
    // The value as a number, or `otherwise` when the option was not given.
    int number(QStringView option, int otherwise) const;
    std::optional<QDate> date(QStringView option) const;
    // The index of the option's value among its choices; 0, the first, when
    // the option was not given.
    int choice(QStringView option) const;

private:
    friend std::optional<CommandLine> readCommandLine(const CommandSpec&, const QStringList&,
                                                      QString&);
    const QStringList* find(QStringView option) const;

    const CommandSpec* m_spec = nullptr;
    QStringList m_arguments;
    QList<std::pair<QString, QStringList>> m_options;
};

// Reads `args` as `spec` declares them: every option known, each at most
// once and with its values, every value accepted, the required options and
// arguments there, then every relation between the options holding. Else no
// command line, and `error` tells what is wrong.
// "--" ends the options: what follows is an argument even when it begins
// with "--".
std::optional<CommandLine> readCommandLine(const CommandSpec& spec, const QStringList& args,
                                           QString& error);

// Whether the arguments ask for the command's help ("--help" or "-h" before
// any "--").
bool asksForHelp(const QStringList& args);

// "ledger FILE [--book KIND NAME] [--all-books] ...", and the same as words:
// the command, each argument, each option with its values.
QString usageOf(const CommandSpec& spec);
QStringList usageWords(const CommandSpec& spec);

// "--book KIND NAME".
QString optionHeading(const OptionSpec& option);

// The text wrapped to lines of at most `width` characters, each after `indent`
// spaces; an empty line keeps paragraphs apart, and words joined by kGlue
// stay on one line.
QString wrapped(const QString& text, int indent, int width = 79);
inline constexpr char16_t kGlue = u'\uE000';

}  // namespace tallyrix
