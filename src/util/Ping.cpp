/*
 * Resolves the host first and sends the echo only when an address was found; otherwise the
 * resolver's status alone decides between -1 and -2.
 */
#include "Ping.h"

#include "platform/net/IcmpProbe.h"

int Ping(const QString &host, quint16 timeoutMs)
{
    using platform::net::ProbeTarget;
    const ProbeTarget target = platform::net::resolveProbeTarget(host);
    switch (target.status) {
    case ProbeTarget::Status::NotFound:
        return -1;
    case ProbeTarget::Status::Failed:
        return -2;
    case ProbeTarget::Status::Found:
        break;
    }
    return platform::net::sendEcho(target.address, timeoutMs);
}
