#include "ServerDatabases.h"

#include "Connection.h"
#include "Query.h"

#include "platform/core/Error.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace platform::db {

namespace {

bool isSqlServer(const BackendOptions &options)
{
    return options.backend == Backend::SqlServer;
}

// The names come from the program; a quoted identifier of plain characters keeps anything else
// out of the text (also out of the N'...' literals that name a database on SQL Server).
QString quoted(const BackendOptions &options, const QString &identifier)
{
    // PostgreSQL's names are folded to lower case before they get here.
    static const QRegularExpression lower(QStringLiteral("^[a-z0-9_]+$"));
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!(isSqlServer(options) ? plain : lower).match(identifier).hasMatch())
        throw Error(QStringLiteral("Not a database name: %1").arg(identifier));
    return isSqlServer(options) ? QLatin1Char('[') + identifier + QLatin1Char(']')
                                : QLatin1Char('"') + identifier + QLatin1Char('"');
}

// Runs one statement that returns no rows as a plain batch: under ODBC a scrollable cursor
// would wrap it in a server cursor, where CREATE DATABASE has no place.
void run(Connection &connection, const QString &sql)
{
    QSqlQuery q(connection.database());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw connection.failure(q.lastError(), sql);
}

} // namespace

QString serverDatabaseName(const BackendOptions &options, const QString &name)
{
    const QString full = options.databasePrefix + name.trimmed();
    return isSqlServer(options) ? full : full.toLower();
}

ServerAdmin::ServerAdmin(ServerLogin login)
    : m_login(std::move(login))
{
    if (m_login.options.backend == Backend::SQLite)
        throw Error(QStringLiteral("Databases can be created by the program on PostgreSQL and "
                                   "SQL Server only"));
    BackendOptions o = m_login.options;
    o.databasePrefix.clear();
    // SQL Server's connections find the server by the parameter list's SERVER NAME alone.
    const QString server = m_login.server.isEmpty() && isSqlServer(o) ? o.host : m_login.server;
    m_connection = std::make_unique<Connection>(QStringLiteral("maintenance"), o);
    m_connection->params() = {QStringLiteral("DATABASE NAME=")
                                  + (isSqlServer(o) ? QStringLiteral("master")
                                                    : QStringLiteral("postgres")),
                              QStringLiteral("SERVER NAME=") + server,
                              QStringLiteral("USER NAME=") + m_login.user,
                              QStringLiteral("PASSWORD=") + m_login.password};
    m_connection->open();
}

ServerAdmin::~ServerAdmin() = default;

bool ServerAdmin::exists(const QString &name)
{
    Query q(*m_connection, isSqlServer(m_login.options)
                               ? QStringLiteral("SELECT COUNT(*) FROM sys.databases WHERE name = :Name")
                               : QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = :Name"));
    q.setParam(QStringLiteral("Name"), serverDatabaseName(m_login.options, name));
    q.open();
    return q.value(0, 0).toInt() > 0;
}

void ServerAdmin::create(const QString &name, const QString &templateServerName)
{
    const BackendOptions &o = m_login.options;
    const QString server = quoted(o, serverDatabaseName(o, name));
    if (isSqlServer(o)) {
        if (!templateServerName.isEmpty())
            throw Error(QStringLiteral("SQL Server has no template databases (%1 cannot be made "
                                       "from %2)")
                            .arg(serverDatabaseName(o, name), templateServerName));
        run(*m_connection, QStringLiteral("CREATE DATABASE %1 COLLATE Thai_CI_AS").arg(server));
        return;
    }
    QString sql = QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8'").arg(server);
    sql += templateServerName.isEmpty() ? QStringLiteral(" TEMPLATE template0")
                                        : QStringLiteral(" TEMPLATE ") + quoted(o, templateServerName);
    run(*m_connection, sql);
}

void ServerAdmin::drop(const QString &name)
{
    const BackendOptions &o = m_login.options;
    const QString plain = serverDatabaseName(o, name);
    const QString server = quoted(o, plain);
    if (isSqlServer(o)) {
        // SINGLE_USER ... ROLLBACK IMMEDIATE ends the other sessions on it, as PostgreSQL's
        // FORCE does; the maintenance connection itself is on master.
        run(*m_connection, QStringLiteral("IF DB_ID(N'%1') IS NOT NULL BEGIN "
                                          "ALTER DATABASE %2 SET SINGLE_USER WITH ROLLBACK IMMEDIATE; "
                                          "DROP DATABASE %2; END")
                               .arg(plain, server));
        return;
    }
    run(*m_connection, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(server));
}

void ServerAdmin::rename(const QString &from, const QString &to)
{
    const BackendOptions &o = m_login.options;
    const QString a = quoted(o, serverDatabaseName(o, from));
    const QString b = quoted(o, serverDatabaseName(o, to));
    run(*m_connection, isSqlServer(o)
                           ? QStringLiteral("ALTER DATABASE %1 MODIFY NAME = %2").arg(a, b)
                           : QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(a, b));
}

} // namespace platform::db
