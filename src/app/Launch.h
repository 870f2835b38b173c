#pragma once

#include "data/LaunchArguments.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class TDMConfig;
class TDM;
class TFormLogo;

namespace app {

// The start-up sequence of one run. prepare() performs everything up to the creation of the
// main form; run() is prepare() followed by the message loop. The data modules live as long as
// this object.
class Startup
{
public:
    Startup();
    ~Startup();

    // Everything up to the creation of the main form, with the arguments after the program's
    // path. Returns the exit code when the run ends here (0: nothing to open, the database is
    // not listed; 1: a start-up failure whose message was shown), or -1 when the message loop
    // should run (mainForm() may be null).
    int prepare(const QStringList &arguments);
    // The whole run: prepare, then the message loop until the main form closes.
    int run(const QStringList &arguments);

    QWidget *mainForm() const { return m_form; }
    bool splashVisible() const;

private:
    std::unique_ptr<TDMConfig> m_config;
    std::unique_ptr<TDM> m_dm;
    QPointer<TFormLogo> m_splash;
    QPointer<QWidget> m_form;
};

// Converts an argument as a signed whole number; throws platform::Error with the standard
// "'x' is not a valid integer value" text.
using data::argumentToInt;

// The process entry: no arguments end at once with 0; otherwise the application object is
// created and the start-up runs. (Not named main: in the Windows GUI program Qt's WinMain calls
// qMain, to which Qt renames every main the program's main.cpp sees.)
int programMain(int argc, char **argv);

} // namespace app
