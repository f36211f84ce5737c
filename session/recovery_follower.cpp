#include "session/recovery_follower.h"

#include "core/prompter.h"
#include "yearfile/file_commands.h"
#include "yearfile/workspace.h"

namespace tallyrix {

RecoveryFollower::RecoveryFollower(const Workspace& ws, FileCommands& files, Prompter& prompter,
                                   const QString& folder)
    : m_ws(ws), m_files(files), m_prompter(prompter), m_file(folder) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { write(); });
}

bool RecoveryFollower::offerAndArm() {
    const bool restored = m_files.offerRecovery(m_file);
    // Restored changes are still only in the recovery file until they are saved.
    m_onDisk = m_file.find().has_value();
    m_armed = true;
    follow();
    return restored;
}

void RecoveryFollower::follow() {
    if (!m_armed) {
        return;
    }
    if (!m_ws.modified) {
        m_timer.stop();
        if (m_onDisk) {
            m_file.remove();
            m_onDisk = false;
            m_revision = 0;
        }
    } else if (m_ws.revision != m_revision && !m_timer.isActive()) {
        m_timer.start();
    }
}

void RecoveryFollower::write() {
    if (!m_armed || !m_ws.modified || m_ws.revision == m_revision) {
        return;
    }
    // The window never waits for the disk: a write still running is given time.
    if (m_file.busy()) {
        m_timer.start();
        return;
    }
    const QString error = m_file.wait();
    if (!error.isEmpty() && error != m_error) {
        m_prompter.showNotice(QStringLiteral("確認"),
                              QStringLiteral("保存前の変更を守る復元用のコピーを書き込めません。"
                                             "早めに保存してください。\r\n") +
                                  error);
    }
    m_error = error;
    m_file.write(m_ws, m_files.recoveryAbout());
    m_revision = m_ws.revision;
    m_onDisk = true;
}

void RecoveryFollower::stop() {
    m_armed = false;
    m_timer.stop();
    m_file.remove();
}

}  // namespace tallyrix
