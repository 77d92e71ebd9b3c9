/*
 * Pairs each successful beginTrans with one commitTrans or rollbackTrans; m_active remembers that
 * a level is still owed its end.
 */
#include "platform/db/TransactionGuard.h"

#include "platform/db/Connection.h"

namespace db {

TransactionGuard::TransactionGuard(Connection& cnn) : m_cnn(cnn)
{
    m_active = m_cnn.beginTrans();
    m_failed = !m_active;
}

TransactionGuard::~TransactionGuard()
{
    if (m_active) {
        // Must precede end(), which clears m_active: rollback() would then skip failTrans.
        rollback();
        end();
    }
}

bool TransactionGuard::run(const QString& sql, const QVariantList& params)
{
    if (m_failed)
        return false;
    if (m_cnn.execute(sql, params))
        return true;
    rollback();
    return false;
}

bool TransactionGuard::commit()
{
    if (!m_active)
        return false;
    if (m_failed) {
        end();
        return false;
    }
    // Cleared before the attempt, so the destructor does not end this level a second time, even
    // when commitTrans fails.
    m_active = false;
    if (m_cnn.commitTrans())
        return true;
    m_failed = true;
    return false;
}

void TransactionGuard::rollback()
{
    m_failed = true;
    if (m_active)
        m_cnn.failTrans();
}

void TransactionGuard::end()
{
    m_active = false;
    m_cnn.rollbackTrans();  // keeps the failure in errors()
}

}  // namespace db
