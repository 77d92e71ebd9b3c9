-- level: 11
-- rule: A
-- Product pictures. The picture window keeps the file's bytes in Images, so the table is created with it.
CREATE TABLE IF NOT EXISTS Inv_Stock_Images (
    StockId VARCHAR(20),
    ImagesNo INT,
    ImagesName VARCHAR(100),
    Name VARCHAR(250),
    Images IMAGE
);
CREATE INDEX IF NOT EXISTS ix_Inv_Stock_Images_StockId ON Inv_Stock_Images (StockId, ImagesNo);
