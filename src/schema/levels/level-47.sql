-- level: 47
-- rule: C
-- Sales documents: pages filled to half on PostgreSQL, so that setting a document's flags (posting, printing,
-- approving, unposting) writes no index entry. Pages already written keep what they hold until rows leave them.
-- only: postgres
ALTER TABLE Inv_Penjualan SET (fillfactor = 50);
