#include "Win32System.h"

// gethostbyname and inet_ntoa are the Winsock 1.1 calls this layer is built on.
#ifndef _WINSOCK_DEPRECATED_NO_WARNINGS
#define _WINSOCK_DEPRECATED_NO_WARNINGS
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <winsock2.h>
#include <windows.h>
// After windows.h: the ICMP reply and option structures.
#include <ipexport.h>

#include <cstring>

namespace platform::sys::win32 {

namespace {

// Winsock 1.1 for the duration of one question: started on construction, cleaned up on
// destruction when it started.
class WinsockSession
{
public:
    WinsockSession()
    {
        WSADATA data;
        m_started = WSAStartup(MAKEWORD(1, 1), &data) == 0;
    }
    ~WinsockSession()
    {
        if (m_started)
            WSACleanup();
    }
    WinsockSession(const WinsockSession &) = delete;
    WinsockSession &operator=(const WinsockSession &) = delete;
    bool started() const { return m_started; }

private:
    bool m_started = false;
};

using IcmpCreateFileFn = HANDLE(WINAPI *)();
using IcmpCloseHandleFn = BOOL(WINAPI *)(HANDLE);
using IcmpSendEchoFn
    = DWORD(WINAPI *)(HANDLE, IPAddr, LPVOID, WORD, PIP_OPTION_INFORMATION, LPVOID, DWORD, DWORD);

// GetProcAddress hands back a generic function pointer; the entry points' real types are
// known from their names.
template<class Fn>
Fn entryPoint(HMODULE module, const char *name)
{
    FARPROC p = GetProcAddress(module, name);
    Fn fn = nullptr;
    static_assert(sizeof fn == sizeof p);
    std::memcpy(&fn, &p, sizeof fn);
    return fn;
}

// The ICMP library of the run: IPHLPAPI.DLL, or ICMP.DLL on systems that offer the functions
// only there. Loaded on first use, unloaded at the end of the program.
class IcmpLibrary
{
public:
    IcmpLibrary()
    {
        m_module = load(L"IPHLPAPI.DLL");
        if (!m_module)
            m_module = load(L"ICMP.DLL");
        if (m_module) {
            create = entryPoint<IcmpCreateFileFn>(m_module, "IcmpCreateFile");
            close = entryPoint<IcmpCloseHandleFn>(m_module, "IcmpCloseHandle");
            send = entryPoint<IcmpSendEchoFn>(m_module, "IcmpSendEcho");
        }
    }
    ~IcmpLibrary()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    IcmpLibrary(const IcmpLibrary &) = delete;
    IcmpLibrary &operator=(const IcmpLibrary &) = delete;
    bool usable() const { return create && close && send; }

    IcmpCreateFileFn create = nullptr;
    IcmpCloseHandleFn close = nullptr;
    IcmpSendEchoFn send = nullptr;

private:
    // A library that does not offer IcmpCreateFile is let go again.
    static HMODULE load(const wchar_t *name)
    {
        HMODULE module = LoadLibraryW(name);
        if (module && !GetProcAddress(module, "IcmpCreateFile")) {
            FreeLibrary(module);
            module = nullptr;
        }
        return module;
    }
    HMODULE m_module = nullptr;
};

IcmpLibrary &icmpLibrary()
{
    static IcmpLibrary library;
    return library;
}

} // namespace

std::wstring computerName()
{
    wchar_t buffer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(buffer, &size))
        return {};
    return std::wstring(buffer, size);
}

std::wstring userName()
{
    DWORD size = 0;
    GetUserNameW(nullptr, &size);
    if (size == 0)
        return {};
    std::wstring buffer(size, L'\0');
    if (!GetUserNameW(buffer.data(), &size))
        return {};
    // The size counts the terminating zero.
    buffer.resize(wcsnlen(buffer.c_str(), buffer.size()));
    return buffer;
}

std::string resolverHostName()
{
    WinsockSession session;
    if (!session.started())
        return {};
    char buffer[65] = {};
    if (gethostname(buffer, 64) != 0)
        return {};
    return buffer;
}

std::vector<std::string> hostIPv4Addresses(const std::string &host)
{
    std::vector<std::string> addresses;
    WinsockSession session;
    if (!session.started())
        return addresses;
    const hostent *entry = gethostbyname(host.c_str());
    if (!entry || entry->h_addrtype != AF_INET)
        return addresses;
    for (char **a = entry->h_addr_list; a && *a; ++a) {
        in_addr address;
        std::memcpy(&address, *a, sizeof address);
        addresses.emplace_back(inet_ntoa(address));
    }
    return addresses;
}

ProbeTarget resolveProbeTarget(const std::string &host)
{
    ProbeTarget target;
    WinsockSession session;
    if (!session.started())
        return target;
    // gethostbyname of an empty name answers for the local machine.
    const hostent *entry = gethostbyname(host.c_str());
    if (entry && entry->h_addrtype == AF_INET && entry->h_addr_list && entry->h_addr_list[0]) {
        std::memcpy(&target.address, entry->h_addr_list[0], sizeof target.address);
        target.status = ProbeTarget::Status::Found;
        return target;
    }
    target.resolverError = entry ? WSANO_DATA : WSAGetLastError();
    target.status = target.resolverError == WSAHOST_NOT_FOUND || target.resolverError == WSATRY_AGAIN
        ? ProbeTarget::Status::NotFound
        : ProbeTarget::Status::Failed;
    return target;
}

bool icmpAvailable()
{
    return icmpLibrary().usable();
}

int sendEcho(std::uint32_t address, std::uint16_t timeoutMs)
{
    IcmpLibrary &icmp = icmpLibrary();
    if (!icmp.usable())
        return -2;
    HANDLE handle = icmp.create();
    if (handle == INVALID_HANDLE_VALUE)
        return -2;
    // Room for three replies and the error information the call may add.
    constexpr DWORD kReplies = 3;
    alignas(ICMP_ECHO_REPLY) unsigned char replies[kReplies * sizeof(ICMP_ECHO_REPLY) + 8] = {};
    const DWORD count = icmp.send(handle, IPAddr(address), nullptr, 0, nullptr, replies,
                                  sizeof replies, timeoutMs);
    const DWORD lastError = GetLastError();
    int result = -1;
    if (count == 0) {
        result = lastError == IP_REQ_TIMED_OUT ? -1 : -2;
    } else {
        ICMP_ECHO_REPLY reply;
        for (DWORD i = 0; i < count && i < kReplies && result < 0; ++i) {
            std::memcpy(&reply, replies + i * sizeof reply, sizeof reply);
            if (reply.Status == IP_SUCCESS)
                result = int(reply.RoundTripTime);
        }
    }
    icmp.close(handle);
    return result;
}

int ping(const std::string &host, std::uint16_t timeoutMs)
{
    const ProbeTarget target = resolveProbeTarget(host);
    switch (target.status) {
    case ProbeTarget::Status::NotFound:
        return -1;
    case ProbeTarget::Status::Failed:
        return -2;
    case ProbeTarget::Status::Found:
        break;
    }
    return sendEcho(target.address, timeoutMs);
}

} // namespace platform::sys::win32
