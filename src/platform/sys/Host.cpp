#include "Host.h"

#ifdef Q_OS_WIN
// gethostbyname and inet_ntoa are the Winsock 1.1 calls this code relies on.
#define _WINSOCK_DEPRECATED_NO_WARNINGS
#include <windows.h>
#include <winsock2.h>

#include <cstring>
#include <string>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>
#endif

#include "WinsockSession.h"

namespace platform::sys {

QString computerName()
{
#ifdef Q_OS_WIN
    wchar_t buffer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(buffer, &size))
        return {};
    return QString::fromWCharArray(buffer, int(size));
#else
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    return QString::fromLocal8Bit(buffer);
#endif
}

QString loginName()
{
#ifdef Q_OS_WIN
    // First the size, then the name.
    DWORD size = 0;
    GetUserNameW(nullptr, &size);
    if (size == 0)
        return {};
    std::wstring buffer(size, L'\0');
    if (!GetUserNameW(buffer.data(), &size))
        return {};
    return QString::fromWCharArray(buffer.c_str());
#else
    // The account of the real user id: what the system's own tools call the login name.
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (bufferSize <= 0)
        bufferSize = 16384;
    std::vector<char> buffer(static_cast<size_t>(bufferSize));
    passwd entry {};
    passwd *found = nullptr;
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
    WinsockSession session;
    if (!session.started)
        return {};
#endif
    char buffer[65] = {};
    if (gethostname(buffer, 64) != 0)
        return {};
    return QString::fromLocal8Bit(buffer);
}

QStringList hostIPv4Addresses(const QString &host)
{
    QStringList addresses;
    const QByteArray name = host.toLocal8Bit();
#ifdef Q_OS_WIN
    WinsockSession session;
    if (!session.started)
        return addresses;
    const hostent *entry = gethostbyname(name.constData());
    if (!entry || entry->h_addrtype != AF_INET)
        return addresses;
    for (char **a = entry->h_addr_list; a && *a; ++a) {
        in_addr address;
        memcpy(&address, *a, sizeof address);
        addresses << QString::fromLatin1(inet_ntoa(address));
    }
#else
    // gethostbyname keeps the resolver's own order (getaddrinfo would sort the addresses).
    hostent entry {};
    hostent *result = nullptr;
    int error = 0;
    std::vector<char> buffer(4096);
    while (gethostbyname2_r(name.constData(), AF_INET, &entry, buffer.data(), buffer.size(),
                            &result, &error)
               == ERANGE
           && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (!result || result->h_addrtype != AF_INET)
        return addresses;
    for (char **a = result->h_addr_list; a && *a; ++a) {
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, *a, text, sizeof text))
            addresses << QString::fromLatin1(text);
    }
#endif
    return addresses;
}

} // namespace platform::sys
