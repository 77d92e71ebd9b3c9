-- level: 57
-- rule: C
-- Stock documents by date alone (every kind): the cost replay lists and digests the documents of its month by
-- their date, which the index by kind and date cannot serve without a kind; without this index both backends
-- read every stock document of the location, so a month's replay grew with the years behind it.
CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_date ON Inv_Adjust (PTID, LOID, TglFaktur);
