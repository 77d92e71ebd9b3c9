-- partners.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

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
  Last_Mod_Date DATETIME DEFAULT NOW
);

CREATE INDEX IF NOT EXISTS ix_Inv_BP_C_bp ON Inv_BP_C (BP_Id);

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

CREATE TABLE IF NOT EXISTS inv_Customer_close (
  Periode VARCHAR(6) NOT NULL,
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Custid VARCHAR(20) NOT NULL,
  Amount MONEY DEFAULT 0,
  PRIMARY KEY (Periode, PTID, LOID, Custid)
);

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

CREATE TABLE IF NOT EXISTS Inv_BP_Trans_Allocation (
  BPId VARCHAR(20) NOT NULL,
  TransporterId VARCHAR(20) NOT NULL,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (BPId, TransporterId)
);
