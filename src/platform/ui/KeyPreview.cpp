#include "KeyPreview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform::ui {

namespace {

const char *const kWantsEnter = "rpqlxWantsEnter";

// True when `w` is (inside) the open cell editor of an item view: Escape there belongs to the
// editor, which it closes, undoing the edit.
bool inOpenCellEditor(const QWidget *w)
{
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        const QWidget *parent = p->parentWidget();
        auto *view
            = parent ? qobject_cast<const QAbstractItemView *>(parent->parentWidget()) : nullptr;
        if (view && parent == view->viewport() && view->indexWidget(view->currentIndex()) == p)
            return true;
    }
    return false;
}

} // namespace

KeyPreview::KeyPreview(QWidget *form)
    : QObject(form)
    , m_form(form)
{
    // Key events go to the focused control and only reach the form if the control ignores
    // them, so the preview watches the application and picks the keys of its own window.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void KeyPreview::setWantsEnter(QWidget *control, bool on)
{
    control->setProperty(kWantsEnter, on);
}

bool KeyPreview::wantsEnter(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        if (w->property(kWantsEnter).toBool())
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_enabled || !m_form || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    // Each key event is offered to the focused widget and then to its parents; act once, on the
    // widget it was sent to, and only in our own window.
    if (target->window() != m_form->window() || target != QApplication::focusWidget())
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const bool isEnter = keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter;
    if (isEnter && wantsEnter(target))
        return false;
    if (keyEvent->key() == Qt::Key_Escape && inOpenCellEditor(target))
        return false;

    int key = keyEvent->key();
    if (onKeyDown) {
        onKeyDown(key, keyEvent->modifiers());
        if (key == 0)
            return true;
    }
    if (onKeyPress) {
        QChar ch = isEnter ? QChar(u'\r')
                           : (keyEvent->text().isEmpty() ? QChar() : keyEvent->text().at(0));
        if (!ch.isNull()) {
            onKeyPress(ch);
            if (ch.isNull())
                return true;
        }
    }
    return false;
}

} // namespace platform::ui
