/*
 * Finds the adapter for a backend value or a setting's name, and holds the default way to read a
 * row and to run a statement without rows. The name lookup goes through of(), so a backend is
 * reached by the same route either way.
 */
#include "Adapter.h"

#include "mssql/SqlServerAdapter.h"
#include "postgresql/PostgresAdapter.h"
#include "Query.h"
#include "sqlite/SqliteAdapter.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace platform::db {

const Adapter &Adapter::of(Backend backend)
{
    switch (backend) {
    case Backend::SQLite: return sqliteAdapter();
    case Backend::SqlServer: return sqlServerAdapter();
    case Backend::PostgreSQL: return postgresAdapter();
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return sqliteAdapter();
}

const Adapter *Adapter::named(const QString &name)
{
    const QString n = name.trimmed();
    for (Backend b : {Backend::SQLite, Backend::SqlServer, Backend::PostgreSQL}) {
        const Adapter &a = of(b);
        if (a.name().compare(n, Qt::CaseInsensitive) == 0
            || a.aliases().contains(n, Qt::CaseInsensitive))
            return &a;
    }
    return nullptr;
}

void Adapter::readRow(QSqlQuery &query, const QSqlRecord &fields, QVector<QVariant> &row) const
{
    row.resize(fields.count());
    for (int f = 0; f < fields.count(); ++f)
        row[f] = query.value(f);
}

void Adapter::executeDirect(Connection &connection, QSqlDatabase db, const QString &sql) const
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!execStatement(connection, q, sql))
        throw connection.failure(q.lastError());
    // Frees the result now, so that it does not stay open on the session.
    q.finish();
}

} // namespace platform::db
