-- service.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

CREATE TABLE IF NOT EXISTS Svc_TandaTerima (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    ServiceNo VARCHAR(20) NOT NULL,
    Tanggal DATE,
    TglBeli DATE,
    Teknisi VARCHAR(50),
    CustRefNo VARCHAR(50),
    BpId VARCHAR(20),
    BPContact VARCHAR(100),
    TerimaDari VARCHAR(100),
    EstDate DATE,
    StockName VARCHAR(250),
    Qty MONEY DEFAULT 0,
    Problem MEMO,
    Accessories VARCHAR(250),
    Description MEMO,
    bp_c_email VARCHAR(100),
    Posted BIT DEFAULT 0,
    Closed INT,
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW,
    PRIMARY KEY (PTID, LOID, ServiceNo)
);

CREATE INDEX IF NOT EXISTS ix_Svc_TandaTerima_Tanggal ON Svc_TandaTerima (PTID, LOID, Tanggal);

CREATE INDEX IF NOT EXISTS ix_Svc_TandaTerima_BpId ON Svc_TandaTerima (PTID, LOID, BpId);

CREATE TABLE IF NOT EXISTS Svc_Service (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    NoFaktur VARCHAR(20) NOT NULL,
    Tipe VARCHAR(1) NOT NULL,
    TglFaktur DATE,
    ServiceNo VARCHAR(20),
    Teknisi VARCHAR(50),
    EstDate DATE,
    DeliverDate DATE,
    Keterangan MEMO,
    Ket MEMO,
    QuotationNo VARCHAR(20) DEFAULT '',
    Payment VARCHAR(50),
    Franco VARCHAR(50),
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW,
    Posted BIT DEFAULT 0,
    CLosed INT,
    PRIMARY KEY (PTID, LOID, NoFaktur)
);

CREATE UNIQUE INDEX IF NOT EXISTS ux_Svc_Service_QuotationNo ON Svc_Service (PTID, LOID, QuotationNo) WHERE QuotationNo <> '';

CREATE INDEX IF NOT EXISTS ix_Svc_Service_TglFaktur ON Svc_Service (PTID, LOID, TglFaktur);

CREATE INDEX IF NOT EXISTS ix_Svc_Service_ServiceNo ON Svc_Service (PTID, LOID, ServiceNo);

CREATE TABLE IF NOT EXISTS Svc_Service_Detail (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    NoFaktur VARCHAR(20) NOT NULL,
    Tipe VARCHAR(1) NOT NULL,
    SeqNo INT NOT NULL DEFAULT 0,
    DetailTipe VARCHAR(20),
    StockId VARCHAR(30),
    StockName VARCHAR(250),
    Unit VARCHAR(20),
    Qty MONEY DEFAULT 0,
    Harga MONEY DEFAULT 0,
    Ongkir MONEY DEFAULT 0,
    Keterangan VARCHAR(250)
);

CREATE INDEX IF NOT EXISTS ix_Svc_Service_Detail_NoFaktur ON Svc_Service_Detail (PTID, LOID, NoFaktur, SeqNo);

CREATE TABLE IF NOT EXISTS Svc_SPKS (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    NoFaktur VARCHAR(20) NOT NULL,
    Tipe VARCHAR(1) NOT NULL,
    TglFaktur DATE,
    ServiceNo VARCHAR(20),
    Teknisi VARCHAR(50),
    EstDate DATE,
    Keterangan MEMO,
    Operator VARCHAR(20),
    Last_mod_date DATETIME DEFAULT NOW,
    Posted BIT DEFAULT 0,
    Closed INT,
    PRIMARY KEY (PTID, LOID, NoFaktur)
);

CREATE INDEX IF NOT EXISTS ix_Svc_SPKS_TglFaktur ON Svc_SPKS (PTID, LOID, TglFaktur);

CREATE INDEX IF NOT EXISTS ix_Svc_SPKS_ServiceNo ON Svc_SPKS (PTID, LOID, ServiceNo);

CREATE TABLE IF NOT EXISTS Svc_SPKS_Detail (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    NoFaktur VARCHAR(20) NOT NULL,
    Tipe VARCHAR(1) NOT NULL,
    SeqNo INT NOT NULL DEFAULT 0,
    DetailTipe VARCHAR(20),
    StockId VARCHAR(30),
    Unit VARCHAR(20),
    Qty MONEY DEFAULT 0,
    StockName VARCHAR(250),
    Keterangan VARCHAR(250)
);

CREATE INDEX IF NOT EXISTS ix_Svc_SPKS_Detail_NoFaktur ON Svc_SPKS_Detail (PTID, LOID, NoFaktur, SeqNo);

CREATE TABLE IF NOT EXISTS Svc_HS (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    NoFaktur VARCHAR(20) NOT NULL,
    Tipe VARCHAR(1) NOT NULL,
    TglFaktur DATE,
    ServiceNo VARCHAR(20),
    Teknisi VARCHAR(50),
    EstDate DATE,
    Keterangan MEMO,
    Operator VARCHAR(20),
    Last_mod_date DATETIME DEFAULT NOW,
    Posted BIT DEFAULT 0,
    PRIMARY KEY (PTID, LOID, NoFaktur)
);

CREATE INDEX IF NOT EXISTS ix_Svc_HS_TglFaktur ON Svc_HS (PTID, LOID, TglFaktur);

CREATE INDEX IF NOT EXISTS ix_Svc_HS_ServiceNo ON Svc_HS (PTID, LOID, ServiceNo);

CREATE TABLE IF NOT EXISTS Svc_HS_Detail (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    NoFaktur VARCHAR(20) NOT NULL,
    Tipe VARCHAR(1) NOT NULL,
    SeqNo INT NOT NULL DEFAULT 0,
    DetailTipe VARCHAR(20),
    StockId VARCHAR(30),
    Unit VARCHAR(20),
    Qty MONEY DEFAULT 0,
    StockName VARCHAR(250),
    Keterangan VARCHAR(250)
);

CREATE INDEX IF NOT EXISTS ix_Svc_HS_Detail_NoFaktur ON Svc_HS_Detail (PTID, LOID, NoFaktur, SeqNo);
