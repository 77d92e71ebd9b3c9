-- Payables: supplier invoices, debit notes and purchase down payments (Inv_AP with its receipt lines and
-- down-payment deductions) and the validations of supplier payments.

-- Payable documents of every kind: Tipe 'B' supplier invoice (IsAPModul '1' over goods receipts, '2' cost
-- invoice, '3' down-payment invoice), 'R' debit note (IsAPModul '1' over purchase returns, '2' free, '3' on a
-- purchase down payment) and 'P' purchase down payment. NoFaktur is drawn by GenAuto (typed prefix) for
-- invoices and by GenNo with prefix "ND" for debit notes, so it is unique within a company and location.
-- Amounts are in the document's currency unless the column name ends in IDR.
-- FreePPN is the column that upgrade level 10 adds ("FreePPN Bit default 0").
-- SettledWhole is 1 when the lines of posted validations naming the document settle all of it (its tax base, plus its
-- VAT unless free of it, to the cent), 0 otherwise: kept by the saves, postings, unpostings and deletes of the
-- validations and by the document's own save (documents/pattern/SettledFlags.h).
CREATE TABLE IF NOT EXISTS Inv_AP (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Order_No VARCHAR(20) DEFAULT '',
  TglFaktur DATE,
  GLDate DATE,
  Vendor_Id VARCHAR(20),
  Currency_Id VARCHAR(10),
  Rate FLOAT DEFAULT 1,
  TaxRate FLOAT DEFAULT 1,
  SendTo VARCHAR(250) DEFAULT '',
  PIB VARCHAR(50) DEFAULT '',
  Terms INT DEFAULT 0,
  Duedate DATE,
  JlhFaktur MONEY DEFAULT 0,
  PCTPPN FLOAT DEFAULT 0,
  PPN MONEY DEFAULT 0,
  PCTDISC FLOAT DEFAULT 0,
  JLHDISC MONEY DEFAULT 0,
  Posted BIT DEFAULT 0,
  Keterangan MEMO,
  IsAPModul VARCHAR(1),
  acc_biaya VARCHAR(20),
  acc_hutang VARCHAR(20),
  acc_disc VARCHAR(20),
  acc_ppn VARCHAR(20),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  InvoiceNo VARCHAR(50) DEFAULT '',
  TotalDPP_IDR MONEY DEFAULT 0,
  TotalPPN_IDR MONEY DEFAULT 0,
  GRNDPP_IDR MONEY DEFAULT 0,
  DP_AP MONEY DEFAULT 0,
  FreePPN BIT DEFAULT 0,
  INVADJ MONEY DEFAULT 0,
  SettledWhole BIT NOT NULL DEFAULT 0,
  PRIMARY KEY (PTID, LOID, Tipe, NoFaktur),
  UNIQUE (PTID, LOID, NoFaktur)
);
CREATE INDEX IF NOT EXISTS ix_Inv_AP_GLDate ON Inv_AP (PTID, LOID, Tipe, GLDate);
-- The documents not yet settled whole by posted validations, by ledger date: the ageing open at a day reads
-- them without the settled ones of the years before it.
CREATE INDEX IF NOT EXISTS ix_Inv_AP_open ON Inv_AP (PTID, LOID, SettledWhole, GLDate);
CREATE INDEX IF NOT EXISTS ix_Inv_AP_TglFaktur ON Inv_AP (PTID, LOID, Tipe, TglFaktur);
CREATE INDEX IF NOT EXISTS ix_Inv_AP_Vendor ON Inv_AP (PTID, LOID, Vendor_Id, Currency_Id);
CREATE INDEX IF NOT EXISTS ix_Inv_AP_Order ON Inv_AP (PTID, LOID, Order_No);

-- The documents a payable bills: goods receipts (GRNTipe 'B') of a supplier invoice, purchase returns
-- (GRNTipe 'R') of a debit note. A document is billed once per payable, so the billed number is part of
-- the key.
CREATE TABLE IF NOT EXISTS Inv_AP_Detail (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  GRNNO VARCHAR(20) NOT NULL,
  GRNTipe VARCHAR(1) NOT NULL,
  DPP MONEY DEFAULT 0,
  PPN MONEY DEFAULT 0,
  Rate FLOAT DEFAULT 1,
  PRIMARY KEY (PTID, LOID, Tipe, NoFaktur, GRNNO, GRNTipe)
);
-- The receipt and return pickers look for documents that no payable line names yet.
CREATE INDEX IF NOT EXISTS ix_Inv_AP_Detail_GRN ON Inv_AP_Detail (PTID, LOID, GRNNO, GRNTipe);

