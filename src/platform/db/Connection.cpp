/*
 * Runs one named connection on top of Qt's: opening, cursor sessions, transactions and the loss of
 * a session. Statements take their session from database(), which opens it on demand. A failed
 * statement goes through failure(), which asks the adapter whether the session is gone and sets
 * the flags that database(), commit() and rollback() act on. After a loss inside a transaction,
 * database() throws until rollback() has cleared the flag. A commit whose answer was lost leaves a
 * token, which resolveCommitInDoubt() puts to the server on a new session.
 */
#include "Connection.h"

#include "Adapter.h"
#include "Dialect.h"
#include "Query.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace platform::db {

namespace {

// The whole text must be a number: " 30 " gives 30, while "" and "30s" give the fallback.
int intParam(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

Connection::Connection(QString name, BackendOptions options)
    : m_name(std::move(name))
    , m_options(std::move(options))
    , m_adapter(&Adapter::of(m_options.backend))
    , m_dialect(m_adapter->createDialect())
{
    // Qt keeps connection names for the whole process, and adding a name twice replaces the first;
    // the UUID lets two objects carry the same m_name.
    const QString unique = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_qtName = m_name + QLatin1Char('-') + unique;
}

Connection::~Connection()
{
    close();
    for (const QString &n : QStringList{m_qtName} + m_cursorNames) {
        if (QSqlDatabase::contains(n))
            QSqlDatabase::removeDatabase(n);
    }
}

QString Connection::param(const QString &name) const
{
    for (const QString &line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // The first matching line wins. Only the first "=" splits it and the value is not trimmed,
        // so "A=b=c" gives "b=c".
        if (line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

int Connection::queryTimeoutSeconds() const
{
    // A missing, unreadable or negative value becomes 0, which means no limit.
    return qMax(0, intParam(param(QStringLiteral("MAX QUERY TIME")), 0));
}

bool Connection::dayFirstDates() const
{
    // A missing DATE MODE reads as empty, which is not "0", and so counts as day first.
    return param(QStringLiteral("DATE MODE")).trimmed() != QLatin1String("0");
}

bool Connection::readOnly() const
{
    return param(QStringLiteral("OPEN MODE")).trimmed().compare(QLatin1String("READ"),
                                                                Qt::CaseInsensitive)
           == 0;
}

Connection::DriverSetup Connection::driverSetup() const
{
    DriverSetup s = m_adapter->driverSetup(*this);
    // Set after the adapter has filled the rest, so that a driver named in the options wins over
    // the adapter's choice.
    s.driver = qtDriverName(m_options);
    return s;
}

void Connection::openQt(const QString &qtName, bool cursor)
{
    const DriverSetup s = driverSetup();
    if (s.mustExist && !QFileInfo::exists(s.databaseName)) {
        throw Error(QStringLiteral("Cannot open database \"%1\": the file %2 does not exist")
                        .arg(param(QStringLiteral("DATABASE NAME")), s.databaseName));
    }
    // A reconnect reuses the registered connection, because addDatabase() under an existing name
    // would replace it. The false keeps Qt from opening it before the parameters below are set.
    QSqlDatabase db = QSqlDatabase::contains(qtName) ? QSqlDatabase::database(qtName, false)
                                                     : QSqlDatabase::addDatabase(s.driver, qtName);
    if (!db.isValid())
        throw Error(QStringLiteral("The database driver %1 is not available").arg(s.driver));
    db.setDatabaseName(s.databaseName);
    db.setHostName(s.hostName);
    db.setPort(s.port);
    db.setUserName(s.userName);
    db.setPassword(s.password);
    db.setConnectOptions(s.connectOptions);
    if (!db.open()) {
        QString text = db.lastError().text();
        if (!s.password.isEmpty())
            text.replace(s.password, QStringLiteral("****"));
        // The failed connection stays registered under its name, so the password is taken out of
        // it; the next attempt sets it again.
        db.setPassword(QString());
        text = m_adapter->connectFailure(text.trimmed(), *this);
        // Masked a second time because connectFailure() builds its text from the connection's
        // parameters too and may bring the password back.
        if (!s.password.isEmpty())
            text.replace(s.password, QStringLiteral("****"));
        throw Error(QStringLiteral("Cannot connect to database %1 on %2: %3")
                        .arg(param(QStringLiteral("DATABASE NAME")),
                             param(QStringLiteral("SERVER NAME")), text));
    }
    for (const QString &sql : s.afterOpen) {
        try {
            m_adapter->executeDirect(*this, db, sql);
        } catch (const Error &) {
            // A cursor session goes on without a setting that failed, but the main session must
            // have them all: it is closed so that isOpen() does not report a half-prepared
            // session.
            if (!cursor) {
                db.close();
                throw;
            }
        }
    }
}

void Connection::open()
{
    // The m_connecting test stops a before-connect handler that uses this connection from starting
    // a second connect inside the first.
    if (isOpen() || m_connecting)
        return;
    m_connecting = true;
    try {
        if (beforeConnect)
            beforeConnect(*this);
        openQt(m_qtName, false);
    } catch (...) {
        // Without this reset, open() would return at once on every later call and never connect
        // again.
        m_connecting = false;
        throw;
    }
    m_connecting = false;
    // The after-connect step runs with the connection open, so its statements do not reopen it.
    if (afterConnect)
        afterConnect(*this);
}

void Connection::close()
{
    // m_transactionFailed is left as it is; the two flags cleared here are the ones failure() has
    // to set again after calling this. The Qt names stay registered for the next open().
    m_inTransaction = false;
    m_lostInTransaction = false;
    for (const QString &n : m_cursorNames + QStringList{m_qtName}) {
        if (QSqlDatabase::contains(n)) {
            QSqlDatabase db = QSqlDatabase::database(n, false);
            db.close();
        }
    }
}

bool Connection::isOpen() const
{
    if (!QSqlDatabase::contains(m_qtName))
        return false;
    return QSqlDatabase::database(m_qtName, false).isOpen();
}

QSqlDatabase Connection::database()
{
    // A driver may close a session it found broken without reporting it (Qt's PostgreSQL
    // driver does when a statement cannot be freed): inside a transaction that is a loss too.
    if (m_inTransaction && !m_lostInTransaction && !m_connecting && !isOpen()) {
        m_transactionFailed = true;
        m_lostInTransaction = true;
    }
    if (m_lostInTransaction) {
        throw Error(QStringLiteral("The connection to the database %1 was lost during a "
                                   "transaction; the transaction was not completed")
                        .arg(param(QStringLiteral("DATABASE NAME"))));
    }
    // During a connect the session is handed out as it stands, since opening it here would lead
    // back into open().
    if (!isOpen() && !m_connecting)
        open();
    return QSqlDatabase::database(m_qtName, false);
}

QSqlDatabase Connection::cursorDatabase()
{
    // Asked first even when a separate session follows, so that a lost transaction throws here and
    // the main connection is open.
    QSqlDatabase main = database();
    if (m_adapter->embedded())
        return main;
    while (!m_freeCursors.isEmpty()) {
        const QString n = m_freeCursors.takeLast();
        QSqlDatabase db = QSqlDatabase::database(n, false);
        // A session closed meanwhile, for instance by close(), drops out of the free list. Its
        // name stays in m_cursorNames, so the numbering below never reuses it: after two cursors
        // the next is "-cursor3".
        if (db.isOpen())
            return db;
    }
    const QString n = m_qtName + QStringLiteral("-cursor%1").arg(m_cursorNames.size() + 1);
    // Recorded before opening, so that the destructor removes the name even if openQt() throws.
    m_cursorNames << n;
    openQt(n, true);
    return QSqlDatabase::database(n, false);
}

void Connection::releaseCursorDatabase(const QSqlDatabase &db)
{
    const QString n = db.connectionName();
    // The main connection, which embedded backends hand out, is not in m_cursorNames and is
    // ignored. A second release is ignored too, or two cursors could be given one session.
    if (m_cursorNames.contains(n) && !m_freeCursors.contains(n))
        m_freeCursors << n;
}

void Connection::startTransaction()
{
    if (m_inTransaction)
        throw Error(QStringLiteral("A transaction is already active on %1").arg(m_name));
    m_lastLostCommit = CommitState::Committed;
    // The transaction is begun by a statement of its own, not by the driver's manual-commit
    // mode: under ODBC that mode opens the server's transaction only at the first statement
    // that needs one, so what runs before it (a lock taken for the transaction) would run
    // outside any transaction.
    m_adapter->executeDirect(*this, database(), m_dialect->beginTransactionSql());
    // Set only once the server has taken the BEGIN; if that throws, no transaction is recorded.
    m_inTransaction = true;
    m_transactionFailed = false;
    m_lostInTransaction = false;
}

bool Connection::startReadOnlyTransaction()
{
    const QString begin = m_dialect->beginReadOnlyTransactionSql();
    if (begin.isEmpty() || m_inTransaction)
        return false;
    m_adapter->executeDirect(*this, database(), begin);
    m_inTransaction = true;
    m_transactionFailed = false;
    m_lostInTransaction = false;
    return true;
}

CommitOutcome Connection::commit()
{
    if (!m_inTransaction)
        throw Error(QStringLiteral("No active transaction on %1").arg(m_name));
    if (m_transactionFailed) {
        // Ends the transaction before throwing, which also lets a lost connection open again.
        rollback();
        throw Error(QStringLiteral("The transaction on %1 was rolled back: a statement of it "
                                   "failed")
                        .arg(m_name));
    }
    // Fetched before the COMMIT, because a lost session can no longer be asked for it. A failure
    // here leaves no doubt: nothing has been sent to commit.
    const QString token = m_adapter->transactionToken(*this, database());
    try {
        m_adapter->executeDirect(*this, database(), m_dialect->commitSql());
    } catch (const Error &e) {
        if (!m_lostInTransaction)
            throw; // the server answered: it refused
        // The COMMIT may have reached the server: only the server can say whether it was made.
        m_inTransaction = false;
        // The flags are cleared before the server is asked, since resolveCommitInDoubt() answers
        // Unknown while a transaction is open.
        m_lostInTransaction = false;
        m_transactionFailed = false;
        // The default transactionToken() returns a null string, which would read as no doubt at
        // all and be answered with NotCommitted; an empty one keeps the doubt.
        m_inDoubtToken = token.isNull() ? QStringLiteral("") : token;
        m_lastLostCommit = resolveCommitInDoubt();
        if (m_lastLostCommit == CommitState::Committed)
            return CommitOutcome::ConfirmedAfterLostAnswer;
        const QString db = param(QStringLiteral("DATABASE NAME"));
        if (m_lastLostCommit == CommitState::NotCommitted) {
            throw Error(QStringLiteral("The connection to the database %1 was lost during the "
                                       "commit; the server did not commit the transaction\n%2")
                            .arg(db, e.message()));
        }
        throw Error(QStringLiteral("The connection to the database %1 was lost during the "
                                   "commit; whether the server committed the transaction is "
                                   "not known\n%2")
                        .arg(db, e.message()));
    }
    m_inTransaction = false;
    return CommitOutcome::Confirmed;
}

CommitState Connection::resolveCommitInDoubt()
{
    // Null has to be tested first, because isEmpty() is true for a null string as well.
    if (m_inDoubtToken.isNull())
        return CommitState::NotCommitted;
    if (m_inDoubtToken.isEmpty() || m_inTransaction)
        return CommitState::Unknown;
    CommitState state = CommitState::Unknown;
    try {
        open();
        state = m_adapter->transactionState(*this, m_inDoubtToken);
    } catch (const Error &) {
        // Still unreachable: the question stays open.
    }
    // Only a definite answer drops the token; after Unknown a later call can ask again.
    if (state != CommitState::Unknown)
        m_inDoubtToken = QString();
    return state;
}

void Connection::rollback()
{
    if (!m_inTransaction)
        return;
    // Cleared before the ROLLBACK is sent, so that if it fails, failure() neither marks a lost
    // transaction nor begins a new one.
    m_inTransaction = false;
    // Never connects again for it: a connection that is gone has nothing left to roll back.
    if (m_lostInTransaction || !isOpen()) {
        m_lostInTransaction = false;
        return;
    }
    try {
        m_adapter->executeDirect(*this, QSqlDatabase::database(m_qtName, false),
                                 m_dialect->rollbackSql());
    } catch (const Error &) {
        close(); // the server did not take it: the session's state is unknown, start afresh
    }
}

// Building the error also changes the connection: it may close the session or roll back. Call it
// for a statement that really failed, not just to get a message.
Error Connection::failure(const QSqlError &error, const QString &detail)
{
    Error e(detail.isEmpty() ? error.text() : error.text() + QLatin1Char('\n') + detail);
    if (m_adapter->connectionLost(error, QSqlDatabase::database(m_qtName, false))) {
        // Inside a transaction the session's work is gone with it: the transaction has failed
        // as a whole, and the connection stays closed until it has been rolled back.
        const bool inTransaction = m_inTransaction;
        close();
        if (inTransaction) {
            // close() has just cleared these flags. They are set again so that database() refuses
            // further statements and rollback() still has a transaction to end.
            m_inTransaction = true;
            m_transactionFailed = true;
            m_lostInTransaction = true;
        }
        return e;
    }
    if (m_adapter->failureAbortsTransaction() && m_inTransaction && QSqlDatabase::contains(m_qtName)) {
        QSqlDatabase db = QSqlDatabase::database(m_qtName, false);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Run on a plain query because executeDirect() would report an error through failure() and
        // come back here. m_inTransaction stays true for the fresh transaction, and the failed
        // flag makes commit() roll it back. If either statement fails, the session is closed.
        if (q.exec(m_dialect->rollbackSql()) && q.exec(m_dialect->beginTransactionSql()))
            m_transactionFailed = true;
        else
            close();
    }
    return e;
}

void Connection::registerProcedure(const QString &name, ProcedureImpl impl)
{
    m_procedures.insert(name.toUpper(), std::move(impl));
}

const ProcedureImpl *Connection::procedure(const QString &name) const
{
    auto it = m_procedures.constFind(name.toUpper());
    // The pointer leads into the hash, so it must not be kept across a later registerProcedure().
    return it == m_procedures.constEnd() ? nullptr : &it.value();
}

void Connection::execute(const QString &sql, const QVariantHash &bind)
{
    if (bind.isEmpty()) {
        // Sent as it is: PostgreSQL prepares no DDL (CREATE, ALTER, DO).
        m_adapter->executeDirect(*this, database(), sql);
        return;
    }
    const QSqlDatabase db = database();
    QSqlQuery q(db);
    prepareAndBind(*this, q, sql, [&](const QString &n) {
        // Scanned rather than looked up because names match in any case: "doccode" finds
        // "DocCode". A name without a value yields an empty QVariant, not an error.
        for (auto it = bind.begin(); it != bind.end(); ++it) {
            if (it.key().compare(n, Qt::CaseInsensitive) == 0)
                return it.value();
        }
        return QVariant();
    });
    if (!execStatement(*this, q))
        throw failure(q.lastError());
}

} // namespace platform::db
