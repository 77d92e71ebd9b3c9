-- level: 67
-- rule: C
-- An order line's (charge's) QtyTerima counted every posted receipt naming the order, of whatever supplier or
-- currency, while the outstanding order report, asked for the order's supplier, counts only that supplier's
-- receipts in the order's currency: a receipt of another supplier or currency naming the order could make the
-- stored figure pass over a line the report lists. It now counts the posted receipts of the order's own supplier
-- and currency; the figures and flags of an existing database are worked out again here by that rule.
UPDATE Inv_Order_Pembelian_Detail SET QtyTerima = coalesce((SELECT sum(RB.Qty) FROM Inv_Pembelian RA
  INNER JOIN Inv_Pembelian_Detail RB ON (RB.PTID=RA.PTID AND RB.LOID=RA.LOID AND RB.NoFaktur=RA.NoFaktur AND RB.Tipe=RA.Tipe)
  INNER JOIN Inv_Order_Pembelian O ON (O.PTID=RA.PTID AND O.LOID=RA.LOID AND O.Order_No=RA.Order_No
  AND O.Vendor_Id=RA.Vendor_Id AND O.Currency_Id=RA.Currency_Id)
  WHERE RA.PTID=Inv_Order_Pembelian_Detail.PTID AND RA.LOID=Inv_Order_Pembelian_Detail.LOID AND RA.Tipe='B'
  AND RA.Order_No=Inv_Order_Pembelian_Detail.Order_No AND RA.Posted=1 AND RB.StockId=Inv_Order_Pembelian_Detail.StockId), 0);
UPDATE Inv_Order_Pembelian_Charges SET QtyTerima = coalesce((SELECT sum(RB.Qty) FROM Inv_Pembelian RA
  INNER JOIN Inv_Pembelian_Charges RB ON (RB.PTID=RA.PTID AND RB.LOID=RA.LOID AND RB.NoFaktur=RA.NoFaktur AND RB.Tipe=RA.Tipe)
  INNER JOIN Inv_Order_Pembelian O ON (O.PTID=RA.PTID AND O.LOID=RA.LOID AND O.Order_No=RA.Order_No
  AND O.Vendor_Id=RA.Vendor_Id AND O.Currency_Id=RA.Currency_Id)
  WHERE RA.PTID=Inv_Order_Pembelian_Charges.PTID AND RA.LOID=Inv_Order_Pembelian_Charges.LOID AND RA.Tipe='B'
  AND RA.Order_No=Inv_Order_Pembelian_Charges.Order_No AND RA.Posted=1 AND RB.AccId=Inv_Order_Pembelian_Charges.AccId
  AND RB.Description=Inv_Order_Pembelian_Charges.Description), 0);
UPDATE Inv_Order_Pembelian SET Terbuka = CASE WHEN coalesce(Inv_Order_Pembelian.Closed, 0) <> 2 AND (EXISTS (SELECT 1
  FROM Inv_Order_Pembelian_Detail B WHERE B.PTID=Inv_Order_Pembelian.PTID AND B.LOID=Inv_Order_Pembelian.LOID
  AND B.Order_No=Inv_Order_Pembelian.Order_No AND B.Qty - coalesce(B.QtyTerima, 0) > 0) OR EXISTS (SELECT 1
  FROM Inv_Order_Pembelian_Charges B WHERE B.PTID=Inv_Order_Pembelian.PTID AND B.LOID=Inv_Order_Pembelian.LOID
  AND B.Order_No=Inv_Order_Pembelian.Order_No AND B.Qty - coalesce(B.QtyTerima, 0) > 0)) THEN 1 ELSE 0 END;
