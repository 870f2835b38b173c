#pragma once

#include "Backend.h"

#include "platform/core/Error.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace platform::db {

class Adapter;
class Dialect;
class Connection;

// How a commit ended that returned: the server confirmed it, or its answer was lost on the way
// and the server, asked again on a new session, said the transaction was committed.
enum class CommitOutcome { Confirmed, ConfirmedAfterLostAnswer };

// What is known of a transaction whose COMMIT was sent but whose answer never came.
enum class CommitState { Committed, NotCommitted, Unknown };


// A server procedure implemented in C++ for a backend that has no procedures of its own
// (SQLite). It reads its input parameters and writes its output parameters by name ("@DocCode").
using ProcedureImpl = std::function<void(Connection &, QHash<QString, QVariant> &params)>;

// A named database connection, opened on first use. Before every connect the before-connect
// handler builds the NAME=value parameter list; the backend adapter maps that list onto the real
// driver; after connecting the after-connect handler runs. Opening an open connection does
// nothing. Failures throw platform::Error with the driver's message (never the password).
class Connection
{
public:
    Connection(QString name, BackendOptions options);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const QString &name() const { return m_name; }
    const BackendOptions &options() const { return m_options; }
    Backend backend() const { return m_options.backend; }
    const Adapter &adapter() const { return *m_adapter; }
    const Dialect &dialect() const { return *m_dialect; }

    // The NAME=value lines; before-connect handlers clear and refill them.
    QStringList &params() { return m_params; }
    const QStringList &params() const { return m_params; }
    // Value of NAME in the parameter list (names compared case-insensitively), or empty.
    QString param(const QString &name) const;
    // What the parameter list asks of every session: MAX QUERY TIME in seconds (0: none),
    // DATE MODE (anything but 0 is day first), OPEN MODE=READ.
    int queryTimeoutSeconds() const;
    bool dayFirstDates() const;
    bool readOnly() const;

    std::function<void(Connection &)> beforeConnect;
    std::function<void(Connection &)> afterConnect;

    void open();
    void close();
    bool isOpen() const;
    // The Qt connection, opened first when it is closed. A connection lost inside a transaction
    // is not opened again until that transaction has been rolled back: this throws instead, so
    // no statement of a transaction ever runs in a new session of its own.
    QSqlDatabase database();
    // A Qt connection of its own on the same database for one long-lived read-only cursor (a
    // grid that fetches as the user scrolls), so an open cursor never blocks the statements of
    // the main connection nor another cursor. Hand it back with releaseCursorDatabase() once the
    // cursor has finished; it is kept for the next cursor. Embedded backends share the main
    // connection.
    QSqlDatabase cursorDatabase();
    void releaseCursorDatabase(const QSqlDatabase &db);

    // Explicit transactions; statements outside them commit one by one. Write paths use the
    // scope guard platform::db::Transaction rather than these.
    void startTransaction();
    // A transaction for reading statements from outside the program (a report template's
    // data sets): the server refuses every write in it, and the caller ends it with rollback(),
    // which also takes back any session setting a statement changed in it. False, with nothing
    // begun, where the backend has no such transaction or one is open already.
    bool startReadOnlyTransaction();
    // Throws when the server refuses the commit. When the connection breaks before the server's
    // answer comes, the commit may or may not have been made: the connection then asks the
    // server on a new session (by the transaction's own id, where the backend keeps one) and
    // returns ConfirmedAfterLostAnswer when it was committed; otherwise it throws, and
    // commitInDoubt() tells whether the answer is still unknown.
    CommitOutcome commit();
    // Never throws: a rollback that the server cannot take (the connection is gone) leaves
    // nothing to roll back.
    void rollback();
    bool inTransaction() const { return m_inTransaction; }
    // Set by a nested Transaction guard that was left without commit; cleared when a new
    // transaction starts.
    void markTransactionFailed() { m_transactionFailed = true; }
    bool transactionFailed() const { return m_transactionFailed; }

    // The last commit lost its answer and the server could not be asked whether it was made
    // (it was unreachable, or the backend keeps no transaction ids): resolveCommitInDoubt()
    // asks again. A new transaction may begin meanwhile; the question stays until answered or
    // forgotten.
    bool commitInDoubt() const { return !m_inDoubtToken.isNull(); }
    // Asks the server about the commit in doubt (connecting again if need be); Committed and
    // NotCommitted end the doubt, Unknown leaves it. NotCommitted when there is none.
    CommitState resolveCommitInDoubt();
    // The caller found out by other means (the business data the transaction wrote).
    void forgetCommitInDoubt() { m_inDoubtToken = QString(); }
    // What the last commit whose answer was lost came to (Committed when no answer was lost
    // since the last transaction began).
    CommitState lastLostCommit() const { return m_lastLostCommit; }

    // Procedures served in C++ (SQLite); looked up case-insensitively by StoredProc.
    void registerProcedure(const QString &name, ProcedureImpl impl);
    const ProcedureImpl *procedure(const QString &name) const;

    // The error to throw for a statement of this connection that failed. Where a failed
    // statement aborts the server's transaction (PostgreSQL) it is rolled back at once and a
    // fresh one is begun that can only be rolled back (transactionFailed()), so the statements
    // freed on the way out are taken and nothing after the failure is ever committed. A
    // statement that failed because the server went away (or ended the session) closes the
    // connection: outside a transaction the next statement connects again, with the before- and
    // after-connect handlers; inside one the transaction has failed as a whole and the
    // connection opens again only after its rollback.
    Error failure(const QSqlError &error, const QString &detail = {});
    // Lives as long as the connection: whoever may outlive it keeps a weak reference.
    std::weak_ptr<void> lifetime() const { return m_lifetime; }
    // The session was lost inside the open transaction (see database()).
    bool lostInTransaction() const { return m_lostInTransaction; }

    // Runs one statement outside any data set (DDL, a script line, a session setting) as a
    // plain batch that leaves no result open. Throws on failure.
    void execute(const QString &sql, const QVariantHash &bind = {});

    // For the tests of the backend adapters: what a connect would hand to the driver.
    struct DriverSetup
    {
        QString driver;           // "QSQLITE", "QODBC", "QPSQL"
        QString databaseName;     // file path, ODBC connection string or database name
        QString hostName;
        int port = -1;
        QString userName;
        QString password;
        QString connectOptions;
        QStringList afterOpen;    // statements sent right after the driver connected
        bool mustExist = false;   // databaseName is a file that a connect must not create
    };
    DriverSetup driverSetup() const;

private:
    void openQt(const QString &qtName, bool cursor);

    QString m_name;
    BackendOptions m_options;
    const Adapter *m_adapter;
    std::unique_ptr<Dialect> m_dialect;
    QStringList m_params;
    QString m_qtName;
    QStringList m_cursorNames;  // every cursor connection made, in use or free
    QStringList m_freeCursors;  // those free for the next cursor
    bool m_inTransaction = false;
    bool m_transactionFailed = false;
    bool m_lostInTransaction = false;
    bool m_connecting = false;
    // The transaction id of a commit in doubt; null when there is none. Empty (not null): the
    // backend keeps no ids it could be asked by.
    QString m_inDoubtToken;
    CommitState m_lastLostCommit = CommitState::Committed;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    QHash<QString, ProcedureImpl> m_procedures;
};

} // namespace platform::db
