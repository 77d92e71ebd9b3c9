-- level: 34
-- rule: C
-- The bank accounts get their kind, an inactive flag and the operator, which the account picker reads; every
-- account present is a bank account and active. PostgreSQL gets the day-as-text function dmy the journals use
-- (SQLite registers it when the connection opens).
-- add-column: Acc_BankAccount KasType VARCHAR(10) DEFAULT 'Bank'
-- add-column: Acc_BankAccount InActive BIT DEFAULT 0
-- add-column: Acc_BankAccount Operator VARCHAR(20)
UPDATE Acc_BankAccount SET KasType = 'Bank' WHERE KasType IS NULL;
UPDATE Acc_BankAccount SET InActive = 0 WHERE InActive IS NULL;
CREATE VIEW v_acc_bankaccount AS
  SELECT PTID AS ptid, COMID AS comid, KasId AS kasid, AccName, AccId, MataUang, BankName, Kota, KasType AS Kastype,
         InActive, Operator AS operator
  FROM Acc_BankAccount;
-- only: postgres
CREATE OR REPLACE FUNCTION dmy(timestamp) RETURNS text
  LANGUAGE sql IMMUTABLE AS $f$SELECT to_char($1, 'DD/MM/YYYY')$f$;
