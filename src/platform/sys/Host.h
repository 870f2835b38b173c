#pragma once

#include <QString>
#include <QStringList>

namespace platform::sys {

// Questions about the workstation, answered by the operating system. None of them throws.

// The computer's network name as the system reports it (Linux: the host name; Windows: the
// NetBIOS computer name); empty when the system does not tell.
QString computerName();

// The login name of the user running the program, as the system spells it; empty when it
// cannot be read.
QString loginName();

// The workstation's own host name for the resolver (at most 64 characters); empty on failure.
QString resolverHostName();

// The IPv4 addresses that the resolver gives for `host`, in the order it gives them, as dotted
// decimal text. Empty when the look-up fails.
QStringList hostIPv4Addresses(const QString &host);

} // namespace platform::sys
