#pragma once

#include <QColor>
#include <QString>

namespace platform {

// What code below the widget layer may ask of the user. The widget layer installs the real
// implementation at start-up; tests install a scripted one and read what was shown.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A plain message box with an OK button.
    virtual void message(const QString &text) = 0;
    // An information box (information icon, OK).
    virtual void information(const QString &text) = 0;
    // A confirmation box: question icon, Yes and No, the given background and white text.
    // Returns true only for Yes; Escape or closing the box counts as No.
    virtual bool confirm(const QString &text, const QColor &background) = 0;

    // The instance in use; never null (a silent default answers No and shows nothing until
    // one is installed). The caller keeps ownership of what it installs.
    static Dialogs &instance();
    static void install(Dialogs *dialogs);
};

} // namespace platform
