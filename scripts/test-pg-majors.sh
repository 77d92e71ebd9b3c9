#!/usr/bin/env bash
# Runs the server-facing tests (the set-up and the upgrade by a superuser and by a login that may create roles, the
# shop's roles and rights against a fresh database's, shops sharing a server, the SQL window, the posting code, the
# schema upgrade) on each other supported PostgreSQL major, at the versions scripts/install-pg-majors.sh pins; the whole
# suite runs on the distribution's server (scripts/test.sh). Every major gets a throw-away server of its own and
# runs at the same time as the others: the cases mostly wait for their server. Each run keeps its own ctest folder,
# so that the runs' records do not meet. Expects a built tree (scripts/build.sh).
# Usage: scripts/test-pg-majors.sh [major ...]   (default: every pinned major)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# The cases, by ctest name, on each program's PostgreSQL backend: those whose outcome the server's major changes or
# could change (the roles, their rights against what a fresh database of that server gives, the set-up and the
# upgrade by a superuser and by a login that may create roles, three shops on one server, the posting code's
# functions and locks, the SQL window's reading role, the catalogue an upgrade leaves), chosen for the server's
# work they cost: every case here makes at least one shop, a few server-seconds each, and CI runs them on two cores
# after the whole suite. The sweeps, the conversions of data and the window's other cases run the same statements
# on every major and stay with the distribution's server.
shared='TheShopsRolesHoldOfTheServerWhatAFreshDatabaseGivesAndNoMore|ALoginThatMayCreateRolesSetsUpAndUpgradesTheShop'
shared+='|AWrongPostingCodeCostsTheWholeDatabaseAPause|AFunctionPlantedInTheSchemaNeverRunsInThePostingCodeCheck'
shared+='|TheUpgradeReplacesPostingCodeFunctionsOfTheEarlierForm|ARoleOfAnotherDatabaseIsNeverShared'
cases="^(core_tests/SharedServer\\.($shared)"
cases+="|core_tests/Backends/(PostingCodeAsked\\.AFailedCheckIsToldAsSuchNotAsAWrongCode|DatabaseRoles\\.AFailedReadOfTheCatalogueIsAFailureNotNoRoles)/PostgreSQL"
cases+="|admin_tests/Backends/SQLQueryWindow\\.(OnlyAWorkstationLoginOverAClosedReadingRoleRuns|WithoutTheReadOnlyRoleNothingRuns)/PostgreSQL"
cases+="|schema_tests/Backends/SchemaUpgradeTest\\.(OlderDatabaseUpgradedEndsLikeANewOne|JournalHeadersAreKeyedByTheFoldedNumber)/PostgreSQL)$"

# The servers: "<major> <bin folder>" lines, from the file ERP_PG_SERVERS names when scripts/test.sh installed them
# already (while it built), else installed now.
if [ -n "${ERP_PG_SERVERS:-}" ]; then mapfile -t servers < "$ERP_PG_SERVERS"
else mapfile -t servers < <("$here/scripts/install-pg-majors.sh" "$@"); fi
[ ${#servers[@]} -gt 0 ] || { echo "No PostgreSQL server of another major was installed." >&2; exit 1; }
# Cases at once per major: the cores shared by every major's run, at least two each.
jobs=$(( $(nproc) * 2 / ${#servers[@]} ))
[ "$jobs" -ge 2 ] || jobs=2

work=$(mktemp -d /tmp/erp-test-majors-XXXXXX)
pids=()
stop_all() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for entry in "${servers[@]}"; do
    major=${entry%% *} bindir=${entry#* }
    if [ "$(id -u)" = 0 ]; then su postgres -s /bin/bash -c "$bindir/pg_ctl -D $work/pg$major -m immediate stop" >/dev/null 2>&1 || true
    else "$bindir/pg_ctl" -D "$work/pg$major" -m immediate stop >/dev/null 2>&1 || true; fi
  done
  rm -rf "$work"
}
trap stop_all EXIT

[ "$(id -u)" = 0 ] && chmod 755 "$work"
for entry in "${servers[@]}"; do
  major=${entry%% *} bindir=${entry#* }
  # A port of the range may be taken at that moment (it lies among the ones the system lends to outgoing
  # connections): the server is tried on up to three ports, and its log is shown when none would do.
  pg=""
  for attempt in 0 1 2; do
    port=$((56000 + ($$ + major * 7 + attempt * 131) % 900))
    if pg=$(ERP_PG_BIN=$bindir "$here/scripts/dev-pg.sh" "$work/pg$major" "$port"); then break; fi
    pg=""
  done
  if [ -z "$pg" ]; then
    echo "PostgreSQL $major: the server did not start; its log:" >&2
    tail -n 20 "$work/pg$major/log" >&2 || true
    exit 1
  fi
  mkdir -p "$work/ctest$major"
  echo "subdirs(\"$here/build/tests\")" > "$work/ctest$major/CTestTestfile.cmake"
  : > "$work/count$major"
  (
    # The cases are picked by their own names: each in a process of its own.
    export ERP_TEST_PG="$pg" ERP_TEST_PG_LOG="$work/count$major" QT_QPA_PLATFORM=offscreen ERP_TEST_GROUPS=off
    ctest --test-dir "$work/ctest$major" -R "$cases" --output-on-failure -j"$jobs" > "$work/log$major" 2>&1
  ) &
  pids+=($!)
done

failed=0
i=0
for entry in "${servers[@]}"; do
  major=${entry%% *}
  rc=0
  wait "${pids[$i]}" || rc=$?
  i=$((i + 1))
  echo "=== PostgreSQL $major ($(basename "$(dirname "${entry#* }")"))"
  cat "$work/log$major"
  count=$(wc -l < "$work/count$major")
  if [ "$rc" -ne 0 ]; then
    failed=1
  elif [ "$count" -eq 0 ]; then
    echo "PostgreSQL $major: no test ran on the server." >&2
    failed=1
  else
    echo "PostgreSQL $major: $count database tests ran."
  fi
done
exit $failed
