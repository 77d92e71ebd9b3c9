-- level: 65
-- rule: C
-- The outstanding sales-order report summed every posted sale line of the location that names an order, so it grew
-- with the years of orders delivered in full behind it. Each order line and charge now keeps what posted sale
-- documents of the order's own customer and currency brought of it (QtyKirim: lines by product, charges by account
-- and description), and each header whether a line or charge still waits, or a posted sale of another customer in
-- the order's currency names it (Terbuka); the report reads the waiting headers through an index and counts them
-- again from the documents. The figures of an existing database are filled here by the report's own rule. On
-- PostgreSQL the report reads each waiting order's lines and charges, its sales and their lines and charges by the
-- numbers folded to plain text, through the indexes made here.
-- add-column: Inv_Order_Penjualan_Detail QtyKirim MONEY DEFAULT 0
-- add-column: Inv_Order_Penjualan_Charges QtyKirim MONEY DEFAULT 0
-- add-column: Inv_Order_Penjualan Terbuka BIT DEFAULT 1
UPDATE Inv_Order_Penjualan_Detail SET QtyKirim = coalesce((SELECT sum(RB.Qty) FROM Inv_Order_Penjualan O
  INNER JOIN Inv_Penjualan RA ON (RA.PTID=O.PTID AND RA.LOID=O.LOID AND RA.Order_No=O.Order_No AND RA.CUST_ID=O.Customer_Id
  AND RA.Currency_Id=O.Currency_Id)
  INNER JOIN Inv_Penjualan_Detail RB ON (RB.PTID=RA.PTID AND RB.LOID=RA.LOID AND RB.NoFaktur=RA.NoFaktur AND RB.Tipe=RA.Tipe)
  WHERE O.PTID=Inv_Order_Penjualan_Detail.PTID AND O.LOID=Inv_Order_Penjualan_Detail.LOID
  AND O.Order_No=Inv_Order_Penjualan_Detail.Order_No AND RA.Posted=1 AND RB.StockId=Inv_Order_Penjualan_Detail.StockId), 0)
  WHERE QtyKirim IS NULL;
UPDATE Inv_Order_Penjualan_Charges SET QtyKirim = coalesce((SELECT sum(RB.Qty) FROM Inv_Order_Penjualan O
  INNER JOIN Inv_Penjualan RA ON (RA.PTID=O.PTID AND RA.LOID=O.LOID AND RA.Order_No=O.Order_No AND RA.CUST_ID=O.Customer_Id
  AND RA.Currency_Id=O.Currency_Id)
  INNER JOIN Inv_Penjualan_Charges RB ON (RB.PTID=RA.PTID AND RB.LOID=RA.LOID AND RB.NoFaktur=RA.NoFaktur AND RB.Tipe=RA.Tipe)
  WHERE O.PTID=Inv_Order_Penjualan_Charges.PTID AND O.LOID=Inv_Order_Penjualan_Charges.LOID
  AND O.Order_No=Inv_Order_Penjualan_Charges.Order_No AND RA.Posted=1 AND RB.AccId=Inv_Order_Penjualan_Charges.AccId
  AND RB.Description=Inv_Order_Penjualan_Charges.Description), 0)
  WHERE QtyKirim IS NULL;
UPDATE Inv_Order_Penjualan SET Terbuka = CASE WHEN EXISTS (SELECT 1 FROM Inv_Order_Penjualan_Detail B
  WHERE B.PTID=Inv_Order_Penjualan.PTID AND B.LOID=Inv_Order_Penjualan.LOID AND B.Order_No=Inv_Order_Penjualan.Order_No
  AND B.Qty - coalesce(B.QtyKirim, 0) > 0) OR EXISTS (SELECT 1 FROM Inv_Order_Penjualan_Charges B
  WHERE B.PTID=Inv_Order_Penjualan.PTID AND B.LOID=Inv_Order_Penjualan.LOID AND B.Order_No=Inv_Order_Penjualan.Order_No
  AND B.Qty - coalesce(B.QtyKirim, 0) > 0) OR EXISTS (SELECT 1 FROM Inv_Penjualan RA
  WHERE RA.PTID=Inv_Order_Penjualan.PTID AND RA.LOID=Inv_Order_Penjualan.LOID AND RA.Order_No=Inv_Order_Penjualan.Order_No
  AND RA.Posted=1 AND RA.Currency_Id=Inv_Order_Penjualan.Currency_Id
  AND (RA.CUST_ID IS NULL OR RA.CUST_ID<>Inv_Order_Penjualan.Customer_Id)) THEN 1 ELSE 0 END
  WHERE Terbuka IS NULL;
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_open ON Inv_Order_Penjualan (PTID, LOID, Terbuka, Closed);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Detail_folded_order ON Inv_Order_Penjualan_Detail ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Charges_folded_order ON Inv_Order_Penjualan_Charges ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_folded_order ON Inv_Penjualan ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_folded_sale ON Inv_Penjualan_Detail ((lower(CAST(NoFaktur AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Charges_folded_sale ON Inv_Penjualan_Charges ((lower(CAST(NoFaktur AS TEXT))), PTID, LOID);
