/*
 * Offers keys to the form's handler before the control acts, and passes a button's clicks to
 * onClick.
 */
#include "Controls.h"

namespace platform::ui {

bool runKeyDown(ControlEvents &events, QKeyEvent *event)
{
    if (!events.onKeyDown)
        return false;
    // The handler gets a copy; only zero has an effect, other changes are dropped.
    int key = event->key();
    events.onKeyDown(key, event->modifiers());
    if (key == 0) {
        event->accept();
        return true;
    }
    return false;
}

SpeedButton::SpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

} // namespace platform::ui
