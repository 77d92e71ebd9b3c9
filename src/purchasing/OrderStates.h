#pragma once

// What the purchasing documents hand to the documents pattern's seams (DocumentServices):
//   state recompute  "PR" (request number): the request recomputed; "OB-PR" (order number, post flag): the
//                    requests the order's lines name, recomputed when approving and reopened when withdrawing;
//                    "OB" (order number): the order recomputed. All through the shared order fulfilment of the
//                    costing library, which keeps a hand cancel (2); inside the caller's transaction, a failure
//                    answering false with its text in the shared error state
//   completeness     "OB": whether the receipts serve the order in full; "PR": whether order lines naming the
//                    request cover every one of its lines
//   range recompute  "OB": the purchase orders of a date range (CloseOrders); "PR": the purchase requests
//   print rows       template "OrderBeli": the purchase order's print data (clsReport::OpenOrderBeli);
//                    "OrderBeliReq": the purchase request's (clsReport::OpenOrderBeliReq)
namespace purchasing {

void registerPurchasingServices();

}  // namespace purchasing
