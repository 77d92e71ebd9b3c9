#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The transfer of a closed period to the finance application's tables: the payable validations, the
// receivable validations (both of the login company and location) or the journals of the transferred module
// ids (of the login company, every location). Each run deletes the target's earlier copy of the period and
// copies the current rows, four statements in one transaction, so running twice equals running once.
//
// The finance target is named by the operator: on PostgreSQL a schema of that name in the working database, on
// SQLite a database file of that name (with the working file's suffix) in the working file's folder, attached
// under that name for the run. The name must be made of identifier characters, must exist and must not be the
// working database or schema; it enters statements only as a quoted identifier. Its tables are described in
// finance_target.sql.
//
// On SQLite the connection runs in WAL, where a transaction over attached files is not atomic: the run
// switches the working file to a rollback journal before it attaches the target, and back to WAL after it has
// detached it, so the copy stays all-or-nothing across both files.
namespace ledger {

enum class TransferKind { PayableValidations, ReceivableValidations, Journals };

// The journal module ids that reach the finance side.
const QStringList& transferredModules();

struct TransferResult {
    bool ok = false;
    bool refused = false;  // stopped before the transaction: the name, or journals whose numbers clash
    QString message;       // the refusal or the database's text
};

// Why the name cannot be the finance target, or an empty text when it can (after trimming).
QString financeTargetRefusal(const QString& name);

// The journal numbers of [from, to] and the transferred modules that another location of the login company
// holds as well (the finance side would merge or refuse them). *ok, when given, tells whether they could be read.
QStringList sharedJournalNumbers(const QDate& from, const QDate& to, bool* ok = nullptr);

TransferResult transferToFinance(TransferKind kind, const QString& name, const QDate& from, const QDate& to);

}  // namespace ledger
