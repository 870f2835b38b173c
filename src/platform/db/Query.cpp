/*
 * Runs SQL with named parameters on a connection and feeds results to a data set. Names are turned
 * into positional markers, values are bound through the dialect, and the adapter watches prepare
 * and execution. Query::open() reads the rows whole, walks them with a CursorSource, or shows a
 * limited first screen and leaves the remainder to a RestSource. Cursors and first screens use
 * pooled connections that must be given back, which scope guards and CursorSource::finish() see
 * to. ReusedStatement keeps one prepared statement for repeated runs.
 */
#include "Query.h"

#include "Adapter.h"
#include "Connection.h"
#include "Dialect.h"

#include "platform/core/Error.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <memory>

namespace platform::db {

namespace {

// Rewrites ":Name" parameters to positional "?" markers (or the k-th marker of `markers`, when
// given), skipping quoted texts, bracketed identifiers and "::" casts; returns the names in
// order of their markers.
QString toPositional(const QString &sql, QStringList &names, const QStringList &markers = {})
{
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        // Copied through unchanged, so the colon in '12:30' is not taken for a parameter. The
        // inner loop stops with i on the closing character and the outer ++i steps past it; an
        // unclosed text runs to the end.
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
        // A line comment is copied together with its line break, so a colon or an apostrophe in it
        // neither makes a parameter nor opens a quoted text.
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                out += sql.at(i++);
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
            // A name needs at least one character and must not start with a digit; otherwise the
            // colon is copied as it is. For ":Id" at index 5, j stops at 8, mid(6, 2) gives "Id",
            // and i becomes 7 because the loop adds one.
            if (j > i + 1 && !sql.at(i + 1).isDigit()) {
                // names.size() is read before the name is added, so it is the index of this
                // marker. A name used twice gets two markers and two entries, and its value is
                // bound twice.
                out += names.size() < markers.size() ? markers.at(names.size())
                                                     : QStringLiteral("?");
                names << sql.mid(i + 1, j - i - 1);
                i = j - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Rows read as the set is walked, from a cursor on a connection of its own, which goes back to
// the connection's pool once the cursor is exhausted or dropped.
class CursorSource final : public RowSource
{
public:
    CursorSource(Connection &connection, QSqlDatabase db, QSqlQuery query)
        : m_connection(connection)
        , m_lifetime(connection.lifetime())
        , m_db(std::move(db))
        , m_query(std::move(query))
        , m_fields(m_query.record())
    {}
    ~CursorSource() override { finish(); }
    bool fetch(int max, QVector<QVector<QVariant>> &out) override
    {
        for (int k = 0; k < max; ++k) {
            // next() returns false both at the end and on an error, and only lastError() tells
            // them apart. After an error the connection stays with this object until the
            // destructor calls finish().
            if (!m_query.next()) {
                if (m_query.lastError().isValid())
                    throw Error(m_query.lastError().text());
                finish();
                return false;
            }
            QVector<QVariant> row;
            m_connection.adapter().readRow(m_query, m_fields, row);
            out.append(std::move(row));
        }
        // True means that `max` rows were read, not that another one exists. A result of exactly
        // 50 rows read with a `max` of 50 is found to be exhausted on the next call, which adds
        // nothing.
        return true;
    }

private:
    void finish()
    {
        if (m_finished)
            return;
        // Both fetch() and the destructor come here, so the flag keeps the connection from being
        // released twice. The query is finished before the release, so no open result goes back to
        // the pool with it.
        m_finished = true;
        m_query.finish();
        // The connection may have gone first (a set outliving it): nothing to hand back then.
        if (!m_lifetime.expired())
            m_connection.releaseCursorDatabase(m_db);
    }

    Connection &m_connection;
    std::weak_ptr<void> m_lifetime;
    QSqlDatabase m_db;
    // Must stay declared before m_fields, whose initializer calls record() on this query.
    QSqlQuery m_query;
    QSqlRecord m_fields;
    bool m_finished = false;
};

// The rows after a first screen that was read through a statement limited to it: the first
// fetch runs the whole statement on a cursor and drops, once each, the rows already shown.
class RestSource final : public RowSource
{
public:
    RestSource(Connection &connection, QString sql, QVariantHash params,
               QVector<QVector<QVariant>> shown)
        : m_connection(connection)
        , m_lifetime(connection.lifetime())
        , m_sql(std::move(sql))
        , m_params(std::move(params))
        , m_shown(std::move(shown))
    {}
    bool fetch(int max, QVector<QVector<QVariant>> &out) override
    {
        if (!m_rest) {
            if (m_lifetime.expired())
                throw Error(QStringLiteral("The connection of the data set is closed"));
            QSqlDatabase db = m_connection.cursorDatabase();
            auto giveBack = qScopeGuard([&] { m_connection.releaseCursorDatabase(db); });
            // Declared after the guard, so when something below throws, the query is destroyed
            // before its connection is released. m_rest is still empty then, and the next fetch
            // starts the statement again.
            QSqlQuery q(db);
            prepareAndBind(m_connection, q, m_sql,
                           [this](const QString &n) { return m_params.value(n.toUpper()); });
            if (!execStatement(m_connection, q))
                throw m_connection.failure(q.lastError());
            // From here on the CursorSource releases the connection. An active guard would hand it
            // back while the cursor is still being read.
            giveBack.dismiss();
            m_rest = std::make_unique<CursorSource>(m_connection, db, std::move(q));
        }
        bool more = true;
        // The first 50 rows of the cursor may all be ones already shown, so reading goes on until
        // enough rows are kept or the cursor ends. Asking only for the number still lacking keeps
        // `out` within `max`.
        while (out.size() < max && more) {
            QVector<QVector<QVariant>> rows;
            more = m_rest->fetch(int(max - out.size()), rows);
            for (auto &row : rows) {
                // Rows are compared by their values, not by position, because two runs may order
                // ties differently. A match uses up one entry: if A was shown twice and arrives
                // three times, the third A is kept.
                const auto seen = std::find(m_shown.begin(), m_shown.end(), row);
                if (seen != m_shown.end())
                    m_shown.erase(seen);
                else
                    out.append(std::move(row));
            }
        }
        return more;
    }

private:
    Connection &m_connection;
    std::weak_ptr<void> m_lifetime;
    QString m_sql;
    QVariantHash m_params;
    QVector<QVector<QVariant>> m_shown; // rows of the first screen not met again yet
    std::unique_ptr<CursorSource> m_rest;
};

} // namespace

QStringList preparePositional(QSqlQuery &query, const QString &sql, Connection *connection,
                              const QStringList &markers)
{
    QStringList names;
    const QString positional = toPositional(sql, names, markers);
    // Qt expects forward-only mode to be chosen before the query is prepared.
    query.setForwardOnly(true);
    // Some drivers send the prepare to the server at once (Qt's PostgreSQL driver does).
    const std::shared_ptr<void> watch
        = connection ? connection->adapter().watchStatement(*connection, query.driver()) : nullptr;
    if (!query.prepare(positional)) {
        if (connection)
            throw connection->failure(query.lastError(), sql);
        throw Error(query.lastError().text() + QStringLiteral("\n") + sql);
    }
    if (connection)
        connection->adapter().statementPrepared(*connection, query);
    return names;
}

QStringList parameterMarkers(const Dialect &dialect, const QVariantList &values)
{
    QStringList markers;
    bool plain = true;
    for (const QVariant &v : values) {
        markers << dialect.parameterMarker(v);
        plain = plain && markers.constLast() == QLatin1String("?");
    }
    // toPositional() falls back to "?" without a list, so a list of nothing else can be left out.
    // A single special marker keeps the whole list, since markers are looked up by position.
    return plain ? QStringList() : markers;
}

// The values of the ":Name" parameters of `sql`, in marker order.
static QVariantList parameterValues(const QString &sql,
                                    const std::function<QVariant(const QString &name)> &valueOf)
{
    QStringList names;
    toPositional(sql, names);
    QVariantList values;
    for (const QString &name : names)
        values << valueOf(name);
    return values;
}

void prepareAndBind(Connection &connection, QSqlQuery &query, const QString &sql,
                    const std::function<QVariant(const QString &name)> &valueOf)
{
    // The marker of a value can depend on the value, so the text is scanned once to collect the
    // values and again to put the markers in. Both scans meet the names in the same order, which
    // is what lets addBindValue() pair them up.
    const QVariantList values = parameterValues(sql, valueOf);
    preparePositional(query, sql, &connection, parameterMarkers(connection.dialect(), values));
    for (const QVariant &v : values)
        query.addBindValue(connection.dialect().toDb(v));
}

bool execStatement(Connection &connection, QSqlQuery &query)
{
    // Held in a variable so that it lives until exec() has returned; a discarded temporary would
    // be gone before the statement starts.
    const std::shared_ptr<void> watch
        = connection.adapter().watchStatement(connection, query.driver());
    return query.exec();
}

bool execStatement(Connection &connection, QSqlQuery &query, const QString &sql)
{
    const std::shared_ptr<void> watch
        = connection.adapter().watchStatement(connection, query.driver());
    return query.exec(sql);
}

QSqlQuery &ReusedStatement::run(const QString &sql,
                                const std::function<QVariant(const QString &name)> &valueOf)
{
    const QVariantList values = parameterValues(sql, valueOf);
    const Dialect &dialect = m_connection.dialect();
    const QStringList markers = parameterMarkers(dialect, values);
    // The markers belong to the key because new values may need different markers in the same
    // text, and the prepared statement would then no longer fit.
    const QString key = sql + QChar(0) + markers.join(QChar(1));
    QSqlDatabase db = m_connection.database();
    if (m_query && key == m_key && m_query->driver() == db.driver()) {
        // Ends the previous result but keeps the statement prepared. Rows of the last run that the
        // caller has not read yet are gone after this.
        m_query->finish();
        for (int i = 0; i < values.size(); ++i)
            m_query->bindValue(i, dialect.toDb(values.at(i)));
        if (execStatement(m_connection, *m_query))
            return *m_query;
        // Prepared on a session that has ended since: prepared anew below, once.
    }
    // Any failed rerun ends up here, whatever its cause; an error that persists is thrown by the
    // second attempt. Query and key are cleared first, so after such a throw the next run starts
    // with a fresh prepare.
    m_query.reset();
    m_key.clear();
    auto query = std::make_unique<QSqlQuery>(db);
    preparePositional(*query, sql, &m_connection, markers);
    for (const QVariant &v : values)
        query->addBindValue(dialect.toDb(v));
    if (!execStatement(m_connection, *query))
        throw m_connection.failure(query->lastError());
    m_query = std::move(query);
    m_key = key;
    return *m_query;
}

QStringList fieldNamesOf(const QSqlQuery &query)
{
    QStringList names;
    const QSqlRecord rec = query.record();
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    return names;
}

QVector<QVector<QVariant>> readAllRows(const Adapter &adapter, QSqlQuery &query)
{
    QVector<QVector<QVariant>> rows;
    const QSqlRecord fields = query.record();
    while (query.next()) {
        QVector<QVariant> row;
        adapter.readRow(query, fields, row);
        rows.append(std::move(row));
    }
    // An error also ends the loop above, so without this check a result cut short would pass for a
    // complete one.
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
    // ":GetCode" and "getcode" are both stored as "GETCODE", the form that the lookups at binding
    // time ask for.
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
    QStringList names;
    toPositional(sqlText(), names);
    QStringList unique;
    for (const QString &n : names) {
        // The first spelling is the one kept: a text with ":Code" and later ":CODE" yields just
        // "Code".
        if (!unique.contains(n, Qt::CaseInsensitive))
            unique << n;
    }
    return unique;
}

void Query::open()
{
    // An open set is left alone, so a changed text or parameter takes effect only after close(),
    // or through reopen().
    if (isActive())
        return;
    // Only a plain SELECT can be limited by the dialect; anything else is read as it comes.
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    // A text that begins with WITH or with a comment does not match and takes the cursor path
    // below, even on such a backend.
    if (m_incremental && m_connection->adapter().preparedResultArrivesWhole()
        && select.match(sqlText()).hasMatch()) {
        openFirstScreen();
        return;
    }
    QSqlDatabase db = m_incremental ? m_connection->cursorDatabase() : m_connection->database();
    // A cursor connection that failed to start goes back to the pool (it is closed by then).
    auto giveBack = qScopeGuard([&] {
        if (m_incremental)
            m_connection->releaseCursorDatabase(db);
    });
    QSqlQuery q(db);
    prepareAndBind(*m_connection, q, sqlText(),
                   [this](const QString &n) { return m_params.value(n.toUpper()); });
    if (!execStatement(*m_connection, q))
        throw m_connection->failure(q.lastError());
    if (!q.isSelect())
        throw Error(QStringLiteral("The statement returned no result set"));
    const QStringList fields = fieldNamesOf(q);
    if (m_incremental) {
        // The source takes over the connection here. If its first fetch throws, its destructor
        // does the release, and an active guard would release a second time.
        giveBack.dismiss();
        auto source = std::make_unique<CursorSource>(*m_connection, db, std::move(q));
        QVector<QVector<QVariant>> first;
        const bool more = source->fetch(50, first);
        // With fewer than 50 rows, fetch() has already met the end and given the connection back,
        // so the set gets no source.
        openWith(fields, std::move(first), more ? std::move(source) : nullptr);
    } else {
        openWith(fields, readAllRows(m_connection->adapter(), q));
    }
}

void Query::openFirstScreen()
{
    // One row more than the screen tells whether there is a rest. The limit goes on a line of
    // its own, after any comment that ends the text. Like the cursor it stands for, the
    // statement runs on a connection of the pool, never inside the main connection's
    // transaction.
    const QString limited
        = m_connection->dialect().limitSelect(sqlText() + QLatin1Char('\n'), kFirstScreen + 1);
    QSqlDatabase db = m_connection->cursorDatabase();
    const auto giveBack = qScopeGuard([&] { m_connection->releaseCursorDatabase(db); });
    QStringList fields;
    QVector<QVector<QVariant>> rows;
    {
        // The block destroys the query once its rows are copied, so it is gone before openWith()
        // runs and before the guard releases the connection.
        QSqlQuery q(db);
        prepareAndBind(*m_connection, q, limited,
                       [this](const QString &n) { return m_params.value(n.toUpper()); });
        if (!execStatement(*m_connection, q))
            throw m_connection->failure(q.lastError());
        if (!q.isSelect())
            throw Error(QStringLiteral("The statement returned no result set"));
        fields = fieldNamesOf(q);
        rows = readAllRows(m_connection->adapter(), q);
    }
    // The statement was limited to 51 rows, so 50 or fewer are the whole result and no second run
    // is needed.
    if (rows.size() <= kFirstScreen) {
        openWith(fields, std::move(rows));
        return;
    }
    // Row 51 is cut off but not lost: it is missing from the list RestSource gets, so the full run
    // delivers it. That list has to be copied before `rows` is moved into openWith(). Text and
    // parameters are copied as well, so later changes to the query do not reach the pending fetch.
    rows.resize(kFirstScreen);
    auto rest = std::make_unique<RestSource>(*m_connection, sqlText(), m_params, rows);
    openWith(fields, std::move(rows), std::move(rest));
}

int Query::exec()
{
    const QSqlDatabase db = m_connection->database();
    QSqlQuery q(db);
    prepareAndBind(*m_connection, q, sqlText(),
                   [this](const QString &n) { return m_params.value(n.toUpper()); });
    if (!execStatement(*m_connection, q))
        throw m_connection->failure(q.lastError());
    // Qt returns -1 when the number cannot be determined, so a caller should not treat the result
    // as a plain count.
    return q.numRowsAffected();
}

} // namespace platform::db
