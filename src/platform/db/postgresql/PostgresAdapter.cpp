#include "PostgresAdapter.h"

#include "platform/db/Adapter.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "StatementWatchdog.h"

#include "platform/core/Error.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

namespace platform::db {

namespace {

class PostgresDialect final : public Dialect
{
public:
    Backend backend() const override { return Backend::PostgreSQL; }
    QString likeIgnoringCase() const override { return QStringLiteral("ILIKE"); }
    QString concat(const QStringList &parts) const override
    {
        return joinParts(parts, QStringLiteral(" || "), QStringLiteral("COALESCE(%1::text, '')"));
    }
    QString topClause(int) const override { return {}; }
    QString limitClause(int n) const override { return QStringLiteral(" LIMIT %1").arg(n); }
    QString textColumnLengthsSql(const QString &table) const override
    {
        return QStringLiteral("SELECT column_name, character_maximum_length "
                              "FROM information_schema.columns WHERE "
                              "table_schema = current_schema() AND UPPER(TRIM(table_name)) = '%1' "
                              "AND character_maximum_length IS NOT NULL")
            .arg(table.trimmed().toUpper());
    }
    QString columnExistsSql(const QString &table, const QString &column) const override
    {
        return QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE "
                              "table_schema = current_schema() AND "
                              "UPPER(TRIM(table_name)) = '%1' AND UPPER(TRIM(column_name)) = '%2'")
            .arg(table.trimmed().toUpper(), column.trimmed().toUpper());
    }
    QString tableExistsSql(const QString &table) const override
    {
        return QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                              "table_schema = current_schema() AND UPPER(table_name) = '%1'")
            .arg(table.trimmed().toUpper());
    }
    QString lastInsertIdSql(const QString &) const override
    {
        return QStringLiteral("SELECT lastval()");
    }
    // lastval() would give the id of a row that a trigger of the insert wrote elsewhere.
    QString insertReturningIdSql(const QString &insertSql) const override
    {
        return insertSql + QStringLiteral(" RETURNING Id");
    }
    QString trim(const QString &expr) const override
    {
        return QStringLiteral("TRIM(%1)").arg(expr);
    }
    QString numberToText(const QString &expr) const override
    {
        return QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
    }
    QString beginTransactionSql() const override { return QStringLiteral("BEGIN"); }
    QString beginReadOnlyTransactionSql() const override
    {
        return QStringLiteral("START TRANSACTION READ ONLY");
    }
    // Waits for the other holder (at most 15 s, as on SQL Server, the session's own lock
    // time-out put back afterwards); released by the commit or rollback.
    QString transactionLockSql(const QString &, qint64 key, const QString &busy) const override
    {
        QString message = busy;
        message.replace(QLatin1String("'"), QLatin1String("''"));
        return QStringLiteral("DO $rpqlx$ DECLARE old text := current_setting('lock_timeout'); "
                              "BEGIN PERFORM set_config('lock_timeout', '15s', true); "
                              "PERFORM pg_advisory_xact_lock(%1); "
                              "PERFORM set_config('lock_timeout', old, true); "
                              "EXCEPTION WHEN lock_not_available THEN "
                              "RAISE EXCEPTION USING ERRCODE = 'lock_not_available', "
                              "MESSAGE = '%2'; END $rpqlx$")
            .arg(key)
            .arg(message);
    }
    QString decimalToText(const QString &expr, int places) const override
    {
        return QStringLiteral("CAST(CAST(%1 AS NUMERIC(38, %2)) AS TEXT)")
            .arg(expr, QString::number(places));
    }
    QString dateToText(const QString &expr) const override
    {
        // The cast lets a bound value (of no declared type) and a date column serve alike.
        return QStringLiteral("to_char(CAST(%1 AS TIMESTAMP), 'DD/MM/YYYY')").arg(expr);
    }
    QString yearOf(const QString &expr) const override
    {
        return QStringLiteral("CAST(EXTRACT(YEAR FROM CAST(%1 AS TIMESTAMP)) AS INTEGER)").arg(expr);
    }
    QString currentDateTime() const override { return QStringLiteral("LOCALTIMESTAMP"); }

    QString maintenanceDatabase() const override { return QStringLiteral("postgres"); }
    // Unquoted names fold to lower case on the server; the program's names follow that.
    QString serverDatabaseName(const QString &name) const override { return name.toLower(); }
    QString databaseExistsSql() const override
    {
        return QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = :Name");
    }
    QString createDatabaseSql(const QString &name) const override
    {
        return QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' TEMPLATE template0").arg(name);
    }
    QString copyDatabaseSql(const QString &name, const QString &templateName) const override
    {
        return QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' TEMPLATE \"%2\"")
            .arg(name, templateName);
    }
    QString dropDatabaseSql(const QString &name) const override
    {
        return QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name);
    }
    QString renameDatabaseSql(const QString &from, const QString &to) const override
    {
        return QStringLiteral("ALTER DATABASE \"%1\" RENAME TO \"%2\"").arg(from, to);
    }
    QString explicitIdsDoneSql(const QString &table) const override
    {
        return QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'id'), "
                              "COALESCE((SELECT MAX(id) FROM %1), 0) + 1, false)")
            .arg(table.toLower());
    }
};

