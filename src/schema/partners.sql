-- Business partners: the partner register shared by every company with its contact persons and dated tax
-- identities, the links that make a partner a supplier or customer of one company and location, the
-- per-company contact rows of the supplier and customer entry, transporter tariffs and the transporters
-- that serve a partner, and the suppliers and customers of a company and location (Inv_Supplier,
-- Inv_Customer): one row per link, kept in step with the link and the register by the partner classes.
-- "Limit" is a reserved word on both backends: statements name the column in double quotes, spelled "Limit".

-- The partner register, shared by every company and location. BP_Type is the customer kind ('1' user,
-- '2' reseller); IsTrans marks a transporter.
CREATE TABLE IF NOT EXISTS Inv_BP (
  BP_Id VARCHAR(20) NOT NULL,
  BP_Name VARCHAR(100),
  Address MEMO,
  City VARCHAR(50),
  State VARCHAR(50),
  ZipCode VARCHAR(10),
  Country VARCHAR(50),
  Business VARCHAR(100),
  Phone VARCHAR(50),
  Fax VARCHAR(50),
  Email VARCHAR(100),
  WebSite VARCHAR(100),
  AreaCode VARCHAR(20),
  Terms INT DEFAULT 0,
  CustNote MEMO,
  IsActive BIT DEFAULT 1,
  "Limit" MONEY DEFAULT 0,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  BP_Group VARCHAR(50) DEFAULT '',
  BP_PaymentTerms VARCHAR(250) DEFAULT '',
  JadwalTukar MEMO,
  JadwalJamTukar MEMO,
  Portal MEMO,
  IsTrans BIT DEFAULT 0,
  Insurance VARCHAR(100),
  InsuranceRate VARCHAR(50),
  BP_Type VARCHAR(1),
  BP_Tax VARCHAR(50),
  DefAccountNo VARCHAR(20),
  BP_Rate VARCHAR(20),
  PRIMARY KEY (BP_Id)
);
CREATE INDEX IF NOT EXISTS ix_Inv_BP_name ON Inv_BP (BP_Name);

