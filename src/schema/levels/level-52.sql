-- level: 52
-- rule: C
-- Sales and purchase documents by partner, currency and kind: the pickers that offer a partner's posted documents
-- (a return's lines, an invoice's deliveries and receipts, a note's returns) start from that partner's documents
-- alone, whatever the company's size. On purchases the new index replaces the one by supplier, its first columns.
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_partner ON Inv_Penjualan (PTID, LOID, CUST_ID, Currency_Id, Tipe);
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_partner ON Inv_Pembelian (PTID, LOID, Vendor_Id, Currency_Id, Tipe);
DROP INDEX IF EXISTS ix_Inv_Pembelian_vendor;
