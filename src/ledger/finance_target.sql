-- The tables of the finance application that the transfer to finance writes, with the columns it writes.
-- The finance application owns these tables; this file gives a finance target the shape the transfer needs
-- (test databases and a new installation). Written in the schema's type words (src/schema/README.md).
--
-- Where the target lives:
--   PostgreSQL: a schema of the finance target's name in the working database. Create it and run this file
--               with every table name prefixed by the quoted schema name ("ERP_Finance".GLNota).
--   SQLite:     a database file named after the target, with the working file's suffix, in the working file's
--               folder (ERP_Finance.db beside inventory.db). Attach it under the target's name and run this file
--               with every table name prefixed the same way.
--
-- The finance side keys a journal by company and number, without the location.

CREATE TABLE IF NOT EXISTS GLNota (
    PTID VARCHAR(3) NOT NULL,
    GLNOTA VARCHAR(30) NOT NULL,
    GLTGL DATE,
    GLKET VARCHAR(255),
    GLTRANS VARCHAR(30),
    Post BIT DEFAULT 0,
    OprBuat VARCHAR(20),
    TglBuat DATETIME,
    OprGanti VARCHAR(20),
    TglGanti DATETIME,
    GLUser VARCHAR(20),
    GLTglUpd DATETIME,
    PRIMARY KEY (PTID, GLNOTA)
);

CREATE TABLE IF NOT EXISTS GLJurnal (
    PTID VARCHAR(3) NOT NULL,
    ComId VARCHAR(3),
    GLNOTA VARCHAR(30) NOT NULL,
    GLNOACC VARCHAR(20),
    GLDEBET MONEY DEFAULT 0,
    GLKREDIT MONEY DEFAULT 0,
    GLKET VARCHAR(255)
);

CREATE TABLE IF NOT EXISTS Inv_Validasi_Hutang (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    PayNo VARCHAR(20) NOT NULL,
    PayDate DATE,
    Vendor_Id VARCHAR(20),
    Currency_Id VARCHAR(10),
    Rate FLOAT DEFAULT 1,
    Keterangan MEMO,
    Posted BIT DEFAULT 0,
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME,
    PRIMARY KEY (PTID, LOID, PayNo)
);

CREATE TABLE IF NOT EXISTS Inv_Validasi_Hutang_Detail (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    PayNo VARCHAR(20) NOT NULL,
    InvoiceNo VARCHAR(20),
    Tipe VARCHAR(1),
    Amount MONEY DEFAULT 0,
    PPN MONEY DEFAULT 0,
    Keterangan MEMO,
    Rate FLOAT DEFAULT 1,
    Tax_Rate FLOAT DEFAULT 1,
    Seqno BIGINT,
    TotalDPP_IDR MONEY DEFAULT 0,
    TotalPPN_IDR MONEY DEFAULT 0,
    PayType VARCHAR(20)
);

CREATE TABLE IF NOT EXISTS Inv_Validasi_Piutang (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    PayNo VARCHAR(20) NOT NULL,
    PayDate DATE,
    Cust_Id VARCHAR(20),
    Currency_Id VARCHAR(20),
    Rate MONEY DEFAULT 1,
    Keterangan VARCHAR(200),
    Posted BIT DEFAULT 0,
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME,
    PRIMARY KEY (PTID, LOID, PayNo)
);

CREATE TABLE IF NOT EXISTS Inv_Validasi_Piutang_Detail (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    PayNo VARCHAR(20) NOT NULL,
    InvoiceNo VARCHAR(20),
    Tipe VARCHAR(1),
    Amount MONEY DEFAULT 0,
    PPN MONEY DEFAULT 0,
    Rate MONEY DEFAULT 1,
    Tax_Rate MONEY DEFAULT 1,
    Keterangan VARCHAR(200),
    TotalDPP_IDR MONEY DEFAULT 0,
    TotalPPN_IDR MONEY DEFAULT 0,
    Seqno BIGINT
);
