#include "DataProvider.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QSqlError>
#include <QSqlQuery>

namespace platform::report {

DataTable SqlDataProvider::open(const DataSetDef &dataSet, const ParameterValue &parameter)
{
    QSqlQuery q(m_connection.database());
    q.setForwardOnly(true);
    db::prepareAndBind(m_connection, q, dataSet.sql, parameter);
    if (!q.exec())
        throw m_connection.failure(q.lastError());
    DataTable t;
    t.fields = db::fieldNamesOf(q);
    t.rows = db::readAllRows(q);
    return t;
}

} // namespace platform::report
