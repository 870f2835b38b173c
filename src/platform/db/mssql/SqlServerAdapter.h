#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {

class Adapter;

// Microsoft SQL Server through Qt's ODBC driver (FreeTDS or Microsoft's ODBC drivers).
const Adapter &sqlServerAdapter();

namespace mssql {

// The ODBC drivers tried, in order, when the settings name none: on Windows Microsoft's newest
// "ODBC Driver NN for SQL Server" among `installed`, then the older Native Client; elsewhere
// FreeTDS first, then Microsoft's drivers. Only drivers in `installed` are listed.
QStringList driverCandidates(const QStringList &installed, bool windows);

// The ODBC connection-string value `v`, braced when it holds a character that would end it.
QString odbcValue(const QString &v);

// "HOST\INSTANCE": the instance part, empty for a plain host name.
QString instanceOf(const QString &server);

} // namespace mssql

} // namespace platform::db
