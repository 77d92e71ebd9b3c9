-- stock.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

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
  Last_Mod_Date DATETIME DEFAULT NOW,
  Approve_By VARCHAR(20),
  Cust_Id VARCHAR(20),
  Currency_Id VARCHAR(10),
  PRIMARY KEY (PTID, LOID, Tipe, NoFaktur),
  UNIQUE (PTID, LOID, NoFaktur)
);

CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_TglFaktur ON Inv_Adjust (PTID, LOID, Tipe, TglFaktur);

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
  Harga2 MONEY DEFAULT 0,
  Jumlah2 MONEY DEFAULT 0,
  PctDisc FLOAT DEFAULT 0,
  JlhDisc MONEY DEFAULT 0
);

CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_Detail_Doc ON Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur);

CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_Detail_Batch ON Inv_Adjust_Detail (PTID, LOID, BatchFaktur);

CREATE INDEX IF NOT EXISTS ix_Inv_Adjust_Detail_Stock ON Inv_Adjust_Detail (PTID, LOID, StockId, WareHouseId);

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
