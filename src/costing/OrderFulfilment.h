#pragma once

#include <QDate>
#include <QString>

class clsStock;

// Fulfilment of purchase requests, purchase orders, quotations and sales orders: whether the follow-up
// documents serve a document in full, and its state `closed` (0 open, 1 complete, 2 cancelled by hand).
//
// How the documents use it: a receipt, delivery, order or quotation that changes what serves another
// document calls RecomputeOrderState for that document inside its own save or posting transaction; posting a
// purchase order (sales order) calls CloseRequestByPO (CloseQuotationBySO); the F12 key of the order lists runs
// CloseOrders. Nothing else writes `closed` 0 or 1, and no writer here ever changes a 2: that state is set and
// cleared only in the documents' own list windows.
//
// Completeness counts every follow-up document whatever its state (posted or not, cancelled or not) and kind
// letter: a follow-up serves a document through the number its header carries (receipts and deliveries:
// Order_No) or its own line carries (orders drawn from requests and quotations: PRNO). Each own line is
// compared with the total of its product over all follow-ups; charges of orders are compared by amount and
// matched by account, charges of quotations by quantity and matched by account and description; requests have
// no charges. Served more than ordered is complete; a document without lines and charges is complete.
//
// Everything works for the login company and location (sPTID, sLOID) on oCnn. A failing statement throws
// costing::DatabaseError (sSQL holds it), except in CloseOrders and PriceOfLevel.
namespace costing {

enum class OrderKind { Request, PurchaseOrder, Quotation, SalesOrder };

// The kind of CloseOrders' first argument: "1" purchase orders, "2" sales orders, "4" quotations, any other
// text purchase requests.
OrderKind orderKindOf(const QString& kind);
// The header table of a kind ("Inv_Order_Request", ...).
QString orderTable(OrderKind kind);

bool IsOrderJualComplete(const QString& orderNo);
bool IsOrderBeliComplete(const QString& orderNo);
bool IsRequestComplete(const QString& requestNo);
bool IsQuotationComplete(const QString& quotationNo);
// The completeness test of the kind.
bool IsOrderComplete(OrderKind kind, const QString& number);

// Sets `closed` of one document to its completeness test's answer (1 complete, 0 open); a 2 stays. Runs
// inside the caller's transaction; a failure throws to the caller.
void RecomputeOrderState(OrderKind kind, const QString& number);

// Recomputes every document of the kind dated from `first` to `last` whose `closed` is not 2, showing a
// progress window. No transaction encloses the run: each document's update stands by itself. The first
// failure stops the run and is shown (SayAlert); documents done before it keep their new state. True when the
// run went through.
bool CloseOrders(const QString& kind, const QDate& first, const QDate& last);

// The requests named by the lines of a purchase order: on posting (post true) each is recomputed, on
// unposting each is reopened (0), even when other orders still serve it; a 2 stays. Inside the caller's
// transaction; a failure throws to the caller.
void CloseRequestByPO(const QString& orderNo, bool post);
// The same for the quotations named by the lines and the charges of a sales order.
void CloseQuotationBySO(const QString& orderNo, bool post);

// The product's selling price of a customer's price level: "0" HJualA ... "5" HJualF; any other text gives 0.
double PriceOfLevel(const clsStock& stock, const QString& level);

}  // namespace costing
