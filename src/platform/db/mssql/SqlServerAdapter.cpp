#include "SqlServerAdapter.h"

#include "OdbcLibrary.h"

#include "platform/db/Adapter.h"
#include "platform/db/Dialect.h"

#include "platform/core/Error.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <algorithm>
#include <optional>

namespace platform::db {

namespace mssql {

QString odbcValue(const QString &v)
{
    if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('{'))
        || v.contains(QLatin1Char('}')) || v.startsWith(QLatin1Char(' '))
        || v.endsWith(QLatin1Char(' '))) {
        QString escaped = v;
        escaped.replace(QLatin1String("}"), QLatin1String("}}"));
        return QLatin1Char('{') + escaped + QLatin1Char('}');
    }
    return v;
}

QString instanceOf(const QString &server)
{
    const qsizetype slash = server.indexOf(QLatin1Char('\\'));
    return slash < 0 ? QString() : server.mid(slash + 1).trimmed();
}

QStringList driverCandidates(const QStringList &installed, bool windows)
{
    static const QRegularExpression microsoft(QStringLiteral("^ODBC Driver (\\d+) for SQL Server$"),
                                              QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<int, QString>> numbered;
    for (const QString &d : installed) {
        const QRegularExpressionMatch m = microsoft.match(d.trimmed());
        if (m.hasMatch())
            numbered.append({m.captured(1).toInt(), d});
    }
    std::sort(numbered.begin(), numbered.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList ms;
    for (const auto &n : numbered)
        ms << n.second;
    QStringList others;
    for (const QString &d : installed) {
        if (d.compare(QLatin1String("SQL Server Native Client 11.0"), Qt::CaseInsensitive) == 0)
            others << d;
    }
    QStringList freeTds;
    for (const QString &d : installed) {
        if (d.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive))
            freeTds << d;
    }
    return windows ? ms + others + freeTds : freeTds + ms + others;
}

} // namespace mssql

