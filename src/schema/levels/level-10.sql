-- level: 10
-- rule: A
-- VAT-free flag of payable invoices (invoices that were there before read 0) and the view of supplier
-- invoices with it.
-- add-column: Inv_AP FreePPN BIT DEFAULT 0
UPDATE Inv_AP SET FreePPN = 0 WHERE FreePPN IS NULL;
CREATE VIEW v_AP AS
SELECT A.PTID, A.LOID, A.NoFaktur, A.Tipe, A.TglFaktur, A.GLDate, A.Vendor_Id, A.Order_No, A.Terms,
       A.DueDate, A.Currency_Id, A.Rate, A.SendTo, A.Keterangan, A.JlhFaktur, A.PctPPN, A.PctDisc, A.JlhDisc,
       A.IsAPModul, A.Posted, A.Operator, A.Last_Mod_Date,
       COALESCE(A.JlhFaktur, 0) - COALESCE(A.JlhDisc, 0) + COALESCE(A.PPN, 0) AS Total_Faktur,
       A.PPN, B.Vendor_Name, A.acc_biaya, A.acc_hutang, A.acc_disc, A.acc_ppn, A.TotalDPP_IDR,
       A.TotalPPN_IDR, A.InvoiceNo, A.TaxRate, A.INVADJ,
       COALESCE(A.GRNDPP_IDR, 0) AS GRNDPP_IDR,
       COALESCE(A.FreePPN, 0) AS FreePPN,
       A.PIB, A.DP_AP
FROM Inv_AP A
INNER JOIN Inv_Supplier B ON (A.PTID = B.PTID AND A.LOID = B.LOID AND A.Vendor_Id = B.Vendor_Id)
WHERE A.Tipe = 'B';
