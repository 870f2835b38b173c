#pragma once

// The Win32 calls behind the workstation questions and the ICMP echo probe, in plain C++ (no Qt
// types), so that the layer builds with any Windows compiler, MSVC and mingw-w64 alike, and its
// test runs without Qt. Only built for Windows. None of these functions throws.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sys::win32 {

// The NetBIOS computer name (GetComputerNameW); empty when the system does not tell.
std::wstring computerName();

// The login name of the user running the program (GetUserNameW: first the size, then the
// name); empty when it cannot be read.
std::wstring userName();

// The workstation's host name for the resolver (gethostname, at most 64 characters, in the
// ANSI code page); empty on failure. Runs inside its own Winsock 1.1 session.
std::string resolverHostName();

// The IPv4 addresses that the resolver (gethostbyname) gives for `host` (ANSI code page), in
// its order, as dotted decimal text; empty when the look-up fails.
std::vector<std::string> hostIPv4Addresses(const std::string &host);

// The outcome of resolving a host for an echo probe.
struct ProbeTarget
{
    enum class Status {
        Found, // `address` holds the first IPv4 address of the answer
        NotFound, // WSAHOST_NOT_FOUND or WSATRY_AGAIN: the name is unknown for now
        Failed // any other resolver failure, or Winsock did not start
    };
    Status status = Status::Failed;
    std::uint32_t address = 0; // IPv4, network byte order
    int resolverError = 0; // the Winsock error of a failed look-up
};

// Resolves a name or dotted address (ANSI code page); an empty text looks up the local machine.
ProbeTarget resolveProbeTarget(const std::string &host);

// One ICMP echo request without payload to `address` (network byte order), through the ICMP
// functions of IPHLPAPI.DLL, or of ICMP.DLL where IPHLPAPI.DLL lacks them (loaded on first use
// and kept for the run). Returns the reply time in milliseconds (0 or more), -1 when the host
// did not answer in time or no reply had a success status, -2 when no echo could be sent (no
// ICMP library, no handle, the call failed for another reason than the time-out).
int sendEcho(std::uint32_t address, std::uint16_t timeoutMs);

// The probe of a host: resolveProbeTarget, then sendEcho. -1 also for a name the resolver does
// not know (no echo is sent), -2 for any other resolver failure.
int ping(const std::string &host, std::uint16_t timeoutMs);

// Whether an ICMP library offering IcmpCreateFile was found.
bool icmpAvailable();

} // namespace platform::sys::win32
