-- Stock costing and period control: first-in-first-out cost layers, their month-end snapshots, the
-- supervisor lock date and the partner balances carried by the month-end close.

-- Cost layers. A layer of the running month has InitQty = InitBal = 0; the month-end close folds InQty and
-- Total into InitQty and InitBal. Quantity left = InitQty + InQty - OutQty, value left = InitBal + Total -
-- OutBal. The quantity and value columns never hold NULL so that the issue arithmetic never meets an empty
-- value; writers that do not name a column get 0.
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
-- On PostgreSQL the three indexes keep the codes that decide (product, document number and type, batch,
-- warehouse) folded to lower case as plain text, the company and location last: a citext
-- comparison folds both texts of each column it compares, so every comparison of an insert folded the codes
-- again; folded in the index, each code is folded once per row. Statements find layers by those codes compared
-- folded (the program's foldedKey), which finds exactly the rows citext's comparison finds. SQLite keeps its
-- NOCASE columns in the indexes as they are.
-- the issue engine and the batch correction: one batch of one product
-- only: sqlite
CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_batch ON Inv_FIFO (PTID, LOID, StockId, NoFaktur, BatchNo, WareHouseId);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_folded_batch ON Inv_FIFO ((lower(CAST(StockId AS TEXT))), (lower(CAST(NoFaktur AS TEXT))), (lower(CAST(BatchNo AS TEXT))), (lower(CAST(WareHouseId AS TEXT))), PTID, LOID);
-- layers of one document (unposting, the rebuild's issue join)
-- only: sqlite
CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_doc ON Inv_FIFO (PTID, LOID, NoFaktur, Tipe);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_folded_document ON Inv_FIFO ((lower(CAST(NoFaktur AS TEXT))), (lower(CAST(Tipe AS TEXT))), PTID, LOID);
-- layers of a product by date (batch picker, stock on hand, browser)
-- only: sqlite
CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_stock ON Inv_FIFO (PTID, LOID, StockId, Tanggal);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_FIFO_folded_date ON Inv_FIFO ((lower(CAST(StockId AS TEXT))), Tanggal, PTID, LOID);
-- Pages filled to half on PostgreSQL: an update there writes a new version of the row, and where it fits on the
-- row's own page and no indexed column changes, no index entry is written. Postings change OutQty and OutBal,
-- and the month-end close rolls every layer of the month forward in one transaction (the old versions are not
-- freed before it ends): half a page left free lets each row of a page be updated once in place.
-- only: postgres
ALTER TABLE Inv_FIFO SET (fillfactor = 50);

-- Month-end snapshots of the cost layers: the layers carried into a month as they stood at its end, one set
-- per company, location and Periode (yyyyMM). SeqNo is the layer's own number, copied.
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

-- What the last replay of the running month of a company and location saw and left, one row each: a digest of
-- the month's documents (their stock lines with the states of their headers, the close date and the period end
-- replayed to) as the replay began, and a digest of the layers and the month's line costs as it committed. A
-- replay that finds both unchanged has nothing to do. Any replay replaces the row; the close's deletes it.
CREATE TABLE IF NOT EXISTS Inv_FIFO_Replay (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    Documents VARCHAR(64) NOT NULL DEFAULT '',
    Results VARCHAR(64) NOT NULL DEFAULT '',
    PRIMARY KEY (PTID, LOID)
);

-- Supervisor lock date: at most one row per company and location.
CREATE TABLE IF NOT EXISTS inv_Lock (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    LockDate DATE,
    PRIMARY KEY (PTID, LOID)
);

-- Partner balances per currency carried by the month-end close. The rows of the latest close carry the empty
-- Periode; older rows carry the yyyyMM month of the close they belong to. BP_Type is 'S' supplier, 'C' customer.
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