namespace {

constexpr bool onWindows()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

// Text parameters travel as the UTF-16 bytes of the text and become NVARCHAR on the server:
// Qt's ODBC driver sends a text through FreeTDS in the server's single-byte code page (losing
// what it cannot hold) and a long one through Microsoft's driver as ntext, which cannot be
// compared. A binary value reaches the server unchanged through every driver.
const QString textMarker = QStringLiteral("CAST(CAST(? AS VARBINARY(MAX)) AS NVARCHAR(MAX))");

QByteArray utf16Bytes(const QString &text)
{
    QByteArray bytes(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            std::swap(bytes[i], bytes[i + 1]);
    }
    return bytes;
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QChar;
}

class SqlServerDialect final : public Dialect
{
public:
    Backend backend() const override { return Backend::SqlServer; }
    QString concat(const QStringList &parts) const override
    {
        return joinParts(parts, QStringLiteral(" + "), QStringLiteral("ISNULL(%1, '')"));
    }
    QString topClause(int n) const override { return QStringLiteral("TOP %1 ").arg(n); }
    QString limitClause(int) const override { return {}; }
    QString textColumnLengthsSql(const QString &table) const override
    {
        // In characters for every text type; -1 stands for MAX, which has no limit to keep.
        return QStringLiteral("SELECT column_name, character_maximum_length "
                              "FROM information_schema.columns "
                              "WHERE UPPER(LTRIM(RTRIM(table_name))) = '%1' "
                              "AND character_maximum_length > 0")
            .arg(table.trimmed().toUpper());
    }
    QString columnExistsSql(const QString &table, const QString &column) const override
    {
        return QStringLiteral("SELECT COUNT(*) FROM sys.objects O INNER JOIN sys.columns C "
                              "ON C.object_id = O.object_id WHERE UPPER(LTRIM(RTRIM(O.name))) = '%1' "
                              "AND UPPER(LTRIM(RTRIM(C.name))) = '%2'")
            .arg(table.trimmed().toUpper(), column.trimmed().toUpper());
    }
    QString tableExistsSql(const QString &table) const override
    {
        return QStringLiteral("SELECT COUNT(*) FROM sys.objects WHERE type = 'U' "
                              "AND UPPER(name) = '%1'")
            .arg(table.trimmed().toUpper());
    }
    QString lastInsertIdSql(const QString &) const override
    {
        return QStringLiteral("SELECT CAST(SCOPE_IDENTITY() AS INT)");
    }
    QString insertReturningIdSql(const QString &insertSql) const override
    {
        return QStringLiteral("SET NOCOUNT ON; ") + insertSql
               + QStringLiteral("; SELECT CAST(SCOPE_IDENTITY() AS INT) AS NewId");
    }
    QString parameterMarker(const QVariant &value) const override
    {
        return isText(value) ? textMarker : QStringLiteral("?");
    }
    QVariant toBackend(const QVariant &value) const override
    {
        if (!isText(value))
            return value;
        if (value.isNull())
            return QVariant(QMetaType::fromType<QByteArray>());
        return utf16Bytes(value.toString());
    }
    QString trim(const QString &expr) const override
    {
        return QStringLiteral("LTRIM(RTRIM(%1))").arg(expr);
    }
    // LTRIM(RTRIM(c)) = v (v trimmed) holds exactly when c = v ("=" ignores trailing blanks)
    // or c begins with a blank and its trimmed form is v; both arms are ranges of an index on c.
    QString trimmedEquals(const QString &column, const QString &value) const override
    {
        const QString v = trim(value);
        return QStringLiteral("(%1 = %2 OR (%1 LIKE N' %' AND %3 = %2))")
            .arg(column, v, trim(column));
    }
    QString numberToText(const QString &expr) const override
    {
        return QStringLiteral("CAST(%1 AS NVARCHAR(40))").arg(expr);
    }
    // XACT_ABORT: any error of a statement ends the whole transaction on the server too, so no
    // statement after a failed one can be committed by mistake.
    QString beginTransactionSql() const override
    {
        return QStringLiteral("SET XACT_ABORT ON; BEGIN TRANSACTION");
    }
    QString commitSql() const override { return QStringLiteral("COMMIT TRANSACTION"); }
    // After XACT_ABORT has rolled back there is nothing left to roll back.
    QString rollbackSql() const override
    {
        return QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION");
    }
    // Owned by the transaction: released by its commit or rollback. Every result of the lock is
    // checked: 0 and 1 grant it; -1 is a time-out, -2 a cancelled request, -3 a deadlock, -999 a
    // bad call (no open transaction among others).
    QString transactionLockSql(const QString &resource, qint64, const QString &busy) const override
    {
        // Texts in N'...' literals; in RAISERROR's message a % must be doubled as well.
        const auto literal = [](QString text) { return text.replace(QLatin1String("'"), QLatin1String("''")); };
        const auto message = [&](const QString &text) {
            return literal(text).replace(QLatin1String("%"), QLatin1String("%%"));
        };
        return QStringLiteral("DECLARE @r INT; "
                              "EXEC @r = sp_getapplock @Resource = N'%1', @LockMode = N'Exclusive', "
                              "@LockOwner = N'Transaction', @LockTimeout = 15000; "
                              "IF @r = -1 RAISERROR(N'%2', 16, 1); "
                              "ELSE IF @r = -2 RAISERROR(N'The request for the lock %3 was cancelled', 16, 1); "
                              "ELSE IF @r = -3 RAISERROR(N'The lock %3 was refused to end a deadlock; "
                              "try again', 16, 1); "
                              "ELSE IF @r < 0 RAISERROR(N'The lock %3 could not be taken "
                              "(sp_getapplock returned %d)', 16, 1, @r);")
            .arg(literal(resource), message(busy), message(resource));
    }
    QString explicitIdsBeginSql(const QString &table) const override
    {
        return QStringLiteral("SET IDENTITY_INSERT %1 ON").arg(table);
    }
    QString explicitIdsEndSql(const QString &table) const override
    {
        return QStringLiteral("SET IDENTITY_INSERT %1 OFF").arg(table);
    }
    QString decimalToText(const QString &expr, int places) const override
    {
        return QStringLiteral("CAST(CAST(%1 AS DECIMAL(38, %2)) AS NVARCHAR(50))")
            .arg(expr, QString::number(places));
    }
    QString dateToText(const QString &expr) const override
    {
        // Style 103 is dd/mm/yyyy whatever the session's DATEFORMAT.
        return QStringLiteral("CONVERT(NVARCHAR(10), %1, 103)").arg(expr);
    }
    QString yearOf(const QString &expr) const override
    {
        return QStringLiteral("DATEPART(year, %1)").arg(expr);
    }
    QString currentDateTime() const override { return QStringLiteral("GETDATE()"); }

