-- tax.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

CREATE TABLE IF NOT EXISTS Inv_Tax (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Autono VARCHAR(20) NOT NULL,
  TaxNo VARCHAR(30) DEFAULT '',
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
  PRIMARY KEY (PTID, LOID, Autono)
);

CREATE INDEX IF NOT EXISTS ix_Inv_Tax_TaxNo ON Inv_Tax (PTID, LOID, Type, TaxNo);

CREATE INDEX IF NOT EXISTS ix_Inv_Tax_TaxDate ON Inv_Tax (PTID, LOID, TaxDate);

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
