#pragma once

#include "platform/db/Query.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform::db {
class Connection;
}

namespace demo {

// Lets rows of one table be written with ids chosen by the writer, so the demo's ids are fixed
// and known. SQL Server: before each insert, prepare() switches the session's IDENTITY_INSERT to
// this table (a session may have it on for one table only, and writers of several tables may be
// alive at once). PostgreSQL: finish() moves the table's id sequence past the highest id. SQLite
// takes explicit ids as they are. prepare() and finish() throw on failure; the destructor only
// switches IDENTITY_INSERT off again.
class ExplicitIds
{
public:
    ExplicitIds(platform::db::Connection &connection, QString table);
    ~ExplicitIds();
    ExplicitIds(const ExplicitIds &) = delete;
    ExplicitIds &operator=(const ExplicitIds &) = delete;

    void prepare();
    void finish();

private:
    platform::db::Connection &m_connection;
    QString m_table;
};

// Writes demo rows of one table through a platform::db::Query with bound parameters: add() takes
// the id and the values of `columns` in their order.
class RowWriter
{
public:
    RowWriter(platform::db::Connection &connection, const QString &table, QStringList columns);

    void add(int id, const QVariantList &values);
    void finish() { m_ids.finish(); }

private:
    ExplicitIds m_ids;
    QString m_table;
    QStringList m_columns;
    platform::db::Query m_insert;
};

// The same for bulk data: one statement prepared once and executed per row with new values
// (the volume generator writes a million rows through it).
class BulkWriter
{
public:
    BulkWriter(platform::db::Connection &connection, const QString &table,
               const QStringList &columns);

    void add(int id, const QVariantList &values);
    void finish();

private:
    platform::db::Connection &m_connection;
    ExplicitIds m_ids;
    QString m_table;
    int m_columnCount;
    QString m_sql;          // the insert with named markers
    QSqlQuery m_insert;
    QStringList m_markers;  // of the prepared statement; empty: every marker "?"
};

// Reads one integer of a single-row query (0 for no row or null).
int scalarInt(platform::db::Connection &connection, const QString &sql);

} // namespace demo
