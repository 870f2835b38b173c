#pragma once

#include <QString>

namespace platform::db {

// Whether `sql` is one query and nothing else, on every backend: a single statement (a ';' may
// only end it) that begins with SELECT or WITH and holds none of the words that write, change
// the session or end a transaction (INSERT, UPDATE, DELETE, MERGE, INTO, CREATE, DROP, ALTER,
// TRUNCATE, GRANT, REVOKE, EXEC, EXECUTE, CALL, DO, SET, PRAGMA, ATTACH, DETACH, VACUUM,
// REINDEX, COPY, LOCK, BEGIN, COMMIT, ROLLBACK, SAVEPOINT, RELEASE), outside quoted texts, quoted
// names and comments. Statements from outside the program (a report template's data sets) pass
// it before they run. Returns why it is not; empty when it is.
QString notAQueryReason(const QString &sql);

} // namespace platform::db
