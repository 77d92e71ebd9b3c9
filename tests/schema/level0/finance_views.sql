-- finance_views.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

CREATE VIEW v_GLACC AS
SELECT GLNOACC, GLNAMAACC, GLTIPEACC, GLJNSACC, GLUSER
  FROM Fin_Account;

CREATE VIEW v_KasAcc AS
SELECT KasNoAcc, KasNamaAcc, ispph, glnoacc
  FROM Fin_CashAccount;

CREATE VIEW v_KasNota AS
SELECT l.PTID, l.LOID, l.Voucher AS voucher, n.Nota, n.TGL, l.Debet AS debet, l.Kredit AS kredit
  FROM Fin_CashNoteLine l
 INNER JOIN Fin_CashNote n ON (n.PTID = l.PTID AND n.LOID = l.LOID AND n.Nota = l.Nota);

CREATE VIEW v_kasnota_rekap AS
SELECT f.PTID, f.LOID, f.VOUCHER, MIN(n.Nota) AS NOTA, f.TGL
  FROM (SELECT l.PTID, l.LOID, l.Voucher AS VOUCHER, MIN(n.TGL) AS TGL
          FROM Fin_CashNoteLine l
         INNER JOIN Fin_CashNote n ON (n.PTID = l.PTID AND n.LOID = l.LOID AND n.Nota = l.Nota)
         WHERE l.Voucher <> ''
         GROUP BY l.PTID, l.LOID, l.Voucher) f
 INNER JOIN Fin_CashNoteLine l ON (l.PTID = f.PTID AND l.LOID = f.LOID AND l.Voucher = f.VOUCHER)
 INNER JOIN Fin_CashNote n ON (n.PTID = l.PTID AND n.LOID = l.LOID AND n.Nota = l.Nota AND n.TGL = f.TGL)
 GROUP BY f.PTID, f.LOID, f.VOUCHER, f.TGL;

CREATE VIEW v_kas_Tunai AS
SELECT l.PTID, l.LOID, l.Voucher, n.Nota, n.TGL, ABS(l.Debet - l.Kredit) AS Jumlah, n.KasId AS kasid
  FROM Fin_CashNoteLine l
 INNER JOIN Fin_CashNote n ON (n.PTID = l.PTID AND n.LOID = l.LOID AND n.Nota = l.Nota)
 WHERE n.NoteType = 'K'
   AND l.Voucher <> '';

CREATE VIEW v_Giro AS
SELECT PTID, LOID, Voucher, TglGiro AS Tglgiro, NoGiro AS nogiro, BankId, Jumlah
  FROM Fin_Giro
 WHERE IsCross = 0;

CREATE VIEW v_Giro_Cross AS
SELECT PTID, LOID, Voucher, TglGiro AS Tglgiro, NoGiro AS nogiro, BankId, Jumlah
  FROM Fin_Giro
 WHERE IsCross = 1;
