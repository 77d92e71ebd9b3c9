-- level: 32
-- rule: C
-- The suppliers and customers of a company and location become tables kept in step with the links, so that
-- the values only a company's row holds (currency, account code, discount scheme, price level) have a place:
-- each view is dropped, its table made and filled from the links and the register as the view showed them.
-- drop-view: Inv_Supplier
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
INSERT INTO Inv_Supplier (PTID, LOID, Vendor_Id, Vendor_Name, Address, City, State, ZipCode, Country, Business,
                          Phone, Fax, Email, WebSite, Currency, Terms, AccCode, CustNote, Operator, Last_Mod_Date)
SELECT v.PTID, v.LOID, v.BP_Id, b.BP_Name, b.Address, b.City, b.State, b.ZipCode, b.Country, b.Business,
       b.Phone, b.Fax, b.Email, b.WebSite, '', COALESCE(b.Terms, v.Terms, 0), '', b.CustNote, b.Operator,
       COALESCE(b.Last_Mod_Date, getdate())
FROM Inv_Vendor v
LEFT JOIN Inv_BP b ON b.BP_Id = v.BP_Id
WHERE v.BP_Type = 'S'
  AND NOT EXISTS (SELECT 1 FROM Inv_Supplier s WHERE s.PTID = v.PTID AND s.LOID = v.LOID AND s.Vendor_Id = v.BP_Id);
-- drop-view: Inv_Customer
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
INSERT INTO Inv_Customer (PTID, LOID, Cust_Id, Cust_Name, AreaCode, Address, City, State, ZipCode, Country,
                          Business, Phone, Fax, Email, WebSite, Currency, Terms, AccCode, CustNote, PriceType, DiscId,
                          "Limit", Insurance, DefAccountNo, BP_Rate, BP_Group, BP_Tax, Operator, Last_Mod_Date)
SELECT v.PTID, v.LOID, v.BP_Id, b.BP_Name, b.AreaCode, b.Address, b.City, b.State, b.ZipCode, b.Country,
       b.Business, b.Phone, b.Fax, b.Email, b.WebSite, '', COALESCE(b.Terms, v.Terms, 0), '', b.CustNote,
       CAST(COALESCE(v.PriceType, 0) AS TEXT), '', COALESCE(b."Limit", v."Limit", 0), b.Insurance,
       b.DefAccountNo, b.BP_Rate, b.BP_Group, b.BP_Tax, b.Operator, COALESCE(b.Last_Mod_Date, getdate())
FROM Inv_Vendor v
LEFT JOIN Inv_BP b ON b.BP_Id = v.BP_Id
WHERE v.BP_Type = 'C'
  AND NOT EXISTS (SELECT 1 FROM Inv_Customer c WHERE c.PTID = v.PTID AND c.LOID = v.LOID AND c.Cust_Id = v.BP_Id);
