-- level: 38
-- rule: C
-- PostgreSQL's xround rounds half up on the decimal value of its argument, as the program and SQLite do: the
-- double's binary approximation no longer sends an exact half down (xround(2.5 * 19.99, 2) gives 49.98).
-- only: postgres
CREATE OR REPLACE FUNCTION xround(double precision, integer) RETURNS double precision
  LANGUAGE sql IMMUTABLE AS 'SELECT CAST(floor(CAST($1 AS numeric) * power(10::numeric, $2) + 0.5) / power(10::numeric, $2) AS double precision)';
