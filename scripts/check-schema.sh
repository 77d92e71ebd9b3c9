#!/usr/bin/env bash
# Development check of the schema files outside the program: expands the type words and loads every area
# file, in load order, into a fresh SQLite file and a fresh PostgreSQL database (scripts/dev-pg.sh).
# Views that call the SQLite compatibility functions are only checked on PostgreSQL here.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# Usage: scripts/check-schema.sh [area ...]   (default: every area)
order="core masters products partners discounts costing ledger finance purchasing sales receivables payables stock tax service admin"
[ $# -gt 0 ] && order="$*"
pg=$("$here/scripts/dev-pg.sh")
files=()
for a in $order; do [ -f "$here/src/schema/$a.sql" ] && files+=("$here/src/schema/$a.sql"); done
for a in $order; do [ -f "$here/src/schema/${a}_views.sql" ] && files+=("$here/src/schema/${a}_views.sql"); done
expand() { # $1 = sqlite|postgres
  python3 - "$1" "${files[@]}" <<'PY'
import re, sys
backend = sys.argv[1]
out = []
for path in sys.argv[2:]:
    text = open(path, encoding='utf-8').read()
    skip_next = False
    stmt = []
    for line in text.splitlines():
        m = re.match(r'\s*--\s*only:\s*(\w+)', line)
        if m:
            skip_next = (m.group(1).lower() != backend)
            continue
        if line.strip().startswith('--'):
            continue
        stmt.append(line)
        if line.rstrip().endswith(';'):
            s = '\n'.join(stmt); stmt = []
            if skip_next: skip_next = False; continue
            if backend == 'sqlite':
                s = re.sub(r'\bVARCHAR\((\d+)\)', r'VARCHAR(\1) COLLATE NOCASE', s)
                s = re.sub(r'\bMEMO\b', 'TEXT COLLATE NOCASE', s)
                s = re.sub(r'\bFLOAT\b', 'REAL', s)
                s = re.sub(r'\bNOW\b', "(datetime('now','localtime'))", s)
                s = re.sub(r'\bAUTOID\b', 'INTEGER PRIMARY KEY AUTOINCREMENT', s)
                s = re.sub(r'\bIMAGE\b', 'BLOB', s)
                s = re.sub(r'\bMONEY\b', 'REAL', s)
                s = re.sub(r'\bDECIMAL\((\d+)\s*,\s*(\d+)\)', 'REAL', s)
            else:
                s = re.sub(r'\bVARCHAR\((\d+)\)', 'citext', s)
                s = re.sub(r'\bMEMO\b', 'citext', s)
                s = re.sub(r'\bFLOAT\b', 'DOUBLE PRECISION', s)
                s = re.sub(r'\bDATETIME\b', 'TIMESTAMP(0)', s)
                s = re.sub(r'\bNOW\b', 'LOCALTIMESTAMP(0)', s)
                s = re.sub(r'\bAUTOID\b', 'BIGSERIAL PRIMARY KEY', s)
                s = re.sub(r'\bIMAGE\b', 'BYTEA', s)
            s = re.sub(r'\bMONEY\b', 'NUMERIC(19,4)', s)
            s = re.sub(r'\bBIT\b', 'SMALLINT', s)
            out.append(s)
print('\n'.join(out))
PY
}
db=$(mktemp -d)/check.db
echo "== SQLite"; expand sqlite | sqlite3 -bail "$db" && echo "ok: $(sqlite3 "$db" "select count(*) from sqlite_master where type in ('table','view')") tables and views"
echo "== PostgreSQL"
name=schema_check_$$
psql "$pg" -q -c "CREATE DATABASE $name" >/dev/null
trap 'psql "$pg" -q -c "DROP DATABASE IF EXISTS $name" >/dev/null 2>&1' EXIT
pgc=${pg/dbname=postgres/dbname=$name}
psql "$pgc" -q -v ON_ERROR_STOP=1 -f "$here/src/schema/compat_postgres.sql" >/dev/null
expand postgres | psql "$pgc" -q -v ON_ERROR_STOP=1 >/dev/null && echo "ok: $(psql "$pgc" -At -c "select count(*) from information_schema.tables where table_schema='public'") tables and views"
