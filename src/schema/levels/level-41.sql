-- level: 41
-- rule: C
-- Rights module of the window in which a supervisor reads and changes the company's identity on its prints.
-- Each access group starts with the rights it holds on the period close (INV_CLOSE), so that the supervisors
-- of a database set up before reach the window without a hand-made grant.
-- rights-module: INV_IDENTITAS Setup Identitas Perusahaan
UPDATE SetOtorisasi SET
  tambah = (SELECT c.tambah FROM SetOtorisasi c WHERE c.OTORTIPE = SetOtorisasi.OTORTIPE AND c.OTORID = 'INV_CLOSE'),
  koreksi = (SELECT c.koreksi FROM SetOtorisasi c WHERE c.OTORTIPE = SetOtorisasi.OTORTIPE AND c.OTORID = 'INV_CLOSE'),
  hapus = (SELECT c.hapus FROM SetOtorisasi c WHERE c.OTORTIPE = SetOtorisasi.OTORTIPE AND c.OTORID = 'INV_CLOSE'),
  lihat = (SELECT c.lihat FROM SetOtorisasi c WHERE c.OTORTIPE = SetOtorisasi.OTORTIPE AND c.OTORID = 'INV_CLOSE'),
  cetak = (SELECT c.cetak FROM SetOtorisasi c WHERE c.OTORTIPE = SetOtorisasi.OTORTIPE AND c.OTORID = 'INV_CLOSE'),
  post = (SELECT c.post FROM SetOtorisasi c WHERE c.OTORTIPE = SetOtorisasi.OTORTIPE AND c.OTORID = 'INV_CLOSE')
WHERE OTORID = 'INV_IDENTITAS'
  AND EXISTS (SELECT 1 FROM SetOtorisasi c WHERE c.OTORTIPE = SetOtorisasi.OTORTIPE AND c.OTORID = 'INV_CLOSE');
