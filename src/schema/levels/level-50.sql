-- level: 50
-- rule: C
-- Journal headers on PostgreSQL: the key becomes a unique index on the number folded to lower case as plain
-- text with the company and location after it (the folding and order of citext's own comparison, so the same
-- headers are told apart as before), in place of the primary key (PTID, LOID, GLNOTA), whose every comparison
-- folded the two codes equal in every header of a location before the number. It also serves as the index by
-- number, which goes. SQLite keeps its key.
-- only: postgres
CREATE UNIQUE INDEX IF NOT EXISTS ux_v_GLNOTA_key ON v_GLNOTA ((lower(CAST(GLNOTA AS TEXT))), PTID, LOID);
-- only: postgres
ALTER TABLE v_GLNOTA DROP CONSTRAINT IF EXISTS v_glnota_pkey;
-- only: postgres
DROP INDEX IF EXISTS ix_v_GLNOTA_folded;
