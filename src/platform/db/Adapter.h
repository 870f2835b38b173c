#pragma once

#include "Backend.h"
#include "Connection.h"
#include "StoredProc.h"

#include <QSqlError>
#include <QString>
#include <QStringList>

#include <memory>

class QSqlDriver;
class QSqlQuery;
class QSqlRecord;

namespace platform::db {

class Dialect;

// Everything one backend does differently on the connection side: the Qt driver it runs on,
// how the NAME=value parameter list becomes a driver connection, which failures mean the
// session is gone, how a server procedure is called. Its SQL side is its Dialect. Each backend
// lives in one folder of platform/db (sqlite/, mssql/, postgresql/) holding its adapter and its
// dialect; nothing outside platform/db asks which backend it runs on.
class Adapter
{
public:
    virtual ~Adapter() = default;

    virtual Backend backend() const = 0;
    // The name a setting gives the backend, also the folder of its scripts under db/.
    virtual QString name() const = 0;
    // Further names a setting may use ("pg" for "postgresql").
    virtual QStringList aliases() const { return {}; }
    // The Qt SQL driver the backend runs on ("QSQLITE").
    virtual QString qtDriver() const = 0;
    // The port the server listens on when the settings give none (0: none, an embedded file).
    virtual int defaultPort() const { return 0; }
    // The databases are files on this workstation: there is no server, no second session for
    // cursors and no replica; the server procedures are C++ functions on the connection.
    virtual bool embedded() const { return false; }

    virtual std::unique_ptr<Dialect> createDialect() const = 0;

    // What a connect of `connection` (its parameter list and options) hands to the driver.
    virtual Connection::DriverSetup driverSetup(const Connection &connection) const = 0;
    // The message of a connect that failed with the driver's `text`; adapters add what the user
    // can do about a failure they recognise.
    virtual QString connectFailure(const QString &text, const Connection &) const { return text; }

    // The statement failed because the session is gone (server down, network cut, session
    // ended by the server): the connection must be opened again. `db` is the session the
    // statement ran on.
    virtual bool connectionLost(const QSqlError &, const QSqlDatabase &db) const
    {
        Q_UNUSED(db)
        return false;
    }
    // A failed statement leaves the server's transaction unable to go on (PostgreSQL): the
    // connection rolls it back at once and begins one that can only be rolled back.
    virtual bool failureAbortsTransaction() const { return false; }
    // A prepared statement's rows reach the client only once the whole result has arrived
    // (Qt's PostgreSQL driver): a set read as the user scrolls then reads its first screen
    // through a statement limited to it, and the rest only when it is asked for.
    virtual bool preparedResultArrivesWhole() const { return false; }

    // Before the COMMIT of a transaction on `db`: a token by which a new session can later ask
    // whether this transaction was committed (transactionState()); empty where the backend
    // cannot tell (the default). Throws through `connection`'s failure().
    virtual QString transactionToken(Connection &connection, QSqlDatabase db) const
    {
        Q_UNUSED(connection)
        Q_UNUSED(db)
        return {};
    }
    // What became of the transaction of `token`, asked on `connection` (a new session). A
    // transaction still open on its old session, which is lost to the program, is ended there
    // first, so that it can neither commit later nor keep its locks.
    virtual CommitState transactionState(Connection &connection, const QString &token) const
    {
        Q_UNUSED(connection)
        Q_UNUSED(token)
        return CommitState::Unknown;
    }

    // Runs a statement that returns no rows as one plain batch on `db`; throws through
    // `connection`'s failure(). The default sends it through Qt as a forward-only statement.
    virtual void executeDirect(Connection &connection, QSqlDatabase db, const QString &sql) const;
    // Guards one statement about to run on `driver`, a session of `connection`, for as long as the
    // returned handle lives: a server adapter ends the session when the statement's answer has
    // not come within the connection's query time-out, so that a network gone quiet cannot hold
    // the program. Null (the default): the statement is not watched.
    virtual std::shared_ptr<void> watchStatement(const Connection &connection,
                                                 const QSqlDriver *driver) const
    {
        Q_UNUSED(connection)
        Q_UNUSED(driver)
        return {};
    }
    // Called with every statement once it is prepared, before its values are bound (a server
    // adapter sets the statement's time-out there).
    virtual void statementPrepared(const Connection &, QSqlQuery &) const {}

    // Reads the row `query` stands on (after next()) into `row`, one value per field of
    // `fields` (the query's record). The default asks Qt for each value.
    virtual void readRow(QSqlQuery &query, const QSqlRecord &fields, QVector<QVariant> &row) const;

    // Calls server procedure `name` with `params` (inputs set, outputs read back).
    virtual void callProcedure(Connection &connection, const QString &name,
                               QVector<StoredProc::Param> &params) const = 0;

    // The adapter of `backend`; the one place that lists the backends.
    static const Adapter &of(Backend backend);
    // The adapter named `name` (or one of its aliases), case-insensitive; null for none.
    static const Adapter *named(const QString &name);
};

} // namespace platform::db
