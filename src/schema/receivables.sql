-- Receivables: receivable invoices and credit notes with their billed documents and down-payment
-- deductions, receivable validations, customer receipts, salesman hand-over receipts, the allocation of
-- sales down payments, and the pick lists of the tax and hand-over windows.
-- Every document table belongs to one company (PTID) and location (LOID). Line sequence numbers are
-- identity columns: the database numbers them in insert order and the program never supplies them.

-- Receivable documents: invoices (Tipe 'S') and credit notes (Tipe 'R') share the table, so one number may
-- exist once per kind. NoFaktur of an invoice is typed or completed with GenAuto; a credit note draws "NK".
-- IsARModul: '1' over posted sales (or sales returns), '2' free, '3' down payment. DP_AR and the *_IDR
-- columns hold home-currency values computed once by the save. ISDO is the E-Faktur upload mark; PrnInv,
-- PrnFP and PrnKW the print marks. CustRecDate and Notes arrive on older databases with upgrade level 21
-- (CustRecDate keeps its time of day since level 31), the three print marks with level 28. Faktur_Ket and IsCancel are carried for the view only.
CREATE TABLE IF NOT EXISTS Inv_AR (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Order_No VARCHAR(20) DEFAULT '',
  TglFaktur DATE,
  GLDate DATE,
  CUST_ID VARCHAR(20),
  Currency_Id VARCHAR(20),
  Rate MONEY DEFAULT 1,
  TaxRate MONEY DEFAULT 1,
  SendTo VARCHAR(200) DEFAULT '',
  Sales_Id VARCHAR(20) DEFAULT '',
  Terms SMALLINT DEFAULT 0,
  Duedate DATE,
  JlhFaktur MONEY DEFAULT 0,
  PCTPPN MONEY DEFAULT 0,
  PCTDISC MONEY DEFAULT 0,
  ACCNO VARCHAR(50),
  JLHDISC MONEY DEFAULT 0,
  Posted BIT DEFAULT 0,
  Keterangan VARCHAR(200),
  IsARModul VARCHAR(1),
  acc_pendapatan VARCHAR(30),
  acc_piutang VARCHAR(30),
  acc_disc VARCHAR(30),
  acc_ppn VARCHAR(30),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PPN MONEY DEFAULT 0,
  FreePPN BIT DEFAULT 0,
  CustRefNo VARCHAR(50),
  DP_AR MONEY DEFAULT 0,
  TotalDPP_IDR MONEY DEFAULT 0,
  TotalPPN_IDR MONEY DEFAULT 0,
  BP_Contact INT DEFAULT 0,
  Purchaser VARCHAR(100) DEFAULT '',
  PurchaserEmail VARCHAR(100) DEFAULT '',
  SPPB VARCHAR(50),
  ISDO BIT DEFAULT 0,
  Notes MEMO,
  CustRecDate DATETIME,
  NotesPIC VARCHAR(100),
  NotesUpdate DATETIME,
  PrnInv BIT DEFAULT 0,
  PrnFP BIT DEFAULT 0,
  PrnKW BIT DEFAULT 0,
  Faktur_Ket VARCHAR(200),
  IsCancel BIT DEFAULT 0,
  PRIMARY KEY (PTID, LOID, Tipe, NoFaktur)
);
CREATE INDEX IF NOT EXISTS ix_Inv_AR_number ON Inv_AR (PTID, LOID, NoFaktur);
CREATE INDEX IF NOT EXISTS ix_Inv_AR_gldate ON Inv_AR (PTID, LOID, GLDate);
CREATE INDEX IF NOT EXISTS ix_Inv_AR_date ON Inv_AR (PTID, LOID, TglFaktur);
CREATE INDEX IF NOT EXISTS ix_Inv_AR_cust ON Inv_AR (PTID, LOID, CUST_ID, Currency_Id);
CREATE INDEX IF NOT EXISTS ix_Inv_AR_order ON Inv_AR (PTID, LOID, Order_No);

-- Documents billed by a receivable document: the posted sales of an invoice of kind '1' (GRNTipe 'S'),
-- or the posted sales returns of a credit note of kind '1' (GRNTipe 'R'). A document is billed once per
-- invoice, so the billed number is part of the key.
CREATE TABLE IF NOT EXISTS Inv_AR_Detail (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  GRNNO VARCHAR(20) NOT NULL,
  GRNTipe VARCHAR(1),
  DPP MONEY DEFAULT 0,
  PPN MONEY DEFAULT 0,
  Rate MONEY DEFAULT 1,
  PRIMARY KEY (PTID, LOID, Tipe, NoFaktur, GRNNO)
);
CREATE INDEX IF NOT EXISTS ix_Inv_AR_Detail_grn ON Inv_AR_Detail (PTID, LOID, GRNNO, GRNTipe);

