#pragma once

class QSqlDriver;

#include <memory>

namespace platform::db {

// The client side of the PostgreSQL query time-out: one thread that watches the statements
// running on the user-interface thread. A statement whose answer has not come `seconds` after
// it was sent has its session's socket shut down, so the waiting call returns at once with a
// lost connection (which fails its transaction) instead of waiting for a network that went
// quiet; the server, which ends the statement itself at the same time-out, then frees the
// session's locks when it notices the socket gone.
//
// watch() returns the guard of one statement: the watch ends when it is destroyed. It returns
// null when `seconds` is 0 or the session's socket cannot be found (a driver without a libpq
// handle), and the statement then runs unwatched.
std::shared_ptr<void> watchStatement(const QSqlDriver *driver, int seconds);

} // namespace platform::db
