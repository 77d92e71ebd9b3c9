-- receivables_views.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

CREATE VIEW v_AR AS
SELECT A.PTID, A.LOID, A.NoFaktur, A.Tipe, A.TglFaktur, A.CUST_ID AS Cust_Id, A.Sales_Id, A.Order_No,
       A.Terms, A.Duedate AS DueDate, A.Currency_Id, A.Rate, A.SendTo, A.Keterangan, A.JlhFaktur,
       A.PCTPPN AS PctPPN, A.PPN, A.PCTDISC AS PctDisc, A.JLHDISC AS JlhDisc, A.IsARModul, A.Posted,
       A.Faktur_Ket, A.Operator, A.Last_Mod_Date,
       COALESCE(A.JlhFaktur, 0) - COALESCE(A.JLHDISC, 0) + COALESCE(A.PPN, 0) AS Total_Faktur,
       B.Cust_Name, A.acc_pendapatan, A.acc_piutang, A.acc_disc, A.acc_ppn AS Acc_ppn,
       B.Address AS address, B.City AS city, A.GLDate,
       A.TotalDPP_IDR, A.TotalPPN_IDR, A.TaxRate, COALESCE(A.FreePPN, 0) AS FreePPN, A.CustRefNo,
       COALESCE(A.IsCancel, 0) AS IsCancel, COALESCE(A.ACCNO, '') AS AccNo,
       A.NotesPIC, A.NotesUpdate, A.SPPB
FROM Inv_AR A
INNER JOIN Inv_Customer B ON (A.PTID = B.PTID AND A.LOID = B.LOID AND A.CUST_ID = B.Cust_Id)
WHERE A.Tipe = 'S';

CREATE VIEW v_Credit_Note AS
SELECT A.PTID, A.LOID, A.NoFaktur, A.Tipe, A.TglFaktur, A.CUST_ID AS Cust_Id, A.Sales_Id, A.Order_No,
       A.Terms, A.Duedate AS DueDate, A.Currency_Id, A.Rate, A.SendTo, A.Keterangan, A.JlhFaktur,
       A.PCTPPN AS PctPPN, A.PPN, A.PCTDISC AS PctDisc, A.JLHDISC AS JlhDisc, A.IsARModul, A.Posted,
       A.Faktur_Ket, A.Operator, A.Last_Mod_Date,
       COALESCE(A.JlhFaktur, 0) - COALESCE(A.JLHDISC, 0) + COALESCE(A.PPN, 0) AS Total_Faktur,
       B.Cust_Name, A.acc_pendapatan, A.acc_piutang, A.acc_disc, A.acc_ppn AS Acc_ppn,
       B.Address AS address, B.City AS city, A.GLDate,
       A.TotalDPP_IDR, A.TotalPPN_IDR, A.TaxRate, COALESCE(A.FreePPN, 0) AS FreePPN, A.CustRefNo
FROM Inv_AR A
INNER JOIN Inv_Customer B ON (A.PTID = B.PTID AND A.LOID = B.LOID AND A.CUST_ID = B.Cust_Id)
WHERE A.Tipe = 'R'
UNION ALL
SELECT P.PTID, P.LOID, P.NoFaktur, P.Tipe, P.TglFaktur, P.CUST_ID AS Cust_Id, P.Sales_Id, P.Order_No,
       P.Terms, P.DueDate, P.Currency_Id, P.Rate, P.SendTo, P.Keterangan, P.JlhFaktur,
       P.PCTPPN AS PctPPN, P.PPN, P.PCTDISC AS PctDisc, P.JLHDISC AS JlhDisc, P.IsARModul, P.Posted,
       P.Faktur_Ket, P.Operator, P.Last_Mod_Date,
       COALESCE(P.JlhFaktur, 0) - COALESCE(P.JLHDISC, 0) + COALESCE(P.PPN, 0) AS Total_Faktur,
       B.Cust_Name, P.acc_pendapatan, P.acc_piutang, P.acc_disc, P.acc_ppn AS Acc_ppn,
       B.Address AS address, B.City AS city, CAST(NULL AS DATE) AS GLDate,
       CAST(NULL AS MONEY) AS TotalDPP_IDR, CAST(NULL AS MONEY) AS TotalPPN_IDR,
       CAST(NULL AS MONEY) AS TaxRate, 0 AS FreePPN, NULL AS CustRefNo
FROM Inv_Penjualan P
INNER JOIN Inv_Customer B ON (P.PTID = B.PTID AND P.LOID = B.LOID AND P.CUST_ID = B.Cust_Id)
WHERE P.Tipe = 'R' AND P.IsARModul = '1';

CREATE VIEW v_Validasi_Piutang AS
SELECT D.PTID, D.LOID, D.InvoiceNo, D.Tipe,
       SUM(ABS(COALESCE(D.Amount, 0) + COALESCE(D.PPN, 0))) AS Total,
       SUM(ABS(COALESCE(D.Amount, 0))) AS Amount,
       SUM(ABS(COALESCE(D.PPN, 0))) AS PPN
FROM Inv_Validasi_Piutang_Detail D
GROUP BY D.PTID, D.LOID, D.InvoiceNo, D.Tipe;

CREATE VIEW v_Validasi_Piutang_Kas_Bank AS
SELECT D.PTID, D.LOID, D.PayNo, D.SeqNo, D.InvoiceNo, D.Tipe,
       ABS(COALESCE(D.Amount, 0) + COALESCE(D.PPN, 0)) AS Total,
       ABS(COALESCE(D.TotalDPP_IDR, 0) + COALESCE(D.TotalPPN_IDR, 0)) AS TotalIDR,
       COALESCE(K.TGL, H.PayDate) AS Tgl
FROM Inv_Validasi_Piutang H
INNER JOIN Inv_Validasi_Piutang_Detail D ON (H.PTID = D.PTID AND H.LOID = D.LOID AND H.PayNo = D.PayNo)
LEFT JOIN v_kasnota_rekap K ON (K.PTID = H.PTID AND K.LOID = H.LOID AND K.VOUCHER = H.PayNo)
WHERE H.Posted = 1 OR K.VOUCHER IS NOT NULL;

CREATE VIEW v_Validasi_AR AS
SELECT D.PTID, D.LOID, D.PayNo, H.PayDate, H.Cust_Id, H.Currency_Id, H.Rate, H.Keterangan, H.Posted,
       D.SeqNo, D.InvoiceNo, D.Tipe,
       COALESCE(D.Amount, 0) + COALESCE(D.PPN, 0) AS Amount,
       COALESCE(D.TotalDPP_IDR, 0) + COALESCE(D.TotalPPN_IDR, 0) AS AmountIDR
FROM Inv_Validasi_Piutang H
INNER JOIN Inv_Validasi_Piutang_Detail D ON (H.PTID = D.PTID AND H.LOID = D.LOID AND H.PayNo = D.PayNo)
WHERE H.Posted = 1
   OR EXISTS (SELECT 1 FROM v_kasnota_rekap R
              WHERE R.PTID = H.PTID AND R.LOID = H.LOID AND R.VOUCHER = H.PayNo);
