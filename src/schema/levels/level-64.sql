-- level: 64
-- rule: C
-- Deliveries and sales returns keep, beside the earliest ledger date of every invoice and note naming them, the
-- earliest of those of their own customer and currency (NULL while none does). The list of documents not invoiced
-- by a day asked for a customer or a currency counts only the invoices of those: a document one of its own
-- customer's invoices in its own currency covered by that day is covered whatever is asked, so the list tests
-- only the others (never so covered, or only after the day) against the invoice lines, through the index, instead
-- of every document of the customer or currency of all years. Filled here from the invoice lines and their
-- headers; the saves and deletes of the receivable invoices and credit notes keep it from then on.
-- add-column: Inv_Penjualan InvoicedOwnGLDate DATE
UPDATE Inv_Penjualan SET InvoicedOwnGLDate = (SELECT min(F.GLDate) FROM Inv_AR_Detail E CROSS JOIN Inv_AR F WHERE F.PTID = E.PTID AND F.LOID = E.LOID AND F.NoFaktur = E.NoFaktur AND F.Tipe = E.Tipe AND E.PTID = Inv_Penjualan.PTID AND E.LOID = Inv_Penjualan.LOID AND E.GRNNO = Inv_Penjualan.NoFaktur AND E.GRNTipe = Inv_Penjualan.Tipe AND F.Cust_Id = Inv_Penjualan.Cust_Id AND F.Currency_Id = Inv_Penjualan.Currency_Id) WHERE InvoicedOwnGLDate IS NULL AND InvoicedGLDate IS NOT NULL;
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_invoiced_own ON Inv_Penjualan (PTID, LOID, Tipe, InvoicedOwnGLDate);
