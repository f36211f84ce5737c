// tallyrix6-manpages OUTDIR: writes the manual pages tallyrix6.1, its keys
// from the command table of the window, and tallyrix6-cli.1, from the command
// table of tallyrix6-cli and the report catalogue.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>

#include "app/command_table.h"
#include "cli/command_table.h"

namespace {

bool write(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 ||
        !file.flush()) {
        std::fprintf(stderr, "tallyrix6-manpages: cannot write %s\n",
                     path.toLocal8Bit().constData());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tallyrix6-manpages OUTDIR\n", stderr);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool ok = write(folder + QStringLiteral("/tallyrix6.1"),
                          tallyrix::programManPage(tallyrix::keyHelp())) &&
                    write(folder + QStringLiteral("/tallyrix6-cli.1"), tallyrix::cliManPage());
    return ok ? 0 : 1;
}
