#include "ledger/LedgerSql.h"

#include "core/Globals.h"
#include "ledger/JournalError.h"
#include "platform/db/Connection.h"
#include "platform/db/PlannerStatistics.h"
#include "platform/db/Recordset.h"

namespace ledger {

LedgerSql& LedgerSql::scope(const QString& alias)
{
    *this << QStringLiteral(" ") << alias << QStringLiteral("PTID=");
    bind(sPTID);
    *this << QStringLiteral(" and ") << alias << QStringLiteral("LOID=");
    bind(sLOID);
    return *this;
}

LedgerSql& LedgerSql::bindNumber(const QVariant& value)
{
    m_text += foldedNumber(QStringLiteral("?"));
    m_params << value;
    return *this;
}

QString foldedNumber(const QString& expression) { return oCnn->dialect().foldedOrder(expression); }

QString sameNumber(const QString& journalNumber, const QString& other)
{
    return foldedNumber(journalNumber) + QLatin1Char('=') + foldedNumber(other);
}

void withoutNestedLoops(const std::function<void()>& statements)
{
    if (!db::withoutNestedLoops(*oCnn, [&] {
            statements();
            return true;
        }))
        LedgerSql::refuse(oCnn->errorText());
}

void LedgerSql::run() const
{
    sSQL = m_text;
    // Inside the caller's transaction a failure gives the whole transaction up (refuse), so the statement
    // needs no savepoint of its own and is prepared once per connection: a run over thousands of documents
    // repeats the same few texts with other values.
    const bool ok = oCnn->transactionDepth() > 0 ? oCnn->cachedStatement(m_text)->run(m_params)
                                                 : oCnn->execute(m_text, m_params);
    if (!ok)
        refuse(oCnn->errorText());
}

std::unique_ptr<db::Recordset> LedgerSql::rows() const
{
    sSQL = m_text;
    auto rs = oCnn->query(m_text, m_params);
    if (!rs->isOpen())
        refuse(oCnn->errorText());
    return rs;
}

void LedgerSql::requireTransaction(const char* who)
{
    if (!oCnn || oCnn->transactionDepth() == 0)
        throw JournalError(QStringLiteral("%1 runs only inside its caller's transaction").arg(QLatin1String(who)));
}

void LedgerSql::refuse(const QString& text)
{
    if (oCnn)
        oCnn->failTrans();
    throw JournalError(text);
}

}  // namespace ledger
