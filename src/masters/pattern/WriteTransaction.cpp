#include "masters/pattern/WriteTransaction.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

WriteTransaction::WriteTransaction(Report report) : m_report(report)
{
    if (m_report == Report::SharedError)
        nErrNo = 0;
    if (!oCnn->isOpen())
        oSystem->OpenCnn(*oCnn);
    sSQL = QStringLiteral("BEGIN TRANSACTION");
    m_open = oCnn->beginTrans();
    if (!m_open)
        failFromConnection();
}

WriteTransaction::~WriteTransaction()
{
    if (m_open && !m_committed)
        rollback();
}

bool WriteTransaction::run(const QString& sql)
{
    if (m_failed)
        return false;
    sSQL = sql;
    if (oCnn->execute(sSQL))
        return true;
    failFromConnection();
    return false;
}

bool WriteTransaction::run(const QString& sql, const QVariantList& params)
{
    if (m_failed)
        return false;
    sSQL = sql;
    if (oCnn->execute(sql, params))
        return true;
    failFromConnection();
    return false;
}

void WriteTransaction::fail(qint32 number, const QString& message)
{
    if (m_failed)
        return;
    m_failed = true;
    rollback();
    if (m_report == Report::Alert) {
        oSystem->SayAlert(message);
        return;
    }
    nErrNo = number;
    sErrMsg = message;
}

bool WriteTransaction::commit()
{
    if (m_failed)
        return false;
    sSQL = QStringLiteral("COMMIT");
    if (oCnn->commitTrans()) {
        m_committed = true;
        return true;
    }
    m_open = false;  // a failed commit has rolled back already
    failFromConnection();
    return false;
}

void WriteTransaction::failFromConnection()
{
    m_failed = true;
    const QString text = oCnn->errorText();
    if (m_report == Report::SharedError)
        oSystem->SetError(*oCnn);
    rollback();
    if (m_report == Report::Alert)
        oSystem->SayAlert(text);
}

void WriteTransaction::rollback()
{
    if (!m_open)
        return;
    oCnn->rollbackTrans();
    m_open = false;
}
