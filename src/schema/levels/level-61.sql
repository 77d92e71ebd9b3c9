-- level: 61
-- rule: C
-- Payable documents keep whether the lines of posted validations naming them settle all of them (SettledWhole), so
-- that the ageing open at a day reads the documents still open and those whose validations are dated after the
-- day, instead of summing the settlements of every earlier document. Filled here from the validation lines; the
-- saves, postings, unpostings and deletes of the validations and the documents' saves keep it from then on. The
-- views of the invoices and debit notes carry it, so that the pickers of a supplier's open documents pass the
-- settled ones over. On PostgreSQL the documents, the validations and their lines get indexes by the number folded
-- to plain text, through which the ageing looks each one up.
-- add-column: Inv_AP SettledWhole BIT NOT NULL DEFAULT 0
UPDATE Inv_AP SET SettledWhole = CASE WHEN round(COALESCE(Inv_AP.JlhFaktur, 0) + CASE WHEN COALESCE(Inv_AP.FreePPN, 0) = 0 THEN COALESCE(Inv_AP.PPN, 0) ELSE 0 END - (SELECT sum(abs(COALESCE(L.Amount, 0) + COALESCE(L.PPN, 0))) FROM Inv_Validasi_Hutang_Detail L CROSS JOIN Inv_Validasi_Hutang H WHERE L.PTID = Inv_AP.PTID AND L.LOID = Inv_AP.LOID AND L.InvoiceNo = Inv_AP.NoFaktur AND L.Tipe = Inv_AP.Tipe AND H.PTID = L.PTID AND H.LOID = L.LOID AND H.PayNo = L.PayNo AND H.Posted = 1 AND H.PayDate IS NOT NULL), 2) <= 0 THEN 1 ELSE 0 END WHERE EXISTS (SELECT 1 FROM Inv_Validasi_Hutang_Detail L WHERE L.PTID = Inv_AP.PTID AND L.LOID = Inv_AP.LOID AND L.InvoiceNo = Inv_AP.NoFaktur AND L.Tipe = Inv_AP.Tipe);
CREATE INDEX IF NOT EXISTS ix_Inv_AP_open ON Inv_AP (PTID, LOID, SettledWhole, GLDate);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_AP_folded_number ON Inv_AP ((lower(CAST(NoFaktur AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Hutang_folded_number ON Inv_Validasi_Hutang ((lower(CAST(PayNo AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Hutang_Detail_folded_invoice ON Inv_Validasi_Hutang_Detail ((lower(CAST(InvoiceNo AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Hutang_Detail_folded_payno ON Inv_Validasi_Hutang_Detail ((lower(CAST(PayNo AS TEXT))), PTID, LOID);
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
