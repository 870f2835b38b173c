/*
 * Reads declared text lengths through the dialect's catalogue query; names are trimmed and
 * upper-cased both when stored and when looked up, so "docCode " finds DOCCODE.
 */
#include "ColumnLengths.h"

#include "Connection.h"
#include "Dialect.h"
#include "Query.h"

namespace platform::db {

QHash<QString, int> textColumnLengths(Connection &db, const QString &table)
{
    Query q(db, db.dialect().textColumnLengthsSql(table));
    q.open();
    QHash<QString, int> lengths;
    for (int row = 0; row < q.rowCount(); ++row) {
        const int length = q.value(row, 1).toInt();
        // A null length converts to 0 and is skipped.
        if (length > 0)
            lengths.insert(q.value(row, 0).toString().trimmed().toUpper(), length);
    }
    return lengths;
}

int lengthOf(const QHash<QString, int> &lengths, const QString &column)
{
    return lengths.value(column.trimmed().toUpper(), 0);
}

} // namespace platform::db
