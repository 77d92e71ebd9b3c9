-- costing.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

CREATE TABLE IF NOT EXISTS Inv_FIFO (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    SeqNo AUTOID,
    NoFaktur VARCHAR(25) NOT NULL,
    Tipe VARCHAR(1) NOT NULL,
    StockId VARCHAR(20) NOT NULL,
    WareHouseId VARCHAR(20) NOT NULL,
    Tanggal DATE,
    BatchNo VARCHAR(50),
    ExpDate DATE,
    InQty MONEY NOT NULL DEFAULT 0,
    Harga MONEY NOT NULL DEFAULT 0,
    Total MONEY NOT NULL DEFAULT 0,
    InitQty MONEY NOT NULL DEFAULT 0,
    InitBal MONEY NOT NULL DEFAULT 0,
    OutQty MONEY NOT NULL DEFAULT 0,
    OutBal MONEY NOT NULL DEFAULT 0
);

CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_batch ON Inv_FIFO (PTID, LOID, StockId, NoFaktur, BatchNo, WareHouseId);

CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_doc ON Inv_FIFO (PTID, LOID, NoFaktur, Tipe);

CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_stock ON Inv_FIFO (PTID, LOID, StockId, Tanggal);

CREATE TABLE IF NOT EXISTS Inv_FIFO_Close (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    Periode VARCHAR(6) NOT NULL,
    SeqNo BIGINT NOT NULL,
    NoFaktur VARCHAR(25),
    Tipe VARCHAR(1),
    StockId VARCHAR(20),
    WareHouseId VARCHAR(20),
    Tanggal DATE,
    BatchNo VARCHAR(50),
    ExpDate DATE,
    InQty MONEY DEFAULT 0,
    Harga MONEY DEFAULT 0,
    Total MONEY DEFAULT 0,
    InitQty MONEY DEFAULT 0,
    InitBal MONEY DEFAULT 0,
    OutQty MONEY DEFAULT 0,
    OutBal MONEY DEFAULT 0,
    PRIMARY KEY (PTID, LOID, Periode, SeqNo)
);

CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_Close_stock ON Inv_FIFO_Close (PTID, LOID, Periode, StockId, WareHouseId);

CREATE TABLE IF NOT EXISTS inv_Lock (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    LockDate DATE,
    PRIMARY KEY (PTID, LOID)
);

CREATE TABLE IF NOT EXISTS Inv_Vendor_Balance (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    Periode VARCHAR(6) NOT NULL DEFAULT '',
    BP_Id VARCHAR(20) NOT NULL,
    BP_Type VARCHAR(1) NOT NULL,
    Currency_Id VARCHAR(20) NOT NULL,
    InitBal MONEY DEFAULT 0,
    InitBal_IDR MONEY DEFAULT 0,
    PRIMARY KEY (PTID, LOID, Periode, BP_Type, BP_Id, Currency_Id)
);