-- Contact persons of a partner, shared by every company and location.
CREATE TABLE IF NOT EXISTS Inv_BP_C (
  Autono AUTOID,
  BP_Id VARCHAR(20) NOT NULL,
  First_Name VARCHAR(50),
  Middle_Name VARCHAR(50),
  Last_Name VARCHAR(50),
  Title VARCHAR(50),
  Nick_Name VARCHAR(50),
  Address MEMO,
  City VARCHAR(50),
  State VARCHAR(50),
  ZipCode VARCHAR(10),
  Country VARCHAR(50),
  Phone VARCHAR(50),
  Mobile VARCHAR(50),
  C_Position VARCHAR(50),
  IsActive BIT DEFAULT 1,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  Email VARCHAR(100) DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ix_Inv_BP_C_bp ON Inv_BP_C (BP_Id);

-- Dated tax identities of a partner; the current one has the latest FTglKukuh, then the latest FTglKuasa.
CREATE TABLE IF NOT EXISTS Inv_BP_Tax (
  SeqNo AUTOID,
  BP_Id VARCHAR(20) NOT NULL,
  FNpwp VARCHAR(50),
  FNPPKP VARCHAR(50),
  FAtasNama VARCHAR(150),
  FAlamat MEMO,
  FSeri VARCHAR(50),
  FKuasa VARCHAR(100),
  FJabatan VARCHAR(100),
  Path MEMO,
  FTglKukuh DATE,
  FTglKuasa DATE,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW
);
CREATE INDEX IF NOT EXISTS ix_Inv_BP_Tax_bp ON Inv_BP_Tax (BP_Id, FTglKukuh, FTglKuasa);

-- Links of a partner to a company and location: BP_Type 'S' makes it a supplier, 'C' a customer; at most
-- one link of each kind per company and location. Terms and "Limit" are copied from the partner when the
-- link is made.
CREATE TABLE IF NOT EXISTS Inv_Vendor (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  BP_Id VARCHAR(20) NOT NULL,
  BP_Type VARCHAR(1) NOT NULL,
  Terms INT DEFAULT 0,
  "Limit" MONEY DEFAULT 0,
  PriceType INT DEFAULT 0,
  IsActive BIT DEFAULT 1,
  PRIMARY KEY (PTID, LOID, BP_Id, BP_Type)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Vendor_bp ON Inv_Vendor (BP_Id, BP_Type);

-- The suppliers of a company and location: one row per supplier link ('S') of Inv_Vendor, made and removed
-- with the link in its transaction. The name, address, communication, Business, CustNote and Terms are the
-- register's, refreshed in every company when the partner is saved; Currency and AccCode are held only here.
CREATE TABLE IF NOT EXISTS Inv_Supplier (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Vendor_Id VARCHAR(20) NOT NULL,
  Vendor_Name VARCHAR(100),
  Address MEMO,
  City VARCHAR(50),
  State VARCHAR(50),
  ZipCode VARCHAR(10),
  Country VARCHAR(50),
  Business VARCHAR(100),
  Phone VARCHAR(50),
  Fax VARCHAR(50),
  Email VARCHAR(100),
  WebSite VARCHAR(100),
  Currency VARCHAR(5) DEFAULT '',
  Terms INT DEFAULT 0,
  AccCode VARCHAR(20) DEFAULT '',
  CustNote MEMO,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (PTID, LOID, Vendor_Id)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Supplier_name ON Inv_Supplier (PTID, LOID, Vendor_Name);

-- The customers of a company and location: one row per customer link ('C') of Inv_Vendor, kept like
-- Inv_Supplier. Currency, AccCode, DiscId and PriceType (the price level '0'..'5', '0' when linked) are held
-- only here; the other columns are the register's.
CREATE TABLE IF NOT EXISTS Inv_Customer (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Cust_Id VARCHAR(20) NOT NULL,
  Cust_Name VARCHAR(100),
  AreaCode VARCHAR(20),
  Address MEMO,
  City VARCHAR(50),
  State VARCHAR(50),
  ZipCode VARCHAR(10),
  Country VARCHAR(50),
  Business VARCHAR(100),
  Phone VARCHAR(50),
  Fax VARCHAR(50),
  Email VARCHAR(100),
  WebSite VARCHAR(100),
  Currency VARCHAR(5) DEFAULT '',
  Terms INT DEFAULT 0,
  AccCode VARCHAR(20) DEFAULT '',
  CustNote MEMO,
  PriceType VARCHAR(1) DEFAULT '0',
  DiscId VARCHAR(20) DEFAULT '',
  "Limit" MONEY DEFAULT 0,
  Insurance VARCHAR(100),
  DefAccountNo VARCHAR(20),
  BP_Rate VARCHAR(20),
  BP_Group VARCHAR(50),
  BP_Tax VARCHAR(50),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (PTID, LOID, Cust_Id)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Customer_name ON Inv_Customer (PTID, LOID, Cust_Name);

-- Contact persons of a supplier per company and location, written by the supplier entry.
CREATE TABLE IF NOT EXISTS Inv_Supplier_C (
  Vendor_No AUTOID,
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  VENDOR_ID VARCHAR(20) NOT NULL,
  First_Name VARCHAR(50),
  Middle_Name VARCHAR(50),
  Last_Name VARCHAR(50),
  Title VARCHAR(50),
  Nick_Name VARCHAR(50),
  Address MEMO,
  City VARCHAR(50),
  State VARCHAR(50),
  ZipCode VARCHAR(10),
  Country VARCHAR(50),
  Phone VARCHAR(50),
  Mobile VARCHAR(50),
  V_Position VARCHAR(50),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW
);
CREATE INDEX IF NOT EXISTS ix_Inv_Supplier_C_vendor ON Inv_Supplier_C (PTID, LOID, VENDOR_ID);

-- Contact persons of a customer per company and location, written by the customer entry.
CREATE TABLE IF NOT EXISTS Inv_Customer_C (
  Cust_No AUTOID,
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Cust_ID VARCHAR(20) NOT NULL,
  First_Name VARCHAR(50),
  Middle_Name VARCHAR(50),
  Last_Name VARCHAR(50),
  Title VARCHAR(50),
  Nick_Name VARCHAR(50),
  Address MEMO,
  City VARCHAR(50),
  State VARCHAR(50),
  ZipCode VARCHAR(10),
  Country VARCHAR(50),
  Phone VARCHAR(50),
  Mobile VARCHAR(50),
  C_Position VARCHAR(50),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW
);
CREATE INDEX IF NOT EXISTS ix_Inv_Customer_C_cust ON Inv_Customer_C (PTID, LOID, Cust_ID);

-- Older per-customer month-end balances (Periode 'yyyyMM'); read only by the partner class's older balance
-- builders.
CREATE TABLE IF NOT EXISTS inv_Customer_close (
  Periode VARCHAR(6) NOT NULL,
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Custid VARCHAR(20) NOT NULL,
  Amount MONEY DEFAULT 0,
  PRIMARY KEY (Periode, PTID, LOID, Custid)
);

-- Tariffs of a transporter, one row per destination (Address): a rate per kilogram, its currency and a
-- minimum for land, sea and air. StatusAnter holds two '1'/'0' characters (delivers, pick-up), StatusPayment
-- four (cash, on terms, transfer, paid at the destination).
CREATE TABLE IF NOT EXISTS Inv_BP_Transporter (
  Autono AUTOID,
  BP_Id VARCHAR(20) NOT NULL,
  Name VARCHAR(100),
  Address MEMO,
  Phone VARCHAR(50),
  Mobile VARCHAR(50),
  Email VARCHAR(100),
  Contact VARCHAR(100),
  Keterangan MEMO,
  HDarat FLOAT DEFAULT 0,
  HLaut FLOAT DEFAULT 0,
  HUdara FLOAT DEFAULT 0,
  CurDarat VARCHAR(10),
  CurLaut VARCHAR(10),
  CurUdara VARCHAR(10),
  minDarat FLOAT DEFAULT 0,
  minLaut FLOAT DEFAULT 0,
  minUdara FLOAT DEFAULT 0,
  StatusAnter VARCHAR(2),
  StatusPayment VARCHAR(4),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW
);
CREATE INDEX IF NOT EXISTS ix_Inv_BP_Transporter_bp ON Inv_BP_Transporter (BP_Id, Name);

-- Transporters that serve a partner, shared by every company and location.
CREATE TABLE IF NOT EXISTS Inv_BP_Trans_Allocation (
  BPId VARCHAR(20) NOT NULL,
  TransporterId VARCHAR(20) NOT NULL,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (BPId, TransporterId)
);