-- The down-payment invoices (Inv_AP rows of IsAPModul '3') that a payable deducts; what remains of a
-- down payment is its amount less every deduction that names it.
CREATE TABLE IF NOT EXISTS Inv_AP_DP (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  DPNO VARCHAR(20) NOT NULL,
  DPTipe VARCHAR(1) NOT NULL,
  DPP MONEY DEFAULT 0,
  PPN MONEY DEFAULT 0,
  Rate FLOAT DEFAULT 1,
  TaxRate FLOAT DEFAULT 1,
  TotalIDR_DPP MONEY DEFAULT 0,
  TotalIDR_PPN MONEY DEFAULT 0,
  PRIMARY KEY (PTID, LOID, Tipe, NoFaktur, DPNO, DPTipe)
);
CREATE INDEX IF NOT EXISTS ix_Inv_AP_DP_DP ON Inv_AP_DP (PTID, LOID, DPNO, DPTipe);

-- Payable validation: what is paid to one supplier in one currency. PayNo comes from GenNo with prefix
-- "VH" and is the voucher under which the finance side books its cash or bank note.
-- CBDate is the column that upgrade level 23 adds (smalldatetime); nothing reads or writes it.
CREATE TABLE IF NOT EXISTS Inv_Validasi_Hutang (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  PayNo VARCHAR(20) NOT NULL,
  PayDate DATE,
  Vendor_Id VARCHAR(20),
  Currency_Id VARCHAR(10),
  Rate FLOAT DEFAULT 1,
  Keterangan MEMO,
  Posted BIT DEFAULT 0,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  Approve_By VARCHAR(20),
  Approve_date DATETIME,
  CBDate DATETIME,
  PRIMARY KEY (PTID, LOID, PayNo)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Hutang_PayDate ON Inv_Validasi_Hutang (PTID, LOID, PayDate);

-- One line per settled document (Tipe 'B' invoice, 'R' debit note, 'P' down payment). Amounts carry the
-- sign of the settlement: positive on invoices, negative on notes and down payments. SeqNo is given by the
-- database and keeps the order in which the lines were saved. Rate, Tax_Rate and PayType are written by
-- nothing in the program; the transfer to the finance side copies them.
CREATE TABLE IF NOT EXISTS Inv_Validasi_Hutang_Detail (
  SeqNo AUTOID,
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  PayNo VARCHAR(20) NOT NULL,
  InvoiceNo VARCHAR(20),
  Tipe VARCHAR(1),
  Keterangan MEMO,
  Amount MONEY DEFAULT 0,
  PPN MONEY DEFAULT 0,
  TotalDPP_IDR MONEY DEFAULT 0,
  TotalPPN_IDR MONEY DEFAULT 0,
  Rate FLOAT DEFAULT 1,
  Tax_Rate FLOAT DEFAULT 1,
  PayType VARCHAR(20) DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Hutang_Detail_PayNo
  ON Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo);
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Hutang_Detail_Invoice
  ON Inv_Validasi_Hutang_Detail (PTID, LOID, InvoiceNo, Tipe);

-- The numbers drawn under a prefix (the day's counter of a document kind: clsSystem::GenNo) are found on
-- PostgreSQL by the number folded to lower case as plain text (Dialect::startsWith), which a citext LIKE
-- cannot use an index for: this index with text_pattern_ops reads only the numbers under the prefix, in any
-- collation of the database. SQLite answers the NOCASE column's LIKE from the table's key.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_AP_number_prefix ON Inv_AP (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Hutang_number_prefix ON Inv_Validasi_Hutang (PTID, LOID, (lower(CAST(PayNo AS TEXT))) text_pattern_ops);
-- The ageing open at a day reads each document's validation lines, each line's validation and the documents of
-- validations dated after the day one look-up at a time on PostgreSQL, by the number folded to lower case as plain
-- text: a case-insensitive comparison folds both texts every time, a tenth of the look-up's cost.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_AP_folded_number ON Inv_AP ((lower(CAST(NoFaktur AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Hutang_folded_number ON Inv_Validasi_Hutang ((lower(CAST(PayNo AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Hutang_Detail_folded_invoice ON Inv_Validasi_Hutang_Detail ((lower(CAST(InvoiceNo AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Hutang_Detail_folded_payno ON Inv_Validasi_Hutang_Detail ((lower(CAST(PayNo AS TEXT))), PTID, LOID);
