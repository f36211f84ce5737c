#include "cli/command_line.h"

#include <algorithm>

#include "core/format_settings.h"

namespace tallyrix {
namespace {

bool isOptionWord(const QString& word) {
    return word.size() > 2 && word.startsWith(QLatin1String("--"));
}

QString usageError(const CommandSpec& spec) {
    return QStringLiteral("usage: ") + usageOf(spec);
}

// Whether the option is on the line, for the relations: an option whose empty
// value is none counts only with a value.
bool gives(const CommandSpec& spec, const CommandLine& line, const QString& name) {
    if (!line.has(name)) {
        return false;
    }
    const OptionSpec* option = spec.option(name);
    return option == nullptr || !option->emptyIsNone || !line.value(name).isEmpty();
}

bool holds(const OptionRelation& relation, const CommandSpec& spec, const CommandLine& line) {
    const auto given = [&](const QString& name) { return gives(spec, line, name); };
    const auto others = std::count_if(relation.others.begin(), relation.others.end(), given);
    switch (relation.kind) {
        case OptionRelation::Kind::OneOf:
            return others == 1;
        case OptionRelation::Kind::Needs:
            return !given(relation.option) || others > 0;
        case OptionRelation::Kind::Excludes:
            return !given(relation.option) || others == 0;
    }
    return true;
}

}  // namespace

int OptionSpec::valueCount() const {
    return static_cast<int>(valueNames().split(u' ', Qt::SkipEmptyParts).size());
}

QString OptionSpec::valueNames() const {
    return values.isEmpty() ? choices.join(u'|') : values;
}

QString OptionSpec::expected() const {
    if (!choices.isEmpty()) {
        return choices.size() == 1 ? choices.first()
                                   : choices.mid(0, choices.size() - 1).join(QStringLiteral(", ")) +
                                         QStringLiteral(" or ") + choices.last();
    }
    return takes.isEmpty() ? values : takes;
}

OptionRelation OptionRelation::oneOf(QStringList options, QString message) {
    return {Kind::OneOf, QString(), std::move(options), std::move(message)};
}

OptionRelation OptionRelation::needs(QString option, QStringList others, QString message) {
    return {Kind::Needs, std::move(option), std::move(others), std::move(message)};
}

OptionRelation OptionRelation::excludes(QString option, QStringList others, QString message) {
    return {Kind::Excludes, std::move(option), std::move(others), std::move(message)};
}

const OptionSpec* CommandSpec::option(QStringView name) const {
    for (const OptionSpec& o : options) {
        if (o.name == name) {
            return &o;
        }
    }
    return nullptr;
}

QStringList CommandSpec::argumentNames() const {
    return arguments.split(u' ', Qt::SkipEmptyParts);
}

qsizetype CommandSpec::requiredArguments() const {
    qsizetype count = 0;
    for (const QString& name : argumentNames()) {
        count += name.startsWith(u'[') ? 0 : 1;
    }
    return count;
}

const QStringList* CommandLine::find(QStringView option) const {
    for (const auto& [name, values] : m_options) {
        if (name == option) {
            return &values;
        }
    }
    return nullptr;
}

QString CommandLine::value(QStringView option, const QString& otherwise) const {
    const QStringList* found = find(option);
    return found == nullptr || found->isEmpty() ? otherwise : found->first();
}

QStringList CommandLine::values(QStringView option) const {
    const QStringList* found = find(option);
    return found == nullptr ? QStringList() : *found;
}

QStringList CommandLine::everyValue(QStringView option) const {
    QStringList found;
    for (const auto& [name, values] : m_options) {
        if (name == option) {
            found.append(values.value(0));
        }
    }
    return found;
}

int CommandLine::number(QStringView option, int otherwise) const {
    const QStringList* found = find(option);
    return found == nullptr || found->isEmpty() ? otherwise : found->first().toInt();
}

int CommandLine::choice(QStringView option) const {
    const OptionSpec* spec = m_spec == nullptr ? nullptr : m_spec->option(option);
    if (spec == nullptr) {
        return 0;
    }
    return static_cast<int>(std::max<qsizetype>(0, spec->choices.indexOf(value(option))));
}

std::optional<QDate> CommandLine::date(QStringView option) const {
    const QStringList* found = find(option);
    if (found == nullptr || found->isEmpty()) {
        return std::nullopt;
    }
    return tryParseDate(found->first());
}

std::optional<CommandLine> readCommandLine(const CommandSpec& spec, const QStringList& args,
                                           QString& error) {
    CommandLine line;
    line.m_spec = &spec;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        if (!optionsEnded && word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !isOptionWord(word)) {
            line.m_arguments.append(word);
            continue;
        }
        const OptionSpec* option = spec.option(word);
        if (option == nullptr) {
            error = QStringLiteral("%1 has no option %2; usage: %3")
                        .arg(spec.name, word, usageOf(spec));
            return std::nullopt;
        }
        if (line.has(word) && !option->repeatable) {
            error = QStringLiteral("%1 is given twice").arg(word);
            return std::nullopt;
        }
        const int count = option->valueCount();
        const QStringList values = args.mid(i + 1, count);
        i += count;
        const bool refused =
            values.size() < count ||
            (option->accepts != nullptr && !option->accepts(values.first())) ||
            (!option->choices.isEmpty() && !option->choices.contains(values.first()));
        if (refused) {
            error = QStringLiteral("%1 takes %2").arg(word, option->expected());
            return std::nullopt;
        }
        line.m_options.append({word, values});
    }
    const qsizetype given = line.m_arguments.size();
    if (given < spec.requiredArguments() || given > spec.argumentNames().size()) {
        error = usageError(spec);
        return std::nullopt;
    }
    for (const OptionSpec& option : spec.options) {
        if (option.required && !line.has(option.name)) {
            error = usageError(spec);
            return std::nullopt;
        }
    }
    for (const OptionRelation& relation : spec.relations) {
        if (!holds(relation, spec, line)) {
            error = relation.message;
            return std::nullopt;
        }
    }
    return line;
}

bool asksForHelp(const QStringList& args) {
    for (const QString& word : args) {
        if (word == QLatin1String("--")) {
            return false;
        }
        if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            return true;
        }
    }
    return false;
}

QString optionHeading(const OptionSpec& option) {
    const QString values = option.valueNames();
    return values.isEmpty() ? option.name : option.name + u' ' + values;
}

QStringList usageWords(const CommandSpec& spec) {
    QStringList words{spec.name};
    words.append(spec.argumentNames());
    for (const OptionSpec& option : spec.options) {
        QString word =
            option.required ? optionHeading(option) : u'[' + optionHeading(option) + u']';
        words.append(option.repeatable ? word + QStringLiteral("...") : word);
    }
    return words;
}

QString usageOf(const CommandSpec& spec) {
    return usageWords(spec).join(u' ');
}

QString wrapped(const QString& text, int indent, int width) {
    const QString margin(indent, u' ');
    // Words glued together stay on one line.
    const auto unglued = [](QString line) { return line.replace(kGlue, u' '); };
    QString result;
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        if (p > 0) {
            result += u'\n';
        }
        QString line;
        for (const QString& word : paragraphs[p].simplified().split(u' ', Qt::SkipEmptyParts)) {
            if (!line.isEmpty() && indent + line.size() + 1 + word.size() > width) {
                result += margin + unglued(line) + u'\n';
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        if (!line.isEmpty()) {
            result += margin + unglued(line) + u'\n';
        }
    }
    return result;
}

}  // namespace tallyrix
