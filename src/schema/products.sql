-- Product master and pricing: the product record shared by every company, its limits and shelf per company
-- and location, selling-price levels, limits per warehouse, set members and the delivery-scope and packing
-- sheets.

-- Products, one row per product for every company and location. PTID and LOID are kept for readers that
-- name them; nothing fills them, and per-location data lives in Inv_Stock_MaxMin. PartsNo, MaxQty and
-- MinQty are the shelf and limits of the older single-location layout.
CREATE TABLE IF NOT EXISTS Inv_Stock (
  StockId VARCHAR(20) NOT NULL,
  StockName VARCHAR(250),
  Unit VARCHAR(20),
  Packing MONEY DEFAULT 1,
  Kategori_Id VARCHAR(50),
  Merek_Id VARCHAR(50),
  Ukuran VARCHAR(250),
  HBeli MONEY DEFAULT 0,
  PHJualA FLOAT DEFAULT 0,
  PHJualB FLOAT DEFAULT 0,
  PHJualC FLOAT DEFAULT 0,
  PHJualD FLOAT DEFAULT 0,
  PHJualE FLOAT DEFAULT 0,
  PHJualF FLOAT DEFAULT 0,
  HJualA MONEY DEFAULT 0,
  HJualB MONEY DEFAULT 0,
  HJualC MONEY DEFAULT 0,
  HJualD MONEY DEFAULT 0,
  HJualE MONEY DEFAULT 0,
  HJualF MONEY DEFAULT 0,
  IsBuild BIT DEFAULT 0,
  IsStock BIT DEFAULT 1,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  BeliCur VARCHAR(10),
  JualCur VARCHAR(10),
  Tipe_Id VARCHAR(50),
  HSCode VARCHAR(50),
  HSLartas VARCHAR(100),
  HSKet VARCHAR(250),
  HS_BM FLOAT DEFAULT 0,
  HS_PPH FLOAT DEFAULT 0,
  Scope_Approve VARCHAR(20),
  Scope_ApproveDate DATETIME,
  isaktif BIT DEFAULT 0,
  PTID VARCHAR(3),
  LOID VARCHAR(3),
  PartsNo VARCHAR(100),
  MaxQty MONEY,
  MinQty MONEY,
  PRIMARY KEY (StockId)
);
-- In-use checks before deleting a category, brand, type or unit, and the general-discount join.
CREATE INDEX IF NOT EXISTS ix_Inv_Stock_kategori ON Inv_Stock (Kategori_Id, Merek_Id, Tipe_Id);
CREATE INDEX IF NOT EXISTS ix_Inv_Stock_merek ON Inv_Stock (Merek_Id);
CREATE INDEX IF NOT EXISTS ix_Inv_Stock_tipe ON Inv_Stock (Tipe_Id);
CREATE INDEX IF NOT EXISTS ix_Inv_Stock_unit ON Inv_Stock (Unit);

-- Minimum, maximum and shelf of a product per company and location, and the product's free information
-- note (StockInfo), which is the same text in every row of the product.
CREATE TABLE IF NOT EXISTS Inv_Stock_MaxMin (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  StockId VARCHAR(20) NOT NULL,
  RakNo VARCHAR(100),
  MinQty MONEY,
  MaxQty MONEY,
  StockInfo MEMO,
  CONSTRAINT PK_Inv_stock_MaxMin PRIMARY KEY (PTID, LOID, StockId)
);
-- By product. On SQLite the index also carries what the product list shows of the row (the list searches it
-- once for each product), so that the row itself is not read.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Stock_MaxMin_stock ON Inv_Stock_MaxMin (StockId);
-- only: sqlite
CREATE INDEX IF NOT EXISTS ix_Inv_Stock_MaxMin_list ON Inv_Stock_MaxMin (StockId, PTID, LOID, MaxQty, MinQty, RakNo);

-- Selling-price levels A to F (a caption and a margin percent each) of one company and location.
CREATE TABLE IF NOT EXISTS Inv_SetPrice (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  PRICE_A VARCHAR(50),
  PRICE_B VARCHAR(50),
  PRICE_C VARCHAR(50),
  PRICE_D VARCHAR(50),
  PRICE_E VARCHAR(50),
  PRICE_F VARCHAR(50),
  PROFIT_A FLOAT DEFAULT 0,
  PROFIT_B FLOAT DEFAULT 0,
  PROFIT_C FLOAT DEFAULT 0,
  PROFIT_D FLOAT DEFAULT 0,
  PROFIT_E FLOAT DEFAULT 0,
  PROFIT_F FLOAT DEFAULT 0,
  PRIMARY KEY (PTID, LOID)
);

-- Minimum and maximum of a product per warehouse of a company and location; a row exists only where one of
-- the two limits is above zero.
CREATE TABLE IF NOT EXISTS Inv_Stock_Gdg_MaxMin (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  StockId VARCHAR(20) NOT NULL,
  Gudang_Id VARCHAR(20) NOT NULL,
  MinQty MONEY DEFAULT 0,
  MaxQty MONEY DEFAULT 0,
  PRIMARY KEY (PTID, LOID, StockId, Gudang_Id)
);

-- Members of a set or packing product: how many of each member go into one unit of the set. A member is
-- stored once per set; adding it again is refused by the key.
CREATE TABLE IF NOT EXISTS Inv_Stock_Group (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  stockid VARCHAR(20) NOT NULL,
  memberid VARCHAR(20) NOT NULL,
  qty MONEY DEFAULT 0,
  PRIMARY KEY (PTID, LOID, stockid, memberid)
);

-- Lines of a product's delivery-scope sheet (Type '1': products delivered with it) and packing sheet
-- (Type '2': free descriptions). SeqNo keeps the order of the lines of a sheet.
CREATE TABLE IF NOT EXISTS Inv_Stock_Scope_Delivery (
  SeqNo AUTOID,
  Type VARCHAR(1) NOT NULL,
  StockId VARCHAR(20) NOT NULL,
  StockId2 VARCHAR(20),
  StockName VARCHAR(250),
  Unit VARCHAR(20),
  Qty MONEY DEFAULT 0,
  PackingList BIT DEFAULT 0,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW
);
CREATE INDEX IF NOT EXISTS ix_Inv_Stock_Scope_Delivery_sheet ON Inv_Stock_Scope_Delivery (Type, StockId, SeqNo);
