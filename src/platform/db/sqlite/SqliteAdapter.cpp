/*
 * Lets the program use a local SQLite file where the server backends use a database server. The
 * adapter turns a connection's settings into a file path and start-up statements, and hands out
 * the dialect that supplies SQLite's wording for the shared SQL. Stored procedures run inside the
 * program: a call looks up a registered C++ function by name and passes values in and out through
 * one map. Saves are serialized by the transaction's opening statement, which takes the file's
 * write lock, together with the busy time-out set at connect.
 */
#include "SqliteAdapter.h"

#include "platform/db/Adapter.h"
#include "platform/db/Dialect.h"

#include "platform/core/Error.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace platform::db {

namespace {

class SqliteDialect final : public Dialect
{
public:
    Backend backend() const override { return Backend::SQLite; }
    // In SQLite a null operand makes the whole || result null, so each part is coalesced to an
    // empty string first.
    QString concat(const QStringList &parts) const override
    {
        return joinParts(parts, QStringLiteral(" || "), QStringLiteral("COALESCE(%1, '')"));
    }
    QString topClause(int) const override { return {}; }
    QString limitClause(int n) const override { return QStringLiteral(" LIMIT %1").arg(n); }
    // For "VARCHAR(20)" the brackets are at positions 8 and 11, so substr starts at 9, takes 2
    // characters and gives 20. The CHAR( filter leaves out types such as "DECIMAL(10,2)" and text
    // columns declared without a length.
    QString textColumnLengthsSql(const QString &table) const override
    {
        // SQLite keeps the declared type as written ("VARCHAR(20)") and enforces no length.
        return QStringLiteral("SELECT c.name, CAST(substr(c.type, instr(c.type, '(') + 1, "
                              "instr(c.type, ')') - instr(c.type, '(') - 1) AS INTEGER) "
                              "FROM sqlite_master t, pragma_table_info(t.name) c "
                              "WHERE t.type = 'table' AND UPPER(TRIM(t.name)) = '%1' "
                              "AND UPPER(c.type) LIKE '%CHAR(%'")
            .arg(table.trimmed().toUpper());
    }
    QString columnExistsSql(const QString &table, const QString &column) const override
    {
        return QStringLiteral("SELECT COUNT(*) FROM sqlite_master t, pragma_table_info(t.name) c "
                              "WHERE t.type = 'table' AND UPPER(TRIM(t.name)) = '%1' "
                              "AND UPPER(TRIM(c.name)) = '%2'")
            .arg(table.trimmed().toUpper(), column.trimmed().toUpper());
    }
    QString tableExistsSql(const QString &table) const override
    {
        return QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                              "AND UPPER(name) = '%1'")
            .arg(table.trimmed().toUpper());
    }
    // The value belongs to the connection, so this must run on the one that did the insert, before
    // its next insert. Rows inserted by a trigger do not disturb it once the trigger has ended.
    QString lastInsertIdSql(const QString &) const override
    {
        return QStringLiteral("SELECT last_insert_rowid()");
    }
    QVariant toBackend(const QVariant &value) const override
    {
        // Nulls leave first; otherwise a null date would be formatted as text and a null boolean
        // would be stored as 0.
        if (value.isNull())
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return sqliteDateTimeText(value.toDateTime());
        // A plain date is stored as midnight of that day, so it has the same text form as a date
        // with a time.
        if (value.typeId() == QMetaType::QDate)
            return sqliteDateTimeText(QDateTime(value.toDate(), QTime(0, 0)));
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? 1 : 0;
        return value;
    }
    QString trim(const QString &expr) const override
    {
        return QStringLiteral("TRIM(%1)").arg(expr);
    }
    QString numberToText(const QString &expr) const override
    {
        return QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
    }
    // IMMEDIATE takes the write lock at once, so two programs saving at the same moment queue
    // up instead of failing half-way through.
    QString beginTransactionSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // The transaction holds the database's write lock from its start: no lock of its own.
    QString transactionLockSql(const QString &, qint64, const QString &) const override
    {
        return {};
    }
    // With places 2 the format becomes '%.2f', so 3.5 gives '3.50'. The expression is written
    // twice into the result, so a positional placeholder in it would need binding twice.
    QString decimalToText(const QString &expr, int places) const override
    {
        // printf() makes '0.00' of a null; the other backends keep it null.
        return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE printf('%.%2f', %1) END)")
            .arg(expr, QString::number(places));
    }
    // Turns '2024-03-05' into '05/03/2024'; text that SQLite cannot read as a date gives null.
    QString dateToText(const QString &expr) const override
    {
        return QStringLiteral("strftime('%d/%m/%Y', %1)").arg(expr);
    }
    // strftime returns text, and the cast lets the year compare and sort as a number.
    QString yearOf(const QString &expr) const override
    {
        return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(expr);
    }
    // Without 'localtime' SQLite would give the time in UTC.
    QString currentDateTime() const override
    {
        return QStringLiteral("datetime('now', 'localtime')");
    }
};

