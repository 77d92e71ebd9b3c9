-- level: 62
-- rule: C
-- The extended list of issued notes on PostgreSQL grew with the years of invoices: the planner joined every
-- invoice line, delivery and tax invoice of the company by hash, and summed every validation line of the
-- location with the first cash note of every voucher. The list now reads, for each listed invoice, its lines
-- with their deliveries, its tax rows with their tax invoices and its validation lines with their validations,
-- by the numbers folded to plain text; these indexes serve those look-ups (a citext index compares
-- case-folded copies of both texts at every step). SQLite keeps its keys.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_AR_Detail_folded_invoice ON Inv_AR_Detail ((lower(CAST(NoFaktur AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Piutang_Detail_folded_invoice ON Inv_Validasi_Piutang_Detail ((lower(CAST(InvoiceNo AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Piutang_folded_number ON Inv_Validasi_Piutang ((lower(CAST(PayNo AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Tax_Detail_folded_document ON Inv_Tax_Detail ((lower(CAST(DocNo AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Tax_folded_number ON Inv_Tax ((lower(CAST(Autono AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_folded_number ON Inv_Penjualan ((lower(CAST(NoFaktur AS TEXT))), PTID, LOID);
