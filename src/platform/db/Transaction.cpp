/*
 * Ties a database transaction to a scope. The constructor notes whether it started the transaction
 * or joined a running one, and that decides whether ending the guard reaches the server or only
 * informs the outermost guard.
 */
#include "Transaction.h"

#include "Connection.h"

#include "platform/core/Error.h"

namespace platform::db {

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    if (m_connection.inTransaction())
        return;
    m_connection.startTransaction();
    m_outermost = true;
}

Transaction::~Transaction()
{
    if (!m_done)
        rollback();
}

CommitOutcome Transaction::commit()
{
    if (m_done)
        throw Error(QStringLiteral("The transaction on %1 has ended already")
                        .arg(m_connection.name()));
    // Set before anything below can throw, so the destructor does not roll back a second time.
    m_done = true;
    if (!m_outermost)
        return CommitOutcome::Confirmed;
    if (m_connection.transactionFailed()) {
        m_connection.rollback();
        throw Error(QStringLiteral("The transaction on %1 was rolled back: a part of it failed")
                        .arg(m_connection.name()));
    }
    try {
        return m_connection.commit();
    } catch (...) {
        // The connection must not stay in a transaction after a refused commit; the original error
        // still reaches the caller.
        m_connection.rollback();
        throw;
    }
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    if (m_outermost)
        m_connection.rollback();
    else
        m_connection.markTransactionFailed();
}

} // namespace platform::db
