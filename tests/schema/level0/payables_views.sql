-- payables_views.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

CREATE VIEW v_AP AS
SELECT A.PTID, A.LOID, A.NoFaktur, A.Tipe, A.TglFaktur, A.GLDate, A.Vendor_Id, A.Order_No, A.Terms,
       A.DueDate, A.Currency_Id, A.Rate, A.SendTo, A.Keterangan, A.JlhFaktur, A.PctPPN, A.PctDisc, A.JlhDisc,
       A.IsAPModul, A.Posted, A.Operator, A.Last_Mod_Date,
       COALESCE(A.JlhFaktur, 0) - COALESCE(A.JlhDisc, 0) + COALESCE(A.PPN, 0) AS Total_Faktur,
       A.PPN, B.Vendor_Name, A.acc_biaya, A.acc_hutang, A.acc_disc, A.acc_ppn, A.TotalDPP_IDR,
       A.TotalPPN_IDR, A.InvoiceNo, A.TaxRate, A.INVADJ,
       COALESCE(A.GRNDPP_IDR, 0) AS GRNDPP_IDR,
       A.PIB, A.DP_AP
FROM Inv_AP A
INNER JOIN Inv_Supplier B ON (A.PTID = B.PTID AND A.LOID = B.LOID AND A.Vendor_Id = B.Vendor_Id)
WHERE A.Tipe = 'B';

CREATE VIEW v_Debit_Note AS
SELECT A.PTID, A.LOID, A.NoFaktur, A.Tipe, A.TglFaktur, A.GLDate, A.Vendor_Id, A.Order_No, A.Terms,
       A.DueDate, A.Currency_Id, A.Rate, A.SendTo, A.Keterangan, A.JlhFaktur, A.PctPPN, A.PctDisc, A.JlhDisc,
       A.IsAPModul, A.Posted, A.Operator, A.Last_Mod_Date,
       COALESCE(A.JlhFaktur, 0) - COALESCE(A.JlhDisc, 0) + COALESCE(A.PPN, 0) AS Total_Faktur,
       A.PPN, B.Vendor_Name, A.acc_biaya, A.acc_hutang, A.acc_disc, A.acc_ppn, A.TotalDPP_IDR,
       A.TotalPPN_IDR, A.InvoiceNo, A.TaxRate, A.INVADJ,
       COALESCE(A.GRNDPP_IDR, 0) AS GRNDPP_IDR,
       A.PIB, A.DP_AP
FROM Inv_AP A
INNER JOIN Inv_Supplier B ON (A.PTID = B.PTID AND A.LOID = B.LOID AND A.Vendor_Id = B.Vendor_Id)
WHERE A.Tipe = 'R';

CREATE VIEW v_Validasi_Hutang AS
SELECT D.PTID, D.LOID, D.InvoiceNo, D.Tipe,
       SUM(ABS(COALESCE(D.Amount, 0) + COALESCE(D.PPN, 0))) AS Total,
       SUM(ABS(COALESCE(D.Amount, 0))) AS Amount,
       SUM(ABS(COALESCE(D.PPN, 0))) AS PPN
FROM Inv_Validasi_Hutang_Detail D
GROUP BY D.PTID, D.LOID, D.InvoiceNo, D.Tipe;

CREATE VIEW v_Validasi_Hutang_Kas_Bank AS
SELECT D.PTID, D.LOID, D.PayNo, D.SeqNo, D.InvoiceNo, D.Tipe,
       ABS(COALESCE(D.Amount, 0) + COALESCE(D.PPN, 0)) AS Total,
       ABS(COALESCE(D.TotalDPP_IDR, 0) + COALESCE(D.TotalPPN_IDR, 0)) AS TotalIDR,
       COALESCE(K.TGL, H.PayDate) AS Tgl
FROM Inv_Validasi_Hutang H
INNER JOIN Inv_Validasi_Hutang_Detail D ON (H.PTID = D.PTID AND H.LOID = D.LOID AND H.PayNo = D.PayNo)
LEFT JOIN v_kasnota_rekap K ON (K.PTID = H.PTID AND K.LOID = H.LOID AND K.VOUCHER = H.PayNo)
WHERE H.Posted = 1 OR K.VOUCHER IS NOT NULL;

CREATE VIEW v_Validasi_AP AS
SELECT D.PTID, D.LOID, D.PayNo, H.PayDate, H.Vendor_Id, H.Currency_Id, H.Rate, H.Keterangan, H.Posted,
       D.SeqNo, D.InvoiceNo, D.Tipe,
       COALESCE(D.Amount, 0) + COALESCE(D.PPN, 0) AS Amount,
       COALESCE(D.TotalDPP_IDR, 0) + COALESCE(D.TotalPPN_IDR, 0) AS AmountIDR
FROM Inv_Validasi_Hutang H
INNER JOIN Inv_Validasi_Hutang_Detail D ON (H.PTID = D.PTID AND H.LOID = D.LOID AND H.PayNo = D.PayNo)
WHERE H.Posted = 1
   OR EXISTS (SELECT 1 FROM v_kasnota_rekap R
              WHERE R.PTID = H.PTID AND R.LOID = H.LOID AND R.VOUCHER = H.PayNo);
