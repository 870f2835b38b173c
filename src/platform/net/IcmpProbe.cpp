#include "IcmpProbe.h"

#ifdef Q_OS_WIN
#include "platform/sys/win32/Win32System.h"
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>
#endif

namespace platform::net {

#ifdef Q_OS_WIN

// The Win32 calls live in the plain C++ layer of platform/sys.
namespace win32 = platform::sys::win32;

ProbeTarget resolveProbeTarget(const QString &host)
{
    const win32::ProbeTarget found = win32::resolveProbeTarget(host.toLocal8Bit().toStdString());
    ProbeTarget target;
    target.address = found.address;
    switch (found.status) {
    case win32::ProbeTarget::Status::Found:
        target.status = ProbeTarget::Status::Found;
        break;
    case win32::ProbeTarget::Status::NotFound:
        target.status = ProbeTarget::Status::NotFound;
        break;
    case win32::ProbeTarget::Status::Failed:
        target.status = ProbeTarget::Status::Failed;
        break;
    }
    return target;
}

int sendEcho(quint32 address, quint16 timeoutMs)
{
    return win32::sendEcho(address, timeoutMs);
}

#else // Linux and other POSIX systems

ProbeTarget resolveProbeTarget(const QString &host)
{
    ProbeTarget target;
    QByteArray name = host.toLocal8Bit();
    if (name.isEmpty()) {
        char local[65] = {};
        if (gethostname(local, 64) != 0)
            return target;
        name = local;
    }
    hostent entry {};
    hostent *result = nullptr;
    int error = 0;
    std::vector<char> buffer(4096);
    int rc;
    while ((rc = gethostbyname2_r(name.constData(), AF_INET, &entry, buffer.data(), buffer.size(),
                                  &result, &error))
               == ERANGE
           && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (rc == 0 && result && result->h_addr_list && result->h_addr_list[0]) {
        memcpy(&target.address, result->h_addr_list[0], sizeof target.address);
        target.status = ProbeTarget::Status::Found;
        return target;
    }
    // The resolver's codes are those of Winsock: not found and try-again mean no answer,
    // anything else (no IPv4 address, no recovery, a resolver that cannot run) no probe.
    target.status = error == HOST_NOT_FOUND || error == TRY_AGAIN ? ProbeTarget::Status::NotFound
                                                                  : ProbeTarget::Status::Failed;
    return target;
}

namespace {

quint16 checksum(const unsigned char *data, size_t length)
{
    quint32 sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += quint32(data[i]) << 8 | data[i + 1];
    if (length % 2)
        sum += quint32(data[length - 1]) << 8;
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

class Socket
{
public:
    explicit Socket(int fd)
        : m_fd(fd)
    {
    }
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

int sendEcho(quint32 address, quint16 timeoutMs)
{
    // The datagram socket needs no privilege where the system allows it for the user's group;
    // a raw socket needs the right to capture raw packets.
    bool datagram = true;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        datagram = false;
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    }
    if (fd < 0)
        return -2;
    Socket socket(fd);

    static std::atomic<quint16> s_sequence {0};
    const quint16 sequence = ++s_sequence;
    // A raw socket sees every ICMP packet of the machine: the identifier tells ours apart. The
    // datagram socket gets the kernel's own identifier and only its own replies.
    const quint16 identifier = quint16(::getpid());

    unsigned char request[8] = {};
    request[0] = ICMP_ECHO;
    request[4] = identifier >> 8;
    request[5] = identifier & 0xff;
    request[6] = sequence >> 8;
    request[7] = sequence & 0xff;
    const quint16 sum = checksum(request, sizeof request);
    request[2] = sum >> 8;
    request[3] = sum & 0xff;

    sockaddr_in target {};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = address;

    using SteadyClock = std::chrono::steady_clock;
    const auto start = SteadyClock::now();
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    if (::sendto(socket.fd(), request, sizeof request, 0, reinterpret_cast<sockaddr *>(&target),
                 sizeof target)
        < 0) {
        // No route to the host is an answer of the network: the host is not reachable.
        return errno == EHOSTUNREACH || errno == ENETUNREACH ? -1 : -2;
    }

    unsigned char reply[1500];
    for (;;) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0)
            return -1;
        pollfd pfd {socket.fd(), POLLIN, 0};
        const int ready = ::poll(&pfd, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return -2;
        if (ready == 0)
            return -1;
        sockaddr_in from {};
        socklen_t fromLength = sizeof from;
        const ssize_t n = ::recvfrom(socket.fd(), reply, sizeof reply, 0,
                                     reinterpret_cast<sockaddr *>(&from), &fromLength);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            // An ICMP error reported on the socket (unreachable, refused): no echo came back.
            return -1;
        }
        size_t offset = 0;
        if (!datagram) {
            if (n < 20)
                continue;
            offset = size_t(reply[0] & 0x0f) * 4;
        }
        if (size_t(n) < offset + 8)
            continue;
        const unsigned char *icmp = reply + offset;
        const quint16 replySequence = quint16(icmp[6] << 8 | icmp[7]);
        const quint16 replyIdentifier = quint16(icmp[4] << 8 | icmp[5]);
        if (icmp[0] == ICMP_ECHOREPLY && from.sin_addr.s_addr == address
            && replySequence == sequence && (datagram || replyIdentifier == identifier)) {
            const auto elapsed
                = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start);
            return int(elapsed.count());
        }
        if (!datagram && (icmp[0] == ICMP_DEST_UNREACH || icmp[0] == ICMP_TIME_EXCEEDED)
            && size_t(n) >= offset + 8 + 20 + 8) {
            // An error about a packet: ours when the quoted echo carries our numbers.
            const unsigned char *quoted = icmp + 8;
            const size_t quotedHeader = size_t(quoted[0] & 0x0f) * 4;
            if (size_t(n) >= offset + 8 + quotedHeader + 8) {
                const unsigned char *echo = quoted + quotedHeader;
                if (echo[0] == ICMP_ECHO && quint16(echo[4] << 8 | echo[5]) == identifier
                    && quint16(echo[6] << 8 | echo[7]) == sequence)
                    return -1;
            }
        }
        // Somebody else's packet: keep waiting for ours.
    }
}

#endif

} // namespace platform::net
