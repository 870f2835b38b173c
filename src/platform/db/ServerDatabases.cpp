/*
 * Creates, drops, renames and looks up databases on a server through one maintenance connection
 * that the constructor opens and the object owns. Each program name first becomes a server name
 * through serverDatabaseName(). The operations that build a statement from it then pass it through
 * plain(), and the dialect supplies the SQL text to run.
 */
#include "ServerDatabases.h"

#include "Connection.h"
#include "Dialect.h"
#include "Query.h"

#include "platform/core/Error.h"

#include <QRegularExpression>

namespace platform::db {

namespace {

// The names come from the program; a name of plain characters keeps anything else out of the
// statements (the dialects quote it as an identifier and in N'...' literals).
QString plain(const QString &name)
{
    // At least one character is required, so an empty name throws, as does "my-db" for its hyphen.
    static const QRegularExpression chars(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!chars.match(name).hasMatch())
        throw Error(QStringLiteral("Not a database name: %1").arg(name));
    return name;
}

} // namespace

QString serverDatabaseName(const BackendOptions &options, const QString &name)
{
    // Only the name is trimmed, not the prefix: "t_" and " Shop " reach the dialect as "t_Shop".
    return Dialect::create(options.backend)->serverDatabaseName(options.databasePrefix + name.trimmed());
}

ServerAdmin::ServerAdmin(ServerLogin login)
    : m_login(std::move(login))
{
    const QString maintenance = Dialect::create(m_login.options.backend)->maintenanceDatabase();
    if (maintenance.isEmpty())
        throw Error(QStringLiteral("The %1 backend keeps no databases on a server")
                        .arg(backendName(m_login.options.backend)));
    // The prefix is cleared in a copy, because the maintenance database bears the server's own
    // name. m_login keeps the prefix, which the other methods still need.
    BackendOptions o = m_login.options;
    o.databasePrefix.clear();
    m_connection = std::make_unique<Connection>(QStringLiteral("maintenance"), o);
    m_connection->params() = {QStringLiteral("DATABASE NAME=") + maintenance,
                              QStringLiteral("SERVER NAME=") + m_login.server,
                              QStringLiteral("USER NAME=") + m_login.user,
                              QStringLiteral("PASSWORD=") + m_login.password};
    m_connection->open();
}

// Defined here, where Connection is a complete type; the header only declares it, and unique_ptr
// could not delete it there.
ServerAdmin::~ServerAdmin() = default;

bool ServerAdmin::exists(const QString &name)
{
    Query q(*m_connection, m_connection->dialect().databaseExistsSql());
    // The name is bound as a parameter and never becomes part of the statement's text, so it does
    // not go through plain().
    q.setParam(QStringLiteral("Name"), serverDatabaseName(m_login.options, name));
    q.open();
    return q.value(0, 0).toInt() > 0;
}

void ServerAdmin::create(const QString &name, const QString &templateServerName)
{
    const Dialect &d = m_connection->dialect();
    // Checked after the prefix is added, so the prefix must consist of plain characters too.
    const QString server = plain(serverDatabaseName(m_login.options, name));
    if (templateServerName.isEmpty()) {
        m_connection->execute(d.createDatabaseSql(server));
        return;
    }
    const QString copy = d.copyDatabaseSql(server, plain(templateServerName));
    // An empty statement is the dialect's way of saying that it cannot copy a database.
    if (copy.isEmpty())
        throw Error(QStringLiteral("The server makes no copies of databases (%1 cannot be made "
                                   "from %2)")
                        .arg(server, templateServerName));
    m_connection->execute(copy);
}

void ServerAdmin::drop(const QString &name)
{
    m_connection->execute(
        m_connection->dialect().dropDatabaseSql(plain(serverDatabaseName(m_login.options, name))));
}

void ServerAdmin::rename(const QString &from, const QString &to)
{
    m_connection->execute(m_connection->dialect().renameDatabaseSql(
        plain(serverDatabaseName(m_login.options, from)),
        plain(serverDatabaseName(m_login.options, to))));
}

} // namespace platform::db
