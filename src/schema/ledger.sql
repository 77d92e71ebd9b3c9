-- Ledger journals handed to the finance application. The program writes them under these names: one header
-- per journal in v_GLNOTA and its lines in v_GLJURNAL. A journal belongs to one company and location and is
-- identified by PTID, LOID and its number GLNOTA (the document number; the number + ".COGS" for cost of sales,
-- + "C" for a cancelled delivery; "JP-" + date + "001" for the closing journals). All amounts are home currency.

-- On PostgreSQL the key is a unique index on the folded number (below) instead of a primary key of three citext
-- columns, whose every comparison folded the company's and the location's codes (equal in every journal of a
-- location) before the number that decides: writing a year's journals spent most of its header inserts there.
-- only: sqlite
CREATE TABLE IF NOT EXISTS v_GLNOTA (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    GLNOTA VARCHAR(30) NOT NULL,
    GLTGL DATE,
    GLKET VARCHAR(255),
    GLTGLUPD DATETIME DEFAULT NOW,
    GLUSER VARCHAR(20),
    GLTRANS VARCHAR(30),
    PRIMARY KEY (PTID, LOID, GLNOTA)
);
-- only: postgres
CREATE TABLE IF NOT EXISTS v_GLNOTA (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    GLNOTA VARCHAR(30) NOT NULL,
    GLTGL DATE,
    GLKET VARCHAR(255),
    GLTGLUPD DATETIME DEFAULT NOW,
    GLUSER VARCHAR(20),
    GLTRANS VARCHAR(30)
);
-- regeneration, reopening and transfer select journals by module id and date range; on PostgreSQL the company and
-- module id kept folded (as the index by number below keeps the number), found by their folded texts
-- (ledger::foldedCode)
-- only: sqlite
CREATE INDEX IF NOT EXISTS ix_v_GLNOTA_trans ON v_GLNOTA (PTID, GLTRANS, GLTGL);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_v_GLNOTA_module ON v_GLNOTA ((lower(CAST(PTID AS TEXT))), (lower(CAST(GLTRANS AS TEXT))), GLTGL);
-- a number looked for at every location of a company (the transfer's clash check); the number first, so that
-- writing a header compares the company's code only where two numbers are equal. On PostgreSQL this is the
-- key itself: the number kept folded to lower case (as citext compares it, Dialect::foldedOrder), so that each
-- comparison of an insert is one of plain text, where a citext key folds both texts at every comparison; the
-- company and location compared as citext, case-insensitive as the key always was. Statements find a header
-- by the folded number (ledger::sameNumber, ledger::foldedNumber).
-- only: sqlite
CREATE INDEX IF NOT EXISTS ix_v_GLNOTA_number ON v_GLNOTA (GLNOTA, PTID);
-- only: postgres
CREATE UNIQUE INDEX IF NOT EXISTS ux_v_GLNOTA_key ON v_GLNOTA ((lower(CAST(GLNOTA AS TEXT))), PTID, LOID);

-- Journal lines: each carries its amount on one side and 0 on the other; SeqNo keeps the order of writing.
CREATE TABLE IF NOT EXISTS v_GLJURNAL (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    SeqNo AUTOID,
    GLNOTA VARCHAR(30) NOT NULL,
    GLNOACC VARCHAR(20),
    GLDEBET MONEY DEFAULT 0,
    GLKREDIT MONEY DEFAULT 0,
    GLKET VARCHAR(255)
);
-- A journal's lines are found by company, location and number, the number first: every line written descends
-- this index, and with the number first each step compares one text (on PostgreSQL folded to lower case at each
-- comparison) where the company and location first compared three. No statement reads the lines by account.
-- On PostgreSQL the number is kept folded, as in the headers' index by number.
-- only: sqlite
CREATE INDEX IF NOT EXISTS ix_v_GLJURNAL_number ON v_GLJURNAL (GLNOTA, PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_v_GLJURNAL_folded ON v_GLJURNAL ((lower(CAST(GLNOTA AS TEXT))), PTID, LOID);

-- How a company's journals treat discounts (the sales, sales-return and cancellation journals): JurnalDisc 1 books
-- the revenue gross with the discounts on a line of their own, 0 books it net. One row per company, the same for
-- every workstation of the database: the first workstation that needs it stores its settings file's
-- GEN_JURNAL_DISC here, and from then on this row rules (core/JournalRule). Set_By and Set_Date say who stored it.
CREATE TABLE IF NOT EXISTS Sys_Jurnal_Rule (
  PTID VARCHAR(3) NOT NULL,
  JurnalDisc BIT NOT NULL,
  Set_By VARCHAR(100),
  Set_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (PTID)
);

-- The numbers drawn under a prefix (the day's counter of a document kind: clsSystem::GenNo) are found on
-- PostgreSQL by the number folded to lower case as plain text (Dialect::startsWith), which a citext LIKE
-- cannot use an index for: this index with text_pattern_ops reads only the numbers under the prefix, in any
-- collation of the database. SQLite answers the NOCASE column's LIKE from the table's key.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_v_GLNOTA_number_prefix ON v_GLNOTA (PTID, LOID, (lower(CAST(GLNOTA AS TEXT))) text_pattern_ops);
