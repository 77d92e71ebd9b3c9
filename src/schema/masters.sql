-- Reference masters: product categories, brands, product types, sales areas, units of measure with their
-- conversions, warehouses, salesmen and technicians, and the customers assigned to a salesman.

-- Product categories, shared by every company and location.
CREATE TABLE IF NOT EXISTS Inv_Kategori (
  Kategori_Id VARCHAR(50) NOT NULL,
  Kategori_Desc VARCHAR(100),
  IsSales BIT DEFAULT 0,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (Kategori_Id)
);

-- Product brands with their country of origin, shared by every company and location.
CREATE TABLE IF NOT EXISTS Inv_Merek (
  Merek_Id VARCHAR(50) NOT NULL,
  Merek_Desc VARCHAR(100),
  Country VARCHAR(100),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (Merek_Id)
);

-- Product types, shared by every company and location.
CREATE TABLE IF NOT EXISTS Inv_Tipe (
  Tipe_Id VARCHAR(50) NOT NULL,
  Tipe_Desc VARCHAR(100),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (Tipe_Id)
);

-- Sales areas; partners name theirs in AreaCode.
CREATE TABLE IF NOT EXISTS Inv_Area (
  Area_Id VARCHAR(20) NOT NULL,
  Area_Desc VARCHAR(100),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (Area_Id)
);

-- Units of measure. A unit is shared by every company and location (the key is the code alone); the
-- company and location columns are kept for the readers that name them and are not filled by the unit list.
CREATE TABLE IF NOT EXISTS Inv_UOM (
  UOM_Id VARCHAR(20) NOT NULL,
  UOM_Desc VARCHAR(100),
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PTID VARCHAR(3),
  LOID VARCHAR(3),
  PRIMARY KEY (UOM_Id)
);

-- Unit conversions, always stored as a pair (A, B, r) and (B, A, 1/r); the key refuses a second row of a pair.
CREATE TABLE IF NOT EXISTS Inv_UOM_Detail (
  UOM_Id VARCHAR(20) NOT NULL,
  UOM_Conv VARCHAR(20) NOT NULL,
  Rasio FLOAT,
  PTID VARCHAR(3),
  LOID VARCHAR(3),
  PRIMARY KEY (UOM_Id, UOM_Conv)
);

-- Warehouses of one company and location. ShortCode is printed on delivery notes; it holds at most ten
-- characters, and a longer one is refused by the database.
CREATE TABLE IF NOT EXISTS Inv_Gudang (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Gudang_Id VARCHAR(20) NOT NULL,
  Gudang_Desc VARCHAR(100),
  ShortCode VARCHAR(10) CHECK (ShortCode IS NULL OR length(ShortCode) <= 10),
  Procen BIT DEFAULT 0,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (PTID, LOID, Gudang_Id)
);

-- Salesmen and technicians of one company and location; the two flags say in which roles a person is offered.
CREATE TABLE IF NOT EXISTS Inv_Sales (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Sales_Id VARCHAR(20) NOT NULL,
  SalesName VARCHAR(100),
  Address MEMO,
  Phone VARCHAR(50),
  Email VARCHAR(100),
  IsSalesman BIT DEFAULT 0,
  IsTeknisi BIT DEFAULT 0,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (PTID, LOID, Sales_Id)
);

-- Customers assigned to a salesman, optionally for one brand (Merek_Id; NULL for a plain assignment).
-- The salesman's customer list's bp_Id is cust_Id here: the customer's partner code.
CREATE TABLE IF NOT EXISTS Inv_Sales_Customer (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Sales_Id VARCHAR(20) NOT NULL,
  cust_Id VARCHAR(20) NOT NULL,
  Merek_Id VARCHAR(50),
  SeqNo AUTOID
);
CREATE INDEX IF NOT EXISTS ix_Inv_Sales_Customer_sales ON Inv_Sales_Customer (PTID, LOID, Sales_Id);
CREATE INDEX IF NOT EXISTS ix_Inv_Sales_Customer_cust ON Inv_Sales_Customer (PTID, LOID, cust_Id);
