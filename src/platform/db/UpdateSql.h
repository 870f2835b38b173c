#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace platform::db {

class Connection;
class DataSet;

// The insert, modify and delete statements that write a data set's cached changes. Parameters
// ":Field" take the row's current value, ":OLD_Field" its value as read.
class UpdateSql
{
public:
    QString insertSql;
    QString modifySql;
    QString deleteSql;

    // Writes every changed row of `set` in cached order (deletes first, then updates and inserts,
    // as the rows stand) on `connection`. The set itself is not touched: the caller commits its
    // transaction and then calls set.commitUpdates(). Returns, for each inserted row in order,
    // the id the database generated for it (the dialect's "last inserted id" of that insert).
    // Throws platform::Error on the first failing statement.
    QVector<qint64> apply(Connection &connection, DataSet &set) const;
};

} // namespace platform::db
