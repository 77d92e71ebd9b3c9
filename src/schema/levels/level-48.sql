-- level: 48
-- rule: C
-- Journal tables on PostgreSQL: the indexes by number and the headers' by module keep the texts folded to lower case as plain text (the
-- folding and order of citext's own comparison), so that writing a header or a line compares plain texts in
-- them instead of folding both texts at every comparison. SQLite keeps its indexes.
-- only: postgres
DROP INDEX IF EXISTS ix_v_GLJURNAL_number;
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_v_GLJURNAL_folded ON v_GLJURNAL ((lower(CAST(GLNOTA AS TEXT))), PTID, LOID);
-- only: postgres
DROP INDEX IF EXISTS ix_v_GLNOTA_trans;
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_v_GLNOTA_module ON v_GLNOTA ((lower(CAST(PTID AS TEXT))), (lower(CAST(GLTRANS AS TEXT))), GLTGL);
-- only: postgres
DROP INDEX IF EXISTS ix_v_GLNOTA_number;
-- only: postgres
CREATE INDEX IF NOT EXISTS ix_v_GLNOTA_folded ON v_GLNOTA ((lower(CAST(GLNOTA AS TEXT))), PTID);
