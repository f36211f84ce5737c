#include <unistd.h>
#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <ctime>

#include "app/fonts.h"
#include "app/program.h"
#include "app/qt_prompter.h"
#include "app/translations.h"
#include "core/app_title.h"
#include "core/version.h"

namespace {

// Milliseconds since the process started, loading the libraries included: from
// its start time in /proc/self/stat (in clock ticks of the boot-time clock, so
// at most a tick, 10 ms, too many). Without it, since main began.
qint64 millisecondsSinceStart(const QElapsedTimer& sinceMain) {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        // The fields after the program's name, which may hold blanks and brackets:
        // the start time is field 22 of the line, the 20th after the name.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        bool ok = false;
        const qint64 startTicks = fields.value(19).toLongLong(&ok);
        timespec now{};
        if (ok && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
            const qint64 ticksPerSecond = sysconf(_SC_CLK_TCK);
            return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000 -
                   startTicks * 1000 / ticksPerSecond;
        }
    }
    return sinceMain.elapsed();
}

// With TALLYRIX6_REPORT_SHOWN set the program measures its own start for
// tools/bench-start.sh: once the ledger grid has painted the year given on the
// command line, it writes "shown after N ms" to stderr, N counted from the
// process's start, and quits with 0. A dialog shown before (a notice of the
// open, say) is written instead, and the program quits with 1: the figure
// would be the time of the user's answer, not the program's start.
class ShownReport : public QObject {
public:
    ShownReport(tallyrix::MainWindow& window, const QElapsedTimer& sinceMain)
        : m_window(window), m_sinceMain(sinceMain) {}

    // False, with the reason written, when there is nothing to watch.
    bool watch() {
        auto* grid = m_window.findChild<QAbstractScrollArea*>(QStringLiteral("ledgerGrid"));
        if (m_window.commandLineFile().isEmpty() || grid == nullptr) {
            std::fputs("TALLYRIX6_REPORT_SHOWN needs a year file on the command line\n", stderr);
            return false;
        }
        m_viewport = grid->viewport();
        qApp->installEventFilter(this);
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_reported) {
            return false;
        }
        // The year's file is the workspace's once the window's start, a zero
        // timer after it was shown, has opened it and refreshed the grid.
        if (event->type() == QEvent::Paint && watched == m_viewport &&
            !m_window.model().workspace().currentFilePath.isEmpty()) {
            m_reported = true;
            // Reported once this paint has been drawn and flushed to the screen.
            QTimer::singleShot(0, this, [this] {
                std::fprintf(stderr, "shown after %lld ms\n",
                             static_cast<long long>(millisecondsSinceStart(m_sinceMain)));
                QApplication::exit(0);
            });
        } else if (event->type() == QEvent::Show && watched->isWidgetType() &&
                   static_cast<QWidget*>(watched)->isModal()) {
            m_reported = true;
            const auto* box = qobject_cast<QMessageBox*>(watched);
            const QString text = box ? box->text() + u' ' + box->informativeText()
                                     : static_cast<QWidget*>(watched)->windowTitle();
            std::fprintf(stderr, "a dialog came before the year: %s\n",
                         text.simplified().toLocal8Bit().constData());
            QApplication::exit(1);
        }
        return false;
    }

private:
    tallyrix::MainWindow& m_window;
    const QElapsedTimer& m_sinceMain;
    QObject* m_viewport = nullptr;
    bool m_reported = false;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace tallyrix;
    QElapsedTimer sinceMain;
    sinceMain.start();
    TallyApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tallyrix6"));
    QApplication::setApplicationVersion(QLatin1String(kProgramVersion));
    // The desktop entry the window belongs to, for the docks and task bars.
    QGuiApplication::setDesktopFileName(QStringLiteral("tallyrix6"));
    installJapaneseFonts();
    installQtJapanese(app);

    QtPrompter prompter;
    app.setPrompter(&prompter);
    const Folders folders{installFolder(), dataFolder()};
    prompter.setIconFile(folders.installFile(QStringLiteral("dialog.ico")));

    Program program(prompter, folders);
    try {
        if (!program.start(QApplication::arguments())) {
            return 0;
        }
    } catch (const std::exception& error) {
        reportError(prompter, error);
        return 1;
    }
    prompter.setParentWindow(program.mainWindow());
    ShownReport shown(*program.mainWindow(), sinceMain);
    if (qEnvironmentVariableIsSet("TALLYRIX6_REPORT_SHOWN") && !shown.watch()) {
        return 2;
    }
    program.mainWindow()->show();
    return QApplication::exec();
}
