/*
 * Keeps a named database connection that opens at first use and maps one NAME=value parameter list
 * onto SQLite, SQL Server or PostgreSQL. driverSetup turns the list into driver settings, openQt
 * applies them to a handle in Qt's registry, and database() hands that handle out, so callers need
 * not call open() first. The state flags tie the methods together: m_connecting keeps the
 * beforeConnect hook from recursing into open(), and m_transactionFailed makes commit() refuse a
 * transaction that failure() had to restart.
 */
#include "Connection.h"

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

// Braces a value of an ODBC connection string when it holds characters that would end it.
QString odbcValue(const QString &v)
{
    // A closing brace inside the value is doubled, since a single one would end it: a;b} becomes
    // {a;b}}}.
    if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('{'))
        || v.contains(QLatin1Char('}')) || v.startsWith(QLatin1Char(' '))
        || v.endsWith(QLatin1Char(' '))) {
        QString escaped = v;
        escaped.replace(QLatin1String("}"), QLatin1String("}}"));
        return QLatin1Char('{') + escaped + QLatin1Char('}');
    }
    return v;
}

int intParam(const QString &text, int fallback)
{
    // Empty, non-numeric and overflowing texts all give the fallback. The callers pass 0 and take
    // it as "not set".
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

Connection::Connection(QString name, BackendOptions options)
    : m_name(std::move(name))
    , m_options(std::move(options))
    , m_dialect(Dialect::create(m_options.backend))
{
    // Qt's connection registry is shared by the whole process and keyed by name, so the UUID lets
    // two Connection objects have the same m_name. The dialect is made from m_options, as the
    // parameter has been moved from by then; m_options must therefore be declared before
    // m_dialect.
    const QString unique = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_qtName = m_name + QLatin1Char('-') + unique;
    m_cursorName = m_qtName + QStringLiteral("-cursor");
}

Connection::~Connection()
{
    // Closing comes first, and its local handles are gone when it returns, so removeDatabase finds
    // none of them still in use.
    close();
    for (const QString &n : {m_qtName, m_cursorName}) {
        if (QSqlDatabase::contains(n))
            QSqlDatabase::removeDatabase(n);
    }
}

QString Connection::param(const QString &name) const
{
    // The first line with a matching name wins, and lines without "=" are skipped. The split is at
    // the first "=" and the value is not trimmed, so "PASSWORD=a=b" gives "a=b"; callers trim
    // where blanks do not matter. A missing name gives a null string.
    for (const QString &line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

Connection::DriverSetup Connection::driverSetup() const
{
    // Nothing is cached: each openQt reads the parameters anew, so a change made to them before
    // connecting, even in beforeConnect, takes effect.
    DriverSetup s;
    const QString dbName = param(QStringLiteral("DATABASE NAME"));
    const QString server = param(QStringLiteral("SERVER NAME"));
    const QString user = param(QStringLiteral("USER NAME"));
    const QString password = param(QStringLiteral("PASSWORD"));
    // Only "0" selects month first; a missing DATE MODE means day first.
    const bool dayFirst = param(QStringLiteral("DATE MODE")).trimmed() != QLatin1String("0");
    switch (m_options.backend) {
    case Backend::SQLite: {
        const QString folder = m_options.dataFolder.isEmpty() ? QDir::currentPath()
                                                              : m_options.dataFolder;
        // Database names are case-insensitive on the servers; the file lookup follows that.
        const QString file = dbName.trimmed() + QStringLiteral(".sqlite");
        s.databaseName = QDir(folder).filePath(file);
        if (!QFileInfo::exists(s.databaseName)) {
            // The name filter treats the file name as a wildcard pattern, so the comparison below
            // makes sure that the whole name matches. With no match the path stays as built, and
            // openQt reports the file as missing.
            const QStringList matches = QDir(folder).entryList({file}, QDir::Files);
            for (const QString &m : matches) {
                if (m.compare(file, Qt::CaseInsensitive) == 0) {
                    s.databaseName = QDir(folder).filePath(m);
                    break;
                }
            }
        }
        // Milliseconds: a statement waits up to 15 seconds for another connection's lock before it
        // fails as busy.
        s.connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000");
        s.afterOpen << QStringLiteral("PRAGMA journal_mode=WAL")
                    << QStringLiteral("PRAGMA synchronous=NORMAL");
        break;
    }
    case Backend::SqlServer: {
        const bool freeTds = m_options.odbcDriver.contains(QLatin1String("FreeTDS"),
                                                            Qt::CaseInsensitive);
        QStringList parts;
        parts << QStringLiteral("DRIVER={%1}").arg(m_options.odbcDriver);
        if (freeTds) {
            parts << QStringLiteral("SERVER=") + odbcValue(server);
            if (m_options.port > 0)
                parts << QStringLiteral("PORT=%1").arg(m_options.port);
            parts << QStringLiteral("TDS_Version=") + m_options.tdsVersion
                  << QStringLiteral("ClientCharset=UTF-8");
        } else {
            // The other ODBC drivers take the port after a comma in the address: server db1 with
            // port 1500 gives "db1,1500". The default port 1433 is left out.
            const QString address = m_options.port > 0 && m_options.port != 1433
                                        ? QStringLiteral("%1,%2").arg(server).arg(m_options.port)
                                        : server;
            parts << QStringLiteral("SERVER=") + odbcValue(address);
        }
        parts << QStringLiteral("DATABASE=") + odbcValue(dbName)
              << QStringLiteral("UID=") + odbcValue(user)
              << QStringLiteral("PWD=") + odbcValue(password);
        const int packet = intParam(param(QStringLiteral("TDS PACKET SIZE")), 0);
        if (packet > 0)
            parts << (freeTds ? QStringLiteral("PacketSize=%1") : QStringLiteral("Packet Size=%1"))
                         .arg(packet);
        const int queryTime = intParam(param(QStringLiteral("MAX QUERY TIME")), 0);
        if (freeTds && queryTime > 0)
            parts << QStringLiteral("Timeout=%1").arg(queryTime);
        parts << QStringLiteral("APP=RPQLX");
        // The whole connection string travels as the database name, which the QODBC driver accepts
        // in place of a data source name. The password is also kept on its own because openQt
        // needs it to mask error texts.
        s.databaseName = parts.join(QLatin1Char(';'));
        s.password = password;
        s.userName = user;
        s.connectOptions = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                               .arg(m_options.loginTimeoutSeconds);
        // Decides how the server reads date texts: 03/04 is the third of April under dmy and the
        // fourth of March under mdy.
        s.afterOpen << (dayFirst ? QStringLiteral("SET DATEFORMAT dmy")
                                 : QStringLiteral("SET DATEFORMAT mdy"));
        break;
    }
    case Backend::PostgreSQL: {
        // Unquoted names fold to lower case on the server; the program's names follow that.
        s.databaseName = (m_options.databasePrefix + dbName.trimmed()).toLower();
        // The workstation's host setting goes before SERVER NAME, and a port of -1 leaves the
        // choice to the driver.
        s.hostName = m_options.host.isEmpty() ? server : m_options.host;
        s.port = m_options.port > 0 ? m_options.port : -1;
        s.userName = user;
        s.password = password;
        s.connectOptions = QStringLiteral("connect_timeout=%1").arg(m_options.loginTimeoutSeconds);
        // The parameter counts seconds and statement_timeout milliseconds, so 30 is sent as 30000;
        // at 0 or less the server's own setting stays.
        const int queryTime = intParam(param(QStringLiteral("MAX QUERY TIME")), 0);
        if (queryTime > 0)
            s.afterOpen << QStringLiteral("SET statement_timeout = %1").arg(queryTime * 1000);
        s.afterOpen << (dayFirst ? QStringLiteral("SET DateStyle = 'ISO, DMY'")
                                 : QStringLiteral("SET DateStyle = 'ISO, MDY'"));
        // "OPEN MODE=READ": the session refuses to write, on a primary as on a standby.
        if (param(QStringLiteral("OPEN MODE")).trimmed().compare(QLatin1String("READ"),
                                                                 Qt::CaseInsensitive) == 0)
            s.afterOpen << QStringLiteral("SET default_transaction_read_only = on");
        break;
    }
    }
    s.driver = qtDriverName(m_options);
    return s;
}

void Connection::openQt(const QString &qtName, bool cursor)
{
    // Serves both the main and the cursor session; `cursor` only decides whether a refused set-up
    // statement is an error.
    const DriverSetup s = driverSetup();
    // SQLite would create a missing file and open it as an empty database. The test looks at the
    // driver, not the backend, so a substitute driver from the options needs no file.
    if (s.driver == QLatin1String("QSQLITE") && !QFileInfo::exists(s.databaseName)) {
        throw Error(QStringLiteral("Cannot open database \"%1\": the file %2 does not exist")
                        .arg(param(QStringLiteral("DATABASE NAME")), s.databaseName));
    }
    // close() leaves the handle registered, so a reopening finds it here and sets all its values
    // again. The false argument keeps Qt from opening it before that is done.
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
        // A driver's message may repeat the connection string. The test for an empty password is
        // needed because QString::replace with an empty search text would put the stars around
        // every character.
        if (!s.password.isEmpty())
            text.replace(s.password, QStringLiteral("****"));
        db.setPassword(QString());
        throw Error(QStringLiteral("Cannot connect to database %1 on %2: %3")
                        .arg(param(QStringLiteral("DATABASE NAME")),
                             param(QStringLiteral("SERVER NAME")), text.trimmed()));
    }
    for (const QString &sql : s.afterOpen) {
        QSqlQuery q(db);
        if (!q.exec(sql) && !cursor)
            throw Error(q.lastError().text());
    }
}

void Connection::open()
{
    // While beforeConnect runs, a nested call returns here at once instead of connecting
    // recursively.
    if (isOpen() || m_connecting)
        return;
    m_connecting = true;
    try {
        if (beforeConnect)
            beforeConnect(*this);
        openQt(m_qtName, false);
    } catch (...) {
        // Left set, the flag would make every later open() return without connecting and without
        // an error.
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
    // Ending the session discards its uncommitted work on the server, so no transaction is left to
    // track. The handles are only closed, not removed, so that openQt can use them again.
    m_inTransaction = false;
    for (const QString &n : {m_cursorName, m_qtName}) {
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
    // Reports the state the driver keeps, without asking the server; a dropped session may show
    // only when a statement fails.
    return QSqlDatabase::database(m_qtName, false).isOpen();
}

QSqlDatabase Connection::database()
{
    // Connects on demand and so can throw. During connecting the handle is returned as it is,
    // possibly not open yet.
    if (!isOpen() && !m_connecting)
        open();
    return QSqlDatabase::database(m_qtName, false);
}

QSqlDatabase Connection::cursorDatabase()
{
    // The main connection is opened first, so its connect hooks have run before the second session
    // starts. That session is separate on the server and takes no part in a transaction of the
    // main one; SQLite shares the main handle instead.
    QSqlDatabase main = database();
    if (m_options.backend == Backend::SQLite)
        return main;
    if (!QSqlDatabase::contains(m_cursorName) || !QSqlDatabase::database(m_cursorName, false).isOpen())
        openQt(m_cursorName, true);
    return QSqlDatabase::database(m_cursorName, false);
}

void Connection::startTransaction()
{
    if (m_inTransaction)
        throw Error(QStringLiteral("A transaction is already active on %1").arg(m_name));
    QSqlQuery q(database());
    // The transaction is begun by a statement of its own, not by the driver's manual-commit
    // mode: under ODBC that mode opens the server's transaction only at the first statement
    // that needs one, so what runs before it (a lock taken for the transaction) would run
    // outside any transaction.
    if (!q.exec(m_dialect->beginTransactionSql()))
        throw failure(q.lastError());
    // Set only once the server has accepted the statement. After a failed begin the flag is still
    // false, so failure() does not try to restart a transaction that never was.
    m_inTransaction = true;
    m_transactionFailed = false;
}

void Connection::commit()
{
    // Also reached after a lost PostgreSQL connection, because failure() closes it and close()
    // clears the flag.
    if (!m_inTransaction)
        throw Error(QStringLiteral("No active transaction on %1").arg(m_name));
    // By now the server holds only a replacement transaction begun by failure(). Committing it
    // would save the statements after the failed one without those before it.
    if (m_transactionFailed) {
        rollback();
        throw Error(QStringLiteral("The transaction on %1 was rolled back: a statement of it "
                                   "failed")
                        .arg(m_name));
    }
    QSqlQuery q(database());
    if (!q.exec(m_dialect->commitSql()))
        throw failure(q.lastError());
    m_inTransaction = false;
}

void Connection::rollback()
{
    if (!m_inTransaction)
        return;
    // Cleared before anything can go wrong, so a second call does nothing. A refused rollback is
    // not thrown but ends in close().
    m_inTransaction = false;
    // Never connects again for it: a connection that is gone has nothing left to roll back.
    if (!isOpen())
        return;
    QSqlQuery q(QSqlDatabase::database(m_qtName, false));
    if (!q.exec(m_dialect->rollbackSql()))
        close(); // the server did not take it: the session's state is unknown, start afresh
}

namespace {

// The server is gone or ended this session: the class 08 states of a broken connection, the
// shut-down and termination states 57P01 to 57P03, and libpq's own texts, which come without a
// state when the socket closed under it.
bool connectionLost(const QSqlError &error)
{
    // The state is checked first because it does not depend on wording; the texts are the last
    // resort.
    const QString state = error.nativeErrorCode();
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01")
        || state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        return true;
    if (error.type() == QSqlError::ConnectionError)
        return true;
    const QString text = error.text();
    return text.contains(QLatin1String("server closed the connection"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("no connection to the server"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("terminating connection"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("connection to server"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("could not send data to server"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("could not receive data from server"), Qt::CaseInsensitive);
}

} // namespace

Error Connection::failure(const QSqlError &error, const QString &detail)
{
    // Returns the error for the caller to throw, but may also change the session. The message is
    // built first, before the clean-up below runs statements of its own.
    Error e(detail.isEmpty() ? error.text() : error.text() + QLatin1Char('\n') + detail);
    if (m_options.backend != Backend::PostgreSQL)
        return e;
    if (connectionLost(error)) {
        close();
        return e;
    }
    // PostgreSQL rejects further statements in a transaction after an error until it is rolled
    // back. A new one is begun at once and m_inTransaction stays true, so the caller's next
    // statements do not commit one by one. If A succeeds, B fails and C succeeds, A is undone
    // here, and commit() then rolls back C and throws.
    if (m_inTransaction && QSqlDatabase::contains(m_qtName)) {
        QSqlDatabase db = QSqlDatabase::database(m_qtName, false);
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("ROLLBACK")) && q.exec(QStringLiteral("BEGIN")))
            m_transactionFailed = true;
        else
            close();
    }
    return e;
}

void Connection::registerProcedure(const QString &name, ProcedureImpl impl)
{
    // Upper-case keys make names case-insensitive here and in procedure(); registering a name
    // again replaces the earlier entry.
    m_procedures.insert(name.toUpper(), std::move(impl));
}

const ProcedureImpl *Connection::procedure(const QString &name) const
{
    auto it = m_procedures.constFind(name.toUpper());
    // The pointer leads into m_procedures, which the connection owns, so use it before another
    // registration changes the table.
    return it == m_procedures.constEnd() ? nullptr : &it.value();
}

void Connection::execute(const QString &sql, const QVariantHash &bind)
{
    QSqlQuery q(database());
    if (bind.isEmpty()) {
        // Sent as it is: PostgreSQL prepares no DDL (CREATE, ALTER, DO).
        if (!q.exec(sql))
            throw failure(q.lastError());
        return;
    }
    // Names are matched without regard to case, hence the walk over the hash instead of a direct
    // lookup. A name that `bind` lacks yields a null QVariant, not an error.
    prepareAndBind(*this, q, sql, [&](const QString &n) {
        for (auto it = bind.begin(); it != bind.end(); ++it) {
            if (it.key().compare(n, Qt::CaseInsensitive) == 0)
                return it.value();
        }
        return QVariant();
    });
    if (!q.exec())
        throw failure(q.lastError());
}

} // namespace platform::db
