#pragma once

#include <QString>
#include <QtGlobal>

// One ICMP echo request to `host` (a name or a dotted address; empty stands for the local
// machine), waiting at most `timeoutMs`. Returns the reply time in milliseconds (0 or more:
// the host answers), -1 when it does not answer (unknown name, resolver asks to try again, time
// out, an error reply), -2 when no probe was possible (no ICMP facility or socket, another
// resolver failure, a failed send).
int Ping(const QString &host, quint16 timeoutMs);
