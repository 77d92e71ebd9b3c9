-- Views of the core tables under the names the queries use.

CREATE VIEW v_setotorisasi AS
  SELECT r.OTORTIPE, r.OTORID, m.OTORDESC, r.tambah, r.koreksi, r.hapus, r.lihat, r.cetak, r.post
  FROM SetOtorisasi r INNER JOIN SetOtor m ON m.OTORID = r.OTORID;

CREATE VIEW v_SetOperator AS
  SELECT PTID, LOID AS COMID, OPR, NAMA, InActive, login AS LOGIN, logout AS LOGOUT, OTORTIPE, Email, HP, Kunci
  FROM setopr;

CREATE VIEW v_operator AS
  SELECT PTID, LOID, OPR, NAMA, Kunci, OTORTIPE, InActive FROM setopr;

CREATE VIEW Inv_Tax_Rate AS
  SELECT Currency_Id, CurDate, CurTipe, ForexRate, NoKMK, TglKMK FROM Inv_Currency_Detail WHERE CurTipe = '1';

CREATE VIEW v_acc_bankaccount AS
  SELECT PTID AS ptid, COMID AS comid, KasId AS kasid, AccName, AccId, MataUang, BankName, Kota, KasType AS Kastype,
         InActive, Operator AS operator
  FROM Acc_BankAccount;
