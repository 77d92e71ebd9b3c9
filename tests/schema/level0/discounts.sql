-- discounts.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

CREATE TABLE IF NOT EXISTS Inv_SetDisc (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    Disc_Id VARCHAR(20) NOT NULL,
    Disc1 FLOAT DEFAULT 0,
    Disc2 FLOAT DEFAULT 0,
    Disc3 FLOAT DEFAULT 0,
    Disc4 FLOAT DEFAULT 0,
    Disc5 FLOAT DEFAULT 0,
    Disc6 FLOAT DEFAULT 0,
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW,
    PRIMARY KEY (PTID, LOID, Disc_Id)
);

CREATE TABLE IF NOT EXISTS Inv_Customer_Disc (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    SeqNo AUTOID,
    Cust_Id VARCHAR(20) NOT NULL,
    Kategori_Id VARCHAR(20) NOT NULL DEFAULT '',
    Merek_Id VARCHAR(20) NOT NULL DEFAULT '',
    Tipe_Id VARCHAR(20) NOT NULL DEFAULT '',
    Disc_Id VARCHAR(20) NOT NULL DEFAULT '',
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW,
    UNIQUE (PTID, LOID, Cust_Id, Kategori_Id, Merek_Id, Tipe_Id)
);

CREATE INDEX IF NOT EXISTS ix_Inv_Customer_Disc_brand ON Inv_Customer_Disc (PTID, LOID, Merek_Id, Tipe_Id);

CREATE TABLE IF NOT EXISTS Inv_Customer_Stock (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    Cust_Id VARCHAR(20) NOT NULL,
    StockId VARCHAR(20) NOT NULL,
    Disc_Id VARCHAR(20),
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW,
    PRIMARY KEY (PTID, LOID, Cust_Id, StockId)
);

CREATE TABLE IF NOT EXISTS Inv_Stock_Disc (
    SeqNo AUTOID,
    Kategori_Id VARCHAR(50) NOT NULL DEFAULT '',
    Merek_Id VARCHAR(50) NOT NULL DEFAULT '',
    Tipe_Id VARCHAR(50) NOT NULL DEFAULT '',
    Disc_User FLOAT DEFAULT 0,
    Disc_Reseller FLOAT DEFAULT 0,
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW,
    UNIQUE (Kategori_Id, Merek_Id, Tipe_Id)
);

CREATE TABLE IF NOT EXISTS Inv_Stock_Promo (
    PTID VARCHAR(3),
    LOID VARCHAR(3),
    SeqNo AUTOID,
    StockId VARCHAR(20) NOT NULL,
    Date1 DATE,
    Date2 DATE,
    CurrencyId VARCHAR(20),
    Price MONEY DEFAULT 0,
    PctDisc FLOAT DEFAULT 0,
    UserPrice MONEY DEFAULT 0,
    UserPctDisc FLOAT DEFAULT 0,
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW
);

CREATE INDEX IF NOT EXISTS ix_Inv_Stock_Promo_stock ON Inv_Stock_Promo (StockId, Date1);

CREATE INDEX IF NOT EXISTS ix_Inv_Stock_Promo_date ON Inv_Stock_Promo (Date1);
