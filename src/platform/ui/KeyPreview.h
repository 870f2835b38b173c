#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace platform::ui {

// Form-level key preview: the form sees every key pressed in its window before the focused
// control does. onKeyDown gets the key code (Qt::Key) and the modifiers and sets the code to 0
// to consume the key. Otherwise onKeyPress gets the character the key types ('\r' for Enter and
// Return, none for function keys) and sets it to a null QChar to swallow it; a swallowed
// character takes its key with it, so the control neither sees it nor acts on it (no default
// button, no beep). Keys that neither handler takes reach the control as usual.
//
// Keys pressed while another window is active (a message box, a modal dialog) are not seen.
// A control that must have Enter itself (a grid that moves to the next cell) says so with
// setWantsEnter(); the preview then passes Enter to it untouched. Escape in the open cell editor
// of a grid is the editor's (it undoes the edit and closes the editor) and is not previewed.
class KeyPreview : public QObject
{
    Q_OBJECT

public:
    explicit KeyPreview(QWidget *form);
    ~KeyPreview() override;

    void setEnabled(bool on) { m_enabled = on; }
    bool enabled() const { return m_enabled; }

    std::function<void(int &key, Qt::KeyboardModifiers modifiers)> onKeyDown;
    std::function<void(QChar &ch)> onKeyPress;

    static void setWantsEnter(QWidget *control, bool on);
    static bool wantsEnter(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_form;
    bool m_enabled = true;
};

} // namespace platform::ui
