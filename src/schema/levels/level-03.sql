-- level: 3
-- rule: A
-- Quotations: the rights module, the quotation a sales order was drawn from, and the quotation tables (in
-- their present form, less the columns that later levels add).
-- rights-module: INV_QUOTATION Setup Quotation
-- add-column: Inv_Order_Penjualan QuotationNo VARCHAR(20) DEFAULT ''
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
  StockAlias VARCHAR(100) DEFAULT '',
  IsStock BIT DEFAULT 0,
  Ongkir MONEY DEFAULT 0,
  OriCur VARCHAR(20),
  OriPrice MONEY DEFAULT 0,
  OriRate MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Quotation_Detail_Order_No ON Inv_Quotation_Detail (PTID, LOID, Order_No, StockId);
CREATE TABLE IF NOT EXISTS Inv_Quotation_Charges (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Order_No VARCHAR(20) NOT NULL,
  AccId VARCHAR(30) NOT NULL,
  SeqNo AUTOID,
  Description VARCHAR(100),
  Amount MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Inv_Quotation_Charges_Order_No ON Inv_Quotation_Charges (PTID, LOID, Order_No, AccId);
CREATE INDEX IF NOT EXISTS IX_Inv_Order_Penjualan ON Inv_Order_Penjualan (PTID, LOID, QuotationNo);