// A link that stays silent this long is dead: idle seconds before the first keep-alive probe,
// seconds between probes, probes unanswered, and seconds that sent data may stay unacknowledged.
constexpr int kKeepAliveIdle = 10;
constexpr int kKeepAliveInterval = 5;
constexpr int kKeepAliveCount = 3;
constexpr int kDeadLinkSeconds = kKeepAliveIdle + kKeepAliveInterval * kKeepAliveCount;
// The client waits this much longer than the query time-out, which the server applies to the
// statement itself, so that a server that is there always answers first.
constexpr int kClientTimeoutMargin = 5;

class PostgresAdapter final : public Adapter
{
public:
    Backend backend() const override { return Backend::PostgreSQL; }
    QString name() const override { return QStringLiteral("postgresql"); }
    QStringList aliases() const override
    {
        return {QStringLiteral("pg"), QStringLiteral("postgres")};
    }
    QString qtDriver() const override { return QStringLiteral("QPSQL"); }
    int defaultPort() const override { return 5432; }
    std::unique_ptr<Dialect> createDialect() const override
    {
        return std::make_unique<PostgresDialect>();
    }

    Connection::DriverSetup driverSetup(const Connection &c) const override
    {
        Connection::DriverSetup s;
        const BackendOptions &o = c.options();
        // Unquoted names fold to lower case on the server; the program's names follow that.
        s.databaseName = (o.databasePrefix + c.param(QStringLiteral("DATABASE NAME")).trimmed())
                             .toLower();
        s.hostName = o.host.isEmpty() ? c.param(QStringLiteral("SERVER NAME")) : o.host;
        s.port = o.port > 0 ? o.port : -1;
        s.userName = c.param(QStringLiteral("USER NAME"));
        s.password = c.param(QStringLiteral("PASSWORD"));
        // A server that does not answer the connect, and a network that goes quiet under an
        // open session, are noticed by the client: TCP keep-alive probes on an idle socket
        // (also while a statement waits for its answer) and a bound on unacknowledged data.
        s.connectOptions = QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=%2;"
                                          "keepalives_interval=%3;keepalives_count=%4;"
                                          "tcp_user_timeout=%5")
                               .arg(o.loginTimeoutSeconds)
                               .arg(kKeepAliveIdle)
                               .arg(kKeepAliveInterval)
                               .arg(kKeepAliveCount)
                               .arg(kDeadLinkSeconds * 1000);
        const int queryTime = c.queryTimeoutSeconds();
        if (queryTime > 0)
            s.afterOpen << QStringLiteral("SET statement_timeout = %1").arg(queryTime * 1000);
        // The same on the server's side, so that the session of a workstation that went away
        // ends within seconds and frees its locks (the save's lock above all); a session left
        // idle inside a transaction ends at the query time-out. Only the settings this server
        // knows are set (tcp_user_timeout since 12, client_connection_check_interval since 14).
        s.afterOpen << QStringLiteral(
                           "SELECT set_config(v.name, v.value, false) FROM (VALUES "
                           "('tcp_keepalives_idle', '%1'), ('tcp_keepalives_interval', '%2'), "
                           "('tcp_keepalives_count', '%3'), ('tcp_user_timeout', '%4'), "
                           "('client_connection_check_interval', '%5'), "
                           "('idle_in_transaction_session_timeout', '%6')) AS v(name, value) "
                           "WHERE v.name IN (SELECT name FROM pg_settings)")
                           .arg(kKeepAliveIdle)
                           .arg(kKeepAliveInterval)
                           .arg(kKeepAliveCount)
                           .arg(kDeadLinkSeconds * 1000)
                           .arg(kKeepAliveInterval * 1000)
                           .arg(qint64(queryTime) * 1000);
        s.afterOpen << (c.dayFirstDates() ? QStringLiteral("SET DateStyle = 'ISO, DMY'")
                                          : QStringLiteral("SET DateStyle = 'ISO, MDY'"));
        // "OPEN MODE=READ": the session refuses to write, on a primary as on a standby.
        if (c.readOnly())
            s.afterOpen << QStringLiteral("SET default_transaction_read_only = on");
        return s;
    }

    // The class 08 states of a broken connection, the shut-down and termination states 57P01 to
    // 57P03, and libpq's own texts, which come without a state when the socket closed under it.
    bool connectionLost(const QSqlError &error, const QSqlDatabase &) const override
    {
        const QString state = error.nativeErrorCode();
        if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01")
            || state == QLatin1String("57P02") || state == QLatin1String("57P03"))
            return true;
        if (error.type() == QSqlError::ConnectionError)
            return true;
        const QString text = error.text();
        for (const char *t : {"server closed the connection", "no connection to the server",
                              "terminating connection", "connection to server",
                              "could not send data to server", "could not receive data from server"}) {
            if (text.contains(QLatin1String(t), Qt::CaseInsensitive))
                return true;
        }
        return false;
    }
    bool failureAbortsTransaction() const override { return true; }
    bool preparedResultArrivesWhole() const override { return true; }

    std::shared_ptr<void> watchStatement(const Connection &c, const QSqlDriver *driver) const override
    {
        const int queryTime = c.queryTimeoutSeconds();
        return queryTime > 0 ? platform::db::watchStatement(driver, queryTime + kClientTimeoutMargin)
                             : nullptr;
    }

    // The transaction's id (which the server can be asked about later, txid_status) and the
    // session's process, "xid:pid".
    QString transactionToken(Connection &connection, QSqlDatabase db) const override
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!execStatement(connection, q, QStringLiteral("SELECT txid_current(), pg_backend_pid()")))
            throw connection.failure(q.lastError());
        if (!q.next())
            return {};
        return q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    }

    CommitState transactionState(Connection &connection, const QString &token) const override
    {
        const QStringList parts = token.split(QLatin1Char(':'));
        bool okXid = false, okPid = false;
        const qint64 xid = parts.value(0).toLongLong(&okXid);
        const int pid = parts.value(1).toInt(&okPid);
        if (parts.size() != 2 || !okXid || !okPid)
            return CommitState::Unknown;
        const auto status = [&]() {
            QSqlQuery q(connection.database());
            q.setForwardOnly(true);
            if (!execStatement(connection, q, QStringLiteral("SELECT txid_status(%1)").arg(xid)))
                throw connection.failure(q.lastError());
            return q.next() ? q.value(0).toString() : QString();
        };
        QString s = status();
        if (s == QLatin1String("in progress")) {
            // The old session still holds the transaction: its COMMIT is still on the way, or
            // the network to it went quiet. It is ended, so that it either committed already
            // or never will, and its locks are freed; only a session that still runs this very
            // transaction is ended (the process id may have been given to another since).
            QSqlQuery q(connection.database());
            q.setForwardOnly(true);
            if (!execStatement(connection, q,
                               QStringLiteral("SELECT pg_terminate_backend(pid) FROM "
                                              "pg_stat_activity WHERE pid = %1 AND "
                                              "backend_xid::text = '%2'")
                                   .arg(pid)
                                   .arg(xid % (qint64(1) << 32))))
                throw connection.failure(q.lastError());
            q.finish();
            QElapsedTimer waited;
            waited.start();
            while ((s = status()) == QLatin1String("in progress") && waited.elapsed() < 10000)
                QThread::msleep(50);
        }
        if (s == QLatin1String("committed"))
            return CommitState::Committed;
        if (s == QLatin1String("aborted"))
            return CommitState::NotCommitted;
        return CommitState::Unknown;
    }

    // Named notation, as on SQL Server: the call does not depend on the parameters' order.
    void callProcedure(Connection &connection, const QString &name,
                       QVector<StoredProc::Param> &params) const override
    {
        using D = StoredProc::Direction;
        QStringList marks;
        for (const StoredProc::Param &p : params) {
            if (p.direction == D::Out)
                continue;
            QString n = p.name;
            if (n.startsWith(QLatin1Char('@')))
                n.remove(0, 1);
            marks << n + QStringLiteral(" => ?");
        }
        const QSqlDatabase db = connection.database();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT * FROM %1(%2)").arg(name, marks.join(QStringLiteral(", ")))))
            throw connection.failure(q.lastError());
        for (const StoredProc::Param &p : params) {
            if (p.direction != D::Out)
                q.addBindValue(connection.dialect().toDb(p.value));
        }
        if (!execStatement(connection, q))
            throw connection.failure(q.lastError());
        if (q.next()) {
            const QSqlRecord rec = q.record();
            for (StoredProc::Param &p : params) {
                if (p.direction == D::In)
                    continue;
                QString column = p.name;
                if (column.startsWith(QLatin1Char('@')))
                    column.remove(0, 1);
                const int idx = rec.indexOf(column.toLower());
                if (idx >= 0)
                    p.value = q.value(idx);
            }
        }
    }
};

} // namespace

const Adapter &postgresAdapter()
{
    static const PostgresAdapter adapter;
    return adapter;
}

} // namespace platform::db
