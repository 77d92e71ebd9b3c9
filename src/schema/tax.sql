-- Tax invoices: one header per tax invoice and one line per document it covers, shared by every kind of
-- document that carries VAT.

-- Tax invoice header. Autono is drawn by GenNo over this table with the prefix of the owning document
-- kind: "SX" receivable invoice (Type 'S'), "NX" credit note (Type 'R' of the receivables), "TX" payable
-- invoice (Type 'B'), "RX" debit note (Type 'R' of the payables). TaxNo is the tax authority's serial
-- (upgrade level 21 widens it to 50). NPWP, ReportDate and IsCredit are added by upgrade level 8 and
-- ID_TaxDesc (the additional-information code, 0 when none) by upgrade level 29.
CREATE TABLE IF NOT EXISTS Inv_Tax (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Autono VARCHAR(20) NOT NULL,
  TaxNo VARCHAR(50) DEFAULT '',
  Type VARCHAR(1),
  BP_Id VARCHAR(20),
  CurrencyId VARCHAR(10),
  GLDate DATE,
  TaxDate DATE,
  TaxJenis VARCHAR(10) DEFAULT '',
  TaxTipe VARCHAR(10) DEFAULT '',
  TaxRate FLOAT DEFAULT 1,
  TaxForm VARCHAR(3),
  FreePPN BIT DEFAULT 0,
  CreatedBy VARCHAR(20),
  CreatedAt DATETIME DEFAULT NOW,
  ModifiedBy VARCHAR(20),
  ModifiedAt DATETIME DEFAULT NOW,
  NPWP VARCHAR(50) DEFAULT '',
  ReportDate DATETIME,
  IsCredit SMALLINT,
  ID_TaxDesc SMALLINT DEFAULT 0,
  PRIMARY KEY (PTID, LOID, Autono)
);
-- Serial proposals and the uniqueness test of a serial look within one company, location and kind.
CREATE INDEX IF NOT EXISTS ix_Inv_Tax_TaxNo ON Inv_Tax (PTID, LOID, Type, TaxNo);
CREATE INDEX IF NOT EXISTS ix_Inv_Tax_TaxDate ON Inv_Tax (PTID, LOID, TaxDate);

-- The documents a tax invoice covers: DocNo/DocTipe the document that owns the tax invoice (receivable
-- invoice 'S', payable invoice 'B', note 'R'), GRNNO/GRNTipe the goods document a line covers (empty
-- for free and down-payment documents). One document may have several lines under one Autono, so the
-- table has no natural key; rows are always addressed through the header or the owning document.
CREATE TABLE IF NOT EXISTS Inv_Tax_Detail (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Autono VARCHAR(20) NOT NULL,
  GRNNO VARCHAR(20) DEFAULT '',
  GRNTipe VARCHAR(1) DEFAULT '',
  DPP MONEY DEFAULT 0,
  PPN MONEY DEFAULT 0,
  Rate FLOAT DEFAULT 1,
  DocNo VARCHAR(20),
  DocTipe VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS ix_Inv_Tax_Detail_Autono ON Inv_Tax_Detail (PTID, LOID, Autono);
CREATE INDEX IF NOT EXISTS ix_Inv_Tax_Detail_Doc ON Inv_Tax_Detail (PTID, LOID, DocNo, DocTipe);
CREATE INDEX IF NOT EXISTS ix_Inv_Tax_Detail_GRN ON Inv_Tax_Detail (PTID, LOID, GRNNO, GRNTipe);

-- The numbers drawn under a prefix (the day's counter of a document kind: clsSystem::GenNo) are found on
-- PostgreSQL by the number folded to lower case as plain text (Dialect::startsWith), which a citext LIKE
-- cannot use an index for: this index with text_pattern_ops reads only the numbers under the prefix, in any
-- collation of the database. SQLite answers the NOCASE column's LIKE from the table's key.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Tax_number_prefix ON Inv_Tax (PTID, LOID, (lower(CAST(Autono AS TEXT))) text_pattern_ops);

-- A document's tax rows and the tax invoices, found on PostgreSQL by the number folded to lower case as plain
-- text (Dialect::foldedKey), the folded text first: the extended list of issued notes reads each listed
-- invoice's tax rows and their tax invoices so, a citext index comparing case-folded copies of both texts at
-- every step of the search. SQLite's NOCASE keys serve the same look-ups.
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Tax_Detail_folded_document ON Inv_Tax_Detail ((lower(CAST(DocNo AS TEXT))), PTID, LOID);
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_Inv_Tax_folded_number ON Inv_Tax ((lower(CAST(Autono AS TEXT))), PTID, LOID);
