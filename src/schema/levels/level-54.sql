-- level: 54
-- rule: C
-- Sales and purchase documents by partner, currency and kind: the pickers that offer a partner's posted documents
-- (a return's lines, an invoice's deliveries and receipts, a note's returns) start from that partner's documents
-- alone, whatever the company's size. The date last: the pickers' date bound narrows within the partner's
-- documents, and SQLite, which plans without statistics here, takes this index before the one by date. On
-- purchases the new index replaces the one by supplier, its first columns.
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_partner ON Inv_Penjualan (PTID, LOID, CUST_ID, Currency_Id, Tipe, TglFaktur);
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_partner ON Inv_Pembelian (PTID, LOID, Vendor_Id, Currency_Id, Tipe, TglFaktur);
DROP INDEX IF EXISTS ix_Inv_Pembelian_vendor;
