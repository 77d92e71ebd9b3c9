-- purchasing.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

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
  PRIMARY KEY (PTID, LOID, Order_No)
);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Request_date ON Inv_Order_Request (PTID, LOID, Tgl_Order);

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
  DueDate DATE
);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Request_Detail_doc ON Inv_Order_Request_Detail (PTID, LOID, Order_No);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Request_Detail_stock ON Inv_Order_Request_Detail (StockId);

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
  PaymentTerms VARCHAR(200),
  Approve_By VARCHAR(20),
  Approve_Date DATETIME,
  PRIMARY KEY (PTID, LOID, Order_No)
);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_date ON Inv_Order_Pembelian (PTID, LOID, Tgl_Order);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_vendor ON Inv_Order_Pembelian (PTID, LOID, Vendor_Id);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_request ON Inv_Order_Pembelian (PTID, LOID, Order_Produksi);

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
  Keterangan VARCHAR(250)
);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_Detail_doc ON Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_Detail_prno ON Inv_Order_Pembelian_Detail (PTID, LOID, PRNO, StockId);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_Detail_stock ON Inv_Order_Pembelian_Detail (StockId);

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
  Amount MONEY DEFAULT 0
);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Pembelian_Charges_doc ON Inv_Order_Pembelian_Charges (PTID, LOID, Order_No, AccId);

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
  PRIMARY KEY (PTID, LOID, Tipe, NoFaktur),
  UNIQUE (PTID, LOID, NoFaktur)
);

CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_date ON Inv_Pembelian (PTID, LOID, TglFaktur);

CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_order ON Inv_Pembelian (PTID, LOID, Order_No);

CREATE INDEX IF NOT EXISTS ix_Inv_Pembelian_vendor ON Inv_Pembelian (PTID, LOID, Vendor_Id);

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
