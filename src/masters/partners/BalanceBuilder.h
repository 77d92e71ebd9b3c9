#pragma once

#include "masters/pattern/MasterData.h"

#include <QDate>
#include <QString>

namespace db {
class Recordset;
}

// The partner balances of the login company and location, built on the server in a work table of the session:
// the summary (one row per partner and currency: opening, what arose and what was settled in a date range)
// and the account card (per partner and currency an opening row, then one row per invoice, validation and
// note of the range). Payables and receivables differ only in the sources and names that BalanceSide lists.
struct BalanceSide {
    QString kind;             // the link kind in Inv_Vendor and Inv_Vendor_Balance: "S" or "C"
    QString documents;        // the table of every document, for the currencies a partner deals in
    QString partner;          // the partner column of the documents, views and links
    QString invoices;         // posted invoices with their ledger date
    QString invoiceKind;      // the Tipe of the invoices among the documents (the view's condition)
    QString notes;            // debit or credit notes
    QString validationHeader; // the validations and their lines (the finance side takes over the posted ones
    QString validationLines;  // and those a cash note has settled)
    QString links;            // the partner rows of a company and location
    QString invoiceIDR;       // an invoice's home-currency total
    QString noteDate;         // the date a note counts on
    QString noteIDR;          // a note's home-currency total
    QString summaryCode;      // the result's partner column
    QString summaryDebit;     // the result's column of what arose ("hutang", "piutang")
    QString cardName;         // the name column of the card
    bool addressForm = false; // the name may carry the address (R_Print_Address)

    static const BalanceSide& payables();
    static const BalanceSide& receivables();

    // A document's total in its own currency: an invoice's amount with its tax unless it is free of tax, a
    // note's amount with its tax. The month-end close carries the balances with the same sums.
    static QString invoiceTotal();
    static QString noteTotal();
};

struct BalanceFilters {
    QDate from, to;             // both included
    QString lowCode, highCode;  // empty: no bound on that side
    QString currency;           // empty: every currency
    QString printAddress;       // "0": the name alone; anything else the name with its address
};

// One build runs in one transaction (a consistent view of the documents on PostgreSQL; on SQLite the
// database's write lock holds other writers off meanwhile). On success `rs` holds the rows, read to the
// client so that they outlive the work table, and `tempTable` names that table until RemoveTempTable. On
// failure the error is shown, the transaction (work table included) is rolled back and `rs` is left closed.
class BalanceBuilder {
public:
    enum class Form { Summary, Card };
    static bool build(const BalanceSide& side, Form form, const BalanceFilters& f, QString& tempTable,
                      db::Recordset& rs);
    // Drops the work table; every error is ignored and the name is kept.
    static void remove(const QString& tempTable);
};
