-- Suppliers and customers of a company and location: one row per supplier ('S') or customer ('C') link of
-- Inv_Vendor, with the partner's register data. A link shows here as soon as it is made and goes with it.
-- Terms and "Limit" are the register's (the partner entry keeps them current; the link's copy is the
-- fallback), PriceType is the link's; currency, account code and discount scheme are kept by neither and
-- read as empty text.

CREATE VIEW Inv_Supplier AS
SELECT v.PTID, v.LOID, v.BP_Id AS Vendor_Id, b.BP_Name AS Vendor_Name,
       b.Address, b.City, b.State, b.ZipCode, b.Country, b.Business, b.Phone, b.Fax, b.Email, b.WebSite,
       CAST('' AS TEXT) AS Currency, COALESCE(b.Terms, v.Terms, 0) AS Terms, CAST('' AS TEXT) AS AccCode,
       b.CustNote, b.Operator, b.Last_Mod_Date
FROM Inv_Vendor v
LEFT JOIN Inv_BP b ON b.BP_Id = v.BP_Id
WHERE v.BP_Type = 'S';

-- The partner class's older balance builders' BP_Id and BP_Name are Cust_Id and Cust_Name here.
CREATE VIEW Inv_Customer AS
SELECT v.PTID, v.LOID, v.BP_Id AS Cust_Id, b.BP_Name AS Cust_Name, b.AreaCode,
       b.Address, b.City, b.State, b.ZipCode, b.Country, b.Business, b.Phone, b.Fax, b.Email, b.WebSite,
       CAST('' AS TEXT) AS Currency, COALESCE(b.Terms, v.Terms, 0) AS Terms, CAST('' AS TEXT) AS AccCode,
       b.CustNote, CAST(COALESCE(v.PriceType, 0) AS TEXT) AS PriceType, CAST('' AS TEXT) AS DiscId,
       COALESCE(b."Limit", v."Limit", 0) AS "Limit", b.Insurance, b.DefAccountNo,
       b.BP_Rate, b.BP_Group, b.BP_Tax, b.Operator, b.Last_Mod_Date
FROM Inv_Vendor v
LEFT JOIN Inv_BP b ON b.BP_Id = v.BP_Id
WHERE v.BP_Type = 'C';
