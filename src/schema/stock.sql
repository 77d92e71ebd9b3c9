-- Stock documents: adjustments ("A"), production use ("R"), production output ("G") and transfers ("M") in
-- one header table and one line table, and the production results that production output draws on. (The
-- production orders that production use draws on are kept with the other production-side tables.)

-- One header per stock document. NoFaktur comes from GenNo with the prefix of the kind ("AD", "PP", "HP",
-- "MT") over this table, so it is unique within a company and location. NoOrder names the production order
-- (kind "R"), the production result (kind "G") or the document a transfer was copied from; upgrade level 12
-- adds it (varchar(20)). Cust_Id and Currency_Id are written by transfers only (insurance voucher).
CREATE TABLE IF NOT EXISTS Inv_Adjust (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  TglFaktur DATE,
  Posted BIT DEFAULT 0,
  Keterangan MEMO,
  Acc_Persediaan VARCHAR(20),
  Acc_Adjust VARCHAR(20),
  Operator VARCHAR(20),
  NoOrder VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  Approve_By VARCHAR(20),
  Cust_Id VARCHAR(20),
  Currency_Id VARCHAR(10),
  PRIMARY KEY (PTID, LOID, Tipe, NoFaktur),
  UNIQUE (PTID, LOID, NoFaktur)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_TglFaktur ON Inv_Adjust (PTID, LOID, Tipe, TglFaktur);
CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_NoOrder ON Inv_Adjust (PTID, LOID, NoOrder);
-- The stock documents of every kind within a range of days (the cost replay's month), without reading the
-- location's earlier documents.
CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_date ON Inv_Adjust (PTID, LOID, TglFaktur);

-- Lines of the stock documents. Seq_No is given by the database, unique over the whole table, and keeps
-- the order of the lines; posting and transfer pricing update one line by it alone. Qty is signed
-- (positive enters stock). WareHouseId2 is the receiving warehouse of a transfer; Harga2, Jumlah2, PctDisc
-- and JlhDisc are the insurance-voucher prices of a transfer line. NoOrder repeats the header's (upgrade
-- level 12 adds it, varchar(20)).
CREATE TABLE IF NOT EXISTS Inv_Adjust_Detail (
  Seq_No AUTOID,
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  StockId VARCHAR(20),
  Unit VARCHAR(20),
  WareHouseId VARCHAR(20),
  WareHouseId2 VARCHAR(20),
  Qty MONEY DEFAULT 0,
  Harga MONEY DEFAULT 0,
  Jumlah MONEY,
  BatchFaktur VARCHAR(20),
  BatchNo VARCHAR(50),
  ExpDate DATE,
  Keterangan MEMO,
  NoOrder VARCHAR(20),
  Harga2 MONEY DEFAULT 0,
  Jumlah2 MONEY DEFAULT 0,
  PctDisc FLOAT DEFAULT 0,
  JlhDisc MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_Detail_Doc ON Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur);
-- A document named as batch document by a later line counts as used.
CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_Detail_Batch ON Inv_Adjust_Detail (PTID, LOID, BatchFaktur);
CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_Detail_Stock ON Inv_Adjust_Detail (PTID, LOID, StockId, WareHouseId);
-- Pages filled to half on PostgreSQL: a stock line's cost (Harga, Jumlah) is written after the line, at posting
-- and again at each cost replay of its month; half a page left free lets each row be updated once on its own
-- page, without an entry in each of the table's indexes (neither column is indexed).
-- only: postgres
ALTER TABLE Inv_Adjust_Detail SET (fillfactor = 50);

-- Production results, filled by the production side. Lock is 1 while a production-output document
-- names the result.
CREATE TABLE IF NOT EXISTS Inv_Transaksi (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Nota VARCHAR(20) NOT NULL,
  Tgl DATE,
  Gudang_Id VARCHAR(20),
  Batch VARCHAR(50),
  Keterangan MEMO,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  Post BIT DEFAULT 0,
  Lock BIT DEFAULT 0,
  PRIMARY KEY (PTID, LOID, Nota)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Transaksi_Batch ON Inv_Transaksi (PTID, LOID, Batch);

-- Lines of a production result: the produced quantity, its value (Saldo) and the batch or serial number
-- (SN) that production output takes over into its lines.
CREATE TABLE IF NOT EXISTS Inv_Transaksi_Detail (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Nota VARCHAR(20) NOT NULL,
  StockId VARCHAR(20) NOT NULL,
  Qty MONEY DEFAULT 0,
  Saldo MONEY DEFAULT 0,
  SN VARCHAR(50)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Transaksi_Detail_Nota ON Inv_Transaksi_Detail (PTID, LOID, Nota, StockId);

-- The numbers drawn under a prefix (the day's counter of a document kind: clsSystem::GenNo) are found on
-- PostgreSQL by the number folded to lower case as plain text (Dialect::startsWith), which a citext LIKE
-- cannot use an index for: this index with text_pattern_ops reads only the numbers under the prefix, in any
-- collation of the database. SQLite answers the NOCASE column's LIKE from the table's key.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_number_prefix ON Inv_Adjust (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
