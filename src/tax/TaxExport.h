#pragma once

#include "tax/TaxFormat.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The exports of the tax export window, apart from the window: each reads its rows, feeds them to the record
// formatters (TaxFormat.h) and writes its file or files (ExportFiles: temporary names until the run is through).
//
// The output-tax exports mark what they wrote only at the end: once every file is complete, every invoice
// written gets ISDO = 1 in one transaction, and only then do the files take their final names. A failure at any
// point (a database error, a NULL amount, a write error, the marks) leaves no invoice marked and no file under
// its final name. A rerun writes the same invoices again (the selection does not look at the mark).
//
// The selections are ordered (tax date, invoice, tax number) so that a rerun writes the same file.
namespace tax {

enum class ExportKind { InputTax, OutputTax, OutputTax2025, StockList, Partners, PartnerContacts, PartnerTaxes };

struct ExportRequest {
    QString folder;
    QDate from, to;  // the period of tax dates, both days included
    QDateTime now;   // the run's clock, for the file names
    std::function<void(int value, int maximum)> progress;
};

struct ExportOutcome {
    bool ok = false;
    QString error;         // the operator's message when not ok
    QStringList files;     // the paths written
    QStringList invoices;  // output tax: the invoices written (and marked)
    // Output tax, either layout: the invoices written whose buyer has no tax number (their buyer's tax fields
    // empty), for the operator to complete before the file is uploaded.
    QStringList withoutBuyerTaxNumber;
};

// The paths a run writes (the window shows them all before it asks).
QStringList exportPaths(ExportKind kind, const ExportRequest& request);
// The rows the window's grid shows for a run: the selection of the invoices, or of the master table.
QString gridSelection(ExportKind kind);
QVariantList gridParameters(ExportKind kind, const ExportRequest& request);

ExportOutcome runExport(ExportKind kind, const ExportRequest& request);

// The partner's tax identity in force: the newest by FTglKukuh, then FTglKuasa (a missing date counting as
// the oldest). `found` false (and every text empty) without one; NULL texts are empty. `ok` false when the
// look-up failed (the database's text in oCnn->errorText()).
fmt::Identity newestIdentity(const QString& bpId, bool* found = nullptr, bool* ok = nullptr);

}  // namespace tax
