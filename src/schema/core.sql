-- Companies, locations, operators, access rights, link accounts, close dates, program version, currencies and
-- rates: what the application core reads before any document exists.

-- Companies.
CREATE TABLE IF NOT EXISTS setpt (
  PTID VARCHAR(3) NOT NULL,
  PTNAMA VARCHAR(100) NOT NULL DEFAULT '',
  PTKet VARCHAR(200),
  PTAlamat VARCHAR(200),
  PTNPWP VARCHAR(30),
  PERIODE VARCHAR(6),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (PTID)
);

-- Locations of a company; the location id COMID is the LOID of every document. LOKOTA is both the name
-- shown in the login list and the city printed under the address.
CREATE TABLE IF NOT EXISTS setLokasi (
  PTID VARCHAR(3) NOT NULL,
  COMID VARCHAR(3) NOT NULL,
  LONAMA VARCHAR(100),
  LOKOTA VARCHAR(100),
  LoAlamat VARCHAR(200),
  LoKotaAlias VARCHAR(100),
  LoNPWP VARCHAR(30),
  LoNPPKP VARCHAR(30),
  LoTglPKP DATE,
  PegNama VARCHAR(100),
  PegJab VARCHAR(100),
  LoTelp VARCHAR(50),
  Lofax VARCHAR(50),
  Email VARCHAR(100),
  IsProduction BIT DEFAULT 0,
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (PTID, COMID)
);

-- Access groups, and the rights modules of this program (MODULID 'ORV').
CREATE TABLE IF NOT EXISTS SetOtorTipe (
  OTORTIPE VARCHAR(20) NOT NULL,
  OTORDESC VARCHAR(100),
  PRIMARY KEY (OTORTIPE)
);

CREATE TABLE IF NOT EXISTS SetOtor (
  OTORID VARCHAR(30) NOT NULL,
  OTORDESC VARCHAR(100),
  MODULID VARCHAR(10) NOT NULL DEFAULT 'ORV',
  PRIMARY KEY (OTORID)
);

-- One row per access group and rights module: the six flags add, edit, delete, view, print, post.
CREATE TABLE IF NOT EXISTS SetOtorisasi (
  OTORTIPE VARCHAR(20) NOT NULL,
  OTORID VARCHAR(30) NOT NULL,
  tambah SMALLINT NOT NULL DEFAULT 0,
  koreksi SMALLINT NOT NULL DEFAULT 0,
  hapus SMALLINT NOT NULL DEFAULT 0,
  lihat SMALLINT NOT NULL DEFAULT 0,
  cetak SMALLINT NOT NULL DEFAULT 0,
  post SMALLINT NOT NULL DEFAULT 0,
  PRIMARY KEY (OTORTIPE, OTORID)
);

-- Operators: one row per operator, company and location, holding the access group, the password hash, the
-- profile (email, phone, the same on every row of the operator) and the last login and logout times.
-- The master operator rows and the login record share this one table here.
CREATE TABLE IF NOT EXISTS setopr (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  OPR VARCHAR(20) NOT NULL,
  NAMA VARCHAR(100),
  OTORTIPE VARCHAR(20),
  Kunci VARCHAR(200),
  InActive BIT DEFAULT 0,
  Email VARCHAR(100),
  HP VARCHAR(50),
  login DATETIME,
  logout DATETIME,
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (PTID, LOID, OPR)
);

