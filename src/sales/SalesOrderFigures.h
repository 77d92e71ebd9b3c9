#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// What posted sale documents brought of each sales order, kept on the order for the outstanding report:
//   - QtyKirim on an order's lines (charges): the sum of the lines (charges) of the order's product (account and
//     description) on the posted sale documents of any kind that name the order and are of the order's own
//     customer and currency: what the report counts for the order when it is asked for that customer, and no
//     more than it counts when it is asked for every customer;
//   - Terbuka on the header: 1 while a line or charge waits for more than its QtyKirim, or while a posted sale of
//     another customer in the order's currency names the order (the report asked for every customer counts that
//     sale too, so its lines are always counted again); 0 otherwise.
// The report reads the headers with Terbuka 1 only and counts their lines from the documents as it always did, so
// a header with Terbuka 0 is one whose every line and charge the report would find delivered in full. A new header
// holds 1 and a new line 0: a row written without its figures (by hand) only makes the report read more.
//
// The figures are never moved by increments: every road that changes what the report counts for an order (the
// posting, unposting, print mark and its undo of sale documents, the receivables' posting run over the sales it
// selects, the order's save, a change of an order's number) recomputes them from the documents, in its own
// transaction, for the orders it touched. The step holds those headers first, in the order of their numbers: an
// order's save holds its header before it writes its lines, so a posting that recomputes the same order waits for
// the save and then reads the lines it wrote, and a save that comes after a posting reads what it posted.
namespace sales::orderfigures {

struct Statement {
    QString sql;
    QVariantList params;
    bool read = false;  // a select (the hold of the headers): run as a query
};

// The orders the sale documents `numbers` (kind 'S' of the login company and location) name, each once, read in
// statements of a few hundred numbers; a failure throws costing::DatabaseError.
QStringList ordersOf(const QStringList& numbers);
// The step for the orders `orders`, a few hundred a part, the parts one after another (none for no order).
QList<Statement> ofOrders(const QStringList& orders);
// The step for the order `orderNo` of the login company and location.
QList<Statement> ofOrder(const QString& orderNo);

// Runs the statements inside the caller's transaction with costing::exec / costing::query: a failure throws
// costing::DatabaseError.
void keep(const QList<Statement>& statements);
// The step for the orders the sale documents `numbers` name: ordersOf, then keep(ofOrders(...)). The orders are
// listed by number, so that each statement finds their rows through the keys by order.
void keepForSales(const QStringList& numbers);
// Runs them through `run` (sql, params, read), stopping at the first false; false then.
bool keep(const QList<Statement>& statements, const std::function<bool(const QString&, const QVariantList&, bool)>& run);

}  // namespace sales::orderfigures
