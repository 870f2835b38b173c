#pragma once

#include <QString>

#include <thread>

namespace app {

// One-time initialisation of the process that the first painted window waits for and that may
// run off the main thread, started on a worker thread as the process starts, so it runs while
// the main thread creates the application object, reads the fonts and shows the splash: the
// Thai word-break dictionary, which Qt reads (through libthai) at the first layout of Thai text,
// some 600 kB read a few bytes at a time (about 7 ms). It is process-wide and built once under
// Qt's guard; a layout that needs it while it is still being read waits for it.
// (The font configuration was tried the same way and did not pay: read on a worker beside the
// application's creation, it slowed that creation by as much as it saved.)
// Once the application object exists, loadDatabaseDriver() loads the Qt SQL driver of the run
// (its plugin and client library, ~2 ms of loading and relocation) on a second worker while the
// main thread lists the fonts and shows the splash.
// The destructor waits for the workers.
class WarmUp
{
public:
    WarmUp();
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
