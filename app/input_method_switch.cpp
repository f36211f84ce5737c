#include "app/input_method_switch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tallyrix {
namespace {

const char* const kModeProperty = "tallyrixInputMethodMode";

// fcitx5 learns of a window's input context by messages of its own: a request
// sent the moment a field takes the keyboard can reach fcitx5 before the new
// context does, and would switch the one before. It is sent again a little
// later, while the field still has the keyboard.
constexpr int kRetriesMs[] = {0, 120, 400};

}  // namespace

InputMethodSwitch& InputMethodSwitch::desktop() {
    static InputMethodSwitch* const the = new InputMethodSwitch(&InputMethodSwitch::askFcitx);
    return *the;
}

InputMethodSwitch::InputMethodSwitch(Backend backend, QObject* parent)
    : QObject(parent), m_backend(std::move(backend)) {}

void InputMethodSwitch::setBackend(Backend backend) {
    m_backend = backend ? std::move(backend) : Backend(&InputMethodSwitch::askFcitx);
}

void InputMethodSwitch::watch(QWidget* field, Mode mode) {
    field->setProperty(kModeProperty, static_cast<int>(mode));
    field->installEventFilter(this);
}

bool InputMethodSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto* field = qobject_cast<QWidget*>(watched);
        const QVariant mode = watched->property(kModeProperty);
        if (field != nullptr && mode.isValid()) {
            request(field, static_cast<Mode>(mode.toInt()));
        }
    }
    return QObject::eventFilter(watched, event);
}

void InputMethodSwitch::request(QWidget* field, Mode mode) {
    for (const int delay : kRetriesMs) {
        QTimer::singleShot(delay, this, [this, mode, field = QPointer<QWidget>(field)] {
            if (field != nullptr && field->hasFocus() && field->isActiveWindow()) {
                m_backend(mode);
            }
        });
    }
}

void InputMethodSwitch::askFcitx(Mode mode) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    // Not started when it is not running; without fcitx5 the call just fails.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
        QStringLiteral("org.fcitx.Fcitx.Controller1"),
        mode == Mode::On ? QStringLiteral("Activate") : QStringLiteral("Deactivate"));
    call.setAutoStartService(false);
    bus.send(call);
}

}  // namespace tallyrix
