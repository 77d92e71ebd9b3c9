-- level: 58
-- rule: C
-- The outstanding purchase-order and purchase-request reports compared every line of every order (request) of the
-- company with what its receipts (approved orders) brought, so they grew with the years of complete documents
-- behind them. Each order line and charge now keeps what posted receipts brought of it, each request line what
-- approved orders took of it, and each header whether a line or charge still waits (Terbuka); the reports read the
-- waiting headers through an index. The figures of an existing database are filled here by the rule the reports
-- counted by: posted receipts of the order by product (charges by account and description), lines of approved
-- orders naming the request by product.
-- add-column: Inv_Order_Pembelian_Detail QtyTerima MONEY DEFAULT 0
-- add-column: Inv_Order_Pembelian_Charges QtyTerima MONEY DEFAULT 0
-- add-column: Inv_Order_Pembelian Terbuka BIT DEFAULT 1
-- add-column: Inv_Order_Request_Detail QtyDiorder MONEY DEFAULT 0
-- add-column: Inv_Order_Request Terbuka BIT DEFAULT 1
UPDATE Inv_Order_Pembelian_Detail SET QtyTerima = coalesce((SELECT sum(RB.Qty) FROM Inv_Pembelian RA
  INNER JOIN Inv_Pembelian_Detail RB ON (RA.PTID=RB.PTID AND RA.LOID=RB.LOID AND RA.NoFaktur=RB.NoFaktur AND RA.Tipe=RB.Tipe)
  WHERE RA.PTID=Inv_Order_Pembelian_Detail.PTID AND RA.LOID=Inv_Order_Pembelian_Detail.LOID
  AND RA.Order_No=Inv_Order_Pembelian_Detail.Order_No AND RA.Posted=1 AND RB.StockId=Inv_Order_Pembelian_Detail.StockId), 0)
  WHERE QtyTerima IS NULL;
UPDATE Inv_Order_Pembelian_Charges SET QtyTerima = coalesce((SELECT sum(RB.Qty) FROM Inv_Pembelian RA
  INNER JOIN Inv_Pembelian_Charges RB ON (RA.PTID=RB.PTID AND RA.LOID=RB.LOID AND RA.NoFaktur=RB.NoFaktur AND RA.Tipe=RB.Tipe)
  WHERE RA.PTID=Inv_Order_Pembelian_Charges.PTID AND RA.LOID=Inv_Order_Pembelian_Charges.LOID
  AND RA.Order_No=Inv_Order_Pembelian_Charges.Order_No AND RA.Posted=1 AND RB.AccId=Inv_Order_Pembelian_Charges.AccId
  AND RB.Description=Inv_Order_Pembelian_Charges.Description), 0)
  WHERE QtyTerima IS NULL;
UPDATE Inv_Order_Pembelian SET Terbuka = CASE WHEN EXISTS (SELECT 1 FROM Inv_Order_Pembelian_Detail B
  WHERE B.PTID=Inv_Order_Pembelian.PTID AND B.LOID=Inv_Order_Pembelian.LOID AND B.Order_No=Inv_Order_Pembelian.Order_No
  AND B.Qty - coalesce(B.QtyTerima, 0) > 0) OR EXISTS (SELECT 1 FROM Inv_Order_Pembelian_Charges B
  WHERE B.PTID=Inv_Order_Pembelian.PTID AND B.LOID=Inv_Order_Pembelian.LOID AND B.Order_No=Inv_Order_Pembelian.Order_No
  AND B.Qty - coalesce(B.QtyTerima, 0) > 0) THEN 1 ELSE 0 END
  WHERE Terbuka IS NULL;
UPDATE Inv_Order_Request_Detail SET QtyDiorder = coalesce((SELECT sum(OB.Qty) FROM Inv_Order_Pembelian_Detail OB
  INNER JOIN Inv_Order_Pembelian OA ON (OA.PTID=OB.PTID AND OA.LOID=OB.LOID AND OA.Order_No=OB.Order_No)
  WHERE OB.PTID=Inv_Order_Request_Detail.PTID AND OB.LOID=Inv_Order_Request_Detail.LOID
  AND OB.PRNO=Inv_Order_Request_Detail.Order_No AND OB.StockId=Inv_Order_Request_Detail.StockId AND OA.Posted=1), 0)
  WHERE QtyDiorder IS NULL;
UPDATE Inv_Order_Request SET Terbuka = CASE WHEN EXISTS (SELECT 1 FROM Inv_Order_Request_Detail B
  WHERE B.PTID=Inv_Order_Request.PTID AND B.LOID=Inv_Order_Request.LOID AND B.Order_No=Inv_Order_Request.Order_No
  AND B.Qty - coalesce(B.QtyDiorder, 0) > 0) THEN 1 ELSE 0 END
  WHERE Terbuka IS NULL;
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_open ON Inv_Order_Pembelian (PTID, LOID, Terbuka, Closed);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Request_open ON Inv_Order_Request (PTID, LOID, Terbuka, Closed);
