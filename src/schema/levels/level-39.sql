-- level: 39
-- rule: C
-- The locks a transaction holds until it ends (the costing of a company and location, a document number, a
-- product's images): on PostgreSQL a row of this table, locked with SELECT ... FOR UPDATE. A read-only session
-- (the SQL window's) can neither write the table nor lock its rows, so nothing typed there can hold a posting;
-- SQLite's transactions hold the database's write lock instead and leave the table empty.
CREATE TABLE IF NOT EXISTS Sys_Lock (
  LockName VARCHAR(200) NOT NULL,
  PRIMARY KEY (LockName)
);
