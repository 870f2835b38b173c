#pragma once

#include <thread>

namespace app {

// One-time initialisations of the process that the first painted window waits for and that
// may run off the main thread, started on worker threads as the process starts, so they run
// while the main thread creates the application object and connects:
// - the font configuration (fontconfig reads its XML configuration and font caches; Qt's font
//   database lists the fonts from it when the first font is asked for);
// - the Thai word-break dictionary, which Qt reads (through libthai) at the first layout of
//   Thai text, some 600 kB read a few bytes at a time.
// Both are process-wide and guarded by their libraries; whoever needs one first while it is
// still being built waits for it. The destructor waits for the workers.
class WarmUp
{
public:
    WarmUp();
    ~WarmUp();
    WarmUp(const WarmUp &) = delete;
    WarmUp &operator=(const WarmUp &) = delete;

    // Waits until the font configuration is read (call before the first font is asked for, so
    // Qt's font database does not read it a second time on the main thread).
    void waitForFonts();

private:
    std::thread m_fonts;
    std::thread m_thai;
};

} // namespace app
