-- level: 6
-- rule: A
-- Request number and cancelled quantity on sales-order lines and charges. Rows that were there before
-- read '' and 0.
-- add-column: Inv_Order_Penjualan_Detail PRNO VARCHAR(20) DEFAULT ''
-- add-column: Inv_Order_Penjualan_Detail QtyCancel MONEY DEFAULT 0
UPDATE Inv_Order_Penjualan_Detail SET PRNO = '' WHERE PRNO IS NULL;
UPDATE Inv_Order_Penjualan_Detail SET QtyCancel = 0 WHERE QtyCancel IS NULL;
-- add-column: Inv_Order_Penjualan_Charges PRNO VARCHAR(20) DEFAULT ''
-- add-column: Inv_Order_Penjualan_Charges QtyCancel MONEY DEFAULT 0
UPDATE Inv_Order_Penjualan_Charges SET PRNO = '' WHERE PRNO IS NULL;
UPDATE Inv_Order_Penjualan_Charges SET QtyCancel = 0 WHERE QtyCancel IS NULL;
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Detail_PRNO ON Inv_Order_Penjualan_Detail (PTID, LOID, PRNO, StockId);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Charges_PRNO ON Inv_Order_Penjualan_Charges (PTID, LOID, PRNO, AccId);
