/*
 * Answers questions about the machine, its user and host addresses, through the win32 helpers on
 * Windows and POSIX or resolver calls elsewhere. Each function stands alone and keeps no state
 * between calls. Failures in the POSIX branches come back as an empty string or list.
 */
#include "Host.h"

#ifdef Q_OS_WIN
#include "win32/Win32System.h"
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>
#endif

namespace platform::sys {

QString computerName()
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(win32::computerName());
#else
    char buffer[256] = {};
    // One byte is held back because gethostname need not terminate a truncated name; the zeroed
    // last byte does.
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    return QString::fromLocal8Bit(buffer);
#endif
}

QString loginName()
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(win32::userName());
#else
    // The account of the real user id: what the system's own tools call the login name.
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to report.
    if (bufferSize <= 0)
        bufferSize = 16384;
    std::vector<char> buffer(static_cast<size_t>(bufferSize));
    passwd entry {};
    passwd *found = nullptr;
    // A return of 0 with a null `found` means the user id has no account entry, so getlogin_r is
    // tried next.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    char login[256] = {};
    if (getlogin_r(login, sizeof login) == 0)
        return QString::fromLocal8Bit(login);
    return {};
#endif
}

QString resolverHostName()
{
#ifdef Q_OS_WIN
    return QString::fromLocal8Bit(win32::resolverHostName());
#else
    char buffer[65] = {};
    if (gethostname(buffer, 64) != 0)
        return {};
    return QString::fromLocal8Bit(buffer);
#endif
}

QStringList hostIPv4Addresses(const QString &host)
{
    QStringList addresses;
    const QByteArray name = host.toLocal8Bit();
#ifdef Q_OS_WIN
    for (const std::string &a : win32::hostIPv4Addresses(name.toStdString()))
        addresses << QString::fromLatin1(a);
#else
    // gethostbyname keeps the resolver's own order (getaddrinfo would sort the addresses).
    hostent entry {};
    hostent *result = nullptr;
    int error = 0;
    std::vector<char> buffer(4096);
    // ERANGE means the buffer was too small: it doubles from 4096 bytes up to 1 MiB, after which a
    // null `result` yields the empty list.
    while (gethostbyname2_r(name.constData(), AF_INET, &entry, buffer.data(), buffer.size(),
                            &result, &error)
               == ERANGE
           && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (!result || result->h_addrtype != AF_INET)
        return addresses;
    // The list ends with a null pointer and lies in `buffer`, which must outlive this loop.
    for (char **a = result->h_addr_list; a && *a; ++a) {
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, *a, text, sizeof text))
            addresses << QString::fromLatin1(text);
    }
#endif
    return addresses;
}

} // namespace platform::sys
