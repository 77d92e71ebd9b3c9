-- level: 9
-- rule: A
-- Cash and expense accounts with the ledger account each books to.
CREATE VIEW v_KasAcc AS
SELECT KasNoAcc, KasNamaAcc, ispph, glnoacc
  FROM Fin_CashAccount;
