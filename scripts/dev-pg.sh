#!/usr/bin/env bash
# Starts a throw-away PostgreSQL cluster for development and tests; prints the connection string.
# Usage: scripts/dev-pg.sh [dir] [port]
# ERP_PG_BIN names the server's bin folder (another major's, from scripts/install-pg-majors.sh); by default the
# distribution's newest.
set -euo pipefail
dir=${1:-/tmp/erp-pg}
port=${2:-54329}
bindir=${ERP_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)}
run() { if [ "$(id -u)" = 0 ]; then su postgres -s /bin/bash -c "$*"; else bash -c "$*"; fi; }
if [ ! -f "$dir/PG_VERSION" ]; then
  mkdir -p "$dir"; [ "$(id -u)" = 0 ] && chown postgres "$dir"
  run "$bindir/initdb -D $dir -U postgres -A trust --no-sync -E UTF8 >/dev/null"
fi
if ! run "$bindir/pg_ctl -D $dir status" >/dev/null 2>&1; then
  run "$bindir/pg_ctl -D $dir -l $dir/log -w -o '-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off' start" >/dev/null
fi
echo "host=127.0.0.1 port=$port user=postgres dbname=postgres"
