-- sales_views.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

CREATE VIEW v_Order_Penjualan AS
SELECT a.PTID, a.LOID, a.Order_No, a.Tgl_Order, a.Customer_Id, a.Currency_Id, a.Rate,
       COALESCE(l.Amount, 0) + COALESCE(c.Amount, 0) AS JlhFaktur,
       COALESCE(a.JlhDisc, 0) AS JlhDisc,
       COALESCE(a.PctPPN, 0) AS PctPPN,
       COALESCE(l.Amount, 0) + COALESCE(c.Amount, 0) - COALESCE(a.JlhDisc, 0) AS dpp,
       round((COALESCE(l.Amount, 0) + COALESCE(c.Amount, 0) - COALESCE(a.JlhDisc, 0))
             * COALESCE(a.PctPPN, 0) / 100, 2) AS PPn
FROM Inv_Order_Penjualan a
LEFT JOIN (SELECT PTID, LOID, Order_No, SUM(Amount) AS Amount
           FROM Inv_Order_Penjualan_Detail GROUP BY PTID, LOID, Order_No) l
       ON a.PTID = l.PTID AND a.LOID = l.LOID AND a.Order_No = l.Order_No
LEFT JOIN (SELECT PTID, LOID, Order_No, SUM(Amount) AS Amount
           FROM Inv_Order_Penjualan_Charges GROUP BY PTID, LOID, Order_No) c
       ON a.PTID = c.PTID AND a.LOID = c.LOID AND a.Order_No = c.Order_No;
