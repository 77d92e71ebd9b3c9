-- level: 63
-- rule: C
-- The outstanding purchase-order and purchase-request reports on PostgreSQL grew with the years of documents
-- received (ordered) in full: the planner read every order line and every request line of the company by a
-- sequential scan to hash them against the waiting orders (requests), and the recount of what receipts brought
-- probed citext indexes, which compare case-folded copies of both texts at every step. The reports now read each
-- waiting order's (request's) lines, its receipts and their lines, and the order lines naming a request, by the
-- numbers folded to plain text; these indexes serve those look-ups. SQLite keeps its keys.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_Detail_folded_order ON Inv_Order_Pembelian_Detail ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_Detail_folded_PRNO ON Inv_Order_Pembelian_Detail ((lower(CAST(PRNO AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_Charges_folded_order ON Inv_Order_Pembelian_Charges ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_folded_number ON Inv_Order_Pembelian ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Request_Detail_folded_request ON Inv_Order_Request_Detail ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_folded_order ON Inv_Pembelian ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_Detail_folded_receipt ON Inv_Pembelian_Detail ((lower(CAST(NoFaktur AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_Charges_folded_receipt ON Inv_Pembelian_Charges ((lower(CAST(NoFaktur AS TEXT))), PTID, LOID);
