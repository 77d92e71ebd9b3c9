-- level: 43
-- rule: C
-- The day-as-text function dmy becomes one the planner writes into the statement that calls it (PostgreSQL): a
-- SQL function declared STABLE over to_char, itself STABLE. Declared IMMUTABLE over a STABLE body it could not be
-- folded in and ran as a call of its own for every row, the journals writing several a document.
-- only: postgres
CREATE OR REPLACE FUNCTION dmy(timestamp) RETURNS text
  LANGUAGE sql STABLE AS $f$SELECT to_char($1, 'DD/MM/YYYY')$f$;
