-- level: 55
-- rule: C
-- Cost layers on PostgreSQL: the three indexes keep the product, document number and type, batch and warehouse
-- folded to lower case as plain text (the company and location last, as before), in place
-- of the citext columns, whose every comparison in an insert folded both texts again. The index is built from
-- the layers already there, each code folded once; statements find layers by the folded codes. SQLite keeps its
-- indexes.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_folded_batch ON Inv_FIFO ((lower(CAST(StockId AS TEXT))), (lower(CAST(NoFaktur AS TEXT))), (lower(CAST(BatchNo AS TEXT))), (lower(CAST(WareHouseId AS TEXT))), PTID, LOID);
-- only: postgres
DROP INDEX IF EXISTS ix_Inv_FIFO_product_batch;
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_folded_document ON Inv_FIFO ((lower(CAST(NoFaktur AS TEXT))), (lower(CAST(Tipe AS TEXT))), PTID, LOID);
-- only: postgres
DROP INDEX IF EXISTS ix_Inv_FIFO_document;
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_folded_date ON Inv_FIFO ((lower(CAST(StockId AS TEXT))), Tanggal, PTID, LOID);
-- only: postgres
DROP INDEX IF EXISTS ix_Inv_FIFO_product_date;
