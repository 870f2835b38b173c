#include "DataProvider.h"

#include "platform/core/Error.h"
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
    QSqlQuery q(m_connection.database());
    q.setForwardOnly(true);
    db::prepareAndBind(m_connection, q, dataSet.sql, parameter);
    if (!q.exec())
        throw m_connection.failure(q.lastError());
    sink.setFields(db::fieldNamesOf(q));
    const int fields = q.record().count();
    while (q.next()) {
        QVector<QVariant> row(fields);
        for (int f = 0; f < fields; ++f)
            row[f] = q.value(f);
        sink.append(std::move(row));
    }
    if (q.lastError().isValid())
        throw m_connection.failure(q.lastError());
}

} // namespace platform::report
