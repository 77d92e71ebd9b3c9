-- sales.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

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
  PRIMARY KEY (PTID, LOID, Order_No)
);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Tgl_Order ON Inv_Order_Penjualan (PTID, LOID, Tgl_Order);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Customer_Id ON Inv_Order_Penjualan (Customer_Id);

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
  StockAlias VARCHAR(100) DEFAULT '',
  Ongkir MONEY DEFAULT 0,
  Keterangan MEMO
);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Detail_Order_No ON Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Detail_StockId ON Inv_Order_Penjualan_Detail (StockId);

CREATE TABLE IF NOT EXISTS Inv_Order_Penjualan_Charges (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  SeqNo AUTOID,
  AccId VARCHAR(30) NOT NULL,
  Description VARCHAR(100),
  Amount MONEY DEFAULT 0
);

CREATE INDEX IF NOT EXISTS ix_Inv_Order_Penjualan_Charges_Order_No ON Inv_Order_Penjualan_Charges (PTID, LOID, Order_No, AccId);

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
  Last_Mod_Date DATETIME DEFAULT NOW,
  IsDO BIT DEFAULT 0,
  FC_Approve VARCHAR(20) DEFAULT '',
  IsPrint BIT DEFAULT 0,
  IsCancel BIT DEFAULT 0,
  CancelDate DATE,
  FIFO_Issued BIT DEFAULT 0,
  PRIMARY KEY (PTID, LOID, Tipe, NoFaktur),
  UNIQUE (PTID, LOID, NoFaktur)
);

CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_TglFaktur ON Inv_Penjualan (PTID, LOID, TglFaktur);

CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Order_No ON Inv_Penjualan (PTID, LOID, Order_No);

CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_CUST_ID ON Inv_Penjualan (CUST_ID);

CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_CancelDate ON Inv_Penjualan (PTID, LOID, CancelDate);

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
  Keterangan MEMO,
  StockAlias VARCHAR(100) DEFAULT '',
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

CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_Faktur_SeqNo ON Inv_Penjualan_Detail (Faktur_SeqNo);

CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_StockId ON Inv_Penjualan_Detail (StockId);

CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Detail_WareHouseId ON Inv_Penjualan_Detail (WareHouseId);

CREATE TABLE IF NOT EXISTS Inv_Penjualan_Charges (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  NoFaktur VARCHAR(20) NOT NULL,
  Tipe VARCHAR(1) NOT NULL,
  SeqNo AUTOID,
  AccId VARCHAR(30) NOT NULL,
  Description VARCHAR(100),
  Amount MONEY DEFAULT 0
);

CREATE INDEX IF NOT EXISTS ix_Inv_Penjualan_Charges_NoFaktur ON Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe);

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
