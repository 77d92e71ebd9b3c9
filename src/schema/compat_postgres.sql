-- Functions that let one query text run on SQLite and PostgreSQL alike. SQLite gets the same names as
-- registered C++ functions when the connection opens.
CREATE EXTENSION IF NOT EXISTS citext;
CREATE OR REPLACE FUNCTION isnull(anycompatible, anycompatible) RETURNS anycompatible
  LANGUAGE sql IMMUTABLE AS 'SELECT COALESCE($1, $2)';
CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp
  LANGUAGE sql STABLE AS 'SELECT LOCALTIMESTAMP(0)';
CREATE OR REPLACE FUNCTION year(timestamp) RETURNS integer
  LANGUAGE sql IMMUTABLE AS 'SELECT CAST(EXTRACT(YEAR FROM $1) AS integer)';
CREATE OR REPLACE FUNCTION month(timestamp) RETURNS integer
  LANGUAGE sql IMMUTABLE AS 'SELECT CAST(EXTRACT(MONTH FROM $1) AS integer)';
CREATE OR REPLACE FUNCTION day(timestamp) RETURNS integer
  LANGUAGE sql IMMUTABLE AS 'SELECT CAST(EXTRACT(DAY FROM $1) AS integer)';
CREATE OR REPLACE FUNCTION todate(timestamp) RETURNS date
  LANGUAGE sql IMMUTABLE AS 'SELECT CAST($1 AS date)';
CREATE OR REPLACE FUNCTION dateadd(text, integer, timestamp) RETURNS timestamp
  LANGUAGE sql IMMUTABLE AS $f$
    SELECT CASE lower($1)
      WHEN 'day' THEN $3 + $2 * INTERVAL '1 day'
      WHEN 'dd' THEN $3 + $2 * INTERVAL '1 day'
      WHEN 'month' THEN $3 + $2 * INTERVAL '1 month'
      WHEN 'mm' THEN $3 + $2 * INTERVAL '1 month'
      WHEN 'year' THEN $3 + $2 * INTERVAL '1 year'
      WHEN 'yy' THEN $3 + $2 * INTERVAL '1 year'
      WHEN 'hour' THEN $3 + $2 * INTERVAL '1 hour'
      WHEN 'minute' THEN $3 + $2 * INTERVAL '1 minute'
      WHEN 'second' THEN $3 + $2 * INTERVAL '1 second'
    END $f$;
CREATE OR REPLACE FUNCTION datediff(text, timestamp, timestamp) RETURNS integer
  LANGUAGE sql IMMUTABLE AS $f$
    SELECT CASE lower($1)
      WHEN 'day' THEN CAST($3 AS date) - CAST($2 AS date)
      WHEN 'dd' THEN CAST($3 AS date) - CAST($2 AS date)
      WHEN 'month' THEN (CAST(EXTRACT(YEAR FROM $3) AS integer) - CAST(EXTRACT(YEAR FROM $2) AS integer)) * 12
                        + CAST(EXTRACT(MONTH FROM $3) AS integer) - CAST(EXTRACT(MONTH FROM $2) AS integer)
      WHEN 'mm' THEN (CAST(EXTRACT(YEAR FROM $3) AS integer) - CAST(EXTRACT(YEAR FROM $2) AS integer)) * 12
                        + CAST(EXTRACT(MONTH FROM $3) AS integer) - CAST(EXTRACT(MONTH FROM $2) AS integer)
      WHEN 'year' THEN CAST(EXTRACT(YEAR FROM $3) AS integer) - CAST(EXTRACT(YEAR FROM $2) AS integer)
      WHEN 'yy' THEN CAST(EXTRACT(YEAR FROM $3) AS integer) - CAST(EXTRACT(YEAR FROM $2) AS integer)
    END $f$;
CREATE OR REPLACE FUNCTION len(text) RETURNS integer
  LANGUAGE sql IMMUTABLE AS $f$SELECT length(rtrim($1, ' '))$f$;
-- xround rounds half up on the decimal value (the 15 significant digits a numeric keeps of a double), as the
-- program's XRound does; round rounds half away from zero on the same decimal.
CREATE OR REPLACE FUNCTION xround(double precision, integer) RETURNS double precision
  LANGUAGE sql IMMUTABLE AS 'SELECT CAST(floor(CAST($1 AS numeric) * power(10::numeric, $2) + 0.5) / power(10::numeric, $2) AS double precision)';
CREATE OR REPLACE FUNCTION round(double precision, integer) RETURNS double precision
  LANGUAGE sql IMMUTABLE AS 'SELECT CAST(round(CAST($1 AS numeric), $2) AS double precision)';
-- dmy is STABLE as to_char is: so declared, the planner writes its body into the calling statement instead of
-- calling it for every row.
CREATE OR REPLACE FUNCTION dmy(timestamp) RETURNS text
  LANGUAGE sql STABLE AS $f$SELECT to_char($1, 'DD/MM/YYYY')$f$;
-- A hash of a text in 32 bits, never negative (the cost replay sums it over rows to find them unchanged): the
-- server's own text hash, shifted from a signed to an unsigned range.
CREATE OR REPLACE FUNCTION rowhash(text) RETURNS bigint
  LANGUAGE sql IMMUTABLE AS 'SELECT CAST(hashtext($1) AS bigint) + 2147483648';
