#pragma once

#include <QString>

#include <thread>

class QCoreApplication;

namespace app {

// One-time initialisation of the process that the first painted window waits for and that may
// run off the main thread, started on a worker thread as soon as the application object exists,
// so it runs while the main thread reads the fonts, shows the splash and opens the databases:
// the Thai word-break dictionary, which Qt reads (through libthai) at the first layout of Thai
// text, some 600 kB read a few bytes at a time (about 7 ms). It is process-wide and built once
// under Qt's guard; a layout that needs it while it is still being read waits for it.
// Not before the application object: Qt registers the logging categories of its plugin and
// library loaders, at their first use, in a table without a lock, and the application's
// platform plugin and the worker's libthai both reach one of those first uses. Started side by
// side, two registrations could corrupt the table (a crash in about one start in 400). The
// application object makes those its platform plugin needs; what the workers may still make
// later is one category at a time, under its own guard.
// (The font configuration was tried on a worker too and did not pay: read beside the
// application's creation, it slowed that creation by as much as it saved.)
// loadDatabaseDriver() loads the Qt SQL driver of the run (its plugin and client library, ~2 ms
// of loading and relocation) on a second worker while the main thread lists the fonts and shows
// the splash.
// The destructor waits for the workers.
class WarmUp
{
public:
    explicit WarmUp(const QCoreApplication &application);
    ~WarmUp();
    WarmUp(const WarmUp &) = delete;
    WarmUp &operator=(const WarmUp &) = delete;

    // Loads the SQL driver of the run's settings (RPQLX.ini and the environment) on a worker;
    // settings that cannot be read are left for the start-up to report.
    void loadDatabaseDriver();

private:
    std::thread m_thai;
    std::thread m_driver;
};

} // namespace app
