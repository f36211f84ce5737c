#pragma once

#include <QString>
#include <QTimer>

#include "yearfile/recovery_file.h"

namespace tallyrix {

class FileCommands;
class Prompter;
struct Workspace;

// While the year has unsaved changes a recovery copy follows it: a burst of
// changes is written once, a little later, in the background; a saved or
// discarded year has none. Nothing follows the year until the start-up has
// offered what a copy that ended without saving left behind.
class RecoveryFollower {
public:
    // The delay that gathers a burst of changes into one write.
    static constexpr int kDelayMs = 300;

    RecoveryFollower(const Workspace& ws, FileCommands& files, Prompter& prompter,
                     const QString& folder);

    // Offers what a copy that ended without saving left behind; true when the
    // user took it. From then on the copy follows the year.
    bool offerAndArm();
    // After every change and every command.
    void follow();
    // Writes the copy of the changes not yet written (the timer's work).
    void write();
    // The window closes with the year saved or its changes let go: no copy stays.
    void stop();

    RecoveryFile& file() { return m_file; }

private:
    const Workspace& m_ws;
    FileCommands& m_files;
    Prompter& m_prompter;
    RecoveryFile m_file;
    QTimer m_timer;
    quint64 m_revision = 0;
    bool m_onDisk = false;  // a write was started, or restored changes left one
    bool m_armed = false;
    QString m_error;
};

}  // namespace tallyrix
