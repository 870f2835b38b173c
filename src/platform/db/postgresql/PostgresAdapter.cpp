#include "PostgresAdapter.h"

#include "platform/db/Adapter.h"
#include "platform/db/Dialect.h"

#include "platform/core/Error.h"

#include <QSqlQuery>
#include <QSqlRecord>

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
    // Waits for the other holder; released by the commit or rollback.
    QString transactionLockSql(const QString &, qint64 key, const QString &) const override
    {
        return QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(key);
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
        s.connectOptions = QStringLiteral("connect_timeout=%1").arg(o.loginTimeoutSeconds);
        const int queryTime = c.queryTimeoutSeconds();
        if (queryTime > 0)
            s.afterOpen << QStringLiteral("SET statement_timeout = %1").arg(queryTime * 1000);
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
        QSqlQuery q(connection.database());
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT * FROM %1(%2)").arg(name, marks.join(QStringLiteral(", ")))))
            throw connection.failure(q.lastError());
        for (const StoredProc::Param &p : params) {
            if (p.direction != D::Out)
                q.addBindValue(connection.dialect().toDb(p.value));
        }
        if (!q.exec())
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