-- Every login tried at the login window: the operator id as typed (trimmed, in capitals), the company and
-- location chosen, the workstation, the time and whether it succeeded. The failed tries since an operator's
-- last success slow the next try of that operator id down.
CREATE TABLE IF NOT EXISTS Sys_Login_Log (
  Log_Id AUTOID,
  OPR VARCHAR(20),
  PTID VARCHAR(3),
  LOID VARCHAR(3),
  Workstation VARCHAR(100),
  LoginTime DATETIME,
  Success BIT DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_Sys_Login_Log_OPR ON Sys_Login_Log (OPR, LoginTime);

-- The locks a transaction holds until it ends (the costing of a company and location, a document number, a
-- product's images): on PostgreSQL a row of this table, locked with SELECT ... FOR UPDATE, which a read-only
-- session cannot take. SQLite's transactions hold the database's write lock instead and leave it empty.
CREATE TABLE IF NOT EXISTS Sys_Lock (
  LockName VARCHAR(200) NOT NULL,
  PRIMARY KEY (LockName)
);

-- Ledger link accounts, the same for every company.
CREATE TABLE IF NOT EXISTS SetNoACC (
  SETPERK VARCHAR(30) NOT NULL,
  GLNOACC VARCHAR(30),
  KETERANGAN VARCHAR(100),
  PRIMARY KEY (SETPERK)
);

-- Close dates per company, location and program ('ORV' this program, 'PVN' the ledger program).
CREATE TABLE IF NOT EXISTS Inv_Close_Periode (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Program VARCHAR(10) NOT NULL,
  CloseDate DATE NOT NULL,
  Last_CloseDate DATE,
  Operator VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (PTID, LOID, Program, CloseDate)
);

-- Program version ('APP', column VERSION) and upgrade level ('ORV', column MODULVER).
CREATE TABLE IF NOT EXISTS Inv_ORV_Update (
  MODULID VARCHAR(20) NOT NULL,
  MODULVER INT DEFAULT 0,
  VERSION VARCHAR(20),
  Last_Mod_Date DATETIME DEFAULT NOW,
  PRIMARY KEY (MODULID)
);

-- Currencies, shared by every company.
CREATE TABLE IF NOT EXISTS Inv_Currency (
  Currency_Id VARCHAR(5) NOT NULL,
  Currency_Desc VARCHAR(50),
  PRIMARY KEY (Currency_Id)
);

-- Daily middle rates: from CurDate on, one unit of the currency is worth ForexRate in the home currency.
CREATE TABLE IF NOT EXISTS Inv_Mid_Rate (
  Currency_Id VARCHAR(5) NOT NULL,
  CurDate DATE NOT NULL,
  ForexRate MONEY NOT NULL DEFAULT 0,
  PRIMARY KEY (Currency_Id, CurDate)
);

-- Rates by kind (CurTipe '1' is the tax rate, with the decree that set it).
CREATE TABLE IF NOT EXISTS Inv_Currency_Detail (
  Currency_Id VARCHAR(5) NOT NULL,
  CurTipe VARCHAR(1) NOT NULL,
  CurDate DATE NOT NULL,
  ForexRate MONEY NOT NULL DEFAULT 0,
  NoKMK VARCHAR(50),
  TglKMK DATE,
  PRIMARY KEY (Currency_Id, CurTipe, CurDate)
);

-- Bank accounts printed on invoices, per company, location and cash account. KasType 'Bank' marks an account at
-- a bank (the account pickers find only those by number); an inactive account is no longer offered in lists.
CREATE TABLE IF NOT EXISTS Acc_BankAccount (
  PTID VARCHAR(3) NOT NULL,
  COMID VARCHAR(3) NOT NULL,
  KasId VARCHAR(20) NOT NULL,
  AccName VARCHAR(100),
  AccId VARCHAR(50),
  MataUang VARCHAR(5),
  BankName VARCHAR(100),
  Kota VARCHAR(100),
  KasType VARCHAR(10) DEFAULT 'Bank',
  InActive BIT DEFAULT 0,
  Operator VARCHAR(20),
  PRIMARY KEY (PTID, COMID, KasId)
);

-- fc_Terbilang(x): a number in Indonesian words for the printed documents (quantities in words, counts of
-- invoices). The same words as the amount in words of the program without the unit and cent words ("Dua
-- puluh Lima "); a fraction is taken to 4 decimals and read digit by digit after "Koma " ("Dua Koma Lima "),
-- trailing zeros dropped. Below zero "Negatif " comes first; 0 is "Nol "; from 10^18 on the text is empty;
-- NULL gives NULL. SQLite runs the program's own routine under the same name (registered at start-up).
-- only: postgres
create or replace function fc_terbilang_ratus(integer) returns text
  language sql immutable strict as $f$
    select case when $1 <= 0 or $1 > 999 then '' else
      case when $1 / 100 = 0 then '' when $1 / 100 = 1 then 'Seratus '
           else (array['Satu ','Dua ','Tiga ','Empat ','Lima ','Enam ','Tujuh ','Delapan ','Sembilan '])[$1 / 100] || 'Ratus ' end
      || case when $1 % 100 > 19
              then (array['Dua ','Tiga ','Empat ','Lima ','Enam ','Tujuh ','Delapan ','Sembilan '])[($1 % 100) / 10 - 1] || 'puluh '
                   || case when $1 % 10 > 0
                           then (array['Satu ','Dua ','Tiga ','Empat ','Lima ','Enam ','Tujuh ','Delapan ','Sembilan '])[$1 % 10]
                           else '' end
              when $1 % 100 > 0
              then (array['Satu ','Dua ','Tiga ','Empat ','Lima ','Enam ','Tujuh ','Delapan ','Sembilan ','Sepuluh ',
                          'Sebelas ','Dua belas ','Tiga belas ','Empat belas ','Lima belas ','Enam belas ','Tujuh belas ',
                          'Delapan belas ','Sembilan belas '])[$1 % 100]
              else '' end
    end $f$;
-- only: postgres
create or replace function fc_terbilang_bulat(bigint) returns text
  language sql immutable strict as $f$
    select case when $1 / 1000000000000 = 0 then ''
                when $1 / 1000000000000 < 1000 then fc_terbilang_ratus(cast($1 / 1000000000000 as integer)) || 'Trilyun '
                else case when $1 / 1000000000000000 = 1 then 'Seribu '
                          else fc_terbilang_ratus(cast($1 / 1000000000000000 as integer)) || 'Ribu ' end
                     || fc_terbilang_ratus(cast(($1 / 1000000000000) % 1000 as integer)) || 'Trilyun ' end
        || case when ($1 / 1000000000) % 1000 = 0 then ''
                else fc_terbilang_ratus(cast(($1 / 1000000000) % 1000 as integer)) || 'Milyar ' end
        || case when ($1 / 1000000) % 1000 = 0 then ''
                else fc_terbilang_ratus(cast(($1 / 1000000) % 1000 as integer)) || 'Juta ' end
        || case when ($1 / 1000) % 1000 = 0 then '' when ($1 / 1000) % 1000 = 1 then 'Seribu '
                else fc_terbilang_ratus(cast(($1 / 1000) % 1000 as integer)) || 'Ribu ' end
        || fc_terbilang_ratus(cast($1 % 1000 as integer))
  $f$;
-- only: postgres
create or replace function fc_terbilang(numeric) returns text
  language sql immutable strict as $f$
    select case when abs($1) >= 1000000000000000000 then '' else
      case when $1 < 0 then 'Negatif ' else '' end
      || coalesce(nullif(fc_terbilang_bulat(cast(trunc(round(abs($1), 4)) as bigint)), ''), 'Nol ')
      || coalesce('Koma ' || (select string_agg((array['Nol ','Satu ','Dua ','Tiga ','Empat ','Lima ','Enam ','Tujuh ',
                                                       'Delapan ','Sembilan '])[cast(t.d as integer) + 1], '' order by t.i)
                              from unnest(string_to_array(nullif(rtrim(split_part(cast(round(abs($1), 4) as text), '.', 2), '0'), ''),
                                                          null)) with ordinality as t(d, i)), '')
    end $f$;

-- instr(text, part): the 1-based position of the first occurrence of part in text, 0 when there is none, as
-- SQLite's own instr gives it (the print queries split texts at their first line break with it).
-- only: postgres
create or replace function instr(text, text) returns integer
  language sql immutable strict as 'select strpos($1, $2)';
