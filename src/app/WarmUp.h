#pragma once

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
// The destructor waits for the worker.
class WarmUp
{
public:
    WarmUp();
    ~WarmUp();
    WarmUp(const WarmUp &) = delete;
    WarmUp &operator=(const WarmUp &) = delete;

private:
    std::thread m_thai;
};

} // namespace app
