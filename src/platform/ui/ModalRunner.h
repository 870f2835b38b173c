#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;

namespace platform::ui {

// Every modal dialog of the program is shown through run(), so that a test can act inside the
// running dialog and decide how it ends.
//
// In normal use run() is QDialog::exec(). A test switches the runner to scripted mode and queues
// one script per expected dialog: run() shows the dialog, starts its modal loop and calls the
// next script from inside it, once the dialog is the active window (it is visible and its loop
// is running, so key and mouse events work as for a user). When the script returns and the dialog is still open, it is
// closed with Rejected. A dialog run in scripted mode with no script left is not shown at all:
// it ends Rejected at once and is recorded, so a missing script cannot hang a test.
class ModalRunner
{
public:
    using Script = std::function<void(QDialog &dialog)>;

    // Shows `dialog` modally; returns its result code.
    static int run(QDialog &dialog);

    static void setScripted(bool on);
    static bool scripted();
    static void push(Script script);
    static int pendingScripts();
    // objectName (or class name) of every dialog run in scripted mode, in order.
    static QStringList ran();
    // Dialogs that found no script, and scripts that left their dialog open.
    static QStringList unscripted();
    static void reset(); // clears scripts and records, keeps the mode
};

// Scripted mode for the lifetime of a test (restores normal mode and clears the records after).
class ScriptedModal
{
public:
    ScriptedModal();
    ~ScriptedModal();
    ScriptedModal(const ScriptedModal &) = delete;
    ScriptedModal &operator=(const ScriptedModal &) = delete;
};

} // namespace platform::ui
