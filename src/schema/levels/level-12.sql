-- level: 12
-- rule: A
-- Production order named by a production-use document and its lines. The production orders themselves are
-- the tables Inv_OrderProduk and Inv_OrderProduk_Detail of this database, so no views are made for them.
-- add-column: Inv_Adjust NoOrder VARCHAR(20)
-- add-column: Inv_Adjust_Detail NoOrder VARCHAR(20)
CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_NoOrder ON Inv_Adjust (PTID, LOID, NoOrder);
-- rights-module: INV_PAKAI_PRODUKSI Pemakaian Produksi
-- rights-module: INV_HASIL_PRODUKSI Hasil Produksi
