#pragma once

#include "DataSet.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace platform::db {

class Connection;
class Dialect;
class Adapter;

// A query with named parameters (":GetCode") on a connection. Its SQL text is a list of lines
// that code may rewrite one by one (sql()[2] = ...) before the next open. open() runs a
// statement that returns rows and makes them the data set's rows; exec() runs one that does not.
// Every value reaches the server bound, never spliced into the text.
class Query : public DataSet
{
    Q_OBJECT

public:
    explicit Query(Connection &connection, QObject *parent = nullptr);
    Query(Connection &connection, const QString &sql, QObject *parent = nullptr);

    Connection &connection() const { return *m_connection; }
    // Closes the query and makes it run on `connection` from its next opening on.
    void setConnection(Connection &connection)
    {
        close();
        m_connection = &connection;
    }

    QStringList &sql() { return m_sql; }
    const QStringList &sql() const { return m_sql; }
    void setSql(const QString &text); // splits into lines
    QString sqlText() const { return m_sql.join(QLatin1Char('\n')); }

    // Parameters by name without the colon, case-insensitive. A parameter the text names but
    // nobody set is bound as null.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void clearParams() { m_params.clear(); }

    // Incremental: the rows come from a cursor as the set is walked or a grid scrolls (for
    // searches over large tables). Otherwise open() reads every row at once. Where a backend
    // hands a prepared statement's rows over only once all have arrived, open() reads the
    // first kFirstScreen rows through the statement limited to them, and the first fetch beyond
    // runs the statement whole and hands over its rows less those already read (each shown row
    // once, so rows that tie in the order are neither lost nor doubled at the seam).
    static constexpr int kFirstScreen = 50;
    void setIncremental(bool on) { m_incremental = on; }
    bool incremental() const { return m_incremental; }

    void open();
    void reopen() { close(); open(); }
    // Runs a statement without a result; returns the number of rows it touched.
    int exec();

    // Names of the ":Name" parameters in the text, in order of first appearance.
    QStringList paramNames() const;

private:
    void openFirstScreen();

    Connection *m_connection;
    QStringList m_sql;
    QVariantHash m_params; // keys upper-cased
    bool m_incremental = false;
};

// A reading statement prepared once and run again with new values while its text (and the
// markers its values need) stay the same, for a data set read once per row of another. A run
// whose statement the server no longer knows (the connection was opened again since) prepares
// it anew once. The connection must outlive it.
class ReusedStatement
{
public:
    explicit ReusedStatement(Connection &connection)
        : m_connection(connection)
    {}
    // Runs `sql` with the values of its ":Name" parameters, forward-only; the query stands
    // before its first row and belongs to this object. Throws through the connection's
    // failure().
    QSqlQuery &run(const QString &sql, const std::function<QVariant(const QString &name)> &valueOf);

private:
    Connection &m_connection;
    QString m_key;
    std::unique_ptr<QSqlQuery> m_query;
};

// Prepares `sql` with ":Name" parameters on `query` and binds `params` (names without colon,
// case-insensitive) the way the connection's backend expects. Shared by Query, UpdateSql and
// the report engine's data sets.
void prepareAndBind(Connection &connection, QSqlQuery &query, const QString &sql,
                    const std::function<QVariant(const QString &name)> &valueOf);

// Prepares `sql` with its ":Name" markers turned positional ("?", or the k-th of `markers` when
// given); returns the names in marker order, so the caller can bind the same prepared statement
// again for further rows. A failure is thrown through `connection`'s failure() when given.
QStringList preparePositional(QSqlQuery &query, const QString &sql,
                              Connection *connection = nullptr, const QStringList &markers = {});
// The markers the dialect gives `values` (in marker order); empty when every one is "?".
QStringList parameterMarkers(const Dialect &dialect, const QVariantList &values);

// Fetches every row of an executed query (used where a whole result is read at once) the way
// `adapter` reads rows.
QVector<QVector<QVariant>> readAllRows(const Adapter &adapter, QSqlQuery &query);
QStringList fieldNamesOf(const QSqlQuery &query);

// Runs `query` (prepared, or `sql` when given), on a session of `connection`, under the
// connection's client-side query time-out (Adapter::watchStatement()); returns exec()'s result.
// Every statement of the program runs through one of these (and its prepare through
// preparePositional(), watched the same way).
bool execStatement(Connection &connection, QSqlQuery &query);
bool execStatement(Connection &connection, QSqlQuery &query, const QString &sql);

} // namespace platform::db
