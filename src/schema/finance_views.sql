-- The finance application's accounts, cash and bank notes and cheques as this program reads them.

-- Ledger accounts.
CREATE VIEW v_GLACC AS
SELECT GLNOACC, GLNAMAACC, GLTIPEACC, GLJNSACC, GLUSER
  FROM Fin_Account;

-- Cash and expense accounts with the ledger account each books to.
CREATE VIEW v_KasAcc AS
SELECT KasNoAcc, KasNamaAcc, ispph, glnoacc
  FROM Fin_CashAccount;

-- One row per line of a cash or bank note; voucher is the validation number the line settles.
CREATE VIEW v_KasNota AS
SELECT l.PTID, l.LOID, l.Voucher AS voucher, n.Nota, n.TGL, l.Debet AS debet, l.Kredit AS kredit
  FROM Fin_CashNoteLine l
 INNER JOIN Fin_CashNote n ON (n.PTID = l.PTID AND n.LOID = l.LOID AND n.Nota = l.Nota);

-- At most one row per validation number that a cash or bank note settles: the first note booked on it (the
-- earliest note date, and the lowest note number of that date). Balances count a validation on this date; a
-- note added later does not move a validation already counted in a closed month. One pass over the note lines:
-- the earliest date per number comes from a window, so the lines are not joined to their notes twice.
CREATE VIEW v_kasnota_rekap AS
SELECT x.PTID, x.LOID, x.VOUCHER, MIN(x.Nota) AS NOTA, x.TGL
  FROM (SELECT l.PTID, l.LOID, l.Voucher AS VOUCHER, n.Nota, n.TGL,
               MIN(n.TGL) OVER (PARTITION BY l.PTID, l.LOID, l.Voucher) AS FirstTGL
          FROM Fin_CashNoteLine l
         INNER JOIN Fin_CashNote n ON (n.PTID = l.PTID AND n.LOID = l.LOID AND n.Nota = l.Nota)
         WHERE l.Voucher <> '') x
 WHERE x.TGL = x.FirstTGL
 GROUP BY x.PTID, x.LOID, x.VOUCHER, x.TGL;

-- Cash (not bank) received per validation number: one row per note line, with the cash account.
CREATE VIEW v_kas_Tunai AS
SELECT l.PTID, l.LOID, l.Voucher, n.Nota, n.TGL, ABS(l.Debet - l.Kredit) AS Jumlah, n.KasId AS kasid
  FROM Fin_CashNoteLine l
 INNER JOIN Fin_CashNote n ON (n.PTID = l.PTID AND n.LOID = l.LOID AND n.Nota = l.Nota)
 WHERE n.NoteType = 'K'
   AND l.Voucher <> '';

-- Cheques received per validation number.
CREATE VIEW v_Giro AS
SELECT PTID, LOID, Voucher, TglGiro AS Tglgiro, NoGiro AS nogiro, BankId, Jumlah
  FROM Fin_Giro
 WHERE IsCross = 0;

-- Crossed cheques received per validation number, listed beside those of v_Giro.
CREATE VIEW v_Giro_Cross AS
SELECT PTID, LOID, Voucher, TglGiro AS Tglgiro, NoGiro AS nogiro, BankId, Jumlah
  FROM Fin_Giro
 WHERE IsCross = 1;
