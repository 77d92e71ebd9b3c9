-- level: 37
-- rule: C
-- A picture's number is unique within its product. Pictures that share a number with an earlier row of the
-- same product (the earlier row keeps it) take the numbers after the product's highest, in the order they were
-- stored; a name made of the old number ("ST" + product + "." + number) follows the new one. Then the key.
-- only: sqlite
UPDATE Inv_Stock_Images SET ImagesNo = d.NewNo,
  ImagesName = CASE WHEN Inv_Stock_Images.ImagesName = 'ST' || Inv_Stock_Images.StockId || '.' || Inv_Stock_Images.ImagesNo
                    THEN 'ST' || Inv_Stock_Images.StockId || '.' || d.NewNo ELSE Inv_Stock_Images.ImagesName END
FROM (SELECT e.rowid AS rid, m.Top + ROW_NUMBER() OVER (PARTITION BY e.StockId ORDER BY e.rowid) AS NewNo
      FROM Inv_Stock_Images e
      INNER JOIN (SELECT StockId, MAX(ImagesNo) AS Top FROM Inv_Stock_Images GROUP BY StockId) m ON m.StockId = e.StockId
      WHERE EXISTS (SELECT 1 FROM Inv_Stock_Images f WHERE f.StockId = e.StockId AND f.ImagesNo = e.ImagesNo AND f.rowid < e.rowid)) d
WHERE Inv_Stock_Images.rowid = d.rid;
-- only: postgres
UPDATE Inv_Stock_Images t SET ImagesNo = d.NewNo,
  ImagesName = CASE WHEN t.ImagesName = 'ST' || t.StockId || '.' || t.ImagesNo THEN 'ST' || t.StockId || '.' || d.NewNo
                    ELSE t.ImagesName END
FROM (SELECT e.ctid AS rid, m.Top + ROW_NUMBER() OVER (PARTITION BY e.StockId ORDER BY e.ctid) AS NewNo
      FROM Inv_Stock_Images e
      INNER JOIN (SELECT StockId, MAX(ImagesNo) AS Top FROM Inv_Stock_Images GROUP BY StockId) m ON m.StockId = e.StockId
      WHERE EXISTS (SELECT 1 FROM Inv_Stock_Images f WHERE f.StockId = e.StockId AND f.ImagesNo = e.ImagesNo AND f.ctid < e.ctid)) d
WHERE t.ctid = d.rid;
DROP INDEX IF EXISTS ix_Inv_Stock_Images_StockId;
CREATE UNIQUE INDEX IF NOT EXISTS ux_Inv_Stock_Images_No ON Inv_Stock_Images (StockId, ImagesNo);
