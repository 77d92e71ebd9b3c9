-- level: 4
-- rule: A
-- Delivery date text on quotation lines and charges; quantity and unit price on the charges of
-- quotations, sales orders and sales. Charges that were there before read quantity 1 and their amount as
-- unit price.
-- add-column: Inv_Quotation_Detail DevDate VARCHAR(10) DEFAULT ''
UPDATE Inv_Quotation_Detail SET DevDate = '' WHERE DevDate IS NULL;
-- add-column: Inv_Quotation_Charges Qty MONEY DEFAULT 1
-- add-column: Inv_Quotation_Charges Harga MONEY DEFAULT 0
-- add-column: Inv_Quotation_Charges DevDate VARCHAR(10) DEFAULT ''
UPDATE Inv_Quotation_Charges SET DevDate = '' WHERE DevDate IS NULL;
UPDATE Inv_Quotation_Charges SET Qty = 1 WHERE Qty IS NULL;
UPDATE Inv_Quotation_Charges SET Harga = Amount WHERE Harga IS NULL;
-- add-column: Inv_Order_Penjualan_Charges Qty MONEY DEFAULT 1
-- add-column: Inv_Order_Penjualan_Charges Harga MONEY DEFAULT 0
UPDATE Inv_Order_Penjualan_Charges SET Qty = 1 WHERE Qty IS NULL;
UPDATE Inv_Order_Penjualan_Charges SET Harga = Amount WHERE Harga IS NULL;
-- add-column: Inv_Penjualan_Charges Qty MONEY DEFAULT 1
-- add-column: Inv_Penjualan_Charges Harga MONEY DEFAULT 0
UPDATE Inv_Penjualan_Charges SET Qty = 1 WHERE Qty IS NULL;
UPDATE Inv_Penjualan_Charges SET Harga = Amount WHERE Harga IS NULL;
