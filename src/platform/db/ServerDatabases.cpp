/*
 * Creates, drops, renames and looks up PostgreSQL databases through one maintenance connection
 * that the constructor opens and the object owns. Program names pass through serverDatabaseName()
 * for prefix and case, and quoted() then checks them before they enter a statement, because an
 * identifier can't be bound as a parameter.
 */
#include "ServerDatabases.h"

#include "Connection.h"
#include "Query.h"

#include "platform/core/Error.h"

#include <QRegularExpression>

namespace platform::db {

namespace {

// The names come from the program; a quoted identifier of plain characters keeps anything else
// out of the text.
QString quoted(const QString &identifier)
{
    // Upper case is refused as well as punctuation, so names must be folded by
    // serverDatabaseName() first; an empty name also throws.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]+$"));
    if (!plain.match(identifier).hasMatch())
        throw Error(QStringLiteral("Not a database name: %1").arg(identifier));
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

} // namespace

QString serverDatabaseName(const BackendOptions &options, const QString &name)
{
    return (options.databasePrefix + name.trimmed()).toLower();
}

ServerAdmin::ServerAdmin(ServerLogin login)
    : m_login(std::move(login))
{
    if (m_login.options.backend != Backend::PostgreSQL)
        throw Error(QStringLiteral("Databases can be created by the program on PostgreSQL only"));
    BackendOptions o = m_login.options;
    // The prefix is cleared in the copy alone, so that "postgres" is opened under its own name
    // while m_login keeps the prefix for the names managed later.
    o.databasePrefix.clear();
    m_connection = std::make_unique<Connection>(QStringLiteral("maintenance"), o);
    m_connection->params() = {QStringLiteral("DATABASE NAME=postgres"),
                              QStringLiteral("SERVER NAME=") + m_login.server,
                              QStringLiteral("USER NAME=") + m_login.user,
                              QStringLiteral("PASSWORD=") + m_login.password};
    m_connection->open();
}

// Defined here because the header only declares Connection, and unique_ptr needs the complete type
// to delete it.
ServerAdmin::~ServerAdmin() = default;

bool ServerAdmin::exists(const QString &name)
{
    Query q(*m_connection, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = :Name"));
    q.setParam(QStringLiteral("Name"), serverDatabaseName(m_login.options, name));
    q.open();
    return q.value(0, 0).toInt() > 0;
}

void ServerAdmin::create(const QString &name, const QString &templateServerName)
{
    QString sql = QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8'")
                      .arg(quoted(serverDatabaseName(m_login.options, name)));
    // template0 accepts an encoding other than its own, which template1 may refuse. A given
    // template name gets neither prefix nor lower-casing, so one with capitals throws in quoted().
    sql += templateServerName.isEmpty() ? QStringLiteral(" TEMPLATE template0")
                                        : QStringLiteral(" TEMPLATE ") + quoted(templateServerName);
    m_connection->execute(sql);
}

void ServerAdmin::drop(const QString &name)
{
    m_connection->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                              .arg(quoted(serverDatabaseName(m_login.options, name))));
}

void ServerAdmin::rename(const QString &from, const QString &to)
{
    m_connection->execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                              .arg(quoted(serverDatabaseName(m_login.options, from)),
                                   quoted(serverDatabaseName(m_login.options, to))));
}

} // namespace platform::db
