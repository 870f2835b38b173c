#pragma once

namespace platform::db {

class Connection;
enum class CommitOutcome;

// One explicit transaction as a scope: the constructor starts it, commit() commits it, and
// leaving the scope any other way (an early return, an exception) rolls it back. Every write
// path of the program opens its transaction through this guard.
//
// Nesting: a guard made while the connection already has a transaction joins it instead of
// starting another; only the outermost guard commits or rolls back. An inner guard left without
// commit() marks the whole transaction as failed: the outermost guard's commit() then rolls
// back and throws, so a part that failed can never be committed by the whole.
//
// commit() throws platform::Error when the server refuses it (the transaction is then rolled
// back), and when its answer was lost and the server did not commit it or could not be asked
// (Connection::commit()); it returns ConfirmedAfterLostAnswer when the answer was lost and the
// server, asked again, had committed it. An inner guard's commit() returns Confirmed. The
// destructor never throws.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    CommitOutcome commit();
    // Ends the transaction now with a rollback (an inner guard: marks it failed).
    void rollback();
    bool outermost() const { return m_outermost; }

private:
    Connection &m_connection;
    bool m_outermost = false;
    bool m_done = false;
};

} // namespace platform::db
