/*
 * Runs SQL written with ":Name" parameters on QSqlQuery by turning the names into "?" markers and
 * binding the values in marker order. open() and exec() both go through prepareAndBind(), which
 * takes the names from preparePositional() and looks up their values at that moment, so a
 * parameter changed later has no effect on rows already requested. open() then hands the data set
 * either the whole result or a first batch with a CursorSource that owns the running query and
 * supplies the rest. Database failures leave as exceptions.
 */
#include "Query.h"

#include "Connection.h"
#include "Dialect.h"

#include "platform/core/Error.h"

#include <QSqlError>
#include <QSqlRecord>

namespace platform::db {

namespace {

// Rewrites ":Name" parameters to positional "?" markers, skipping quoted texts, bracketed
// identifiers and "::" casts; returns the names in order of their markers.
QString toPositional(const QString &sql, QStringList &names)
{
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            out += c;
            ++i;
            while (i < n) {
                out += sql.at(i);
                if (sql.at(i) == close) {
                    if (close != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == close) {
                        out += sql.at(++i); // doubled quote inside the text
                    } else {
                        break;
                    }
                }
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                out += sql.at(i++);
            // Copies the newline that ended the comment, and the loop's own ++i then steps past
            // it. Names inside a "--" comment stay as they are, since a marker there would have no
            // value to take.
            if (i < n)
                out += sql.at(i);
            continue;
        }
        if (c == QLatin1Char(':')) {
            if (i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
                out += QStringLiteral("::");
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            // A name needs at least one character and may not start with a digit, so ":GetCode"
            // becomes "?" while ":1" or a lone colon is copied unchanged. Setting i to j - 1 lets
            // the loop's ++i land on the first character after the name.
            if (j > i + 1 && !sql.at(i + 1).isDigit()) {
                names << sql.mid(i + 1, j - i - 1);
                out += QLatin1Char('?');
                i = j - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Owns an executed query and reads its rows in batches. The field count is passed in, so the rows
// have the same width as the field names taken when the query was opened.
class CursorSource final : public RowSource
{
public:
    CursorSource(QSqlQuery query, int fields)
        : m_query(std::move(query))
        , m_fields(fields)
    {}
    // Appends up to `max` rows to `out` and returns false once the end is reached, with the rows
    // read before it still in `out`. With `max` 50, a result of 30 rows gives 30 and false; one of
    // exactly 50 gives 50 and true, and the next call adds nothing and returns false.
    bool fetch(int max, QVector<QVector<QVariant>> &out) override
    {
        for (int k = 0; k < max; ++k) {
            if (!m_query.next()) {
                // next() returns false both at the end and on an error, so lastError() has to tell
                // them apart; otherwise a broken read would pass for a shorter result.
                if (m_query.lastError().isValid())
                    throw Error(m_query.lastError().text());
                m_query.finish();
                return false;
            }
            QVector<QVariant> row(m_fields);
            for (int f = 0; f < m_fields; ++f)
                row[f] = m_query.value(f);
            out.append(std::move(row));
        }
        return true;
    }

private:
    QSqlQuery m_query;
    int m_fields;
};

} // namespace

QStringList preparePositional(QSqlQuery &query, const QString &sql, Connection *connection)
{
    QStringList names;
    const QString positional = toPositional(sql, names);
    // Must be set before the query is executed; rows are then read in one direction, without the
    // driver having to keep earlier ones.
    query.setForwardOnly(true);
    if (!query.prepare(positional)) {
        if (connection)
            throw connection->failure(query.lastError(), sql);
        throw Error(query.lastError().text() + QStringLiteral("\n") + sql);
    }
    return names;
}

void prepareAndBind(Connection &connection, QSqlQuery &query, const QString &sql,
                    const std::function<QVariant(const QString &name)> &valueOf)
{
    // A name used twice yields two markers and appears twice in `names`, so its value is looked up
    // and bound once per marker.
    const QStringList names = preparePositional(query, sql, &connection);
    for (const QString &name : names)
        query.addBindValue(connection.dialect().toDb(valueOf(name)));
}

QStringList fieldNamesOf(const QSqlQuery &query)
{
    QStringList names;
    const QSqlRecord rec = query.record();
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    return names;
}

QVector<QVector<QVariant>> readAllRows(QSqlQuery &query)
{
    QVector<QVector<QVariant>> rows;
    const int fields = query.record().count();
    while (query.next()) {
        QVector<QVariant> row(fields);
        for (int f = 0; f < fields; ++f)
            row[f] = query.value(f);
        rows.append(std::move(row));
    }
    if (query.lastError().isValid())
        throw Error(query.lastError().text());
    return rows;
}

Query::Query(Connection &connection, QObject *parent)
    : DataSet(parent)
    , m_connection(&connection)
{}

Query::Query(Connection &connection, const QString &sql, QObject *parent)
    : Query(connection, parent)
{
    setSql(sql);
}

void Query::setSql(const QString &text)
{
    m_sql = text.split(QLatin1Char('\n'));
}

void Query::setParam(const QString &name, const QVariant &value)
{
    // ":GetCode" and "getcode" both end up under the key "GETCODE", which is the form open() and
    // exec() look up.
    QString key = name.toUpper();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    m_params.insert(key, value);
}

QVariant Query::param(const QString &name) const
{
    return m_params.value(name.toUpper());
}

QStringList Query::paramNames() const
{
    // Only the names are wanted here; the rewritten text is dropped. Of names that differ just in
    // case, the first spelling is kept.
    QStringList names;
    toPositional(sqlText(), names);
    QStringList unique;
    for (const QString &n : names) {
        if (!unique.contains(n, Qt::CaseInsensitive))
            unique << n;
    }
    return unique;
}

void Query::open()
{
    // An open set is left untouched, so new SQL or parameters need close() or reopen() to take
    // effect.
    if (isActive())
        return;
    QSqlDatabase db = m_incremental ? m_connection->cursorDatabase() : m_connection->database();
    QSqlQuery q(db);
    prepareAndBind(*m_connection, q, sqlText(),
                   [this](const QString &n) { return m_params.value(n.toUpper()); });
    if (!q.exec())
        throw m_connection->failure(q.lastError());
    if (!q.isSelect())
        throw Error(QStringLiteral("The statement returned no result set"));
    const QStringList fields = fieldNamesOf(q);
    if (m_incremental) {
        // The query moves into the source, which keeps the cursor alive after open() returns. If
        // the first batch already reaches the end, no source is passed on and the query goes away
        // here.
        auto source = std::make_unique<CursorSource>(std::move(q), int(fields.size()));
        QVector<QVector<QVariant>> first;
        const bool more = source->fetch(50, first);
        openWith(fields, std::move(first), more ? std::move(source) : nullptr);
    } else {
        openWith(fields, readAllRows(q));
    }
}

int Query::exec()
{
    QSqlQuery q(m_connection->database());
    prepareAndBind(*m_connection, q, sqlText(),
                   [this](const QString &n) { return m_params.value(n.toUpper()); });
    if (!q.exec())
        throw m_connection->failure(q.lastError());
    // Qt returns -1 when the driver can't tell the number of rows.
    return q.numRowsAffected();
}

} // namespace platform::db
