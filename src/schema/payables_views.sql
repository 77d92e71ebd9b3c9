-- Views of the payables: supplier invoices and debit notes with their supplier, and what payable
-- validations have settled of each document.

-- Supplier invoices (Inv_AP rows of Tipe 'B') of a supplier registered for the company and location,
-- every column of the invoice under its own name, GRNDPP_IDR and FreePPN read as 0 when empty. SettledWhole (1:
-- posted validations settle all of it) lets the pickers of open documents pass the settled ones over.
CREATE VIEW v_AP AS
SELECT A.PTID, A.LOID, A.NoFaktur, A.Tipe, A.TglFaktur, A.GLDate, A.Vendor_Id, A.Order_No, A.Terms,
       A.DueDate, A.Currency_Id, A.Rate, A.SendTo, A.Keterangan, A.JlhFaktur, A.PctPPN, A.PctDisc, A.JlhDisc,
       A.IsAPModul, A.Posted, A.Operator, A.Last_Mod_Date,
       COALESCE(A.JlhFaktur, 0) - COALESCE(A.JlhDisc, 0) + COALESCE(A.PPN, 0) AS Total_Faktur,
       A.PPN, B.Vendor_Name, A.acc_biaya, A.acc_hutang, A.acc_disc, A.acc_ppn, A.TotalDPP_IDR,
       A.TotalPPN_IDR, A.InvoiceNo, A.TaxRate, A.INVADJ,
       COALESCE(A.GRNDPP_IDR, 0) AS GRNDPP_IDR,
       COALESCE(A.FreePPN, 0) AS FreePPN,
       A.PIB, A.DP_AP, A.SettledWhole
FROM Inv_AP A
INNER JOIN Inv_Supplier B ON (A.PTID = B.PTID AND A.LOID = B.LOID AND A.Vendor_Id = B.Vendor_Id)
WHERE A.Tipe = 'B';

-- Debit notes (Inv_AP rows of Tipe 'R') with their supplier, in the same shape as v_AP. Only notes of
-- Inv_AP are shown; the older notes kept in the purchase table are not included.
CREATE VIEW v_Debit_Note AS
SELECT A.PTID, A.LOID, A.NoFaktur, A.Tipe, A.TglFaktur, A.GLDate, A.Vendor_Id, A.Order_No, A.Terms,
       A.DueDate, A.Currency_Id, A.Rate, A.SendTo, A.Keterangan, A.JlhFaktur, A.PctPPN, A.PctDisc, A.JlhDisc,
       A.IsAPModul, A.Posted, A.Operator, A.Last_Mod_Date,
       COALESCE(A.JlhFaktur, 0) - COALESCE(A.JlhDisc, 0) + COALESCE(A.PPN, 0) AS Total_Faktur,
       A.PPN, B.Vendor_Name, A.acc_biaya, A.acc_hutang, A.acc_disc, A.acc_ppn, A.TotalDPP_IDR,
       A.TotalPPN_IDR, A.InvoiceNo, A.TaxRate, A.INVADJ,
       COALESCE(A.GRNDPP_IDR, 0) AS GRNDPP_IDR,
       COALESCE(A.FreePPN, 0) AS FreePPN,
       A.PIB, A.DP_AP, A.SettledWhole
FROM Inv_AP A
INNER JOIN Inv_Supplier B ON (A.PTID = B.PTID AND A.LOID = B.LOID AND A.Vendor_Id = B.Vendor_Id)
WHERE A.Tipe = 'R';

-- What the payable validations have settled of each document, one row per document, as positive amounts:
-- Total (tax base plus VAT), Amount (tax base), PPN (VAT), in the document's currency. Every validation
-- counts, whatever its approval or posting, so that a document named by any validation line is found here
-- (the unposting of invoices, notes and returns relies on that).
CREATE VIEW v_Validasi_Hutang AS
SELECT D.PTID, D.LOID, D.InvoiceNo, D.Tipe,
       SUM(ABS(COALESCE(D.Amount, 0) + COALESCE(D.PPN, 0))) AS Total,
       SUM(ABS(COALESCE(D.Amount, 0))) AS Amount,
       SUM(ABS(COALESCE(D.PPN, 0))) AS PPN
FROM Inv_Validasi_Hutang_Detail D
GROUP BY D.PTID, D.LOID, D.InvoiceNo, D.Tipe;

-- Payable settlements with their settlement date, for the ageing list: one row per line of a validation
-- taken over by the finance side (see v_Validasi_AP), the settled amount positive in the document's
-- currency, and Tgl the date of the cash or bank note that carries the validation's number, or the
-- validation's own date when no note does (a validation that nets to zero needs no cash and is posted at
-- once). v_kasnota_rekap holds at most one row per voucher.
CREATE VIEW v_Validasi_Hutang_Kas_Bank AS
SELECT D.PTID, D.LOID, D.PayNo, D.SeqNo, D.InvoiceNo, D.Tipe,
       ABS(COALESCE(D.Amount, 0) + COALESCE(D.PPN, 0)) AS Total,
       ABS(COALESCE(D.TotalDPP_IDR, 0) + COALESCE(D.TotalPPN_IDR, 0)) AS TotalIDR,
       COALESCE(K.TGL, H.PayDate) AS Tgl
FROM Inv_Validasi_Hutang H
INNER JOIN Inv_Validasi_Hutang_Detail D ON (H.PTID = D.PTID AND H.LOID = D.LOID AND H.PayNo = D.PayNo)
LEFT JOIN v_kasnota_rekap K ON (K.PTID = H.PTID AND K.LOID = H.LOID AND K.VOUCHER = H.PayNo)
WHERE H.Posted = 1 OR K.VOUCHER IS NOT NULL;

-- Validation lines that the finance side has taken over: those of posted validations (final, handed over
-- for payment) and of any validation whose number a cash or bank note already carries. Amount is the
-- line's tax base plus VAT with its stored sign, AmountIDR the same in the home currency; Keterangan is
-- the validation's remark. A non-zero Amount for a validation number tells the entry window that the
-- validation may no longer be changed.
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
