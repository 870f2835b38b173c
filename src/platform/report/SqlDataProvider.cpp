#include "DataProvider.h"

#include "platform/core/Error.h"
#include "platform/db/Adapter.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/QueryOnly.h"

#include <QScopeGuard>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace platform::report {

void SqlDataProvider::read(const DataSetDef &dataSet, const ParameterValue &parameter,
                           RowSink &sink)
{
    // Forward only, so that the drivers fetch the rows as they are read (PostgreSQL's in
    // single-row mode) instead of the whole result first.
    // A template is a file anyone may edit: its data sets may only read. A statement that is
    // not one query is refused before it runs, and where the backend can, it runs in a
    // read-only transaction that is rolled back afterwards, so that nothing it does stays (a
    // session setting either).
    const QString notAQuery = db::notAQueryReason(dataSet.sql);
    if (!notAQuery.isEmpty())
        throw Error(QStringLiteral("Data set \"%1\": %2").arg(dataSet.name, notAQuery));
    const bool readOnly = m_connection.startReadOnlyTransaction();
    auto endReading = qScopeGuard([&] {
        if (readOnly)
            m_connection.rollback();
    });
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
