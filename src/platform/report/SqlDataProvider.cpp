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

SqlDataProvider::SqlDataProvider(db::Connection &connection)
    : m_connection(connection)
{
}

SqlDataProvider::~SqlDataProvider() = default;

void SqlDataProvider::read(const DataSetDef &dataSet, const ParameterValue &parameter,
                           RowSink &sink)
{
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
    // A detail set is read once per row of its master: its statement is prepared once (on
    // PostgreSQL a prepare and a deallocation less per trip). Forward only, so that the drivers
    // fetch the rows as they are read instead of the whole result first.
    std::unique_ptr<db::ReusedStatement> &statement = m_statements[dataSet.sql];
    if (!statement)
        statement = std::make_unique<db::ReusedStatement>(m_connection);
    QSqlQuery &q = statement->run(dataSet.sql, parameter);
    // No result stays open between reads (SQL Server would refuse the next statement), and none
    // past the read-only transaction's end.
    const auto close = qScopeGuard([&] { q.finish(); });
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
