-- Administration: announcements, administrator e-mail addresses quoted by printed documents, and product
-- pictures.

-- Dated notices that operators leave for each other, per company and location. SeqNo is assigned by the
-- database and is the only key the announcement window edits or deletes by.
CREATE TABLE IF NOT EXISTS Inv_Announcement (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    SeqNo AUTOID,
    Tanggal DATE,
    Announcement VARCHAR(200),
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW
);
CREATE INDEX IF NOT EXISTS ix_Inv_Announcement_Tanggal ON Inv_Announcement (PTID, LOID, Tanggal);
CREATE INDEX IF NOT EXISTS ix_Inv_Announcement_Tanggal_all ON Inv_Announcement (Tanggal);

-- Receiver, copy receiver and free text per company, location and menu code ('PO' purchase-order print,
-- 'TT' customer document receipt).
CREATE TABLE IF NOT EXISTS Inv_Setup_Admin_Email (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    Menu VARCHAR(10) NOT NULL,
    TOName VARCHAR(100),
    TOEmail VARCHAR(100),
    CCName VARCHAR(100),
    CCEmail VARCHAR(100),
    Description VARCHAR(250),
    PRIMARY KEY (PTID, LOID, Menu)
);

-- Pictures of a product, shared by every company: ImagesNo counts from 1 per product, ImagesName is
-- 'ST' + product id + '.' + number, Name the path the picture was loaded from, Images the file's bytes.
-- Created by upgrade level 11 (in the same form); level 37 makes the number unique per product.
CREATE TABLE IF NOT EXISTS Inv_Stock_Images (
    StockId VARCHAR(20),
    ImagesNo INT,
    ImagesName VARCHAR(100),
    Name VARCHAR(250),
    Images IMAGE
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Inv_Stock_Images_No ON Inv_Stock_Images (StockId, ImagesNo);
