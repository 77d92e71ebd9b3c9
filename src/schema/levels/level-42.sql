-- level: 42
-- rule: C
-- What the last replay of the running month of a company and location saw and left, so that a replay of a
-- month unchanged since finds it so without costing it again.
CREATE TABLE IF NOT EXISTS Inv_FIFO_Replay (
  PTID VARCHAR(3) NOT NULL,
  LOID VARCHAR(3) NOT NULL,
  Documents VARCHAR(64) NOT NULL DEFAULT '',
  Results VARCHAR(64) NOT NULL DEFAULT '',
  PRIMARY KEY (PTID, LOID)
);
-- A hash of a text in 32 bits, never negative, summed over rows (PostgreSQL; SQLite gets it from the program when
-- the connection opens).
-- only: postgres
CREATE OR REPLACE FUNCTION rowhash(text) RETURNS bigint
  LANGUAGE sql IMMUTABLE AS 'SELECT CAST(CAST(''x'' || substr(md5($1), 1, 8) AS bit(32)) AS bigint)';
