-- Sales: quotations, sales orders with their batch allocations, sales documents (deliveries 'S', sales
-- returns and the older credit notes 'R', sales down payments 'P'), their part rows and deletion log,
-- held goods and the release notes that hand them over.
--
-- Line and charge sequence numbers are identity columns: the database gives them on insert, ascending in
-- insert order and unique over the whole table, which is what the line queries order by and what the
-- return and release-note counters find a source line by.

-- Quotation headers; number "QT-yyMMddNNN" from GenNo, unique per company and location by the key.
CREATE TABLE IF NOT EXISTS Inv_Quotation (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  Tgl_Order DATE,
  CustRefNo VARCHAR(50),
  Customer_Id VARCHAR(20),
  Sales_Id VARCHAR(20) DEFAULT '',
  Terms SMALLINT DEFAULT 0,
  Tgl_Kirim DATE,
  Currency_Id VARCHAR(20),
  Rate MONEY,
  SendTo VARCHAR(200),
  Keterangan VARCHAR(500),
  PctPPN MONEY DEFAULT 0,
  PctDisc MONEY DEFAULT 0,
  JlhDisc MONEY DEFAULT 0,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  Posted BIT DEFAULT 0,
  Closed INT DEFAULT 0,
  ShipVia VARCHAR(100),
  Contact VARCHAR(50),
  DiagnosaNo VARCHAR(20) DEFAULT '',
  Ongkir MONEY DEFAULT 0,
  PRIMARY KEY (PTID, LOID, Order_No)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Quotation_Tgl_Order ON Inv_Quotation (PTID, LOID, Tgl_Order);
CREATE INDEX IF NOT EXISTS ix_Inv_Quotation_Customer_Id ON Inv_Quotation (PTID, LOID, Customer_Id);
CREATE INDEX IF NOT EXISTS ix_Inv_Quotation_DiagnosaNo ON Inv_Quotation (PTID, LOID, DiagnosaNo);
-- the open quotations (Closed 0 or empty) of a company and location, which the outstanding report lists, read
-- without the complete ones of the years before
CREATE INDEX IF NOT EXISTS ix_Inv_Quotation_state ON Inv_Quotation (PTID, LOID, Closed);

-- Quotation lines. A product may stand once per quotation (the entry window refuses a second line).
CREATE TABLE IF NOT EXISTS Inv_Quotation_Detail (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  StockId VARCHAR(20) NOT NULL,
  Seq_No AUTOID,
  Qty MONEY DEFAULT 0,
  Harga MONEY DEFAULT 0,
  Unit VARCHAR(20),
  Amount MONEY DEFAULT 0,
  PctDisc MONEY DEFAULT 0,
  PctDisc2 MONEY DEFAULT 0,
  PctDisc3 MONEY DEFAULT 0,
  PctDisc4 MONEY DEFAULT 0,
  PctDisc5 MONEY DEFAULT 0,
  PctDisc6 MONEY DEFAULT 0,
  BOP VARCHAR(1) DEFAULT '',
  JlhDisc MONEY DEFAULT 0,
  Req_No VARCHAR(50),
  Keterangan VARCHAR(100),
  StockAlias VARCHAR(250) DEFAULT '',
  IsStock BIT DEFAULT 0,
  DevDate VARCHAR(100) DEFAULT '',
  Ongkir MONEY DEFAULT 0,
  OriCur VARCHAR(20),
  OriPrice MONEY DEFAULT 0,
  OriRate MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Quotation_Detail_Order_No ON Inv_Quotation_Detail (PTID, LOID, Order_No, StockId);

-- Quotation charges (ledger account, text, quantity and price).
CREATE TABLE IF NOT EXISTS Inv_Quotation_Charges (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  AccId VARCHAR(30) NOT NULL,
  SeqNo AUTOID,
  Description VARCHAR(100),
  Amount MONEY DEFAULT 0,
  Qty MONEY DEFAULT 1,
  Harga MONEY DEFAULT 0,
  DevDate VARCHAR(10) DEFAULT '',
  Unit VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Quotation_Charges_Order_No ON Inv_Quotation_Charges (PTID, LOID, Order_No, AccId);

-- Sales-order headers; number "OJ-yyMMddNNN" from GenNo, unique per company and location by the key.
-- Posted is the approval flag; Closed 0 open, 1 complete, 2 cancelled by hand. Terbuka is 1 while a line or
-- charge waits for more than posted sale documents of the order's own customer and currency brought (QtyKirim on
-- the lines and charges), or while a posted sale of another customer in the order's currency names it; the
-- outstanding report reads only these headers, through ix_Inv_Order_Penjualan_open.
CREATE TABLE IF NOT EXISTS Inv_Order_Penjualan (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  Tgl_Order DATE,
  Customer_Id VARCHAR(20),
  Sales_Id VARCHAR(20) DEFAULT '',
  Sales_Id2 VARCHAR(20) DEFAULT '',
  Currency_Id VARCHAR(20),
  Rate MONEY DEFAULT 1,
  SendTo VARCHAR(200),
  Terms SMALLINT DEFAULT 0,
  Tgl_Kirim DATE,
  PctPPN MONEY DEFAULT 0,
  PctDisc MONEY DEFAULT 0,
  JlhDisc MONEY DEFAULT 0,
  Posted BIT DEFAULT 0,
  Approve_By VARCHAR(20) DEFAULT '',
  Approve_Date DATETIME,
  Closed INT DEFAULT 0,
  Keterangan VARCHAR(200),
  CustRefNo VARCHAR(200),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  IsPriceNet VARCHAR(1),
  Insurance VARCHAR(200) DEFAULT '',
  Fowarder VARCHAR(100) DEFAULT '',
  Ongkir MONEY DEFAULT 0,
  Garansi VARCHAR(10) DEFAULT '',
  BP_Contact INT DEFAULT 0,
  Purchaser VARCHAR(100) DEFAULT '',
  PurchaserEmail VARCHAR(200) DEFAULT '',
  PIC VARCHAR(100) DEFAULT '',
  ViaStatus VARCHAR(10) DEFAULT '',
  TaxType VARCHAR(3) DEFAULT '',
  Notes MEMO,
  PINo VARCHAR(20),
  AccNo VARCHAR(20),
  PIDate DATE,
  QuotationNo VARCHAR(20) DEFAULT '',
  Terbuka BIT DEFAULT 1,
  PRIMARY KEY (PTID, LOID, Order_No)
);
CREATE INDEX IF NOT EXISTS IX_Inv_Order_Penjualan ON Inv_Order_Penjualan (PTID, LOID, QuotationNo);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_open ON Inv_Order_Penjualan (PTID, LOID, Terbuka, Closed);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Tgl_Order ON Inv_Order_Penjualan (PTID, LOID, Tgl_Order);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Customer_Id ON Inv_Order_Penjualan (Customer_Id);
-- one customer's orders of a company and location in the order of their numbers (the picker of a customer's
-- open orders), without reading the location's other orders
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_customer_number ON Inv_Order_Penjualan (PTID, LOID, Customer_Id, Order_No);

-- Sales-order lines; PRNO names the quotation a line was drawn from ('' when typed in). QtyKirim: what posted sale
-- documents of the order's own customer and currency brought of the line's product (sales::orderfigures keeps it).
CREATE TABLE IF NOT EXISTS Inv_Order_Penjualan_Detail (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  Seq_No AUTOID,
  StockId VARCHAR(20) NOT NULL,
  Unit VARCHAR(20),
  Qty MONEY DEFAULT 0,
  Harga MONEY DEFAULT 0,
  PctDisc MONEY DEFAULT 0,
  PctDisc2 MONEY DEFAULT 0,
  PctDisc3 MONEY DEFAULT 0,
  PctDisc4 MONEY DEFAULT 0,
  PctDisc5 MONEY DEFAULT 0,
  PctDisc6 MONEY DEFAULT 0,
  JlhDisc MONEY DEFAULT 0,
  Amount MONEY DEFAULT 0,
  BOP VARCHAR(1) DEFAULT '',
  StockAlias VARCHAR(250) DEFAULT '',
  Ongkir MONEY DEFAULT 0,
  PRNO VARCHAR(20) DEFAULT '',
  QtyCancel MONEY DEFAULT 0,
  GudKet VARCHAR(100) DEFAULT '',
  Keterangan MEMO,
  QtyKirim MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Detail_Order_No ON Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Detail_PRNO ON Inv_Order_Penjualan_Detail (PTID, LOID, PRNO, StockId);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Detail_StockId ON Inv_Order_Penjualan_Detail (StockId);

-- Sales-order charges; QtyKirim as on the lines, by account and description.
CREATE TABLE IF NOT EXISTS Inv_Order_Penjualan_Charges (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  SeqNo AUTOID,
  AccId VARCHAR(30) NOT NULL,
  Description VARCHAR(100),
  Unit VARCHAR(20),
  Qty MONEY DEFAULT 1,
  Harga MONEY DEFAULT 0,
  Amount MONEY DEFAULT 0,
  PRNO VARCHAR(20) DEFAULT '',
  QtyCancel MONEY DEFAULT 0,
  QtyKirim MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Charges_Order_No ON Inv_Order_Penjualan_Charges (PTID, LOID, Order_No, AccId);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Charges_PRNO ON Inv_Order_Penjualan_Charges (PTID, LOID, PRNO, AccId);

-- Cost-layer batches set aside for a product of a sales order; a row is deleted by its SeqNo.
CREATE TABLE IF NOT EXISTS Inv_Order_Penjualan_Allocation (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  StockId VARCHAR(20) NOT NULL,
  Qty MONEY DEFAULT 0,
  BatchFaktur VARCHAR(20),
  BatchNo VARCHAR(50),
  ExpDate DATE,
  SeqNo AUTOID,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW
);
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Allocation_Order_No ON Inv_Order_Penjualan_Allocation (PTID, LOID, Order_No, StockId);

-- Sales documents, one table for every kind: 'S' deliveries (IsARModul '0'; '1' marks older receivable
-- invoices), 'R' sales returns (IsARModul '0') and older credit notes (IsARModul '1'), 'P' sales down
-- payments. Numbers come from GenAuto (a typed prefix) or GenNo ("RJ", "NK") over NoFaktur, so a number
-- stands once per company and location whatever the kind: prints and journals find a document by its number.
-- FIFO_Issued is 1 while the part rows hold an issue from the cost layers, so that unposting gives back
-- only what posting really took (a sale flagged posted without an issue keeps 0).
CREATE TABLE IF NOT EXISTS Inv_Penjualan (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Order_No VARCHAR(20) DEFAULT '',
  TglFaktur DATE,
  CUST_ID VARCHAR(20),
  Currency_Id VARCHAR(20),
  Rate MONEY DEFAULT 1,
  SendTo VARCHAR(200) DEFAULT '',
  Sales_Id VARCHAR(20) DEFAULT '',
  Sales_Id2 VARCHAR(20) DEFAULT '',
  Terms SMALLINT DEFAULT 0,
  DueDate DATE,
  JlhFaktur MONEY DEFAULT 0,
  PCTPPN MONEY DEFAULT 0,
  PPN MONEY DEFAULT 0,
  PCTDISC MONEY DEFAULT 0,
  JLHDISC MONEY DEFAULT 0,
  Posted BIT DEFAULT 0,
  Keterangan VARCHAR(200),
  IsARModul VARCHAR(1) DEFAULT '0',
  Faktur_Ket VARCHAR(200),
  DiscId VARCHAR(20),
  acc_pendapatan VARCHAR(30),
  acc_piutang VARCHAR(30),
  acc_disc VARCHAR(30),
  acc_ppn VARCHAR(30),
  Operator VARCHAR(20),
  VIA VARCHAR(50) DEFAULT '',
  Last_Mod_Date DATETIME DEFAULT NOW,
  IsDO BIT DEFAULT 0,
  Approve_By VARCHAR(20) DEFAULT '',
  UnApprove_By VARCHAR(20) DEFAULT '',
  FC_Approve VARCHAR(20) DEFAULT '',
  IsPrint BIT DEFAULT 0,
  IsCancel BIT DEFAULT 0,
  CancelDate DATE,
  FIFO_Issued BIT DEFAULT 0,
  InvoicedGLDate DATE,
  InvoicedOwnGLDate DATE,
  PRIMARY KEY (PTID, LOID, Tipe, NoFaktur),
  UNIQUE (PTID, LOID, NoFaktur)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_TglFaktur ON Inv_Penjualan (PTID, LOID, TglFaktur);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Order_No ON Inv_Penjualan (PTID, LOID, Order_No);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_CUST_ID ON Inv_Penjualan (CUST_ID);
-- A customer's documents in a currency and of a kind: the pickers of a customer's posted documents start here.
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_partner ON Inv_Penjualan (PTID, LOID, CUST_ID, Currency_Id, Tipe, TglFaktur);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_CancelDate ON Inv_Penjualan (PTID, LOID, CancelDate);
-- The documents of a kind by the earliest ledger date of the receivable invoices and credit notes whose lines
-- name them (InvoicedGLDate, NULL while none does; kept by every save and delete of those documents): the list
-- of documents not invoiced by a day reads the ones never invoiced or invoiced only after it.
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_invoiced ON Inv_Penjualan (PTID, LOID, Tipe, InvoicedGLDate);
-- The same date of the invoices and notes of the document's own customer and currency only (InvoicedOwnGLDate):
-- the list asked for a customer or a currency tests against the invoice lines only the documents not so covered.
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_invoiced_own ON Inv_Penjualan (PTID, LOID, Tipe, InvoicedOwnGLDate);
-- Pages filled to half on PostgreSQL: posting, printing, approving and unposting a document each set its flags
-- after it is written, and an update writes a new version of the row. Where the version fits on the row's own
-- page (no flag is in an index) no index entry is written; with full pages each of them writes one in each of
-- the table's six indexes.
-- only: postgres
ALTER TABLE Inv_Penjualan SET (fillfactor = 50);

-- Lines of sales documents. On a return line FakturJual and Faktur_SeqNo name the sale and the sale line
-- it gives back; QtyReturn on a sale line is the quantity returned so far.
CREATE TABLE IF NOT EXISTS Inv_Penjualan_Detail (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  Seq_No AUTOID,
  StockId VARCHAR(20) NOT NULL,
  Unit VARCHAR(20),
  WareHouseId VARCHAR(20),
  Qty MONEY DEFAULT 0,
  Harga MONEY DEFAULT 0,
  Amount MONEY DEFAULT 0,
  PctDisc MONEY DEFAULT 0,
  PctDisc2 MONEY DEFAULT 0,
  PctDisc3 MONEY DEFAULT 0,
  PctDisc4 MONEY DEFAULT 0,
  PctDisc5 MONEY DEFAULT 0,
  PctDisc6 MONEY DEFAULT 0,
  JlhDisc MONEY DEFAULT 0,
  BOP VARCHAR(1) DEFAULT '',
  Global_Disc MONEY DEFAULT 0,
  GudKet VARCHAR(100) DEFAULT '',
  Keterangan MEMO,
  StockAlias VARCHAR(250) DEFAULT '',
  HPP MONEY DEFAULT 0,
  BatchNo VARCHAR(50) DEFAULT '',
  BatchFaktur VARCHAR(20) DEFAULT '',
  ExpDate DATE,
  QtyReturn MONEY DEFAULT 0,
  FakturJual VARCHAR(20) DEFAULT '',
  Faktur_SeqNo INT DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_NoFaktur ON Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_BatchFaktur ON Inv_Penjualan_Detail (PTID, LOID, BatchFaktur);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_FakturJual ON Inv_Penjualan_Detail (PTID, LOID, FakturJual, StockId);
-- A return's lines by the sale line each gives back: the company, location and kind first, so that the
-- question which returns name a run's sales reads the return lines only, never the sales' own.
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_ReturnOf ON Inv_Penjualan_Detail (PTID, LOID, Tipe, Faktur_SeqNo);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_StockId ON Inv_Penjualan_Detail (StockId);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_WareHouseId ON Inv_Penjualan_Detail (WareHouseId);

-- Charges of sales documents.
CREATE TABLE IF NOT EXISTS Inv_Penjualan_Charges (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  SeqNo AUTOID,
  AccId VARCHAR(30) NOT NULL,
  Description VARCHAR(100),
  Unit VARCHAR(20),
  Qty MONEY DEFAULT 1,
  Harga MONEY DEFAULT 0,
  Amount MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Charges_NoFaktur ON Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe);

-- Part rows: what leaves stock (sale, 'S') or comes back (return, 'R') for each document line, one row per
-- product and batch; a set product gives one row per member. mstockid is the line's product. HPP is the
-- issue cost in home currency written by posting (0 before posting and after unposting). FakturJual, on
-- return rows, is the sale whose part rows give the batch cost. Made and removed with their lines.
CREATE TABLE IF NOT EXISTS Inv_Penjualan_Detail_Part (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  Seq_No AUTOID,
  mstockid VARCHAR(20) NOT NULL,
  StockId VARCHAR(20) NOT NULL,
  BatchFaktur VARCHAR(20) DEFAULT '',
  BatchNo VARCHAR(50) DEFAULT '',
  ExpDate DATE,
  WareHouseId VARCHAR(20),
  Qty MONEY DEFAULT 0,
  HPP MONEY DEFAULT 0,
  Keterangan MEMO,
  FakturJual VARCHAR(20) DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_Part_NoFaktur ON Inv_Penjualan_Detail_Part (PTID, LOID, NoFaktur, Tipe, StockId, BatchNo);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_Part_WareHouseId ON Inv_Penjualan_Detail_Part (PTID, LOID, StockId, WareHouseId);
-- Pages filled to half on PostgreSQL: every part row takes its cost (HPP) after it is written, at posting and again
-- at each cost replay of its month, and an update there writes a new version of the row. Where the version fits
-- on the row's own page (HPP is in no index) no index entry is written; with full pages each of them writes one
-- in every index of the table.
-- only: postgres
ALTER TABLE Inv_Penjualan_Detail_Part SET (fillfactor = 50);

-- Copy of a deleted document header (sales, goods receipts, receivable and payable invoices), read by the
-- audit trail. Purchase documents put their supplier into Cust_Id.
CREATE TABLE IF NOT EXISTS Inv_Penjualan_Log (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  NoFaktur VARCHAR(20),
  Tipe VARCHAR(1),
  TglFaktur DATE,
  Cust_Id VARCHAR(20),
  Sales_Id VARCHAR(20),
  Order_No VARCHAR(20),
  JlhFaktur MONEY DEFAULT 0,
  PPN MONEY DEFAULT 0,
  Currency_Id VARCHAR(20),
  Operator VARCHAR(20),
  Keterangan VARCHAR(100),
  AuditDate DATETIME DEFAULT NOW,
  AuditUser VARCHAR(20),
  Log_Id AUTOID
);
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Log_AuditDate ON Inv_Penjualan_Log (PTID, LOID, AuditDate);

-- Held goods: one row per sale line whose goods the customer has bought but not yet taken away.
-- QtyDeliver is what release notes have handed over so far; a release line finds its held line by Seq_No.
CREATE TABLE IF NOT EXISTS Inv_Titip_DO (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Tipe VARCHAR(1) NOT NULL DEFAULT 'S',
  StockId VARCHAR(20) NOT NULL,
  Unit VARCHAR(20),
  WareHouseId VARCHAR(20),
  Qty MONEY DEFAULT 0,
  QtyDeliver MONEY DEFAULT 0,
  Seq_No AUTOID
);
CREATE INDEX IF NOT EXISTS ix_Inv_Titip_DO_NoFaktur ON Inv_Titip_DO (PTID, LOID, NoFaktur, Tipe);

-- Release-note lines; every line of one note carries the note's number, date, customer and remark.
-- The number "DO-yyMMddNNN" (GenNo) stands on every line of its note, so it is indexed, not unique.
-- "do" is a reserved word of PostgreSQL: statements there must qualify the column (a.DO) or quote it.
CREATE TABLE IF NOT EXISTS Inv_Cabut_DO (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  "do" VARCHAR(20) NOT NULL,
  TglFaktur DATE,
  Cust_Id VARCHAR(20),
  Keterangan VARCHAR(200),
  NoFaktur VARCHAR(20),
  Tipe VARCHAR(1) DEFAULT 'S',
  StockId VARCHAR(20),
  Unit VARCHAR(20),
  WareHouseId VARCHAR(20),
  Qty MONEY DEFAULT 0,
  Inv_SeqNo INT,
  Seq_No AUTOID
);
CREATE INDEX IF NOT EXISTS ix_Inv_Cabut_DO_DO ON Inv_Cabut_DO (PTID, LOID, "do");
CREATE INDEX IF NOT EXISTS ix_Inv_Cabut_DO_TglFaktur ON Inv_Cabut_DO (PTID, LOID, TglFaktur);
CREATE INDEX IF NOT EXISTS ix_Inv_Cabut_DO_Inv_SeqNo ON Inv_Cabut_DO (Inv_SeqNo);

-- The numbers drawn under a prefix (the day's counter of a document kind: clsSystem::GenNo) are found on
-- PostgreSQL by the number folded to lower case as plain text (Dialect::startsWith), which a citext LIKE
-- cannot use an index for: this index with text_pattern_ops reads only the numbers under the prefix, in any
-- collation of the database. SQLite answers the NOCASE column's LIKE from the table's key.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_number_prefix ON Inv_Penjualan (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_number_prefix ON Inv_Order_Penjualan (PTID, LOID, (lower(CAST(Order_No AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Quotation_number_prefix ON Inv_Quotation (PTID, LOID, (lower(CAST(Order_No AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Cabut_DO_number_prefix ON Inv_Cabut_DO (PTID, LOID, (lower(CAST("do" AS TEXT))) text_pattern_ops);

-- A quotation's lines and charges, the sales-order lines and charges naming a quotation (PRNO) and the orders
-- themselves, found on PostgreSQL by the number folded to lower case as plain text (Dialect::foldedKey), the
-- folded text first: the outstanding quotations report reads, for each open quotation, its rows and what the
-- orders took of them, and a citext index compares case-folded copies of both texts at every step of the
-- search. SQLite's NOCASE keys serve the same look-ups.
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

-- The deliveries found on PostgreSQL by the number folded to lower case as plain text (Dialect::foldedKey), the
-- folded text first: the extended list of issued notes reads the delivery of each listed invoice line so (its
-- salesman). SQLite's NOCASE key serves the same look-up.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_folded_number ON Inv_Penjualan ((lower(CAST(NoFaktur AS TEXT))), PTID, LOID);

-- The outstanding sales-order report on PostgreSQL reads each waiting order's lines and charges, the sale documents
-- naming the order and their lines and charges by the numbers folded to plain text (Dialect::foldedKey), the folded
-- text first. SQLite's NOCASE keys serve the same look-ups.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Detail_folded_order ON Inv_Order_Penjualan_Detail ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Charges_folded_order ON Inv_Order_Penjualan_Charges ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_folded_order ON Inv_Penjualan ((lower(CAST(Order_No AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_folded_sale ON Inv_Penjualan_Detail ((lower(CAST(NoFaktur AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Charges_folded_sale ON Inv_Penjualan_Charges ((lower(CAST(NoFaktur AS TEXT))), PTID, LOID);
