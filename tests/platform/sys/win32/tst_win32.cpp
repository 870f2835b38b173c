// The Win32 layer of platform/sys on a Windows system (natively, or under wine on Linux): the
// workstation questions and the echo probe. Plain C++, no Qt. Exit code 0 when every check
// holds; each failed check is printed with what was seen.

#include "platform/sys/win32/Win32System.h"

#include <winsock2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <functional>
#include <string>

using namespace platform::sys::win32;

namespace {

int failures = 0;

void check(const char *name, bool ok, const std::string &seen)
{
    std::printf("%s %s%s%s\n", ok ? "PASS" : "FAIL", name, ok ? "" : ": ", ok ? "" : seen.c_str());
    if (!ok)
        ++failures;
}

std::string narrow(const std::wstring &w)
{
    std::string out;
    for (wchar_t c : w)
        out += c < 128 ? char(c) : '?';
    return out;
}

std::wstring upper(std::wstring w)
{
    std::transform(w.begin(), w.end(), w.begin(), [](wchar_t c) { return wchar_t(std::towupper(c)); });
    return w;
}

std::wstring environment(const wchar_t *name)
{
    const wchar_t *v = _wgetenv(name);
    return v ? v : L"";
}

struct ProbeCase
{
    const char *name;
    std::string host;
    ProbeTarget::Status status;
    bool answers; // ping gives 0 or more
};

} // namespace

int main()
{
    // The probe: the loopback address answers; a name that no resolver knows gives -1 without
    // an echo being sent.
    const ProbeCase probes[] = {
        {"loopback address", "127.0.0.1", ProbeTarget::Status::Found, true},
        {"unknown name", "no-such-host.invalid", ProbeTarget::Status::NotFound, false},
    };
    check("an ICMP library offers the echo functions", icmpAvailable(), "none found");
    for (const ProbeCase &c : probes) {
        const ProbeTarget target = resolveProbeTarget(c.host);
        check((std::string(c.name) + ": resolved as expected").c_str(), target.status == c.status,
              "status " + std::to_string(int(target.status)) + ", resolver error "
                  + std::to_string(target.resolverError));
        const int result = ping(c.host, 1000);
        check((std::string(c.name) + ": probe result").c_str(),
              c.answers ? result >= 0 : result == -1, std::to_string(result));
    }
    const ProbeTarget loopback = resolveProbeTarget("127.0.0.1");
    check("loopback address in network byte order", loopback.address == htonl(0x7f000001u),
          std::to_string(loopback.address));

    // The machine and the user, as the system's environment names them.
    const std::wstring computer = computerName();
    const std::wstring computerEnv = environment(L"COMPUTERNAME");
    check("computer name", !computer.empty() && (computerEnv.empty() || upper(computer) == upper(computerEnv)),
          "'" + narrow(computer) + "' beside COMPUTERNAME '" + narrow(computerEnv) + "'");
    const std::wstring user = userName();
    const std::wstring userEnv = environment(L"USERNAME");
    check("user name", !user.empty() && user.find(L'\0') == std::wstring::npos
                           && (userEnv.empty() || upper(user) == upper(userEnv)),
          "'" + narrow(user) + "' beside USERNAME '" + narrow(userEnv) + "'");

    const std::string host = resolverHostName();
    check("resolver host name", !host.empty() && host.size() <= 64, "'" + host + "'");
    const std::vector<std::string> addresses = hostIPv4Addresses("127.0.0.1");
    check("addresses of a dotted address",
          addresses.size() == 1 && addresses.front() == "127.0.0.1",
          addresses.empty() ? "none" : addresses.front());
    check("addresses of an unknown name", hostIPv4Addresses("no-such-host.invalid").empty(),
          "some");

    std::printf("%s\n", failures ? "FAILED" : "all checks passed");
    return failures ? 1 : 0;
}
