-- finance.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

CREATE TABLE IF NOT EXISTS Fin_Account (
    GLNOACC VARCHAR(20) NOT NULL,
    GLNAMAACC VARCHAR(100),
    GLTIPEACC VARCHAR(10),
    GLJNSACC SMALLINT DEFAULT 1,
    GLUSER VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW,
    PRIMARY KEY (GLNOACC)
);

CREATE TABLE IF NOT EXISTS Fin_CashAccount (
    KasNoAcc VARCHAR(20) NOT NULL,
    KasNamaAcc VARCHAR(100),
    ispph BIT DEFAULT 0,
    glnoacc VARCHAR(20),
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW,
    PRIMARY KEY (KasNoAcc)
);

CREATE TABLE IF NOT EXISTS Fin_CashNote (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    Nota VARCHAR(20) NOT NULL,
    TGL DATE NOT NULL,
    NoteType VARCHAR(1) NOT NULL DEFAULT 'K',
    KasId VARCHAR(20),
    Keterangan MEMO,
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW,
    PRIMARY KEY (PTID, LOID, Nota)
);

CREATE INDEX IF NOT EXISTS ix_Fin_CashNote_tgl ON Fin_CashNote (PTID, LOID, TGL);

CREATE TABLE IF NOT EXISTS Fin_CashNoteLine (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    Nota VARCHAR(20) NOT NULL,
    SeqNo INT NOT NULL,
    Voucher VARCHAR(20) NOT NULL DEFAULT '',
    GLNOACC VARCHAR(20),
    Debet MONEY DEFAULT 0,
    Kredit MONEY DEFAULT 0,
    Keterangan MEMO,
    PRIMARY KEY (PTID, LOID, Nota, SeqNo)
);

CREATE INDEX IF NOT EXISTS ix_Fin_CashNoteLine_voucher ON Fin_CashNoteLine (PTID, LOID, Voucher);

CREATE TABLE IF NOT EXISTS Fin_Giro (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    BankId VARCHAR(20) NOT NULL,
    NoGiro VARCHAR(30) NOT NULL,
    Voucher VARCHAR(20) NOT NULL,
    TglGiro DATE,
    Jumlah MONEY DEFAULT 0,
    IsCross BIT NOT NULL DEFAULT 0,
    Keterangan MEMO,
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW,
    PRIMARY KEY (PTID, LOID, BankId, NoGiro, Voucher)
);

CREATE INDEX IF NOT EXISTS ix_Fin_Giro_voucher ON Fin_Giro (PTID, LOID, Voucher);

CREATE TABLE IF NOT EXISTS Inv_OrderProduk (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    NoOrder VARCHAR(20) NOT NULL,
    Gudang_Id VARCHAR(20),
    TGL DATE,
    DIORDER VARCHAR(50),
    KET MEMO,
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW,
    Post BIT DEFAULT 0,
    Lock BIT DEFAULT 0,
    PostDate DATETIME,
    DueDate DATE,
    Batch VARCHAR(50),
    Retur BIT DEFAULT 0,
    PRIMARY KEY (PTID, LOID, NoOrder)
);

CREATE TABLE IF NOT EXISTS Inv_OrderProduk_Detail (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    NoOrder VARCHAR(20) NOT NULL,
    Seq_No INT NOT NULL,
    Gudang_Id VARCHAR(20),
    StockId VARCHAR(20) NOT NULL,
    Qty MONEY DEFAULT 0,
    PRIMARY KEY (PTID, LOID, NoOrder, Seq_No)
);

CREATE INDEX IF NOT EXISTS ix_Inv_OrderProduk_Detail_stock ON Inv_OrderProduk_Detail (PTID, LOID, NoOrder, StockId);
