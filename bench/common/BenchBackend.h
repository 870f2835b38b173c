#pragma once

// The backend a database benchmark runs on: "--backend sqlite|postgresql" (SQLite when not
// given). PostgreSQL is the test server named by RPQLX_TEST_PG (scripts/pg-test-server.sh env);
// the benchmark's databases are made and dropped there by the test workspace.

#include "fixtures/Workspace.h"

#include <QStringList>
#include <QTextStream>

#include <cstdlib>

namespace bench {

// Removes "--backend NAME" from `args` and returns the backend. Ends the program with exit code
// 2 and a message saying why for an unknown name or a PostgreSQL server that is not there.
inline platform::db::Backend takeBackend(QStringList &args, const char *program)
{
    platform::db::Backend backend = platform::db::Backend::SQLite;
    QTextStream err(stderr);
    // std::exit runs no destructor: every message ends with Qt::endl, which flushes.
    const int at = args.indexOf(QStringLiteral("--backend"));
    if (at < 0)
        return backend;
    if (at + 1 >= args.size()) {
        err << program << ": --backend needs sqlite or postgresql" << Qt::endl;
        std::exit(2);
    }
    const QString name = args.at(at + 1);
    args.remove(at, 2);
    try {
        backend = platform::db::backendFromName(name);
    } catch (const platform::Error &e) {
        err << program << ": " << e.message() << Qt::endl;
        std::exit(2);
    }
    if (backend != platform::db::Backend::SQLite && backend != platform::db::Backend::PostgreSQL) {
        err << program << ": the benchmark runs on sqlite or postgresql" << Qt::endl;
        std::exit(2);
    }
    const QString reason = fixtures::unavailableReason(backend);
    if (!reason.isEmpty()) {
        err << program << ": " << reason << Qt::endl;
        std::exit(2);
    }
    return backend;
}

} // namespace bench
