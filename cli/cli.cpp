#include "cli/cli.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <exception>

#include "cli/command_table.h"
#include "core/errors.h"
#include "core/format_settings.h"

namespace tallyrix {

void CliOutput::print(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
}

QString oneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\n', u' ');
    return text;
}

int CliOutput::fail(QString message) {
    const QByteArray bytes = (QStringLiteral("tallyrix6-cli: ") + oneLine(message) + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), err);
    return 1;
}

int runCli(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    fixFormatSettings();
    CliOutput io{out, err};
    QStringList args = arguments;
    QDate today = QDate::currentDate();
    if (!args.isEmpty() && args.first() == QLatin1String("--today")) {
        const auto date = args.size() >= 2 ? tryParseDate(args[1]) : std::nullopt;
        if (!date) {
            return io.fail(QStringLiteral("--today takes a date yyyy/MM/dd"));
        }
        today = *date;
        args = args.mid(2);
    }
    if (args.isEmpty()) {
        CliOutput{err, err}.print(programHelp());
        return 1;
    }
    const QString& word = args.first();
    if (word == QLatin1String("--version")) {
        io.print(versionText() + u'\n');
        return 0;
    }
    const bool helpWord = word == QLatin1String("help");
    if (helpWord || word == QLatin1String("--help") || word == QLatin1String("-h")) {
        if (helpWord && args.size() > 1) {
            const CommandSpec* spec = findCliCommand(args[1]);
            if (spec == nullptr) {
                return io.fail(QStringLiteral("unknown command '%1' (see --help)").arg(args[1]));
            }
            io.print(commandHelp(*spec));
            return 0;
        }
        io.print(programHelp());
        return 0;
    }
    const CommandSpec* spec = findCliCommand(word);
    if (spec == nullptr) {
        return io.fail(QStringLiteral("unknown command '%1' (see --help)").arg(word));
    }
    const QStringList rest = args.mid(1);
    if (asksForHelp(rest)) {
        io.print(commandHelp(*spec));
        return 0;
    }
    QString error;
    const std::optional<CommandLine> line = readCommandLine(*spec, rest, error);
    if (!line) {
        return io.fail(error);
    }
    if (spec->needsGui && qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return io.fail(QStringLiteral("%1 needs a QGuiApplication").arg(spec->name));
    }
    try {
        return spec->run(*line, CliContext{io, today});
    } catch (const TallyError& error) {
        return io.fail(error.message());
    } catch (const std::exception& error) {
        return io.fail(QString::fromUtf8(error.what()));
    }
}

}  // namespace tallyrix
