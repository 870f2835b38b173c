#pragma once

#include <QString>
#include <QtGlobal>

namespace platform::net {

// The outcome of resolving a host for an echo probe.
struct ProbeTarget
{
    enum class Status {
        Found, // `address` holds the first IPv4 address of the answer
        NotFound, // the resolver does not know the name, or asks to try again later
        Failed // any other resolver failure (the name has no IPv4 address, the resolver or
               // the socket library could not run)
    };
    Status status = Status::Failed;
    quint32 address = 0; // IPv4, network byte order
};

// Resolves a host name or dotted address; an empty text stands for the local machine.
ProbeTarget resolveProbeTarget(const QString &host);

// Sends one ICMP echo request without payload to `address` (IPv4, network byte order) and
// waits at most `timeoutMs` for the answer. Returns the reply time in milliseconds (0 or more),
// -1 when the host did not answer in time or answered with an error status, -2 when no echo
// could be sent (no ICMP facility, no socket, the send failed for another reason).
// Linux: an unprivileged ICMP datagram socket, else a raw socket. Windows: the ICMP echo
// functions of IPHLPAPI.DLL, else ICMP.DLL, loaded on first use and kept for the run.
int sendEcho(quint32 address, quint16 timeoutMs);

} // namespace platform::net
