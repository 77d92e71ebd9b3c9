-- level: 33
-- rule: C
-- The first note of every validation number is found in one pass over the note lines (a window gives the
-- earliest date per number) instead of joining the lines to their notes twice; the rows are the same.
CREATE VIEW v_kasnota_rekap AS
SELECT x.PTID, x.LOID, x.VOUCHER, MIN(x.Nota) AS NOTA, x.TGL
  FROM (SELECT l.PTID, l.LOID, l.Voucher AS VOUCHER, n.Nota, n.TGL,
               MIN(n.TGL) OVER (PARTITION BY l.PTID, l.LOID, l.Voucher) AS FirstTGL
          FROM Fin_CashNoteLine l
         INNER JOIN Fin_CashNote n ON (n.PTID = l.PTID AND n.LOID = l.LOID AND n.Nota = l.Nota)
         WHERE l.Voucher <> '') x
 WHERE x.TGL = x.FirstTGL
 GROUP BY x.PTID, x.LOID, x.VOUCHER, x.TGL;
