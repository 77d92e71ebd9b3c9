-- level: 49
-- rule: C
-- Cost layers on PostgreSQL: the three indexes lead with the product or the document number and keep the
-- company and location last, so that an insert's comparisons do not fold the two texts that are equal in every
-- layer of a location first. SQLite keeps its indexes. The limits' index by product on SQLite also carries what
-- the product list shows of a limits row.
-- only: postgres
DROP INDEX IF EXISTS ix_Inv_FIFO_batch;
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_product_batch ON Inv_FIFO (StockId, NoFaktur, BatchNo, WareHouseId, PTID, LOID);
-- only: postgres
DROP INDEX IF EXISTS ix_Inv_FIFO_doc;
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_document ON Inv_FIFO (NoFaktur, Tipe, PTID, LOID);
-- only: postgres
DROP INDEX IF EXISTS ix_Inv_FIFO_stock;
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_product_date ON Inv_FIFO (StockId, Tanggal, PTID, LOID);
-- only: sqlite
DROP INDEX IF EXISTS ix_Inv_Stock_MaxMin_stock;
-- only: sqlite
CREATE INDEX IF NOT EXISTS ix_Inv_Stock_MaxMin_list ON Inv_Stock_MaxMin (StockId, PTID, LOID, MaxQty, MinQty, RakNo);