class SqliteAdapter final : public Adapter
{
public:
    Backend backend() const override { return Backend::SQLite; }
    QString name() const override { return QStringLiteral("sqlite"); }
    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    bool embedded() const override { return true; }
    std::unique_ptr<Dialect> createDialect() const override
    {
        return std::make_unique<SqliteDialect>();
    }

    Connection::DriverSetup driverSetup(const Connection &c) const override
    {
        Connection::DriverSetup s;
        const QString dbName = c.param(QStringLiteral("DATABASE NAME"));
        const QString folder = c.options().dataFolder.isEmpty() ? QDir::currentPath()
                                                                : c.options().dataFolder;
        // Database names are case-insensitive on the servers; the file lookup follows that.
        const QString file = dbName.trimmed() + QStringLiteral(".sqlite");
        s.databaseName = QDir(folder).filePath(file);
        if (!QFileInfo::exists(s.databaseName)) {
            // The name acts as a wildcard pattern here, so the comparison below accepts only a
            // file that differs in case alone. With no such file the path stays as first built.
            const QStringList matches = QDir(folder).entryList({file}, QDir::Files);
            for (const QString &m : matches) {
                if (m.compare(file, Qt::CaseInsensitive) == 0) {
                    s.databaseName = QDir(folder).filePath(m);
                    break;
                }
            }
        }
        // A connect never creates an empty database in place of a missing one.
        s.mustExist = true;
        // In milliseconds: a second writer waits up to 15 s for the lock before its statement
        // fails.
        s.connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000");
        // WAL lets readers carry on while one connection writes, and the file remembers it;
        // synchronous lasts only for the connection. With NORMAL, a power cut may lose the latest
        // commits but does not corrupt the database.
        s.afterOpen << QStringLiteral("PRAGMA journal_mode=WAL")
                    << QStringLiteral("PRAGMA synchronous=NORMAL");
        return s;
    }

    void callProcedure(Connection &connection, const QString &name,
                       QVector<StoredProc::Param> &params) const override
    {
        connection.database(); // opens the connection, as a real procedure call would
        const ProcedureImpl *impl = connection.procedure(name);
        if (!impl)
            throw Error(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
        // Keys are upper-cased, so names match whatever their case, and a leading @ stays part of
        // the key. Output parameters go in too, with the value the caller gave them.
        QHash<QString, QVariant> values;
        for (const StoredProc::Param &p : params)
            values.insert(p.name.toUpper(), p.value);
        (*impl)(connection, values);
        // Outputs are read back from the same map under the same upper-case key; an entry the
        // procedure removed comes back as an invalid QVariant. Input parameters keep the caller's
        // value.
        for (StoredProc::Param &p : params) {
            if (p.direction != StoredProc::Direction::In)
                p.value = values.value(p.name.toUpper());
        }
    }
};

} // namespace

const Adapter &sqliteAdapter()
{
    static const SqliteAdapter adapter;
    return adapter;
}

} // namespace platform::db
