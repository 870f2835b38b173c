#include "DataProvider.h"

#include "platform/core/Error.h"
#include "platform/db/Adapter.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace platform::report {

void SqlDataProvider::read(const DataSetDef &dataSet, const ParameterValue &parameter,
                           RowSink &sink)
{
    // Forward only, so that the drivers fetch the rows as they are read (PostgreSQL's in
    // single-row mode) instead of the whole result first.
    const QSqlDatabase session = m_connection.database();
    QSqlQuery q(session);
    q.setForwardOnly(true);
    db::prepareAndBind(m_connection, q, dataSet.sql, parameter);
    if (!db::execStatement(m_connection, q))
        throw m_connection.failure(q.lastError());
    sink.setFields(db::fieldNamesOf(q));
    const QSqlRecord fields = q.record();
    const db::Adapter &adapter = m_connection.adapter();
    while (q.next()) {
        QVector<QVariant> row;
        adapter.readRow(q, fields, row);
        sink.append(std::move(row));
    }
    if (q.lastError().isValid())
        throw m_connection.failure(q.lastError());
}

} // namespace platform::report
