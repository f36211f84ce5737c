#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace tallyrix {

// Switches the desktop's input method on or off as a field takes the keyboard.
//
// Qt's hints only enable or disable the input method for a field: a field with
// the input method enabled still starts in whatever mode its window's input
// context is in, and fcitx5 gives every new window a context of its own, in
// direct (Latin) mode. So 摘要, which is typed in Japanese, would start in Latin
// letters at every opening of the entry dialog. A field watched here asks the
// input method framework for its mode whenever it gets the keyboard.
//
// The request goes to fcitx5's controller on the session bus; when no fcitx5
// runs (IBus, no input method, no session bus: the tests) nothing happens and
// the fields keep Qt's hints alone. IBus keeps the mode of its engine across
// windows, so a field there stays as the user left it.
class InputMethodSwitch : public QObject {
public:
    enum class Mode { On, Off };
    // Carries a request to the input method framework.
    using Backend = std::function<void(Mode)>;

    // The switch of the program, talking to fcitx5.
    static InputMethodSwitch& desktop();

    explicit InputMethodSwitch(Backend backend, QObject* parent = nullptr);

    // From now on the field asks for the mode whenever it gets the keyboard.
    void watch(QWidget* field, Mode mode);

    // For tests: requests go to `backend` instead; an empty one restores fcitx5.
    void setBackend(Backend backend);

    // fcitx5's own request: Activate or Deactivate of its controller, for the
    // input context that has the keyboard. Sent without waiting for an answer;
    // without fcitx5 on the session bus it is lost.
    static void askFcitx(Mode mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void request(QWidget* field, Mode mode);

    Backend m_backend;
};

}  // namespace tallyrix
