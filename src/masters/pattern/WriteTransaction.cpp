#include "masters/pattern/WriteTransaction.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/ApprovalGuard.h"
#include "platform/db/Connection.h"

namespace {

// The program's connection, opened again first when it was closed, as every statement of the service
// object does; the report mode decides whether the shared error state starts clean.
db::Connection& openedConnection(WriteTransaction::Report report)
{
    if (report == WriteTransaction::Report::SharedError)
        nErrNo = 0;
    if (!oCnn->isOpen()) {
        // A write that tells its own failure leaves the shared error state as it found it: a connection that
        // cannot be opened is told once, by the write (its BEGIN meets the closed connection), and not again by
        // the next step that looks at the shared state.
        const qint32 number = nErrNo;
        const QString message = sErrMsg;
        oSystem->OpenCnn(*oCnn);
        if (report == WriteTransaction::Report::Alert) {
            nErrNo = number;
            sErrMsg = message;
        }
    }
    sSQL = QStringLiteral("BEGIN TRANSACTION");
    return *oCnn;
}

}  // namespace

WriteTransaction::WriteTransaction(Report report)
    : m_report(report), m_failuresAtStart(db::Connection::failureCount()), m_guard(openedConnection(report))
{
    if (!m_guard.active())
        reportFromConnection();
}

WriteTransaction::WriteTransaction(Report report, const QString& document)
    : m_report(report), m_document(document), m_failuresAtStart(db::Connection::failureCount()),
      m_guard(openedConnection(report))
{
    if (!m_guard.active())
        reportFromConnection();
}

bool WriteTransaction::run(const QString& sql) { return run(sql, {}); }

bool WriteTransaction::run(const QString& sql, const QVariantList& params)
{
    if (m_guard.failed())
        return false;
    sSQL = sql;
    if (m_guard.run(sql, params))
        return true;
    reportFromConnection();
    return false;
}

bool WriteTransaction::holdUnchanged(const QString& select, const QVariantList& params)
{
    if (m_guard.failed())
        return false;
    sSQL = select + m_guard.connection().dialect().forUpdate();
    const auto held = m_guard.connection().query(sSQL, params);
    if (!held || !held->isOpen()) {
        if (m_report == Report::SharedError) {
            reportFromConnection();
            m_guard.rollback();
        } else {
            fail(0, m_guard.connection().errorText());
        }
        return false;
    }
    if (!held->Eof())
        return true;
    m_guard.rollback();
    oSystem->SayAlert(ApprovalGuard::staleText(m_document));
    return false;
}

void WriteTransaction::fail(qint32 number, const QString& message)
{
    if (m_guard.failed())
        return;
    m_guard.rollback();
    if (m_report == Report::Alert) {
        // A message of the program's own is shown as it is: the connection's last errors, which would word it as
        // a clash or a lost connection, may be those of earlier work.
        oSystem->SayAlert(failure::holdsDatabaseText(message) ? alertText(message) : message);
        return;
    }
    nErrNo = number;
    sErrMsg = message;
}

bool WriteTransaction::commit()
{
    if (m_guard.failed())
        return false;
    sSQL = QStringLiteral("COMMIT");
    if (m_guard.commit())
        return true;
    reportFromConnection();
    return false;
}

void WriteTransaction::reportFromConnection()
{
    if (m_report == Report::SharedError)
        oSystem->SetError(m_guard.connection());
    else
        oSystem->SayAlert(alertText(m_guard.connection().errorText()));
}

QString WriteTransaction::alertText(const QString& raw) const
{
    if (m_document.isEmpty())
        return raw;
    return clash::operatorText(m_document, raw, db::Connection::isClash(m_guard.connection().errors()));
}