    QString maintenanceDatabase() const override { return QStringLiteral("master"); }
    QString databaseExistsSql() const override
    {
        return QStringLiteral("SELECT COUNT(*) FROM sys.databases WHERE name = :Name");
    }
    QString createDatabaseSql(const QString &name) const override
    {
        return QStringLiteral("CREATE DATABASE [%1] COLLATE Thai_CI_AS").arg(name);
    }
    // SINGLE_USER ... ROLLBACK IMMEDIATE ends the other sessions on it, as PostgreSQL's FORCE
    // does; the maintenance connection itself is on master.
    QString dropDatabaseSql(const QString &name) const override
    {
        return QStringLiteral("IF DB_ID(N'%1') IS NOT NULL BEGIN "
                              "ALTER DATABASE [%1] SET SINGLE_USER WITH ROLLBACK IMMEDIATE; "
                              "DROP DATABASE [%1]; END")
            .arg(name);
    }
    QString renameDatabaseSql(const QString &from, const QString &to) const override
    {
        return QStringLiteral("ALTER DATABASE [%1] MODIFY NAME = [%2]").arg(from, to);
    }
};

QString procedureType(StoredProc::Type t)
{
    switch (t) {
    case StoredProc::Type::Integer: return QStringLiteral("INT");
    case StoredProc::Type::Float: return QStringLiteral("FLOAT");
    case StoredProc::Type::Text: return QStringLiteral("NVARCHAR(4000)");
    case StoredProc::Type::DateTime: return QStringLiteral("DATETIME");
    }
    return QStringLiteral("NVARCHAR(4000)");
}

// The ODBC handle behind a Qt handle variant (QODBC hands out SQLHANDLE, a void *), or null for
// any other driver's handle.
SQLHANDLE odbcHandle(const QVariant &handle)
{
    if (!handle.isValid() || handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return nullptr;
    return *static_cast<const SQLHANDLE *>(handle.constData());
}

bool isOdbc(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QODBC");
}

class SqlServerAdapter final : public Adapter
{
public:
    Backend backend() const override { return Backend::SqlServer; }
    QString name() const override { return QStringLiteral("mssql"); }
    QStringList aliases() const override
    {
        return {QStringLiteral("sqlserver"), QStringLiteral("odbc")};
    }
    QString qtDriver() const override { return QStringLiteral("QODBC"); }
    int defaultPort() const override { return 1433; }
    std::unique_ptr<Dialect> createDialect() const override
    {
        return std::make_unique<SqlServerDialect>();
    }

    // The driver the connection uses: the one the settings name, else the first installed
    // candidate. Throws when the settings name none and no SQL Server driver is installed.
    static QString driverOf(const BackendOptions &o)
    {
        if (!o.odbcDriver.trimmed().isEmpty())
            return o.odbcDriver.trimmed();
        const QStringList installed = odbc::installedDrivers();
        const QStringList candidates = mssql::driverCandidates(installed, onWindows());
        if (candidates.isEmpty()) {
            throw Error(QStringLiteral(
                            "No ODBC driver for SQL Server is installed on this workstation "
                            "(installed ODBC drivers: %1). Install Microsoft's \"ODBC Driver 18 "
                            "for SQL Server\"%2, or name the driver in odbcdriver= of [database] in "
                            "RPQLX.ini.")
                            .arg(installed.isEmpty() ? QStringLiteral("none")
                                                     : installed.join(QStringLiteral(", ")),
                                 onWindows() ? QString() : QStringLiteral(" or FreeTDS (tdsodbc)")));
        }
        return candidates.first();
    }

    Connection::DriverSetup driverSetup(const Connection &c) const override
    {
        Connection::DriverSetup s;
        const BackendOptions &o = c.options();
        const QString driver = driverOf(o);
        const bool freeTds = driver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive);
        // The reports' replica (or a host of the settings) replaces the server of Server.Dat.
        const QString server = (o.host.isEmpty() ? c.param(QStringLiteral("SERVER NAME")) : o.host)
                                   .trimmed();
        const bool named = !mssql::instanceOf(server).isEmpty();
        // A named instance is found through the SQL Browser unless a port is given.
        const int port = o.port > 0 ? o.port : (named ? 0 : defaultPort());
        QStringList parts;
        parts << QStringLiteral("DRIVER={%1}").arg(driver);
        if (freeTds) {
            parts << QStringLiteral("SERVER=") + mssql::odbcValue(server);
            if (port > 0)
                parts << QStringLiteral("PORT=%1").arg(port);
            parts << QStringLiteral("TDS_Version=") + o.tdsVersion
                  << QStringLiteral("ClientCharset=UTF-8");
        } else {
            QString address = server;
            if (port > 0 && (named || port != 1433)) {
                // With a port the instance name is not needed: the port reaches it.
                address = (named ? server.left(server.indexOf(QLatin1Char('\\'))) : server)
                          + QStringLiteral(",%1").arg(port);
            }
            parts << QStringLiteral("SERVER=") + mssql::odbcValue(address);
        }
        // The prefix lets several installations (or test runs) share one server.
        parts << QStringLiteral("DATABASE=")
                     + mssql::odbcValue(o.databasePrefix + c.param(QStringLiteral("DATABASE NAME")).trimmed())
              << QStringLiteral("UID=") + mssql::odbcValue(c.param(QStringLiteral("USER NAME")))
              << QStringLiteral("PWD=") + mssql::odbcValue(c.param(QStringLiteral("PASSWORD")));
        const int packet = c.param(QStringLiteral("TDS PACKET SIZE")).trimmed().toInt();
        if (packet > 0)
            parts << (freeTds ? QStringLiteral("PacketSize=%1") : QStringLiteral("Packet Size=%1"))
                         .arg(packet);
        const int queryTime = c.queryTimeoutSeconds();
        if (freeTds && queryTime > 0)
            parts << QStringLiteral("Timeout=%1").arg(queryTime);
        // Encryption: the driver's own (secure) default unless the settings say otherwise.
        const QString encrypt = o.encrypt.trimmed().toLower();
        if (!encrypt.isEmpty()) {
            if (freeTds) {
                const bool require = encrypt == QLatin1String("yes")
                                     || encrypt == QLatin1String("true")
                                     || encrypt == QLatin1String("mandatory")
                                     || encrypt == QLatin1String("strict");
                parts << (require ? QStringLiteral("Encryption=require")
                                  : QStringLiteral("Encryption=request"));
            } else {
                parts << QStringLiteral("Encrypt=") + mssql::odbcValue(o.encrypt.trimmed());
            }
        }
        // FreeTDS checks no certificate unless it is given a CA file; the setting is for
        // Microsoft's drivers, which check by default.
        if (!freeTds && !o.trustServerCertificate.trimmed().isEmpty())
            parts << QStringLiteral("TrustServerCertificate=")
                         + mssql::odbcValue(o.trustServerCertificate.trimmed());
        if (c.readOnly())
            parts << QStringLiteral("ApplicationIntent=ReadOnly");
        parts << QStringLiteral("APP=RPQLX");
        QString text = parts.join(QLatin1Char(';'));
        const QString extra = o.odbcAttributes.trimmed();
        if (!extra.isEmpty())
            text += QLatin1Char(';') + extra;
        s.databaseName = text;
        s.userName = c.param(QStringLiteral("USER NAME"));
        s.password = c.param(QStringLiteral("PASSWORD"));
        s.connectOptions = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                               .arg(o.loginTimeoutSeconds);
        s.afterOpen << (c.dayFirstDates() ? QStringLiteral("SET DATEFORMAT dmy")
                                          : QStringLiteral("SET DATEFORMAT mdy"));
        return s;
    }

    QString connectFailure(const QString &text, const Connection &c) const override
    {
        QString out = text;
        if (text.contains(QLatin1String("certificate"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("SSL Provider"), Qt::CaseInsensitive)) {
            out += QStringLiteral(
                "\nThe server's certificate was not accepted. The safer remedy is to install the "
                "server's certificate (or the authority that issued it) on this workstation; "
                "otherwise trustservercertificate=yes in [database] of RPQLX.ini accepts it "
                "unchecked (the connection stays encrypted; encrypt= sets whether it is).");
        }
        if (text.contains(QLatin1String("Data source name not found"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("IM002"))
            || text.contains(QLatin1String("Can't open lib"), Qt::CaseInsensitive)) {
            QStringList installed;
            try {
                installed = odbc::installedDrivers();
            } catch (const Error &) {
            }
            const QString tried = c.options().odbcDriver.trimmed().isEmpty()
                                      ? mssql::driverCandidates(installed, onWindows()).value(0)
                                      : c.options().odbcDriver.trimmed();
            out += QStringLiteral("\nThe ODBC driver \"%1\" could not be used (installed ODBC "
                                  "drivers: %2); odbcdriver= of [database] in RPQLX.ini names it.")
                       .arg(tried, installed.isEmpty() ? QStringLiteral("none")
                                                       : installed.join(QStringLiteral(", ")));
        }
        return out;
    }

    // Communication failures of FreeTDS and of Microsoft's drivers (SQLSTATE 08S01 and the
    // other class 08 states come as a connection error from executeDirect()); otherwise the
    // driver is asked whether the session died, since FreeTDS reports the first statement after
    // a cut only as "Unknown error".
    bool connectionLost(const QSqlError &error, const QSqlDatabase &db) const override
    {
        if (error.type() == QSqlError::ConnectionError)
            return true;
        if (const SQLHANDLE dbc = isOdbc(db) && db.driver() ? odbcHandle(db.driver()->handle()) : nullptr) {
            SQLUINTEGER dead = SQL_CD_FALSE;
            if (SQL_SUCCEEDED(odbc::api().getConnectAttr(dbc, SQL_ATTR_CONNECTION_DEAD, &dead,
                                                         sizeof dead, nullptr))
                && dead == SQL_CD_TRUE)
                return true;
        }
        static const char *const texts[] = {"Communication link failure",
                                            "Read from the server failed",
                                            "Write to the server failed",
                                            "TCP Provider",
                                            "DBPROCESS is dead",
                                            "Connection is dead",
                                            "connection was forcibly closed",
                                            "Unable to connect: Adaptive Server is unavailable"};
        const QString text = error.text();
        for (const char *t : texts) {
            if (text.contains(QLatin1String(t), Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

    // One plain batch on a statement of its own, read to its end: never a server cursor, never
    // a result left open, and the connection's statement time-out applies.
    void executeDirect(Connection &connection, QSqlDatabase db, const QString &sql) const override
    {
        const SQLHANDLE dbc = isOdbc(db) ? odbcHandle(db.driver()->handle()) : nullptr;
        if (!dbc) {
            Adapter::executeDirect(connection, db, sql);
            return;
        }
        const odbc::Api &a = odbc::api();
        SQLHSTMT st = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(a.allocHandle(SQL_HANDLE_STMT, dbc, &st))) {
            const QList<odbc::Diagnostic> d = odbc::diagnostics(SQL_HANDLE_DBC, dbc);
            throw connection.failure(errorOf(d));
        }
        auto release = qScopeGuard([&] { a.freeHandle(SQL_HANDLE_STMT, st); });
        setQueryTimeout(st, connection.queryTimeoutSeconds());
        std::u16string text = odbc::toWide(sql);
        SQLRETURN r = a.execDirectW(st, reinterpret_cast<SQLWCHAR *>(text.data()),
                                    SQLINTEGER(text.size()));
        std::optional<QSqlError> failed;
        while (r != SQL_NO_DATA && !failed) {
            if (r == SQL_ERROR)
                failed = errorOf(odbc::diagnostics(SQL_HANDLE_STMT, st));
            else if (r == SQL_INVALID_HANDLE)
                failed = QSqlError(QString(), QStringLiteral("Invalid handle"),
                                   QSqlError::ConnectionError);
            else
                r = a.moreResults(st);
        }
        // The statement is freed before the failure is told: a lost session is closed by the
        // telling, and its statements go with it, so freeing this one afterwards would touch
        // freed memory.
        release.dismiss();
        a.freeHandle(SQL_HANDLE_STMT, st);
        if (failed)
            throw connection.failure(*failed);
    }

    // Texts are read as UTF-16 through the driver manager: Qt's ODBC driver reads them through
    // FreeTDS as UTF-8 into a buffer of the column's size in characters and hands back an
    // empty value when the UTF-8 form is longer (a Thai text over a third of its column).
    // Every column of the row is read here, in order, so Qt never reads one of them itself.
    void readRow(QSqlQuery &query, const QSqlRecord &fields, QVector<QVariant> &row) const override
    {
        const SQLHSTMT st = query.result() ? odbcHandle(query.result()->handle()) : nullptr;
        if (!st) {
            Adapter::readRow(query, fields, row);
            return;
        }
        row.resize(fields.count());
        for (int f = 0; f < fields.count(); ++f)
            row[f] = readColumn(st, SQLUSMALLINT(f + 1), fields.field(f).metaType());
    }

    void statementPrepared(const Connection &connection, QSqlQuery &query) const override
    {
        if (query.result())
            setQueryTimeout(odbcHandle(query.result()->handle()), connection.queryTimeoutSeconds());
    }

    // Named arguments make the call independent of the procedure's parameter order; inputs go
    // through variables, since a text's marker is an expression that EXEC cannot take; the
    // outputs come back as one row selected after the call.
    void callProcedure(Connection &connection, const QString &procedure,
                       QVector<StoredProc::Param> &params) const override
    {
        using D = StoredProc::Direction;
        const Dialect &dialect = connection.dialect();
        QStringList declare, args, select;
        QVariantList bound;
        int n = 0;
        for (const StoredProc::Param &p : params) {
            const QString var = QStringLiteral("@rpqlx_p%1").arg(++n);
            QString value;
            if (p.direction != D::Out) {
                const QVariant v = p.type == StoredProc::Type::Text && !p.value.isNull()
                                       ? QVariant(p.value.toString())
                                       : p.value;
                value = QStringLiteral(" = ") + dialect.parameterMarker(v);
                bound << dialect.toDb(v);
            }
            declare << QStringLiteral("DECLARE %1 %2%3;").arg(var, procedureType(p.type), value);
            if (p.direction == D::In) {
                args << QStringLiteral("%1 = %2").arg(p.name, var);
            } else {
                args << QStringLiteral("%1 = %2 OUTPUT").arg(p.name, var);
                select << var;
            }
        }
        QString sql = QStringLiteral("SET NOCOUNT ON; ") + declare.join(QLatin1Char(' '))
                      + QStringLiteral(" EXEC ") + procedure + QLatin1Char(' ')
                      + args.join(QStringLiteral(", ")) + QLatin1Char(';');
        if (!select.isEmpty())
            sql += QStringLiteral(" SELECT ") + select.join(QStringLiteral(", ")) + QLatin1Char(';');
        QSqlQuery q(connection.database());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw connection.failure(q.lastError());
        statementPrepared(connection, q);
        for (const QVariant &v : bound)
            q.addBindValue(v);
        if (!q.exec())
            throw connection.failure(q.lastError());
        if (!select.isEmpty()) {
            bool found = false;
            do {
                if (q.isSelect() && q.next()) {
                    int i = 0;
                    for (StoredProc::Param &p : params) {
                        if (p.direction != D::In)
                            p.value = q.value(i++);
                    }
                    found = true;
                    break;
                }
            } while (q.nextResult());
            if (!found && q.lastError().isValid())
                throw connection.failure(q.lastError());
        }
        q.finish();
    }

private:
    // Reads one column of the current row with SQLGetData; throws on a driver error.
    static QVariant readColumn(SQLHSTMT st, SQLUSMALLINT column, QMetaType type)
    {
        const odbc::Api &a = odbc::api();
        const auto failed = [&]() -> Error {
            return Error(odbc::messageOf(odbc::diagnostics(SQL_HANDLE_STMT, st)));
        };
        SQLLEN indicator = 0;
        switch (type.id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::SChar: {
            SQLBIGINT v = 0;
            if (!SQL_SUCCEEDED(a.getData(st, column, SQL_C_SBIGINT, &v, sizeof v, &indicator)))
                throw failed();
            if (indicator == SQL_NULL_DATA)
                return QVariant(type);
            return type.id() == QMetaType::LongLong || type.id() == QMetaType::ULongLong
                       ? QVariant(qlonglong(v))
                       : QVariant(int(v));
        }
        case QMetaType::Bool: {
            unsigned char v = 0;
            if (!SQL_SUCCEEDED(a.getData(st, column, SQL_C_BIT, &v, sizeof v, &indicator)))
                throw failed();
            return indicator == SQL_NULL_DATA ? QVariant(type) : QVariant(v != 0);
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            double v = 0;
            if (!SQL_SUCCEEDED(a.getData(st, column, SQL_C_DOUBLE, &v, sizeof v, &indicator)))
                throw failed();
            return indicator == SQL_NULL_DATA ? QVariant(type) : QVariant(v);
        }
        case QMetaType::QDateTime:
        case QMetaType::QDate:
        case QMetaType::QTime: {
            SQL_TIMESTAMP_STRUCT v{};
            if (!SQL_SUCCEEDED(a.getData(st, column, SQL_C_TYPE_TIMESTAMP, &v, sizeof v, &indicator)))
                throw failed();
            if (indicator == SQL_NULL_DATA)
                return QVariant(type);
            const QDate day(v.year, v.month, v.day);
            const QTime time(v.hour, v.minute, v.second, int(v.fraction / 1000000));
            if (type.id() == QMetaType::QDate)
                return day;
            if (type.id() == QMetaType::QTime)
                return time;
            return QDateTime(day, time);
        }
        case QMetaType::QByteArray: {
            QByteArray out;
            char chunk[8192];
            for (;;) {
                const SQLRETURN r = a.getData(st, column, SQL_C_BINARY, chunk, sizeof chunk, &indicator);
                if (r == SQL_NO_DATA)
                    break;
                if (!SQL_SUCCEEDED(r))
                    throw failed();
                if (indicator == SQL_NULL_DATA)
                    return QVariant(type);
                const SQLLEN got = indicator == SQL_NO_TOTAL || indicator > SQLLEN(sizeof chunk)
                                       ? SQLLEN(sizeof chunk)
                                       : indicator;
                out.append(chunk, got);
                if (r == SQL_SUCCESS)
                    break;
            }
            return out;
        }
        default:
            break;
        }
        // Texts, and whatever else Qt would hand back as text (decimals read as text keep
        // their digits; the caller converts).
        QString out;
        SQLWCHAR chunk[4096];
        for (;;) {
            const SQLRETURN r = a.getData(st, column, SQL_C_WCHAR, chunk, sizeof chunk, &indicator);
            if (r == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(r))
                throw failed();
            if (indicator == SQL_NULL_DATA)
                return QVariant(type.isValid() ? type : QMetaType::fromType<QString>());
            // A full buffer holds its characters and the terminating zero.
            const qsizetype capacity = qsizetype(std::size(chunk)) - 1;
            const qsizetype got = indicator == SQL_NO_TOTAL
                                          || indicator / SQLLEN(sizeof(SQLWCHAR)) > capacity
                                      ? capacity
                                      : qsizetype(indicator / SQLLEN(sizeof(SQLWCHAR)));
            out += odbc::fromWide(chunk, got);
            if (r == SQL_SUCCESS)
                break;
        }
        if (type.id() == QMetaType::QString || !type.isValid())
            return out;
        QVariant v(out);
        if (v.convert(type))
            return v;
        return out;
    }

    static void setQueryTimeout(SQLHSTMT st, int seconds)
    {
        if (!st || seconds <= 0)
            return;
        odbc::api().setStmtAttr(st, SQL_ATTR_QUERY_TIMEOUT,
                                reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), 0);
    }

    // The driver's diagnostics as a Qt error: a connection error for the class 08 states (the
    // link is gone) and for a time-out of the connection itself.
    static QSqlError errorOf(const QList<odbc::Diagnostic> &records)
    {
        const QString text = odbc::messageOf(records);
        QSqlError::ErrorType type = QSqlError::StatementError;
        QString code;
        for (const odbc::Diagnostic &d : records) {
            if (d.state.startsWith(QLatin1String("08")) || d.state == QLatin1String("HYT01"))
                type = QSqlError::ConnectionError;
            if (code.isEmpty() && d.native != 0)
                code = QString::number(d.native);
        }
        return QSqlError(QString(), text.isEmpty() ? QStringLiteral("The statement failed") : text,
                         type, code);
    }
};

} // namespace

const Adapter &sqlServerAdapter()
{
    static const SqlServerAdapter adapter;
    return adapter;
}

} // namespace platform::db