-- Down-payment invoices (Inv_AR rows of kind '3') deducted on a receivable invoice; DPP and PPN in the
-- currency of both invoices, TotalIDR_DPP and TotalIDR_PPN their home-currency values.
CREATE TABLE IF NOT EXISTS Inv_AR_DP (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  DPNO VARCHAR(20) NOT NULL,
  DPTipe VARCHAR(1) NOT NULL,
  DPP MONEY DEFAULT 0,
  PPN MONEY DEFAULT 0,
  Rate MONEY DEFAULT 1,
  TaxRate MONEY DEFAULT 1,
  TotalIDR_DPP MONEY DEFAULT 0,
  TotalIDR_PPN MONEY DEFAULT 0,
  PRIMARY KEY (PTID, LOID, Tipe, NoFaktur, DPNO, DPTipe)
);
CREATE INDEX IF NOT EXISTS ix_Inv_AR_DP_dp ON Inv_AR_DP (PTID, LOID, DPNO, DPTipe);

-- Small pick lists kept as installation data and only read: list code Kode, position no, entry text Ket
-- (an entry begins with its code and "-"). '91' kinds of hand-over, '92' tax-invoice kinds, '93' tax
-- transaction kinds.
CREATE TABLE IF NOT EXISTS Setpilih (
  Kode VARCHAR(10) NOT NULL,
  no INT NOT NULL,
  Ket VARCHAR(200),
  PRIMARY KEY (Kode, no)
);

-- Receivable validation: one customer's invoices settled against its credit notes and down payments in
-- one currency. PayNo is drawn with the prefix "VP" and is the voucher under which the finance side books
-- the cash. Posted is set by the save when the lines net to zero, otherwise by posting from the list.
CREATE TABLE IF NOT EXISTS Inv_Validasi_Piutang (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  PayNo VARCHAR(20) NOT NULL,
  PayDate DATE,
  Cust_Id VARCHAR(20),
  Currency_Id VARCHAR(20),
  Rate MONEY DEFAULT 1,
  Keterangan VARCHAR(200),
  Posted BIT DEFAULT 0,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (PTID, LOID, PayNo)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Piutang_date ON Inv_Validasi_Piutang (PTID, LOID, PayDate);
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Piutang_cust ON Inv_Validasi_Piutang (PTID, LOID, Cust_Id);

-- Validation lines: Tipe 'S' invoice (positive amounts), 'R' credit note and 'P' sales down payment
-- (negative amounts); Amount is the tax base and PPN the VAT settled, in the validation's currency. The
-- per-line Rate and Tax_Rate are never written by the program and keep their defaults.
CREATE TABLE IF NOT EXISTS Inv_Validasi_Piutang_Detail (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  PayNo VARCHAR(20) NOT NULL,
  SeqNo AUTOID,
  Tipe VARCHAR(1),
  InvoiceNo VARCHAR(20),
  Keterangan VARCHAR(200),
  Amount MONEY DEFAULT 0,
  PPN MONEY DEFAULT 0,
  TotalDPP_IDR MONEY DEFAULT 0,
  TotalPPN_IDR MONEY DEFAULT 0,
  Rate MONEY DEFAULT 1,
  Tax_Rate MONEY DEFAULT 1
);
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Piutang_Detail_doc ON Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo);
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Piutang_Detail_inv ON Inv_Validasi_Piutang_Detail (PTID, LOID, InvoiceNo, Tipe);

-- Customer receipt ("Tanda Terima Customer"): invoices handed over to one customer's contact person.
-- PayNo is drawn with the prefix "TTC"; Sales_ID is always empty; posted 1 once printed or posted.
CREATE TABLE IF NOT EXISTS Inv_TT_Cust (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  PayNo VARCHAR(20) NOT NULL,
  PayDate DATE,
  Sales_ID VARCHAR(20) DEFAULT '',
  Cust_Id VARCHAR(20),
  Keterangan VARCHAR(200),
  Alamat VARCHAR(250),
  Contact VARCHAR(100),
  ContactId INT DEFAULT 0,
  Telp VARCHAR(50),
  ConfirmBy VARCHAR(100),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  posted BIT DEFAULT 0,
  PRIMARY KEY (PTID, LOID, PayNo)
);
CREATE INDEX IF NOT EXISTS ix_Inv_TT_Cust_date ON Inv_TT_Cust (PTID, LOID, PayDate);

