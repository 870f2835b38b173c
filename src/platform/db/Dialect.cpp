/*
 * Produces the SQL text that differs between SQLite, SQL Server and PostgreSQL; nothing here runs
 * a statement. Dialect::create() picks one of three subclasses, and callers work through the
 * Dialect interface, passing SQL expressions or names in and getting text back. limitSelect() is
 * shared: it combines topClause() and limitClause(), of which each dialect fills exactly one. The
 * two date functions at the top convert between QDateTime and the text form that
 * SqliteDialect::toDb() stores.
 */
#include "Dialect.h"

#include "platform/core/Error.h"

#include <QDateTime>
#include <QRegularExpression>

namespace platform::db {

// Fixed width with the largest unit first, so comparing the texts also compares the times.
// Milliseconds are dropped, and an invalid value gives an empty string.
QString sqliteDateTimeText(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Accepts what any of the drivers may deliver: a date-time, a date or text. Null, blank or
// unreadable input gives an invalid QDateTime, never an exception.
QDateTime dateTimeFromDb(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        // A plain date becomes midnight of that day.
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    // A form has to match the whole text, so "2024-03-05 14:30" fails the first four and is read
    // by the fifth.
    static const char *const forms[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                                        "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                                        "yyyy-MM-dd HH:mm", "yyyy-MM-dd"};
    for (const char *form : forms) {
        const QDateTime t = QDateTime::fromString(text, QLatin1String(form));
        if (t.isValid())
            return t;
    }
    // Last resort for other ISO spellings, such as text ending in Z or a UTC offset.
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

namespace {

// In SQL one null operand makes the whole concatenation null, so wrap replaces null by an empty
// string in each part. Parts A and B become (COALESCE(A, '') || COALESCE(B, '')) on SQLite; the
// parentheses keep the result whole inside a larger expression. At least one part is needed.
QString joinParts(const QStringList &parts, const QString &op, const QString &wrap)
{
    QStringList wrapped;
    for (const QString &p : parts)
        wrapped << wrap.arg(p);
    return QStringLiteral("(") + wrapped.join(op) + QStringLiteral(")");
}

class SqliteDialect final : public Dialect
{
public:
    Backend backend() const override { return Backend::SQLite; }
    QString concat(const QStringList &parts) const override
    {
        return joinParts(parts, QStringLiteral(" || "), QStringLiteral("COALESCE(%1, '')"));
    }
    QString topClause(int) const override { return {}; }
    QString limitClause(int n) const override { return QStringLiteral(" LIMIT %1").arg(n); }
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
    // Refers to the last insert on the same connection, so it must be asked there, before another
    // insert. The table name is not used.
    QString lastInsertIdSql(const QString &) const override
    {
        return QStringLiteral("SELECT last_insert_rowid()");
    }
    // SQLite has no date or boolean storage type. Dates become text in one common form, a plain
    // date as "2024-03-05 00:00:00", so that dates and date-times compare correctly with each
    // other; booleans become 1 or 0.
    QVariant toDb(const QVariant &value) const override
    {
        if (value.isNull())
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return sqliteDateTimeText(value.toDateTime());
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
    // For Price and 2 places the call reads printf('%.2f', Price). The expression appears twice in
    // the text, so a positional ? inside it would need two bound values.
    QString decimalToText(const QString &expr, int places) const override
    {
        // printf() makes '0.00' of a null; the other backends keep it null.
        return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE printf('%.%2f', %1) END)")
            .arg(expr, QString::number(places));
    }
    // arg() replaces only a % followed by a digit, so the strftime codes come through unchanged.
    QString dateToText(const QString &expr) const override
    {
        return QStringLiteral("strftime('%d/%m/%Y', %1)").arg(expr);
    }
    // strftime() returns text; the cast makes the year comparable with a number.
    QString yearOf(const QString &expr) const override
    {
        return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(expr);
    }
    // 'now' alone is UTC. The result has the same form as sqliteDateTimeText(), so the two can be
    // compared as text.
    QString currentDateTime() const override
    {
        return QStringLiteral("datetime('now', 'localtime')");
    }
};

class SqlServerDialect final : public Dialect
{
public:
    Backend backend() const override { return Backend::SqlServer; }
    // With + a numeric operand turns the concatenation into an addition, so numbers should go
    // through numberToText() first.
    QString concat(const QStringList &parts) const override
    {
        return joinParts(parts, QStringLiteral(" + "), QStringLiteral("ISNULL(%1, '')"));
    }
    // The trailing space is needed because limitSelect() inserts this directly before the column
    // list.
    QString topClause(int n) const override { return QStringLiteral("TOP %1 ").arg(n); }
    QString limitClause(int) const override { return {}; }
    // Does not filter on the object type, so columns of views are found too, unlike
    // tableExistsSql(), which accepts user tables only.
    QString columnExistsSql(const QString &table, const QString &column) const override
    {
        return QStringLiteral("SELECT COUNT(*) FROM SysObjects O INNER JOIN SysColumns C "
                              "ON C.id = O.id WHERE UPPER(LTRIM(RTRIM(O.name))) = '%1' "
                              "AND UPPER(LTRIM(RTRIM(C.name))) = '%2'")
            .arg(table.trimmed().toUpper(), column.trimmed().toUpper());
    }
    QString tableExistsSql(const QString &table) const override
    {
        return QStringLiteral("SELECT COUNT(*) FROM SysObjects WHERE xtype = 'U' "
                              "AND UPPER(name) = '%1'")
            .arg(table.trimmed().toUpper());
    }
    // SCOPE_IDENTITY() returns a decimal type, hence the cast. It sees only inserts of its own
    // scope, which leaves out those made by triggers.
    QString lastInsertIdSql(const QString &) const override
    {
        return QStringLiteral("SELECT CAST(SCOPE_IDENTITY() AS INT)");
    }
    // Insert and query travel in one batch so that they share a scope. NOCOUNT suppresses the
    // row-count message of the insert, which could otherwise reach the driver as a result ahead of
    // the id.
    QString insertReturningIdSql(const QString &insertSql) const override
    {
        return QStringLiteral("SET NOCOUNT ON; ") + insertSql
               + QStringLiteral("; SELECT CAST(SCOPE_IDENTITY() AS INT) AS NewId");
    }
    QString trim(const QString &expr) const override
    {
        return QStringLiteral("LTRIM(RTRIM(%1))").arg(expr);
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
    // The inner cast rounds and fixes the number of decimals, so 2.5 with 2 places gives 2.50.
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
};

class PostgresDialect final : public Dialect
{
public:
    Backend backend() const override { return Backend::PostgreSQL; }
    // LIKE distinguishes upper and lower case on PostgreSQL; ILIKE does not.
    QString likeIgnoringCase() const override { return QStringLiteral("ILIKE"); }
    // COALESCE needs both arguments of one type. Without the ::text cast, a numeric column would
    // make the server try to read '' as a number.
    QString concat(const QStringList &parts) const override
    {
        return joinParts(parts, QStringLiteral(" || "), QStringLiteral("COALESCE(%1::text, '')"));
    }
    QString topClause(int) const override { return {}; }
    QString limitClause(int n) const override { return QStringLiteral(" LIMIT %1").arg(n); }
    // Restricted to the current schema, so a table of the same name in another schema does not
    // count.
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
    // lastval() is the latest sequence value of this session and raises an error if the session
    // has not drawn one yet.
    QString lastInsertIdSql(const QString &) const override
    {
        return QStringLiteral("SELECT lastval()");
    }
    // lastval() would give the id of a row that a trigger of the insert wrote elsewhere.
    QString insertReturningIdSql(const QString &insertSql) const override
    {
        // Needs a key column named Id, and an insert text without a closing semicolon.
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
    // EXTRACT does not return an integer type, so the outer cast gives the same kind of result as
    // the other dialects.
    QString yearOf(const QString &expr) const override
    {
        return QStringLiteral("CAST(EXTRACT(YEAR FROM CAST(%1 AS TIMESTAMP)) AS INTEGER)").arg(expr);
    }
    // Fixed at the start of the transaction: all statements within one transaction get the same
    // time.
    QString currentDateTime() const override { return QStringLiteral("LOCALTIMESTAMP"); }
};

} // namespace

// For "SELECT DISTINCT Name FROM T" and 5, SQL Server gets "SELECT DISTINCT TOP 5 Name FROM T" and
// the others "SELECT DISTINCT Name FROM T LIMIT 5". The select must not end in a semicolon or
// carry its own limit, and one that starts with WITH is refused.
QString Dialect::limitSelect(const QString &select, int n) const
{
    // DISTINCT and the blank after it belong to the match because TOP has to stand behind
    // DISTINCT; the end of the match is the place to insert it.
    static const QRegularExpression head(QStringLiteral("^\\s*SELECT(\\s+DISTINCT)?\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(select);
    if (!m.hasMatch())
        throw Error(QStringLiteral("Not a SELECT statement: %1").arg(select.left(40)));
    const QString top = topClause(n);
    QString out = select;
    if (!top.isEmpty())
        out.insert(m.capturedEnd(), top);
    return out + limitClause(n);
}

std::unique_ptr<Dialect> Dialect::create(Backend backend)
{
    switch (backend) {
    case Backend::SQLite: return std::make_unique<SqliteDialect>();
    case Backend::SqlServer: return std::make_unique<SqlServerDialect>();
    case Backend::PostgreSQL: return std::make_unique<PostgresDialect>();
    }
    // Reached only by a value outside the three cases, which is treated as SQLite, so the result
    // is never null.
    return std::make_unique<SqliteDialect>();
}

} // namespace platform::db
