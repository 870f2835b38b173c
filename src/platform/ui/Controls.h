#pragma once

#include <QKeyEvent>
#include <QToolButton>

#include <functional>

namespace platform::ui {

// The events a form binds to one of its controls: assigned by the host, called by the
// control. An unassigned event does nothing, and "is one assigned" is a test of the function.
struct ControlEvents
{
    std::function<void()> onEnter;
    std::function<void()> onExit;
    // Before the control acts on a key; setting `key` to 0 consumes it.
    std::function<void(int &key, Qt::KeyboardModifiers modifiers)> onKeyDown;
    // After every change of the control's content, typed or set by code.
    std::function<void()> onChange;
};

// Gives `event` to the control's onKeyDown first; true (and the event accepted) when the handler
// consumed the key, so the control must not act on it.
bool runKeyDown(ControlEvents &events, QKeyEvent *event);

// A flat button with an assignable click event (a speed button: it does not take the focus).
class SpeedButton : public QToolButton
{
    Q_OBJECT

public:
    explicit SpeedButton(QWidget *parent = nullptr);
    std::function<void()> onClick;
};

} // namespace platform::ui
