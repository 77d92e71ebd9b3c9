#pragma once

#include <QString>
#include <QVariantList>
#include <QtGlobal>

// One transaction on the program's connection for a save that writes several statements: begun when
// constructed, rolled back when destroyed unless committed, so an early return leaves nothing half-written.
// The first statement that fails ends the write: the transaction is rolled back at once and later calls do
// nothing.
//
// Failures are reported in one of two ways, chosen by the caller:
// - SharedError: the provider's errors land in the shared error state (as Execute leaves them), for the
//   caller's IsExists and IsError; the state is cleared when the transaction begins;
// - Alert: the error's description is shown with SayAlert and the shared error state is not touched.
class WriteTransaction {
public:
    enum class Report { SharedError, Alert };

    explicit WriteTransaction(Report report = Report::SharedError);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    // Puts the statement into sSQL and runs it; false once anything has failed.
    bool run(const QString& sql);
    // The same with the statement's values bound to its '?' placeholders.
    bool run(const QString& sql, const QVariantList& params);
    // A failure found by the program itself (a value it cannot write): rolls back and reports it.
    void fail(qint32 number, const QString& message);
    bool commit();
    bool failed() const { return m_failed; }

private:
    void failFromConnection();
    void rollback();

    Report m_report;
    bool m_open = false;
    bool m_failed = false;
    bool m_committed = false;
};
