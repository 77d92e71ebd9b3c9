-- level: 53
-- rule: C
-- The posting-code functions of an earlier set-up ran with the owner's rights, with the schema on their path and
-- the server's functions called unqualified, so that a function a login made in the schema (where PUBLIC may
-- create) could run in their place as the owner. Those of that form are dropped here; the set-up's grants that
-- follow every upgrade (erp-setup --upgrade) make them anew in the form whose path holds the server's catalogue
-- alone. Until then the database refuses every posting code rather than ask them.
-- only: postgres
DO $d$ DECLARE f regprocedure; BEGIN
  FOR f IN SELECT p.oid FROM pg_catalog.pg_proc p
           WHERE p.pronamespace OPERATOR(pg_catalog.=) CAST(pg_catalog.current_schema() AS regnamespace)
           AND p.proname OPERATOR(pg_catalog.=) ANY (ARRAY[CAST('erp_posting_code' AS name), CAST('erp_posting_code_ok' AS name)])
           AND NOT coalesce(CAST('search_path=pg_catalog, pg_temp' AS text) OPERATOR(pg_catalog.=) ANY (p.proconfig), false)
  LOOP EXECUTE pg_catalog.format('DROP FUNCTION %s', f); END LOOP; END $d$;
