/*
 * Turns a setting's text into a database backend and back, and finds and loads the Qt SQL driver
 * that serves it. Each name backendName gives is one backendFromName accepts, so a value written
 * out reads back as the same backend.
 */
#include "Backend.h"

#include "platform/core/Error.h"

#include <QSqlDatabase>
#include <QThread>

namespace platform::db {

Backend backendFromName(const QString &name)
{
    // Only this copy is trimmed and lowered: " PG " is taken as PostgreSQL, while the error quotes
    // the setting as given. A blank setting means SQLite.
    const QString n = name.trimmed().toLower();
    if (n.isEmpty() || n == QLatin1String("sqlite"))
        return Backend::SQLite;
    if (n == QLatin1String("mssql") || n == QLatin1String("sqlserver") || n == QLatin1String("odbc"))
        return Backend::SqlServer;
    if (n == QLatin1String("postgresql") || n == QLatin1String("pg") || n == QLatin1String("postgres"))
        return Backend::PostgreSQL;
    throw Error(QStringLiteral("Unknown database backend '%1' (use sqlite, mssql or postgresql)")
                    .arg(name));
}

QString backendName(Backend backend)
{
    switch (backend) {
    case Backend::SQLite: return QStringLiteral("sqlite");
    case Backend::SqlServer: return QStringLiteral("mssql");
    case Backend::PostgreSQL: return QStringLiteral("postgresql");
    }
    return {};
}

QString qtDriverName(const BackendOptions &options)
{
    if (!options.qtDriver.isEmpty())
        return options.qtDriver;
    switch (options.backend) {
    case Backend::SQLite: return QStringLiteral("QSQLITE");
    case Backend::SqlServer: return QStringLiteral("QODBC");
    case Backend::PostgreSQL: return QStringLiteral("QPSQL");
    }
    return {};
}

void preloadDriver(const QString &driver)
{
    if (!QSqlDatabase::isDriverAvailable(driver))
        return;
    // Named after the thread, so two preloads never share a connection name.
    const QString name = QStringLiteral("rpqlx-preload-%1")
                             .arg(quintptr(QThread::currentThreadId()), 0, 16);
    {
        // The inner block destroys the handle before removeDatabase runs; Qt warns that the
        // connection is still in use when a copy is alive by then.
        const QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace platform::db
