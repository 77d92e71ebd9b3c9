-- level: 61
-- rule: C
-- Payable documents keep whether the lines of posted validations naming them settle all of them (Lunas), so
-- that the ageing open at a day reads the documents still open and those whose validations are dated after the
-- day, instead of summing the settlements of every earlier document. Filled here from the validation lines; the
-- saves, postings, unpostings and deletes of the validations and the documents' saves keep it from then on.
-- add-column: Inv_AP Lunas BIT NOT NULL DEFAULT 0
UPDATE Inv_AP SET Lunas = CASE WHEN round(COALESCE(Inv_AP.JlhFaktur, 0) + CASE WHEN COALESCE(Inv_AP.FreePPN, 0) = 0 THEN COALESCE(Inv_AP.PPN, 0) ELSE 0 END - (SELECT sum(abs(COALESCE(L.Amount, 0) + COALESCE(L.PPN, 0))) FROM Inv_Validasi_Hutang_Detail L CROSS JOIN Inv_Validasi_Hutang H WHERE L.PTID = Inv_AP.PTID AND L.LOID = Inv_AP.LOID AND L.InvoiceNo = Inv_AP.NoFaktur AND L.Tipe = Inv_AP.Tipe AND H.PTID = L.PTID AND H.LOID = L.LOID AND H.PayNo = L.PayNo AND H.Posted = 1 AND H.PayDate IS NOT NULL), 2) <= 0 THEN 1 ELSE 0 END WHERE EXISTS (SELECT 1 FROM Inv_Validasi_Hutang_Detail L WHERE L.PTID = Inv_AP.PTID AND L.LOID = Inv_AP.LOID AND L.InvoiceNo = Inv_AP.NoFaktur AND L.Tipe = Inv_AP.Tipe);
CREATE INDEX IF NOT EXISTS ix_Inv_AP_open ON Inv_AP (PTID, LOID, Lunas, GLDate);
