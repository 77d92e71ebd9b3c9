-- admin.sql as it stood before upgrade level 1 (frozen fixture of the upgrade test).

CREATE TABLE IF NOT EXISTS Inv_Announcement (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    SeqNo AUTOID,
    Tanggal DATE,
    Announcement VARCHAR(200),
    Operator VARCHAR(20),
    Last_Mod_Date DATETIME DEFAULT NOW
);

CREATE INDEX IF NOT EXISTS ix_Inv_Announcement_Tanggal ON Inv_Announcement (PTID, LOID, Tanggal);

CREATE INDEX IF NOT EXISTS ix_Inv_Announcement_Tanggal_all ON Inv_Announcement (Tanggal);

CREATE TABLE IF NOT EXISTS Inv_Setup_Admin_Email (
    PTID VARCHAR(3) NOT NULL,
    LOID VARCHAR(3) NOT NULL,
    Menu VARCHAR(10) NOT NULL,
    TOName VARCHAR(100),
    TOEmail VARCHAR(100),
    CCName VARCHAR(100),
    CCEmail VARCHAR(100),
    Description VARCHAR(250),
    PRIMARY KEY (PTID, LOID, Menu)
);
