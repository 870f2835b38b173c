#pragma once

#ifdef Q_OS_WIN
#include <winsock2.h>

namespace platform::sys {

// Winsock 1.1 for the duration of one question (name look-up, echo): started on construction,
// cleaned up on destruction when it started.
struct WinsockSession
{
    bool started = false;
    WinsockSession()
    {
        WSADATA data;
        started = WSAStartup(MAKEWORD(1, 1), &data) == 0;
    }
    ~WinsockSession()
    {
        if (started)
            WSACleanup();
    }
    WinsockSession(const WinsockSession &) = delete;
    WinsockSession &operator=(const WinsockSession &) = delete;
};

} // namespace platform::sys
#endif
