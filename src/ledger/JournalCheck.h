#pragma once

#include <QString>

#include <functional>

// The journal check of one month at the login company and location: each check is one read-only statement
// that returns only the documents whose amounts disagree with their journal lines on the run's link account
// (PIUTANG for the receivable run, HUTANG for the payable run) or with the documents they rest on. A finding
// is one text line: the check's label, the document number, and " | " + each amount as Data2Str writes it.
// Each run ends with the balance of the journals it reads: every journal of the month under the run's module
// ids (sales, returns, cancellations, receivable invoices and credit notes; receipts, purchase returns,
// payable invoices and debit notes) whose debits and credits differ is listed with both sums.
//
// A document's journal is the one of the same company, location and number. Amounts are compared exactly as
// the database computes them, without tolerance; a compared amount that is missing lists nothing.
namespace ledger {

struct JournalCheckResult {
    bool ok = true;
    QString failedSql;  // the statement of the check that failed
    QString error;      // the database's text
};

struct JournalCheckSink {
    std::function<void(const QString& line)> addLine;
    // The number of rows of the sales (or purchase-free) first check of the receivable run, before its rows.
    std::function<void(int rows)> firstCheckRows;
    std::function<void()> firstCheckRow;
};

// Runs every check of the receivable (payable false) or payable run for month `month` of `year`, writing the
// heading lines and findings to the sink in order. A failing statement stops the run: the lines written so
// far stay, no closing line follows, and the result names the statement.
JournalCheckResult runJournalCheck(bool payable, int month, int year, const JournalCheckSink& sink);

}  // namespace ledger
