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

// One of the three statements, prepared once and bound again for every row it writes. Where
// the dialect gives a value's marker a type of its own, a row whose values need other markers
// than the last prepares the statement again.
class Statement
{
public:
    Statement(Connection &connection, const QString &sql)
        : m_connection(connection)
        , m_sql(sql)
        , m_query(connection.database())
    {
        m_names = preparePositional(m_query, sql, &connection);
    }

    // Binds the row's values (":OLD_Field" its value as read) and runs the statement; the query
    // is left on the statement's result.
    QSqlQuery &run(const DataSet &set, int cachedRow)
    {
        QVariantList values;
        for (const QString &name : std::as_const(m_names))
            values << valueOf(set, cachedRow, name);
        const QStringList markers = parameterMarkers(m_connection.dialect(), values);
        if (markers != m_markers) {
            m_query = QSqlQuery(m_connection.database());
            preparePositional(m_query, m_sql, &m_connection, markers);
            m_markers = markers;
        }
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, m_connection.dialect().toDb(values.at(i)));
        if (!execStatement(m_connection, m_query))
            throw m_connection.failure(m_query.lastError());
        return m_query;
    }

private:
    static QVariant valueOf(const DataSet &set, int cachedRow, const QString &name)
    {
        // The prefix decides, in any letter case: OLD_Price looks up field Price and gives its old
        // value, while Price gives the current one. A name the set lacks throws instead of binding
        // null.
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
    }

    Connection &m_connection;
    QString m_sql;
    QSqlQuery m_query;
    QStringList m_names;
    QStringList m_markers; // empty: every marker "?"
};

} // namespace

QVector<qint64> UpdateSql::apply(Connection &connection, DataSet &set) const
{
    set.post();
    QVector<qint64> ids;
    std::unique_ptr<Statement> del, mod, ins, lastId;
    const QString insertBatch = connection.dialect().insertReturningIdSql(insertSql);
    // Deletes go first, so a line removed and loaded again does not meet its old self.
    for (int r = 0; r < set.cachedRowCount(); ++r) {
        if (set.cachedRowState(r) != DataSet::RowState::Deleted)
            continue;
        if (deleteSql.isEmpty())
            throw Error(QStringLiteral("No delete statement for the cached changes"));
        if (!del)
            del = std::make_unique<Statement>(connection, deleteSql);
        del->run(set, r);
    }
    for (int r = 0; r < set.cachedRowCount(); ++r) {
        const DataSet::RowState state = set.cachedRowState(r);
        if (state == DataSet::RowState::Modified) {
            if (modifySql.isEmpty())
                throw Error(QStringLiteral("No modify statement for the cached changes"));
            if (!mod)
                mod = std::make_unique<Statement>(connection, modifySql);
            mod->run(set, r);
        } else if (state == DataSet::RowState::Inserted) {
            if (insertSql.isEmpty())
                throw Error(QStringLiteral("No insert statement for the cached changes"));
            if (!insertBatch.isEmpty()) {
                // The id can only be read in the insert's own batch.
                if (!ins)
                    ins = std::make_unique<Statement>(connection, insertBatch);
                QSqlQuery &q = ins->run(set, r);
                bool found = false;
                do {
                    if (q.isSelect() && q.next()) {
                        ids.append(q.value(0).toLongLong());
                        found = true;
                        break;
                    }
                } while (q.nextResult());
                q.finish(); // no result stays open on the connection
                if (!found)
                    throw Error(QStringLiteral("The insert did not return the id it generated"));
                continue;
            }
            if (!ins)
                ins = std::make_unique<Statement>(connection, insertSql);
            ins->run(set, r);
            if (!lastId)
                lastId = std::make_unique<Statement>(connection,
                                                     connection.dialect().lastInsertIdSql({}));
            QSqlQuery &idq = lastId->run(set, r);
            if (!idq.next())
                throw Error(idq.lastError().text());
            ids.append(idq.value(0).toLongLong());
            idq.finish();
        }
    }
    return ids;
}

} // namespace platform::db
