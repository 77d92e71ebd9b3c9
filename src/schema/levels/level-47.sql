-- level: 47
-- rule: C
-- Sales documents: pages filled to half on PostgreSQL, so that setting a document's flags (posting, printing,
-- approving, unposting) writes no index entry. Pages already written keep what they hold until rows leave them.
-- The index of return lines by the sale line they give back leads with the company, location and kind.
-- only: postgres
ALTER TABLE Inv_Penjualan SET (fillfactor = 50);
DROP INDEX IF EXISTS ix_Inv_Penjualan_Detail_Faktur_SeqNo;
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_ReturnOf ON Inv_Penjualan_Detail (PTID, LOID, Tipe, Faktur_SeqNo);
