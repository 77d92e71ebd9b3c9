-- partners_views.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

CREATE VIEW Inv_Supplier AS
SELECT v.PTID, v.LOID, v.BP_Id AS Vendor_Id, b.BP_Name AS Vendor_Name,
       b.Address, b.City, b.State, b.ZipCode, b.Country, b.Business, b.Phone, b.Fax, b.Email, b.WebSite,
       CAST('' AS TEXT) AS Currency, COALESCE(b.Terms, v.Terms, 0) AS Terms, CAST('' AS TEXT) AS AccCode,
       b.CustNote, b.Operator, b.Last_Mod_Date
FROM Inv_Vendor v
LEFT JOIN Inv_BP b ON b.BP_Id = v.BP_Id
WHERE v.BP_Type = 'S';

CREATE VIEW Inv_Customer AS
SELECT v.PTID, v.LOID, v.BP_Id AS Cust_Id, b.BP_Name AS Cust_Name, b.AreaCode,
       b.Address, b.City, b.State, b.ZipCode, b.Country, b.Business, b.Phone, b.Fax, b.Email, b.WebSite,
       CAST('' AS TEXT) AS Currency, COALESCE(b.Terms, v.Terms, 0) AS Terms, CAST('' AS TEXT) AS AccCode,
       b.CustNote, CAST(COALESCE(v.PriceType, 0) AS TEXT) AS PriceType, CAST('' AS TEXT) AS DiscId,
       COALESCE(b."Limit", v."Limit", 0) AS "Limit", b.Insurance, b.DefAccountNo,
       b.BP_Rate, b.BP_Tax, b.Operator, b.Last_Mod_Date
FROM Inv_Vendor v
LEFT JOIN Inv_BP b ON b.BP_Id = v.BP_Id
WHERE v.BP_Type = 'C';
