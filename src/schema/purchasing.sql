-- Purchasing: purchase requests, purchase orders, goods receipts and purchase returns.
-- Every table belongs to one company (PTID) and location (LOID). Line and charge sequence numbers are
-- identity columns: the database numbers them in insert order and the program never supplies them.

-- Purchase request header. Order_No is drawn with the prefix "PR". Order_Produksi names the sales order
-- whose lines were drawn into the request ('' when typed in). VENDOR_ID, DPP, JLHDISC and PPN are only read
-- (by the request picker and look-up); nothing writes them, so they keep their defaults.
CREATE TABLE IF NOT EXISTS Inv_Order_Request (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  Tgl_Order DATE,
  Keterangan VARCHAR(200),
  Order_Produksi VARCHAR(20) DEFAULT '',
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  Closed SMALLINT DEFAULT 0,
  Posted BIT DEFAULT 0,
  Approve_By VARCHAR(20),
  Approve_Date DATETIME,
  VENDOR_ID VARCHAR(20) DEFAULT '',
  DPP MONEY DEFAULT 0,
  JLHDISC MONEY DEFAULT 0,
  PPN MONEY DEFAULT 0,
  Terbuka BIT DEFAULT 1,
  PRIMARY KEY (PTID, LOID, Order_No)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Request_date ON Inv_Order_Request (PTID, LOID, Tgl_Order);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Request_open ON Inv_Order_Request (PTID, LOID, Terbuka, Closed);

-- Purchase request lines, listed in Seq_No order; one line per product and request. QtyDiorder is what the lines
-- of approved purchase orders naming the request (PRNO) took of the line's product, kept by the orders' approval,
-- withdrawal and changes; the header's Terbuka is 1 while a line is not ordered in full by them (0 only when
-- every line is), so the outstanding requests are read by that index without the ones ordered in full.
CREATE TABLE IF NOT EXISTS Inv_Order_Request_Detail (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  Seq_No AUTOID,
  StockId VARCHAR(20),
  Unit VARCHAR(20),
  Qty MONEY DEFAULT 0,
  Harga MONEY DEFAULT 0,
  PctDisc MONEY DEFAULT 0,
  PctDisc2 MONEY DEFAULT 0,
  PctDisc3 MONEY DEFAULT 0,
  PctDisc4 MONEY DEFAULT 0,
  JlhDisc MONEY DEFAULT 0,
  Keterangan VARCHAR(250),
  DueDate DATE,
  QtyDiorder MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Request_Detail_doc ON Inv_Order_Request_Detail (PTID, LOID, Order_No);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Request_Detail_stock ON Inv_Order_Request_Detail (StockId);

-- Purchase order header. Order_No is drawn with the prefix "OP". Posted 1 means approved (Approve_By,
-- Approve_Date); Closed 0 open, 1 fully received, 2 cancelled by hand. Order_Produksi names the one purchase
-- request picked for the whole order ('' when none). RefNo and Notes arrive on older databases with
-- upgrade levels 17 and 18.
CREATE TABLE IF NOT EXISTS Inv_Order_Pembelian (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  Tgl_Order DATE,
  Vendor_Id VARCHAR(20),
  Currency_Id VARCHAR(20),
  Rate MONEY DEFAULT 1,
  SendTo VARCHAR(200),
  Terms INT DEFAULT 0,
  Tgl_Kirim DATE,
  PCTPPN MONEY DEFAULT 0,
  PCTDISC MONEY DEFAULT 0,
  JLHDISC MONEY DEFAULT 0,
  Posted BIT DEFAULT 0,
  Keterangan VARCHAR(200),
  Order_Produksi VARCHAR(20) DEFAULT '',
  Operator VARCHAR(20),
  Contact VARCHAR(150),
  Last_Mod_Date DATETIME DEFAULT NOW,
  Closed SMALLINT DEFAULT 0,
  RefNo VARCHAR(50),
  PaymentTerms VARCHAR(200),
  Approve_By VARCHAR(20),
  Approve_Date DATETIME,
  Notes MEMO,
  Terbuka BIT DEFAULT 1,
  PRIMARY KEY (PTID, LOID, Order_No)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_date ON Inv_Order_Pembelian (PTID, LOID, Tgl_Order);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_open ON Inv_Order_Pembelian (PTID, LOID, Terbuka, Closed);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_vendor ON Inv_Order_Pembelian (PTID, LOID, Vendor_Id);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_request ON Inv_Order_Pembelian (PTID, LOID, Order_Produksi);

-- Purchase order lines, listed in Seq_No order. PRNO names the purchase request the line was taken from
-- ('' when none); ordered quantities of a request are counted over PRNO and product. ExpDate and DueDate
-- arrive on older databases with upgrade level 17 and keep their time of day since level 31. QtyTerima (on the
-- lines and the charges) is what posted receipts of the order brought of the line's product (of the charge's
-- account and description), kept by the receipts' posting and unposting; the header's Terbuka is 1 while a
-- line or charge is not received in full by them and the order is not cancelled by hand (0 when every one is, or
-- while Closed is 2), so the outstanding orders are read by that index without the ones received in full or
-- cancelled.
CREATE TABLE IF NOT EXISTS Inv_Order_Pembelian_Detail (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  Seq_No AUTOID,
  StockId VARCHAR(20),
  Unit VARCHAR(20),
  Qty MONEY DEFAULT 0,
  Harga MONEY DEFAULT 0,
  PctDisc MONEY DEFAULT 0,
  PctDisc2 MONEY DEFAULT 0,
  PctDisc3 MONEY DEFAULT 0,
  PctDisc4 MONEY DEFAULT 0,
  JlhDisc MONEY DEFAULT 0,
  PRNO VARCHAR(20) DEFAULT '',
  ExpDate DATETIME,
  DueDate DATETIME,
  Keterangan VARCHAR(250),
  QtyTerima MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_Detail_doc ON Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_Detail_prno ON Inv_Order_Pembelian_Detail (PTID, LOID, PRNO, StockId);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_Detail_stock ON Inv_Order_Pembelian_Detail (StockId);

-- Purchase order charges (cost lines), listed in SeqNo order; AccId is a ledger or cash account.
CREATE TABLE IF NOT EXISTS Inv_Order_Pembelian_Charges (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  SeqNo AUTOID,
  AccId VARCHAR(30),
  Description VARCHAR(200),
  Qty MONEY DEFAULT 0,
  Harga MONEY DEFAULT 0,
  Unit VARCHAR(20),
  Amount MONEY DEFAULT 0,
  QtyTerima MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_Charges_doc ON Inv_Order_Pembelian_Charges (PTID, LOID, Order_No, AccId);

-- Purchase documents. Tipe 'B' goods receipt (numbers "PB"), 'R' purchase return (numbers "RB") with
-- IsAPModul '0', or the older debit note (numbers "ND", header only) with IsAPModul '1'; 'P' rows are
-- purchase down payments that are only read. A document number is unique within the company and location
-- whatever the kind: journals and charges are found by the number alone.
-- Amounts are in the document currency (Rate converts to the home currency). No RefNo, Qty or Seq_No here:
-- queries over receipts joined to orders and lines name those columns without a table prefix.
CREATE TABLE IF NOT EXISTS Inv_Pembelian (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Order_No VARCHAR(20) DEFAULT '',
  TglFaktur DATE,
  Vendor_Id VARCHAR(20),
  Currency_Id VARCHAR(20),
  Rate MONEY DEFAULT 1,
  SendTo VARCHAR(200) DEFAULT '',
  Terms SMALLINT DEFAULT 0,
  DueDate DATE,
  JlhFaktur MONEY DEFAULT 0,
  PCTDISC MONEY DEFAULT 0,
  JlhDisc MONEY DEFAULT 0,
  PCTPPN MONEY DEFAULT 0,
  PPN MONEY DEFAULT 0,
  Posted BIT DEFAULT 0,
  Keterangan VARCHAR(200),
  IsAPModul VARCHAR(1) DEFAULT '0',
  acc_biaya VARCHAR(30),
  acc_hutang VARCHAR(30),
  acc_disc VARCHAR(30),
  acc_ppn VARCHAR(30),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  ActionBy VARCHAR(20),
  ActionDate DATETIME,
  InvoicedGLDate DATE,
  PRIMARY KEY (PTID, LOID, Tipe, NoFaktur),
  UNIQUE (PTID, LOID, NoFaktur)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_date ON Inv_Pembelian (PTID, LOID, TglFaktur);
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_order ON Inv_Pembelian (PTID, LOID, Order_No);
-- A supplier's documents in a currency and of a kind: the pickers of a supplier's posted documents start here.
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_partner ON Inv_Pembelian (PTID, LOID, Vendor_Id, Currency_Id, Tipe, TglFaktur);
-- The documents of a kind by the earliest ledger date of the payable invoices and debit notes whose lines name
-- them (InvoicedGLDate, NULL while none does; kept by every save and delete of those documents): the list of
-- receipts not invoiced by a day reads the ones never invoiced or invoiced only after it.
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_invoiced ON Inv_Pembelian (PTID, LOID, Tipe, InvoicedGLDate);

-- Purchase document lines. Seq_No is unique over the whole table (a return line's cost is written by
-- Seq_No alone) and changes on every save. Receipt lines carry Harga2 (gross), the four cascaded discount
-- percents, JlhDisc and Harga (net); return lines carry Harga, BatchFaktur (the source receipt) and HPP
-- (home-currency cost written by posting), with Harga2 left NULL.
CREATE TABLE IF NOT EXISTS Inv_Pembelian_Detail (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Seq_No AUTOID,
  StockId VARCHAR(20),
  Unit VARCHAR(20),
  WareHouseId VARCHAR(20),
  Qty MONEY DEFAULT 0,
  Harga2 MONEY,
  pctDisc MONEY DEFAULT 0,
  pctDisc2 MONEY DEFAULT 0,
  pctDisc3 MONEY DEFAULT 0,
  pctDisc4 MONEY DEFAULT 0,
  JlhDisc MONEY DEFAULT 0,
  Harga MONEY DEFAULT 0,
  BatchNo VARCHAR(50),
  ExpDate DATE,
  Keterangan VARCHAR(250),
  BatchFaktur VARCHAR(20),
  HPP MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_Detail_doc ON Inv_Pembelian_Detail (PTID, LOID, NoFaktur, Tipe);
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_Detail_batch ON Inv_Pembelian_Detail (PTID, LOID, BatchFaktur, StockId, BatchNo, WareHouseId);
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_Detail_stock ON Inv_Pembelian_Detail (StockId);
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_Detail_warehouse ON Inv_Pembelian_Detail (WareHouseId);

-- Goods-receipt charges (receipts only), listed in SeqNo order; AccId is a ledger or cash account.
CREATE TABLE IF NOT EXISTS Inv_Pembelian_Charges (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  SeqNo AUTOID,
  AccId VARCHAR(30),
  Description VARCHAR(200),
  Unit VARCHAR(20),
  Qty MONEY DEFAULT 0,
  Harga MONEY DEFAULT 0,
  Amount MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_Charges_doc ON Inv_Pembelian_Charges (PTID, LOID, NoFaktur, Tipe);

-- The numbers drawn under a prefix (the day's counter of a document kind: clsSystem::GenNo) are found on
-- PostgreSQL by the number folded to lower case as plain text (Dialect::startsWith), which a citext LIKE
-- cannot use an index for: this index with text_pattern_ops reads only the numbers under the prefix, in any
-- collation of the database. SQLite answers the NOCASE column's LIKE from the table's key.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_number_prefix ON Inv_Pembelian (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_number_prefix ON Inv_Order_Pembelian (PTID, LOID, (lower(CAST(Order_No AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Request_number_prefix ON Inv_Order_Request (PTID, LOID, (lower(CAST(Order_No AS TEXT))) text_pattern_ops);

-- The outstanding order and request reports on PostgreSQL read each waiting order's (request's) lines, its
-- receipts and their lines, and the order lines naming a request, by the numbers folded to lower case as plain
-- text, the folded text first: a citext index compares case-folded copies of both texts at every step.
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
