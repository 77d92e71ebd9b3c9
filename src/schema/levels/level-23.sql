-- level: 23
-- rule: B
-- Minimum, maximum and shelf per company, location and product (in its present form, less the column a
-- later level adds), filled from the single-location values of the products for company 'GEN', location
-- 'M'; the cash or bank date of a payable validation.
CREATE TABLE IF NOT EXISTS Inv_Stock_MaxMin (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  StockId VARCHAR(20) NOT NULL,
  RakNo VARCHAR(100),
  MinQty MONEY,
  MaxQty MONEY,
  CONSTRAINT PK_Inv_stock_MaxMin PRIMARY KEY (PTID, LOID, StockId)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Stock_MaxMin_stock ON Inv_Stock_MaxMin (StockId);
INSERT INTO Inv_Stock_MaxMin (PTID, LOID, StockId, RakNo, MinQty, MaxQty)
SELECT 'GEN', 'M', s.StockId, s.PartsNo, s.MinQty, s.MaxQty
  FROM Inv_Stock s
 WHERE (s.MaxQty <> 0 OR s.MinQty <> 0 OR s.PartsNo <> '')
   AND NOT EXISTS (SELECT 1 FROM Inv_Stock_MaxMin m
                    WHERE m.PTID = 'GEN' AND m.LOID = 'M' AND m.StockId = s.StockId);
-- add-column: Inv_Validasi_Hutang CBDate DATETIME
