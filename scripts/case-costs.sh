#!/usr/bin/env bash
# Writes tests/case-costs.txt from the record of a full test run (both backends, as scripts/test.sh runs them):
# every case that took at least the given seconds (default 2), longest first. ctest starts those cases first in a
# build folder that has no record of its own (cmake/TestList.cmake), and a case of 10 s or more runs alone rather
# than in a group of its suite's cases. The run must be one with a process per case, so that the record has every
# case by name: `ERP_TEST_GROUPS=off scripts/test.sh`.
# Usage: scripts/case-costs.sh [build folder] [least seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
least=${2:-2}
data=$build/Testing/Temporary/CTestCostData.txt
[ -f "$data" ] || { echo "no test run recorded in $build" >&2; exit 1; }
if grep -q '/group[0-9]* ' "$data"; then
  echo "the run recorded in $build ran cases in groups: run ERP_TEST_GROUPS=off scripts/test.sh first" >&2
  exit 1
fi
out=$here/tests/case-costs.txt
{
  echo "# Seconds the longer cases took in a full run on both backends (scripts/case-costs.sh): ctest starts them"
  echo "# first in a fresh build folder. A case missing here runs after them; a stale figure only moves a case's turn."
  # The record's lines are "<name> <runs> <average seconds>" up to the "---" that starts the list of failed cases.
  awk -v least="$least" '$0 == "---" { exit } NF == 3 && $3 + 0 >= least { printf "%.1f %s\n", $3, $1 }' "$data" |
    sort -k1,1nr -k2,2
} > "$out"
echo "$(($(wc -l < "$out") - 2)) cases written to $out"
