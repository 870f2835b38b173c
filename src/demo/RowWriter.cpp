/*
 * Inserts rows whose ids the caller chooses, one at a time, by two routes that share the same
 * insert text. One binds parameters by name through a Query, the other binds by position on a
 * QSqlQuery that is kept prepared between rows. Both call ExplicitIds::prepare() just before
 * executing, and a hash shared by every writer records which table has explicit ids switched on
 * for a connection. Call finish() after the last row, since the destructor does not run the
 * dialect's closing statement.
 */
#include "RowWriter.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QSqlError>

namespace demo {

using platform::Error;
using platform::db::Connection;

namespace {

// Runs a statement as a batch of its own: SET options of SQL Server last for the session only
// when they are not sent inside a prepared call.
void executeDirect(Connection &connection, const QString &sql)
{
    if (!sql.isEmpty())
        connection.execute(sql);
}

QString insertText(const QString &table, const QStringList &columns, bool named)
{
    QStringList markers;
    markers.reserve(columns.size() + 1);
    markers << (named ? QStringLiteral(":Id") : QStringLiteral("?"));
    for (const QString &c : columns)
        markers << (named ? QLatin1Char(':') + c : QStringLiteral("?"));
    // For table T with columns A and B, named markers give INSERT INTO T (Id, A, B) VALUES (:Id,
    // :A, :B). The column list must not be empty, or a comma is left dangling after Id.
    return QStringLiteral("INSERT INTO %1 (Id, %2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
}

// The table whose explicit ids are switched on, per connection (SQL Server allows one at a time).
QHash<const Connection *, QString> &identityInsertTable()
{
    static QHash<const Connection *, QString> tables;
    return tables;
}

} // namespace

ExplicitIds::ExplicitIds(Connection &connection, QString table)
    : m_connection(connection)
    , m_table(std::move(table))
{
}

ExplicitIds::~ExplicitIds()
{
    // Another writer may have taken the setting over since; its table must stay switched on.
    if (identityInsertTable().value(&m_connection) != m_table)
        return;
    identityInsertTable().remove(&m_connection);
    try {
        executeDirect(m_connection, m_connection.dialect().explicitIdsEndSql(m_table));
    } catch (const Error &) {
        // Only the session's setting is left behind; the session ends with the connection.
    }
}

void ExplicitIds::prepare()
{
    const platform::db::Dialect &dialect = m_connection.dialect();
    // An empty text means the dialect needs no switch. Nothing is recorded then, so finish() and
    // the destructor have nothing to switch off.
    if (dialect.explicitIdsBeginSql(m_table).isEmpty())
        return;
    const QString current = identityInsertTable().value(&m_connection);
    if (current == m_table)
        return;
    if (!current.isEmpty()) {
        // Forgotten before the statement runs: if that throws, no later call takes the old table
        // as still switched on.
        identityInsertTable().remove(&m_connection);
        executeDirect(m_connection, dialect.explicitIdsEndSql(current));
    }
    executeDirect(m_connection, dialect.explicitIdsBeginSql(m_table));
    // Recorded only once the switch has succeeded, so after a failure the next row tries again.
    identityInsertTable().insert(&m_connection, m_table);
}

void ExplicitIds::finish()
{
    const platform::db::Dialect &dialect = m_connection.dialect();
    if (identityInsertTable().value(&m_connection) == m_table) {
        identityInsertTable().remove(&m_connection);
        executeDirect(m_connection, dialect.explicitIdsEndSql(m_table));
    }
    executeDirect(m_connection, dialect.explicitIdsDoneSql(m_table));
}

// The insert text reads m_columns because the parameter has been moved from; m_columns must stay
// declared before m_insert.
RowWriter::RowWriter(Connection &connection, const QString &table, QStringList columns)
    : m_ids(connection, table)
    , m_table(table)
    , m_columns(std::move(columns))
    , m_insert(connection, insertText(table, m_columns, true))
{
}

void RowWriter::add(int id, const QVariantList &values)
{
    // Checked before binding, as the loop below indexes both lists by column.
    if (values.size() != m_columns.size()) {
        throw Error(QStringLiteral("%1: %2 values for %3 columns")
                        .arg(m_table)
                        .arg(values.size())
                        .arg(m_columns.size()));
    }
    m_insert.clearParams();
    m_insert.setParam(QStringLiteral("Id"), id);
    for (int i = 0; i < m_columns.size(); ++i)
        m_insert.setParam(m_columns.at(i), values.at(i));
    m_ids.prepare();
    m_insert.exec();
}

BulkWriter::BulkWriter(Connection &connection, const QString &table, const QStringList &columns)
    : m_connection(connection)
    , m_ids(connection, table)
    , m_table(table)
    , m_columnCount(int(columns.size()))
    , m_sql(insertText(table, columns, true))
    , m_insert(connection.database())
{
    platform::db::preparePositional(m_insert, m_sql, &connection);
}

void BulkWriter::add(int id, const QVariantList &values)
{
    if (values.size() != m_columnCount) {
        throw Error(QStringLiteral("%1: %2 values for %3 columns")
                        .arg(m_table)
                        .arg(values.size())
                        .arg(m_columnCount));
    }
    const platform::db::Dialect &dialect = m_connection.dialect();
    // A value whose marker differs from the prepared one (a text where a null was) prepares
    // the statement again.
    const QStringList markers = platform::db::parameterMarkers(dialect, QVariantList{id} + values);
    if (markers != m_markers) {
        m_insert = QSqlQuery(m_connection.database());
        platform::db::preparePositional(m_insert, m_sql, &m_connection, markers);
        m_markers = markers;
    }
    // Position 0 is the id, so column i binds at i + 1: two columns fill positions 0, 1 and 2.
    m_insert.bindValue(0, id);
    for (int i = 0; i < m_columnCount; ++i)
        m_insert.bindValue(i + 1, dialect.toDb(values.at(i)));
    m_ids.prepare();
    if (!m_insert.exec())
        throw Error(m_insert.lastError().text());
}

void BulkWriter::finish()
{
    // Releases the insert before m_ids sends its own statements on the same connection.
    m_insert.finish();
    m_ids.finish();
}

int scalarInt(Connection &connection, const QString &sql)
{
    platform::db::Query q(connection, sql);
    q.open();
    if (q.isEmpty() || q.fieldCount() == 0)
        return 0;
    return q.value(0, 0).toInt();
}

} // namespace demo
