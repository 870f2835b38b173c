#pragma once

#include <QHash>
#include <QString>

namespace platform::db {

class Connection;

// The declared lengths of the text columns of `table` on `db`, read from the database's own
// catalogue (the schema is the one source of the sizes), keyed by the column's name in upper
// case. Columns without a declared length (SQLite's TEXT, SQL Server's MAX) are not listed.
// Throws platform::Error when the catalogue cannot be read.
QHash<QString, int> textColumnLengths(Connection &db, const QString &table);

// The length of `column` in `lengths` (any case), or 0 when it has none.
int lengthOf(const QHash<QString, int> &lengths, const QString &column);

} // namespace platform::db
