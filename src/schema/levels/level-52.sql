-- level: 52
-- rule: C
-- How a company's journals treat discounts, one row per company: stored by the first workstation that needs it
-- from its settings file, the same for every workstation from then on.
CREATE TABLE IF NOT EXISTS Sys_Jurnal_Rule (
  PTID VARCHAR(3) NOT NULL,
  JurnalDisc BIT NOT NULL,
  Set_By VARCHAR(100),
  Set_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (PTID)
);
