-- Service workshop documents: intake receipts, diagnoses (with the service quotation), work orders and
-- service results. Each document names the one before it in ServiceNo; the customer and the item live only
-- on the intake receipt and are reached through that chain.

-- Intake receipt. Numbered "SV-yyMMdd999". Closed: NULL or 0 is open (nothing in the program sets it).
-- Last_Mod_Date holds the workstation's day of the last save, without time.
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

-- Diagnosis (Tipe 'D'), numbered "HD-yyMMdd999"; ServiceNo is the intake receipt. QuotationNo is the
-- service-quotation number "QTS-yyMMdd999", empty text until it is drawn once. CLosed: NULL or 0 active,
-- 1 cancelled. Approve_By: NULL until the first approval, '' after an approval is withdrawn.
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
    -- added by upgrade level 14
    Approve_By VARCHAR(20),
    PRIMARY KEY (PTID, LOID, NoFaktur)
);
-- Every diagnosis starts with an empty QuotationNo, so only drawn numbers must be unique.
CREATE UNIQUE INDEX IF NOT EXISTS ux_Svc_Service_QuotationNo ON Svc_Service (PTID, LOID, QuotationNo) WHERE QuotationNo <> '';
CREATE INDEX IF NOT EXISTS ix_Svc_Service_TglFaktur ON Svc_Service (PTID, LOID, TglFaktur);
CREATE INDEX IF NOT EXISTS ix_Svc_Service_ServiceNo ON Svc_Service (PTID, LOID, ServiceNo);

-- Diagnosis lines: DetailTipe 'Stock' (StockId is a product) or 'Charges' (StockId is a cash account or
-- '999'). SeqNo is the grid's line number and may repeat after lines were removed, so it is no key.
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

-- Work order (Tipe 'S'), numbered "SK-yyMMdd999"; ServiceNo is the diagnosis. Closed: NULL or 0 open.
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

-- Work-order lines, copied from the diagnosis without prices.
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

-- Service result (Tipe 'H'), numbered "HS-yyMMdd999"; ServiceNo is the work order. Approve_By is '' while
-- not approved (NULL counts as not approved).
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
    -- added by upgrade level 13
    Approve_By VARCHAR(20),
    PRIMARY KEY (PTID, LOID, NoFaktur)
);
CREATE INDEX IF NOT EXISTS ix_Svc_HS_TglFaktur ON Svc_HS (PTID, LOID, TglFaktur);
CREATE INDEX IF NOT EXISTS ix_Svc_HS_ServiceNo ON Svc_HS (PTID, LOID, ServiceNo);

-- Service-result lines, copied from the work order and editable.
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

-- The numbers drawn under a prefix (the day's counter of a document kind: clsSystem::GenNo) are found on
-- PostgreSQL by the number folded to lower case as plain text (Dialect::startsWith), which a citext LIKE
-- cannot use an index for: this index with text_pattern_ops reads only the numbers under the prefix, in any
-- collation of the database. SQLite answers the NOCASE column's LIKE from the table's key.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Svc_TandaTerima_number_prefix ON Svc_TandaTerima (PTID, LOID, (lower(CAST(ServiceNo AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Svc_Service_number_prefix ON Svc_Service (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Svc_SPKS_number_prefix ON Svc_SPKS (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Svc_HS_number_prefix ON Svc_HS (PTID, LOID, (lower(CAST(NoFaktur AS TEXT))) text_pattern_ops);
