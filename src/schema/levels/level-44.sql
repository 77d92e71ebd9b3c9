-- level: 44
-- rule: C
-- Cost layers: pages filled to half on PostgreSQL, so that updating a layer's amounts (postings, the month-end
-- close's roll forward) writes no index entry. Pages already written keep what they hold until rows leave them.
-- only: postgres
ALTER TABLE Inv_FIFO SET (fillfactor = 50);
