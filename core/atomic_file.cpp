#include "core/atomic_file.h"

#include <QFile>

#include "core/errors.h"
#include "core/private_files.h"
#include "core/system_error.h"

namespace tallyrix {

AtomicFile::AtomicFile(const QString& fileName) : m_fileName(fileName), m_file(fileName) {
    // QSaveFile opens a nameless file without complaint and fails only at the end.
    if (m_fileName.isEmpty()) {
        throw FileError(QStringLiteral("ファイル名が指定されていません。"));
    }
    // A file of the data folder is 600 before its temporary file is made, which
    // then starts with the same mode.
    if (isPrivatePath(m_fileName)) {
        m_placeholder = preparePrivateFile(m_fileName);
    }
    // Unbuffered, so a short write is seen at the write that made it.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        dropPlaceholder();
        throw FileError(QStringLiteral("ファイル %1 を作成できません。\r\n%2")
                            .arg(m_fileName, systemErrorText(m_file.errorString())));
    }
    m_open = true;
}

AtomicFile::~AtomicFile() {
    cancel();
}

void AtomicFile::write(const QByteArray& bytes) {
    if (!m_open) {
        fail(QStringLiteral("書き込みは取り消されています。"));
    }
    if (m_file.write(bytes) != bytes.size()) {
        // A write cut short by a full disk leaves no error of its own.
        fail(m_file.error() == QFileDevice::NoError
                 ? QStringLiteral("ディスクの空き容量が足りません。")
                 : systemErrorText(m_file.errorString()));
    }
}

void AtomicFile::commit() {
    if (!m_open) {
        fail(QStringLiteral("書き込みは取り消されています。"));
    }
    m_open = false;
    if (!m_file.commit()) {
        dropPlaceholder();
        throw FileError(QStringLiteral("ファイル %1 に書き込めません。\r\n%2")
                            .arg(m_fileName, systemErrorText(m_file.errorString())));
    }
    m_placeholder = false;
}

void AtomicFile::cancel() {
    if (m_open) {
        m_open = false;
        m_file.cancelWriting();
        // Closes without renaming: the temporary file is removed with it.
        (void)m_file.commit();
        dropPlaceholder();
    }
}

void AtomicFile::dropPlaceholder() {
    if (m_placeholder) {
        m_placeholder = false;
        QFile::remove(m_fileName);
    }
}

void AtomicFile::fail(const QString& reason) {
    cancel();
    throw FileError(QStringLiteral("ファイル %1 に書き込めません。\r\n%2").arg(m_fileName, reason));
}

bool copyFileAtomically(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        return false;
    }
    try {
        saveFileAtomically(to, bytes);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

void saveFileAtomically(const QString& fileName, const QByteArray& bytes) {
    AtomicFile file(fileName);
    file.write(bytes);
    file.commit();
}

}  // namespace tallyrix
