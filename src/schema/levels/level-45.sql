-- level: 45
-- rule: C
-- Stock lines and sales part rows: pages filled to half on PostgreSQL, so that writing a line's cost (postings,
-- the cost replay) writes no index entry. Pages already written keep what they hold until rows leave them.
-- only: postgres
ALTER TABLE Inv_Penjualan_Detail_Part SET (fillfactor = 50);
-- only: postgres
ALTER TABLE Inv_Adjust_Detail SET (fillfactor = 50);
