-- level: 46
-- rule: C
-- Journal lines: the index by journal puts the number first, and the index by account, which no statement
-- reads, goes; the headers' index by number at every location puts the number first as well. Each line or
-- header written compares fewer texts in its indexes.
DROP INDEX IF EXISTS ix_v_GLJURNAL_acc;
DROP INDEX IF EXISTS ix_v_GLJURNAL_nota;
CREATE INDEX IF NOT EXISTS ix_v_GLJURNAL_number ON v_GLJURNAL (GLNOTA, PTID, LOID);
DROP INDEX IF EXISTS ix_v_GLNOTA_nota;
CREATE INDEX IF NOT EXISTS ix_v_GLNOTA_number ON v_GLNOTA (GLNOTA, PTID);
