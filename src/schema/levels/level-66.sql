-- level: 66
-- rule: C
-- An order cancelled by hand kept Terbuka 1 while a line waited, so the outstanding order report, which reads the
-- waiting orders by that flag and passes over the cancelled ones, read every cancelled order of every year. Terbuka
-- now says an order may still be listed: 0 also while it is cancelled (Closed 2). The cancel, its restore, the
-- order's save and the receipts' posting keep it so; the orders cancelled before are set here.
UPDATE Inv_Order_Pembelian SET Terbuka = 0 WHERE coalesce(Closed, 0) = 2;
