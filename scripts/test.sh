#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL server and runs every test: the database
# tests run on SQLite and on PostgreSQL (the distribution's). Fails when the PostgreSQL run executed no test. Then
# the server-facing tests on each other supported PostgreSQL major (scripts/test-pg-majors.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
# The servers of the other supported majors (ERP_TEST_PG_MAJORS, default every pinned one; "none" for none) are
# fetched while the tree builds.
majors=${ERP_TEST_PG_MAJORS:-14 16 17 18}
servers=$(mktemp /tmp/erp-test-majors-list-XXXXXX)
install_pid=""
if [ "$majors" != none ]; then
  # shellcheck disable=SC2086
  "$here/scripts/install-pg-majors.sh" $majors > "$servers" &
  install_pid=$!
fi
# The programs and the tests, not the benchmarks (scripts/build.sh with no target builds those too), without debug
# information and at -O1: a build that is tested, not stepped through; its library batches compile in about four
# fifths of the time of the default's line tables at -O2 (docs/build-times.md). The folder keeps them for later builds;
# `ERP_DEBUG_INFO=lines ERP_OPTIMIZE= scripts/build.sh` puts the default back.
export ERP_DEBUG_INFO=${ERP_DEBUG_INFO-none}
export ERP_OPTIMIZE=${ERP_OPTIMIZE--O1}
"$here/scripts/build.sh" erp_tests

pgdir=$(mktemp -d /tmp/erp-test-pg-XXXXXX)
port=$((55000 + $$ % 1000))
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
stop_pg() {
  if [ "$(id -u)" = 0 ]; then su postgres -s /bin/bash -c "$bindir/pg_ctl -D $pgdir -m immediate stop" >/dev/null 2>&1 || true
  else "$bindir/pg_ctl" -D "$pgdir" -m immediate stop >/dev/null 2>&1 || true; fi
  rm -rf "$pgdir" "${ERP_TEST_PG_LOG:-}" "$servers"
}
trap stop_pg EXIT
export ERP_TEST_PG=$("$here/scripts/dev-pg.sh" "$pgdir" "$port")
export ERP_TEST_PG_LOG=$(mktemp /tmp/erp-test-pg-log-XXXXXX)
export QT_QPA_PLATFORM=offscreen

# The shorter cases of a test program run together in one process, one backend at a time (cmake/TestList.cmake): a
# case's process costs about 0.3 CPU-s before its own work. ERP_TEST_GROUPS=suite groups the cases of one suite only,
# ERP_TEST_GROUPS=off runs every case in a process of its own.
export ERP_TEST_GROUPS=${ERP_TEST_GROUPS:-program}
# Twice as many cases at once as there are cores: a case spends most of its time waiting for its database (the copy
# of its template, the server's answers), so the cores would otherwise idle.
ctest --test-dir "$here/build" --output-on-failure -j"$(( $(nproc) * 2 ))"
count=$(wc -l < "$ERP_TEST_PG_LOG")
if [ "$count" -eq 0 ]; then
  echo "The PostgreSQL run executed no test." >&2
  exit 1
fi
echo "PostgreSQL: $count database tests ran on the PostgreSQL backend."

# The server-facing tests on every other supported major, after the whole suite (not beside it: the suite's cases
# that wait on time would share the cores with them).
if [ -n "$install_pid" ]; then
  wait "$install_pid"
  ERP_PG_SERVERS="$servers" "$here/scripts/test-pg-majors.sh"
fi
