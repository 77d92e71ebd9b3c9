-- level: 36
-- rule: C
-- The pick lists of the output-tax block get their entries where the installation has none yet: '93' the
-- transaction codes 01 to 09, '92' the kinds of tax invoice, each entry its code, " - " and its description.
-- A list that holds any entry is the installation's own and is left alone.
INSERT INTO Setpilih (Kode, no, Ket)
SELECT v.Kode, v.no, v.Ket FROM (
  SELECT '93' AS Kode, 1 AS no, '01 - Kepada Pihak yang Bukan Pemungut PPN' AS Ket
  UNION ALL SELECT '93', 2, '02 - Kepada Pemungut Bendaharawan'
  UNION ALL SELECT '93', 3, '03 - Kepada Pemungut Selain Bendaharawan'
  UNION ALL SELECT '93', 4, '04 - DPP Nilai Lain'
  UNION ALL SELECT '93', 5, '05 - Besaran Tertentu'
  UNION ALL SELECT '93', 6, '06 - Penyerahan Lainnya'
  UNION ALL SELECT '93', 7, '07 - Penyerahan yang PPN-nya Tidak Dipungut'
  UNION ALL SELECT '93', 8, '08 - Penyerahan yang PPN-nya Dibebaskan'
  UNION ALL SELECT '93', 9, '09 - Penyerahan Aktiva yang Tujuan Semula Tidak untuk Diperjualbelikan'
) v
WHERE NOT EXISTS (SELECT 1 FROM Setpilih s WHERE s.Kode = '93');
INSERT INTO Setpilih (Kode, no, Ket)
SELECT v.Kode, v.no, v.Ket FROM (
  SELECT '92' AS Kode, 1 AS no, '0 - Faktur Pajak Normal' AS Ket
  UNION ALL SELECT '92', 2, '1 - Faktur Pajak Pengganti'
) v
WHERE NOT EXISTS (SELECT 1 FROM Setpilih s WHERE s.Kode = '92');
