/*
 * Stands in for the message windows. Every call is appended to a list of records, and each
 * question takes the front of a single queue of answers, where buttons and texts are mixed in the
 * order they were scripted. Notices, plain messages and OK-only task messages consume nothing.
 * nextResult and nextText check that the front answer is of the kind the question needs. An empty
 * queue answers Cancel or nothing when the fallback is on, and otherwise throws std::logic_error
 * naming the question. The record is stored and onRecord is called before the answer is taken, so
 * a hook sees the question even when it then throws.
 */
#include "core/scripted_prompter.h"

#include <stdexcept>

#include "core/app_title.h"

namespace tallyrix {

// Returns the prompter so calls chain:
// answer(DialogResult::Yes).answerText(QStringLiteral("a.exv")) scripts a button, then a text.
ScriptedPrompter& ScriptedPrompter::answer(DialogResult result) {
    m_answers.emplace_back(result);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::answerText(std::optional<QString> text) {
    m_answers.emplace_back(std::move(text));
    return *this;
}

// Only showNotice calls appear here; task messages and plain messages are left out.
QStringList ScriptedPrompter::notices() const {
    QStringList result;
    for (const Record& r : m_records) {
        if (r.kind == Kind::Notice) {
            result.append(r.heading + QStringLiteral(": ") + r.text);
        }
    }
    return result;
}

namespace {

// The error names what was wanted and the question's text, so a failing test shows which prompt
// ran out of answers.
[[noreturn]] void unscripted(const ScriptedPrompter::Record& question, const char* wanted) {
    throw std::logic_error(std::string("unscripted question (") + wanted +
                           "): " + question.text.toStdString());
}

}  // namespace

DialogResult ScriptedPrompter::nextResult(const Record& question) {
    if (m_answers.empty()) {
        if (m_cancelWhenUnscripted) {
            return DialogResult::Cancel;
        }
        unscripted(question, "a button");
    }
    // The front answer is examined before it is removed, so a kind mismatch throws with the answer
    // still queued; it is popped only once it fits.
    Answer next = m_answers.front();
    if (!std::holds_alternative<DialogResult>(next)) {
        unscripted(question, "a button, but the script holds a text");
    }
    m_answers.pop_front();
    return std::get<DialogResult>(next);
}

std::optional<QString> ScriptedPrompter::nextText(const Record& question) {
    if (m_answers.empty()) {
        if (m_cancelWhenUnscripted) {
            return std::nullopt;
        }
        unscripted(question, "a text");
    }
    // A scripted nullopt is a real answer meaning the user cancelled, unlike an empty queue, which
    // throws unless the fallback is on.
    Answer next = m_answers.front();
    if (!std::holds_alternative<std::optional<QString>>(next)) {
        unscripted(question, "a text, but the script holds a button");
    }
    m_answers.pop_front();
    return std::get<std::optional<QString>>(next);
}

// The returned reference points into m_records and stays valid until the next push_back, which
// comes only after this question is answered.
const ScriptedPrompter::Record& ScriptedPrompter::record(Record r) {
    m_records.push_back(std::move(r));
    if (onRecord) {
        onRecord(m_records.back());
    }
    return m_records.back();
}

void ScriptedPrompter::showNotice(const QString& heading, const QString& text) {
    // A notice records the application title its window shows, and its only button is OK.
    record({Kind::Notice, applicationTitle(), heading, text, {QStringLiteral("OK")}, {}, {}});
}

void ScriptedPrompter::showMessage(const QString& text) {
    record({Kind::Message, {}, {}, text, {QStringLiteral("OK")}, {}, {}});
}

DialogResult ScriptedPrompter::taskMessage(const QString& title, const QString& heading,
                                           TaskButtons buttons, TaskIcon icon,
                                           const QString& text) {
    // The captions mirror the buttons shown; YesCancel gives "Yes" and "Cancel", with no "No".
    const QStringList captions = buttons == TaskButtons::Ok ? QStringList{QStringLiteral("OK")}
                                 : buttons == TaskButtons::YesNo
                                     ? QStringList{QStringLiteral("Yes"), QStringLiteral("No")}
                                     : QStringList{QStringLiteral("Yes"), QStringLiteral("Cancel")};
    const Record& question = record({Kind::Task, title, heading, text, captions, icon, {}});
    // An OK-only window asks nothing, so it takes no scripted answer and cannot throw.
    if (buttons == TaskButtons::Ok) {
        return DialogResult::Ok;
    }
    return nextResult(question);
}

DialogResult ScriptedPrompter::askYesNoCancel(const QString& text, const QString& yesCaption,
                                              const QString& noCaption,
                                              const QString& cancelCaption) {
    return nextResult(record({Kind::YesNoCancel,
                              applicationTitle(),
                              {},
                              text,
                              {yesCaption, noCaption, cancelCaption},
                              TaskIcon::None,
                              {}}));
}

std::optional<QString> ScriptedPrompter::inputBox(const QString& caption, const QString& prompt,
                                                  const QString& value) {
    return nextText(record({Kind::Input, caption, prompt, value, {}, TaskIcon::None, {}}));
}

std::optional<QString> ScriptedPrompter::fileDialog(Kind kind, const FileDialogRequest& request) {
    // The filter goes into buttons, the whole request into file, and the suggested file name into
    // text.
    return nextText(record(
        {kind, request.title, {}, request.fileName, {request.filter}, TaskIcon::None, request}));
}

std::optional<QString> ScriptedPrompter::openFileName(const FileDialogRequest& request) {
    return fileDialog(Kind::OpenFile, request);
}

std::optional<QString> ScriptedPrompter::saveFileName(const FileDialogRequest& request) {
    return fileDialog(Kind::SaveFile, request);
}

}  // namespace tallyrix
