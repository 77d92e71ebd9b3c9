-- level: 56
-- rule: C
-- Drawing a document's number on PostgreSQL read every header of the company: the highest counter under the
-- day's prefix was found by a citext LIKE, which compares case-folded texts that no index of the column serves
-- (0.3 s a number behind 365,000 adjustments, taken while the numbering lock is held). Each numbered table gets
-- an index of the number folded to lower case as plain text with text_pattern_ops, which the folded LIKE of
-- Dialect::startsWith reads from, whatever the database's collation. SQLite keeps its keys.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_v_GLNOTA_number_prefix ON v_GLNOTA (PTID, LOID, (lower(CAST(GLNOTA AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_number_prefix ON Inv_Pembelian (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_number_prefix ON Inv_Order_Pembelian (PTID, LOID, (lower(CAST(Order_No AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Request_number_prefix ON Inv_Order_Request (PTID, LOID, (lower(CAST(Order_No AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_number_prefix ON Inv_Penjualan (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_number_prefix ON Inv_Order_Penjualan (PTID, LOID, (lower(CAST(Order_No AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Quotation_number_prefix ON Inv_Quotation (PTID, LOID, (lower(CAST(Order_No AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Cabut_DO_number_prefix ON Inv_Cabut_DO (PTID, LOID, (lower(CAST("do" AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_AR_number_prefix ON Inv_AR (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_TT_Cust_number_prefix ON Inv_TT_Cust (PTID, LOID, (lower(CAST(PayNo AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Piutang_Edar_number_prefix ON Inv_Piutang_Edar (PTID, LOID, (lower(CAST(PayNo AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Piutang_number_prefix ON Inv_Validasi_Piutang (PTID, LOID, (lower(CAST(PayNo AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_AP_number_prefix ON Inv_AP (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Hutang_number_prefix ON Inv_Validasi_Hutang (PTID, LOID, (lower(CAST(PayNo AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_number_prefix ON Inv_Adjust (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Tax_number_prefix ON Inv_Tax (PTID, LOID, (lower(CAST(Autono AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Svc_TandaTerima_number_prefix ON Svc_TandaTerima (PTID, LOID, (lower(CAST(ServiceNo AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Svc_Service_number_prefix ON Svc_Service (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Svc_SPKS_number_prefix ON Svc_SPKS (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Svc_HS_number_prefix ON Svc_HS (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- The outstanding quotations report reads the open quotations (Closed 0 or empty) by their state, skipping
-- the complete ones of the years before, on both backends.
CREATE INDEX IF NOT EXISTS ix_Inv_Quotation_state ON Inv_Quotation (PTID, LOID, Closed);
-- The picker of one customer's open sales orders starts from the customer's orders, in the order of their
-- numbers, on both backends.
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_customer_number ON Inv_Order_Penjualan (PTID, LOID, Customer_Id, Order_No);
