#include "FocusEvents.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>

namespace platform::ui {

class FocusTracker : public QObject
{
public:
    static void ensure()
    {
        static FocusTracker *tracker = nullptr;
        if (!tracker && qApp) {
            tracker = new FocusTracker;
            tracker->setParent(qApp);
        }
    }

private:
    struct WindowState
    {
        QPointer<QWidget> active; // how far the enter/exit walk has come
        QPointer<QWidget> focused; // where the focus is going
        int walking = 0; // walks in progress (a handler may start another)
        QSet<QWidget *> exiting; // controls whose exit handler is running
    };

    FocusTracker()
    {
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget *, QWidget *now) { focusMoved(now); });
    }

    static bool contains(const QWidget *outer, const QWidget *inner)
    {
        return outer == inner || outer->isAncestorOf(inner);
    }

    // Shared, so a walk keeps its state while a handler opens or closes other windows.
    std::shared_ptr<WindowState> stateOf(QWidget *window)
    {
        auto it = m_windows.find(window);
        if (it == m_windows.end()) {
            it = m_windows.insert(window, std::make_shared<WindowState>());
            connect(window, &QObject::destroyed, this,
                    [this, window] { m_windows.remove(window); });
        }
        return it.value();
    }

    void focusMoved(QWidget *now)
    {
        if (!now)
            return; // the application lost the focus: nothing is left
        QWidget *window = now->window();
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip)
            return; // a drop-down took the keyboard for a moment
        const std::shared_ptr<WindowState> state = stateOf(window);
        WindowState &st = *state;
        // A message box shown by a handler hands the focus back to the window while the walk
        // that called the handler is still going; that is not a new move.
        if (st.walking > 0 && st.focused == now)
            return;
        QPointer<QWidget> target(now);
        st.focused = target;
        ++st.walking;
        walk(window, st, target);
        --st.walking;
    }

    void walk(QWidget *window, WindowState &st, const QPointer<QWidget> &target)
    {
        QWidget *now = target;
        if (!st.active)
            st.active = window;

        // Exits, from the innermost control outwards.
        while (st.active && !contains(st.active, now)) {
            QWidget *leaving = st.active;
            // A handler that moves the focus elsewhere starts a walk of its own from here; that
            // walk must not run the exit of the control it is leaving a second time.
            if (!st.exiting.contains(leaving)) {
                if (auto *handler = dynamic_cast<FocusHandler *>(leaving)) {
                    st.exiting.insert(leaving);
                    handler->focusExited();
                    st.exiting.remove(leaving);
                }
            }
            if (movedAway(window, st, target))
                return; // the handler moved the focus: that move carries on from here
            st.active = leaving->parentWidget() ? leaving->parentWidget() : window;
        }
        if (!st.active)
            st.active = window;

        // Enters, from the outermost container inwards.
        while (target && st.active != target) {
            QWidget *child = target;
            while (child->parentWidget() && child->parentWidget() != st.active)
                child = child->parentWidget();
            st.active = child;
            if (auto *handler = dynamic_cast<FocusHandler *>(child))
                handler->focusEntered();
            if (movedAway(window, st, target))
                return;
        }
    }

    // A handler asked for the focus elsewhere. While a message box is up the window is not
    // active and the request waits in its focus child, so that is checked too.
    static bool movedAway(QWidget *window, const WindowState &st, const QPointer<QWidget> &target)
    {
        return !target || st.focused != target || window->focusWidget() != target;
    }

    QHash<QWidget *, std::shared_ptr<WindowState>> m_windows;
};

FocusHandler::FocusHandler()
{
    FocusTracker::ensure();
}

QWidget *focusNextTabStop(QWidget *from)
{
    if (!from)
        return nullptr;
    QWidget *window = from->window();
    QWidget *w = from->nextInFocusChain();
    // The focus chain is a ring over the window's widgets, so walking it once wraps by itself.
    while (w && w != from) {
        const bool takesTab = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        if (takesTab && !w->focusProxy() && w->window() == window && w->isVisibleTo(window)
            && w->isEnabled()) {
            // As after Tab: the styles draw the focus frame only after a move by the keyboard
            // (a combo box shows no other sign of having the focus).
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            w->setFocus(Qt::TabFocusReason);
            return w;
        }
        w = w->nextInFocusChain();
    }
    return nullptr;
}

bool checkFocusedInput(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !window || focus->window() != window->window())
        return true;
    auto *handler = dynamic_cast<FocusHandler *>(focus);
    return !handler || handler->checkInput();
}

} // namespace platform::ui
