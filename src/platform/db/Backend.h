#pragma once

#include <QString>

namespace platform::db {

enum class Backend { SQLite, SqlServer, PostgreSQL };

// Returns the backend named by a setting ("sqlite", "mssql"/"sqlserver", "postgresql"/"pg"),
// case-insensitive; throws platform::Error for anything else.
Backend backendFromName(const QString &name);
QString backendName(Backend backend);

// How a connection's NAME=value parameter list is mapped onto a real server. The list itself
// is always built as the system defines it; these are the workstation's own settings.
struct BackendOptions
{
    Backend backend = Backend::SQLite;
    QString dataFolder;                 // SQLite: folder of the database files
    // SQL Server: the ODBC driver's name; empty picks the platform's (the newest Microsoft
    // driver installed on Windows, FreeTDS elsewhere).
    QString odbcDriver;
    int port = 0;                       // SQL Server / PostgreSQL port (0: the backend's default)
    // SQL Server: the driver's Encrypt and TrustServerCertificate values; empty keeps the
    // driver's own default (Microsoft's ODBC Driver 18 encrypts and checks the certificate).
    QString encrypt;
    QString trustServerCertificate;
    // SQL Server: further connection-string attributes ("Key=Value;Key2=Value2"), appended.
    QString odbcAttributes;
    QString tdsVersion = QStringLiteral("7.4"); // FreeTDS protocol version
    int loginTimeoutSeconds = 15;       // SQL Server / PostgreSQL connect time-out
    QString host;                       // server host; empty uses SERVER NAME
    // PostgreSQL: put before every database name on the server, so that several installations
    // (or test runs) share one server without sharing databases; empty for none.
    QString databasePrefix;
    // The Qt SQL driver to use instead of the backend's own (QSQLITE, QODBC, QPSQL); empty for
    // the backend's. Tests put a driver here that records the statements a backend would get.
    QString qtDriver;
};

// The backend keeps its databases as files on this workstation (no server, no replica).
bool isEmbedded(Backend backend);

// The Qt SQL driver a connection with `options` uses: options.qtDriver, else the backend's own
// (QSQLITE, QODBC, QPSQL).
QString qtDriverName(const BackendOptions &options);

// Loads the Qt SQL driver `driver` (its plugin and the client library the plugin links) on the
// calling thread without opening anything, so that the first connection, made later on another
// thread, finds it loaded. The throw-away connection it makes is removed again; a driver that
// is not installed is left alone (the connection reports it when it is made).
void preloadDriver(const QString &driver);

} // namespace platform::db