-- Customer receipt lines. SeqNo is unique over the whole table (the print preparation rewrites SJNo and
-- TaxNo by SeqNo alone); SJNo and TaxNo are copied from the invoice before every print.
CREATE TABLE IF NOT EXISTS Inv_TT_Cust_Detail (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  PayNo VARCHAR(20) NOT NULL,
  SeqNo AUTOID,
  InvoiceNo VARCHAR(20),
  Tipe VARCHAR(1),
  Keterangan VARCHAR(200),
  Amount DECIMAL(19,2) DEFAULT 0,
  SJNo MEMO,
  TaxNo VARCHAR(50)
);
CREATE INDEX IF NOT EXISTS ix_Inv_TT_Cust_Detail_doc ON Inv_TT_Cust_Detail (PTID, LOID, PayNo);

-- Salesman hand-over receipt ("Tanda Terima"): invoices handed to one salesman on one day. PayNo is
-- drawn with the prefix "TT"; Posted 1 once printed or posted (NULL or 0 otherwise).
CREATE TABLE IF NOT EXISTS Inv_Piutang_Edar (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  PayNo VARCHAR(20) NOT NULL,
  PayDate DATE,
  Sales_Id VARCHAR(20) DEFAULT '',
  Keterangan VARCHAR(200),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  Posted BIT DEFAULT 0,
  PRIMARY KEY (PTID, LOID, PayNo)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Piutang_Edar_date ON Inv_Piutang_Edar (PTID, LOID, PayDate);

-- Hand-over receipt lines: Tipe is the document's kind in the receivable tables ('S'), Type the kind of
-- hand-over (an entry text of pick list '91').
CREATE TABLE IF NOT EXISTS Inv_Piutang_Edar_Detail (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  PayNo VARCHAR(20) NOT NULL,
  SeqNo AUTOID,
  InvoiceNo VARCHAR(20),
  Tipe VARCHAR(1),
  Type VARCHAR(200),
  Keterangan VARCHAR(200),
  Amount FLOAT DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Piutang_Edar_Detail_doc ON Inv_Piutang_Edar_Detail (PTID, LOID, PayNo);

-- Allocation of a sales down payment (Inv_Penjualan row of Tipe 'P', DPTipe 'P') to receivable invoices
-- (Tipe 'S'). Several rows may name the same pair; rows are told apart, changed and deleted by SeqNo.
CREATE TABLE IF NOT EXISTS inv_DP_Alokasi (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  DPNo VARCHAR(20) NOT NULL,
  DPTipe VARCHAR(1) DEFAULT 'P',
  NoFaktur VARCHAR(20),
  Tipe VARCHAR(1) DEFAULT 'S',
  Amount MONEY DEFAULT 0,
  SeqNo AUTOID
);
CREATE INDEX IF NOT EXISTS ix_inv_DP_Alokasi_dp ON inv_DP_Alokasi (PTID, LOID, DPNo, DPTipe);
CREATE INDEX IF NOT EXISTS ix_inv_DP_Alokasi_inv ON inv_DP_Alokasi (PTID, LOID, NoFaktur, Tipe);

-- The numbers drawn under a prefix (the day's counter of a document kind: clsSystem::GenNo) are found on
-- PostgreSQL by the number folded to lower case as plain text (Dialect::startsWith), which a citext LIKE
-- cannot use an index for: this index with text_pattern_ops reads only the numbers under the prefix, in any
-- collation of the database. SQLite answers the NOCASE column's LIKE from the table's key.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_AR_number_prefix ON Inv_AR (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_TT_Cust_number_prefix ON Inv_TT_Cust (PTID, LOID, (lower(CAST(PayNo AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Piutang_Edar_number_prefix ON Inv_Piutang_Edar (PTID, LOID, (lower(CAST(PayNo AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Piutang_number_prefix ON Inv_Validasi_Piutang (PTID, LOID, (lower(CAST(PayNo AS TEXT))) text_pattern_ops);

-- An invoice's lines and the validation lines naming an invoice, and the validations themselves, found on
-- PostgreSQL by the number folded to lower case as plain text (Dialect::foldedKey), the folded text first: the
-- extended list of issued notes reads, for each listed invoice, its lines, its validation lines and their
-- validations, and a citext index compares case-folded copies of both texts at every step of the search.
-- SQLite's NOCASE keys serve the same look-ups.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_AR_Detail_folded_invoice ON Inv_AR_Detail ((lower(CAST(NoFaktur AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Piutang_Detail_folded_invoice ON Inv_Validasi_Piutang_Detail ((lower(CAST(InvoiceNo AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Validasi_Piutang_folded_number ON Inv_Validasi_Piutang ((lower(CAST(PayNo AS TEXT))), PTID, LOID);
