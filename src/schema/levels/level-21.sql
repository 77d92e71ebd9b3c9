-- level: 21
-- rule: B
-- Longer tax serial; the day the customer received a receivable invoice and notes on it, with the view of
-- receivable invoices (as it stands before the print marks of a later level).
-- widen: Inv_Tax TaxNo 50
-- add-column: Inv_AR CustRecDate DATE
-- add-column: Inv_AR Notes MEMO
CREATE VIEW v_AR AS
SELECT A.PTID, A.LOID, A.NoFaktur, A.Tipe, A.TglFaktur, A.CUST_ID AS Cust_Id, A.Sales_Id, A.Order_No,
       A.Terms, A.Duedate AS DueDate, A.Currency_Id, A.Rate, A.SendTo, A.Keterangan, A.JlhFaktur,
       A.PCTPPN AS PctPPN, A.PPN, A.PCTDISC AS PctDisc, A.JLHDISC AS JlhDisc, A.IsARModul, A.Posted,
       A.Faktur_Ket, A.Operator, A.Last_Mod_Date,
       COALESCE(A.JlhFaktur, 0) - COALESCE(A.JLHDISC, 0) + COALESCE(A.PPN, 0) AS Total_Faktur,
       B.Cust_Name, A.acc_pendapatan, A.acc_piutang, A.acc_disc, A.acc_ppn AS Acc_ppn,
       B.Address AS address, B.City AS city, A.GLDate,
       A.TotalDPP_IDR, A.TotalPPN_IDR, A.TaxRate, COALESCE(A.FreePPN, 0) AS FreePPN, A.CustRefNo,
       COALESCE(A.IsCancel, 0) AS IsCancel, COALESCE(A.ACCNO, '') AS AccNo, A.Notes, A.CustRecDate,
       A.NotesPIC, A.NotesUpdate, A.SPPB
FROM Inv_AR A
INNER JOIN Inv_Customer B ON (A.PTID = B.PTID AND A.LOID = B.LOID AND A.CUST_ID = B.Cust_Id)
WHERE A.Tipe = 'S';
