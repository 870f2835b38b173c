#include "UpdateSql.h"

#include "Connection.h"
#include "DataSet.h"
#include "Dialect.h"
#include "Query.h"

#include "platform/core/Error.h"

#include <QSqlError>
#include <QSqlQuery>

namespace platform::db {

namespace {

// Runs `sql` for one cached row; `q` is left on the statement's last result.
void run(QSqlQuery &q, Connection &connection, const QString &sql, const DataSet &set,
         int cachedRow)
{
    prepareAndBind(connection, q, sql, [&](const QString &name) -> QVariant {
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            const int f = set.fieldIndex(name.mid(4));
            if (f < 0)
                throw Error(QStringLiteral("Field '%1' not found").arg(name.mid(4)));
            return set.cachedOldValue(cachedRow, f);
        }
        const int f = set.fieldIndex(name);
        if (f < 0)
            throw Error(QStringLiteral("Field '%1' not found").arg(name));
        return set.cachedValue(cachedRow, f);
    });
    if (!q.exec())
        throw Error(q.lastError().text());
}

void run(Connection &connection, const QString &sql, const DataSet &set, int cachedRow)
{
    QSqlQuery q(connection.database());
    run(q, connection, sql, set, cachedRow);
}

qint64 insertRow(Connection &connection, const QString &insertSql, const DataSet &set,
                 int cachedRow)
{
    const QString batch = connection.dialect().insertReturningIdSql(insertSql);
    if (!batch.isEmpty()) {
        QSqlQuery q(connection.database());
        run(q, connection, batch, set, cachedRow);
        do {
            if (q.isSelect() && q.next())
                return q.value(0).toLongLong();
        } while (q.nextResult());
        throw Error(QStringLiteral("The insert did not return the id it generated"));
    }
    run(connection, insertSql, set, cachedRow);
    QSqlQuery idq(connection.database());
    if (!idq.exec(connection.dialect().lastInsertIdSql(QString())) || !idq.next())
        throw Error(idq.lastError().text());
    return idq.value(0).toLongLong();
}

} // namespace

QVector<qint64> UpdateSql::apply(Connection &connection, DataSet &set) const
{
    set.post();
    QVector<qint64> ids;
    // Deletes go first, so a line removed and loaded again does not meet its old self.
    for (int r = 0; r < set.cachedRowCount(); ++r) {
        if (set.cachedRowState(r) == DataSet::RowState::Deleted) {
            if (deleteSql.isEmpty())
                throw Error(QStringLiteral("No delete statement for the cached changes"));
            run(connection, deleteSql, set, r);
        }
    }
    for (int r = 0; r < set.cachedRowCount(); ++r) {
        const DataSet::RowState state = set.cachedRowState(r);
        if (state == DataSet::RowState::Modified) {
            if (modifySql.isEmpty())
                throw Error(QStringLiteral("No modify statement for the cached changes"));
            run(connection, modifySql, set, r);
        } else if (state == DataSet::RowState::Inserted) {
            if (insertSql.isEmpty())
                throw Error(QStringLiteral("No insert statement for the cached changes"));
            ids.append(insertRow(connection, insertSql, set, r));
        }
    }
    return ids;
}

} // namespace platform::db
