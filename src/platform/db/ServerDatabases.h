#pragma once

#include "Backend.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace platform::db {

class Connection;

// The login that manages a server's databases.
struct ServerLogin
{
    BackendOptions options; // host (or `server`), port, database-name prefix
    QString server;         // used when options.host is empty
    QString user;           // a role that may create databases
    QString password;
};

// The name the server knows database `name` by: the options' prefix and the trimmed name, on
// PostgreSQL folded to lower case as Connection does (SQL Server compares database names
// without regard to case and keeps them as given).
QString serverDatabaseName(const BackendOptions &options, const QString &name);

// Databases on a PostgreSQL or SQL Server server, managed through one connection to its
// maintenance database ("postgres", "master"). Names are the program's names (they get the
// login's prefix) and come from the program, never from input. Every operation throws
// platform::Error with the server's message (never the password). SQLite keeps its databases as
// files: for it the constructor throws. In production SQL Server's databases are made by the
// customer's administrator; the tests and the demo tool make their own through this class.
class ServerAdmin
{
public:
    explicit ServerAdmin(ServerLogin login);
    ~ServerAdmin();
    ServerAdmin(const ServerAdmin &) = delete;
    ServerAdmin &operator=(const ServerAdmin &) = delete;

    const ServerLogin &login() const { return m_login; }
    // The open maintenance connection (for advisory locks and the like).
    Connection &connection() { return *m_connection; }

    bool exists(const QString &name);
    // Creates an empty database: on PostgreSQL in UTF-8, or a copy of the database whose server
    // name (taken as it is, without prefix) is `templateServerName`; on SQL Server with the
    // collation the db/mssql scripts expect (Thai_CI_AS: case-insensitive, Thai text in its
    // code page). SQL Server has no template databases: a template name throws there.
    void create(const QString &name, const QString &templateServerName = {});
    // Drops the database when it exists, ending the sessions still connected to it (their open
    // transactions are rolled back).
    void drop(const QString &name);
    // Renames `from` to `to` (neither may have sessions).
    void rename(const QString &from, const QString &to);

private:
    ServerLogin m_login;
    std::unique_ptr<Connection> m_connection;
};

} // namespace platform::db
