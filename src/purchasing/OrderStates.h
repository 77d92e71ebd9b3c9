#pragma once

#include <QDate>
#include <QString>

// The open / complete state of purchase orders and purchase requests, worked out from the documents that
// fulfil them. A state set by hand (Closed 2, cancelled) is never changed by a recompute.
//
//   request complete  no line of the request has a Qty above the Qty of all purchase-order lines of the
//                     company and location that name it in PRNO for the same product (any order state)
//   order complete    no line of the order has a Qty above what the receipts naming the order hold of its
//                     product, and no charge an Amount above what their charges hold of its account
//
// Statements run on oCnn inside the caller's transaction; a failure answers false with the error in the shared
// error state. registerPurchaseStates() offers them to the document windows through DocumentServices:
//   "PR"    (request number)           the request recomputed
//   "OB-PR" (order number, post flag)  the requests its lines name: recomputed when approving, reopened (0)
//                                      when withdrawing
//   "OB"    (order number)             the order recomputed
// completeness "OB", and the range recompute of kind "1" (purchase orders dated in a range).
namespace purchasing {

bool isRequestComplete(const QString& requestNo, bool* ok);
bool isOrderComplete(const QString& orderNo, bool* ok);
bool recomputeRequest(const QString& requestNo);
bool closeRequestsOfOrder(const QString& orderNo, bool post);
bool recomputeOrder(const QString& orderNo);
bool closeOrders(const QDate& from, const QDate& to);

void registerPurchaseStates();

}  // namespace purchasing
