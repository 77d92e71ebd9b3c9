-- level: 59
-- rule: C
-- The outstanding quotations report on PostgreSQL grew with the years of complete quotations: the planner
-- joined every quotation line and every sales-order line of the company by hash, and a look-up through the
-- citext indexes compares case-folded copies of both texts at every step. The report now reads each open
-- quotation's lines and charges, and the order lines and charges naming it, by the number folded to plain
-- text; these indexes serve those look-ups. SQLite keeps its keys.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Quotation_Detail_folded_quotation ON Inv_Quotation_Detail ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Quotation_Charges_folded_quotation ON Inv_Quotation_Charges ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Detail_folded_PRNO ON Inv_Order_Penjualan_Detail ((lower(CAST(PRNO AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Charges_folded_PRNO ON Inv_Order_Penjualan_Charges ((lower(CAST(PRNO AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_folded_number ON Inv_Order_Penjualan ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
