#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// What the documents that draw on purchase orders and requests have taken of them, kept on the lines they draw
// on, for the outstanding reports:
//   - QtyTerima on an order's lines (charges): what the posted receipts of the order, of its own supplier and
//     currency, brought of the line's product (of the charge's account and description): the least the outstanding
//     report counts for the order whatever supplier it is asked for (its currency is always the order's);
//   - QtyDiorder on a request's lines: what the lines of approved orders naming the request (PRNO) took of the
//     line's product, whatever the order's own state;
//   - Terbuka on both headers: 1 while a line (or charge) still waits for more than that, 0 when none does; on an
//     order, also 0 while it is cancelled by hand (Closed 2), which the outstanding report passes over whatever
//     waits, so that its read of the waiting orders by that flag never reads the cancelled ones.
// A new line holds 0 and a new header 1, which is true until a receipt is posted or an order approved; a figure
// that missed a change (rows written by hand) only ever lets a report compare more lines, never fewer, when it is
// low: the reports count every line they list again from the documents themselves.
//
// Each figure moves by an increment computed in one statement from the drawing documents' own lines (never read
// and written back by the program), inside the transaction of the road that changes it: the receipts' posting and
// unposting run (under the costing lock, which one run of the location holds at a time), and the order's
// approval, withdrawal, print mark and save of a marked order. Two workstations' increments of one line wait for
// each other and both count. The header's flag is then set again from its lines, whose rows that transaction
// holds. Each function gives the statements; the caller runs them in its own transaction, in the order given.
namespace purchasing::orderfigures {

struct Statement {
    QString sql;
    QVariantList params;
};

// What the receipts `numbers` (kind 'B' of the login company and location; at most a few hundred) bring to the
// lines and charges of the orders they name: added (`sign` 1, posting) or taken back (-1, unposting), then those
// orders' Terbuka.
QList<Statement> receiptsBrought(const QStringList& numbers, int sign);

// Order `orderNo`'s Terbuka set again from its lines, charges and state: run by every road that changes its state
// by hand (cancel, restore) or writes its lines (save), after the change, in its transaction.
Statement orderWaiting(const QString& orderNo);

// What the lines of order `orderNo` take of the requests they name: added (`sign` 1) or taken back (-1), then
// those requests' Terbuka. The requests are held first, in the order of their numbers. `whenPosted` 0 or 1: the
// lines count only while the order's Posted is that when the statements run (a save backs out and adds again the
// lines of a marked order only; a print mark adds those of an order not yet marked); -1: always, the caller having
// just set the flag or being about to clear it.
QList<Statement> orderTook(const QString& orderNo, int sign, int whenPosted = -1);

}  // namespace purchasing::orderfigures
