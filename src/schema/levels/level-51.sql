-- level: 51
-- rule: C
-- The cost replay's row hash on PostgreSQL taken from the server's own text hash: the same 32 bits, never
-- negative, summed over rows as before, at about a quarter of the work of an md5 digest turned into bits. A digest
-- kept with the old hash differs from the new one, so the first replay after this level costs its month once more.
-- only: postgres
CREATE OR REPLACE FUNCTION rowhash(text) RETURNS bigint
  LANGUAGE sql IMMUTABLE AS 'SELECT CAST(hashtext($1) AS bigint) + 2147483648';
