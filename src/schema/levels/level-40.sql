-- level: 40
-- rule: C
-- The record of the logins tried (successes and failures), read to slow repeated failures down.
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
