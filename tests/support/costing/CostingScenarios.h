#pragma once

// The scenario actions of the costing engine, for files run by the scenario runner (Scenario.h):
//
//   closedate 2024-01-31                      sets dCloseDate (the end of the last closed month)
//   layers doc=B1 tipe=B date=2024-02-01 rule=receipt|cost|stock
//     <stock> <warehouse> <batch> <expiry or -> <qty> <unit price> <amount>
//   end                                       inserts the layers of one incoming document (insertLayers)
//   issue stock= batchdoc= batch= wh= qty= date= [update=0] [cost=<n> | short=1]
//                                             FIFOOut; cost= the result expected, short=1 expects -1
//   giveback stock= batchdoc= batch= wh= qty= FIFOCancelOut
//   onhand stock= date= qty=                  StockOnHand
//   batchused doc= used=1|0 [errstock=]       IsBatchUsed and the product it names
//
//   doc kind=receipt|preturn|sale|sreturn|adjust|produse|output|transfer no= date= [posted=0] [printed=1]
//       [cancel=<date>] [rate=] [fakturjual=] [order=]
//     stock= wh= [batch=] [exp=] [qty=] [price=] [amount=] [batchdoc=] [wh2=]
//   end                                       a document with its lines (DocumentRows.h)
//   post letter=<replay letter> no= [short=1] [errstock=]
//                                             costs one document through the member registered for the letter,
//                                             in a transaction of its own, rolled back when it runs short
//   replay [end=yyyyMMdd] [message=0]        RecalcFIFO, expected to succeed
//   replayfails [end=] [message=]            RecalcFIFO, expected to fail; the block lists the entries the
//     "Stock : P1 / Document No : S1"        error window shows, in order (an empty block: no list expected)
//   end
//   usage stock= batchdoc= batch= wh=       FIFOUsage, ordered by date and number, is exactly the block's rows
//     2024-02-03 S1 2                        (date, document number, quantity); an empty block: no usage
//   end
//   fix stock= batchdoc= batch= wh= qty= serves=1|0
//                                            FixFIFOOut and its answer
//
// An empty batch number is written batch="". Registering the actions registers the fixture members too
// (FixtureMembers.h); a library with real members registers them afterwards.
void registerCostingScenarioActions();
