-- level: 60
-- rule: C
-- Sales and purchase documents keep the earliest ledger date of the invoices and notes whose lines name them
-- (NULL while none does), so that the list of documents not invoiced by a day reads the ones never invoiced or
-- invoiced only after that day through an index, instead of testing every document of the company against
-- every invoice line. Filled here from the invoice lines and their headers; the saves and deletes of the
-- invoices and notes keep it from then on.
-- add-column: Inv_Penjualan InvoicedGLDate DATE
-- add-column: Inv_Pembelian InvoicedGLDate DATE
UPDATE Inv_Penjualan SET InvoicedGLDate = (SELECT min(F.GLDate) FROM Inv_AR_Detail E CROSS JOIN Inv_AR F WHERE F.PTID = E.PTID AND F.LOID = E.LOID AND F.NoFaktur = E.NoFaktur AND F.Tipe = E.Tipe AND E.PTID = Inv_Penjualan.PTID AND E.LOID = Inv_Penjualan.LOID AND E.GRNNO = Inv_Penjualan.NoFaktur AND E.GRNTipe = Inv_Penjualan.Tipe) WHERE InvoicedGLDate IS NULL AND EXISTS (SELECT 1 FROM Inv_AR_Detail E WHERE E.PTID = Inv_Penjualan.PTID AND E.LOID = Inv_Penjualan.LOID AND E.GRNNO = Inv_Penjualan.NoFaktur AND E.GRNTipe = Inv_Penjualan.Tipe);
UPDATE Inv_Pembelian SET InvoicedGLDate = (SELECT min(F.GLDate) FROM Inv_AP_Detail E CROSS JOIN Inv_AP F WHERE F.PTID = E.PTID AND F.LOID = E.LOID AND F.NoFaktur = E.NoFaktur AND F.Tipe = E.Tipe AND E.PTID = Inv_Pembelian.PTID AND E.LOID = Inv_Pembelian.LOID AND E.GRNNO = Inv_Pembelian.NoFaktur AND E.GRNTipe = Inv_Pembelian.Tipe) WHERE InvoicedGLDate IS NULL AND EXISTS (SELECT 1 FROM Inv_AP_Detail E WHERE E.PTID = Inv_Pembelian.PTID AND E.LOID = Inv_Pembelian.LOID AND E.GRNNO = Inv_Pembelian.NoFaktur AND E.GRNTipe = Inv_Pembelian.Tipe);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_invoiced ON Inv_Penjualan (PTID, LOID, Tipe, InvoicedGLDate);
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_invoiced ON Inv_Pembelian (PTID, LOID, Tipe, InvoicedGLDate);
