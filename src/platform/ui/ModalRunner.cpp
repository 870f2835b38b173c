#include "ModalRunner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <deque>

namespace platform::ui {

namespace {

struct RunnerState
{
    bool scripted = false;
    std::deque<ModalRunner::Script> scripts;
    QStringList ran;
    QStringList unscripted;
};

RunnerState &state()
{
    static RunnerState s;
    return s;
}

QString nameOf(const QDialog &dialog)
{
    return dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className())
                                         : dialog.objectName();
}

} // namespace

int ModalRunner::run(QDialog &dialog)
{
    RunnerState &s = state();
    if (!s.scripted)
        return dialog.exec();

    const QString name = nameOf(dialog);
    s.ran.append(name);
    if (s.scripts.empty()) {
        s.unscripted.append(name);
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    Script script = std::move(s.scripts.front());
    s.scripts.pop_front();
    QPointer<QDialog> guard(&dialog);
    QTimer::singleShot(0, &dialog, [guard, script = std::move(script), name] {
        if (!guard)
            return;
        // The script acts as a user would: on the dialog once it has the keyboard (a window
        // system without a window manager needs to be asked for that).
        guard->activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (guard && !guard->isActiveWindow() && waited.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (guard && !guard->isActiveWindow() && waited.elapsed() > 50 && guard->windowHandle()
                && QGuiApplication::focusWindow() == guard->windowHandle()) {
                // Shown again while its window still had the window system's focus: no
                // activation comes, so the widget side is told directly.
                QT_WARNING_PUSH
                QT_WARNING_DISABLE_DEPRECATED
                QApplication::setActiveWindow(guard);
                QT_WARNING_POP
            }
        }
        if (!guard)
            return;
        script(*guard);
        if (guard && guard->isVisible()) {
            // Hiding ends the modal loop without running the dialog's own close checks, which
            // may refuse (a search dialog keeps itself open on a cancelled row).
            state().unscripted.append(name + QStringLiteral(" (left open)"));
            guard->setResult(QDialog::Rejected);
            guard->hide();
        }
    });
    return dialog.exec();
}

void ModalRunner::setScripted(bool on)
{
    state().scripted = on;
}

bool ModalRunner::scripted()
{
    return state().scripted;
}

void ModalRunner::push(Script script)
{
    state().scripts.push_back(std::move(script));
}

int ModalRunner::pendingScripts()
{
    return int(state().scripts.size());
}

QStringList ModalRunner::ran()
{
    return state().ran;
}

QStringList ModalRunner::unscripted()
{
    return state().unscripted;
}

void ModalRunner::reset()
{
    RunnerState &s = state();
    s.scripts.clear();
    s.ran.clear();
    s.unscripted.clear();
}

ScriptedModal::ScriptedModal()
{
    ModalRunner::reset();
    ModalRunner::setScripted(true);
}

ScriptedModal::~ScriptedModal()
{
    ModalRunner::setScripted(false);
    ModalRunner::reset();
}

} // namespace platform::ui
