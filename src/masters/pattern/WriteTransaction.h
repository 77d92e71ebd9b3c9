#pragma once

#include "platform/db/TransactionGuard.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>

// A save of the program's connection (oCnn) in one db::TransactionGuard, with the failure reported the way
// the windows expect. It adds nothing to the guard's rules (begun when constructed, rolled back when destroyed
// unless committed, nesting, an inner failure dooming the outermost transaction; see TransactionGuard.h):
// the first statement that fails ends the write, the transaction is rolled back at once, and later calls do
// nothing.
//
// Failures are reported in one of two ways, chosen by the caller:
// - SharedError: the provider's errors land in the shared error state (as Execute leaves them), for the
//   caller's IsExists and IsError; the state is cleared when the transaction begins;
// - Alert: the error's description is shown with SayAlert and the shared error state is not touched. When the
//   write names its document, a clash with another workstation (a lock wait that timed out, a key taken
//   meanwhile) is shown in the system's own words naming it instead (core/Clash.h), the database's text going
//   to the log.
// sSQL holds the last statement run, for the error texts.
class WriteTransaction {
public:
    enum class Report { SharedError, Alert };

    explicit WriteTransaction(Report report = Report::SharedError);
    // `document`: how the operator's messages name what is written ("Order Pembelian OP-0001").
    WriteTransaction(Report report, const QString& document);
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    // Puts the statement into sSQL and runs it; false once anything has failed.
    bool run(const QString& sql);
    // The same with the statement's values bound to its '?' placeholders.
    bool run(const QString& sql, const QVariantList& params);
    // Holds the document's header row until the commit (`select` gets Dialect::forUpdate; it names the row in
    // the state the write needs, e.g. not posted) and tells whether the row answered. When none does, another
    // workstation changed or removed the document since it was shown: the write is given up (rolled back) and
    // the operator told "<document> telah diubah di komputer lain sejak ditampilkan, periksa kembali...!!!"
    // (ApprovalGuard::staleText). A failure of the select is reported as a statement's.
    bool holdUnchanged(const QString& select, const QVariantList& params);
    // A failure found by the program itself (a value it cannot write): rolls back and reports it.
    void fail(qint32 number, const QString& message);
    bool commit();
    bool failed() const { return m_guard.failed(); }
    // db::Connection::failureCount() as the write began: a failure counted after it is the write's own.
    quint64 failuresAtStart() const { return m_failuresAtStart; }

private:
    void reportFromConnection();
    // A failure's text as the operator is shown it (see Alert above).
    QString alertText(const QString& raw) const;

    Report m_report;
    QString m_document;
    quint64 m_failuresAtStart;  // counted before the transaction begins, so a failed BEGIN is the write's own
    db::TransactionGuard m_guard;
};
