#!/usr/bin/env bash
# Runs every benchmark program with its own defaults, one after the other, and prints the figures that miss
# their bars, so that a change that slows one kind of work is seen before it lands.
#
#   bench/guard.sh [--build DIR] [--only NAME,...] [--skip NAME,...] [--keep DIR] [PostgreSQL connection string]
#
# --build   the build folder holding the programs (build; configure it Release or RelWithDebInfo)
# --only    run only these programs (names as bench_<name> or <name>: products,replay,...)
# --skip    leave these out
# --keep    the folder for each program's whole output (a new temporary folder)
# The connection string may also come from ERP_TEST_PG; without one the programs run on SQLite alone.
#
# Two years: the programs of a list, a picker or a per-document action whose own defaults are smaller than two
# years of a shop of 500 documents a day with 5 lines (365,000 documents, about 1.8 million lines of their kind)
# run a second time at that size (the table `two_years` below, with the arguments that size takes); each such
# run states its figures beside the smaller size it measures too, and the growth between them. bench_pickers
# runs at two years by its own defaults. The programs of a per-document action, bench_printdata's lists of a
# year, and the stock views and stock card print (two years of stock lines and closed months behind the months they
# show) take --history 365000: their own documents measured again behind two years of documents of their kind
# filled by the server (bench/support/History.h), each figure's growth stated ("growth at two years ... MISSED" over
# x1.5).
#
# What it prints: one line per program (its status and time), then every line of the programs' output that
# marks a figure over its bar ("MISSED", a figure marked " !"), the program named before it, and a program that
# times a posting without stating its unposting/posting beside it (each has a bar of 1). A program that
# ends with status 1 without such a line has its last lines printed instead; one that fails (status 2, a
# signal) has the end of its error output printed.
# Exit status: 0 when no figure misses, 1 when one does, 2 when a program failed or is missing.
set -uo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
only=""
skip=""
keep=""
pg="${ERP_TEST_PG:-}"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --skip) skip=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    -h|--help) sed -n '2,28p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "guard: unknown option $1" >&2; exit 2 ;;
    *) pg=$1; shift ;;
  esac
done

# The programs: every add_executable of bench/<folder>/CMakeLists.txt, with its folder.
programs=()
for cm in "$here"/bench/*/CMakeLists.txt; do
  folder=$(basename "$(dirname "$cm")")
  for name in $(sed -n 's/^ *add_executable(\(bench_[A-Za-z0-9_]*\).*/\1/p' "$cm"); do
    programs+=("$folder/$name")
  done
done

# The second runs at two years: program name, then its arguments.
declare -A two_years=(
  [bench_sales_returns]="--sales 365000 --runs 1"
  [bench_salesorders]="--orders 365000 --lines 5 --smaller 40000"
  [bench_quotations]="--quotations 365000 --smaller 40000"
  [bench_orders]="--orders 365000 --smaller 40000"
  [bench_printdata]="--history 365000"
  [bench_report_windows]="--history 365000"
  [bench_posting]="--history 365000 --runs 3"
  [bench_posting_sales]="--history 365000 --runs 3"
  [bench_returns]="--history 365000 --runs 3"
  [bench_adjust_post]="--history 365000"
  [bench_receivables]="--history 365000"
  [bench_payables]="--history 365000"
  [bench_workstations]="--history 365000"
  [bench_docsvc]="--history 365000"
  [bench_numbering]="--history 365000"
  [bench_tax_export]="--history 365000"
  [bench_stockviews]="--history 365000"
  [bench_reports_stockcard]="--history 365000"
)

listed() {  # listed NAME LIST: whether bench_NAME or NAME is in the comma-separated LIST
  local name=$1 list=",$2,"
  [[ "$list" == *",$name,"* || "$list" == *",${name#bench_},"* ]]
}

out=${keep:-$(mktemp -d /tmp/bench-guard.XXXXXX)}
mkdir -p "$out"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ERP_TEST_PG="$pg"

run_one() {  # run_one NAME EXE LABEL [ARG ...]: runs one program, records its line and what it missed
  local name=$1 exe=$2 label=$3
  shift 3
  local start took rc missed posts ratios word file=${label/ (two years)/.two-years}
  start=$(date +%s)
  # The connection string reaches each program in ERP_TEST_PG; the programs without a database ignore it.
  "$exe" "$@" >"$out/$file.out" 2>"$out/$file.err" </dev/null
  rc=$?
  took=$(( $(date +%s) - start ))
  missed=$(grep -E 'MISSED| !( |$)|misses its bar' "$out/$file.out" "$out/$file.err" | sed 's/^[^:]*://')
  # A program that times a posting states its unposting too, as unposting ÷ posting: a line with a posting's
  # time ("post 1.23 s", "posting 2000 receipts ...: 1.234 s") counts against the lines with such a ratio.
  posts=$(grep -cE '(^|[ ;,])post(ing)? [^,;]*[0-9] s\b' "$out/$file.out")
  ratios=$(grep -cE 'unpost(ing)?/post(ing)?' "$out/$file.out")
  if [ "$posts" -gt "$ratios" ]; then
    missed+="${missed:+$'\n'}times $posts postings but states unposting/posting for $ratios: MISSED"
  fi
  case $rc in
    0) word="ok" ;;
    1) word="over a bar"; [ $status -eq 0 ] && status=1 ;;
    *) word="FAILED (status $rc)"; status=2 ;;
  esac
  printf '%-40s %-20s %5d s\n' "$label" "$word" "$took"
  if [ $rc -eq 1 ] || [ -n "$missed" ]; then
    [ $status -eq 0 ] && status=1
    if [ -n "$missed" ]; then
      summary+=("$label:" "$missed")
    else
      summary+=("$label: status 1, no line marks the figure; its last lines:" "$(tail -n 8 "$out/$file.out")")
    fi
  elif [ $rc -ne 0 ]; then
    summary+=("$label: failed (status $rc); the end of its error output:" "$(tail -n 8 "$out/$file.err")")
  fi
}

echo "bench guard: $(date '+%Y-%m-%d %H:%M'), $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "backends: SQLite${pg:+ and PostgreSQL}; outputs in $out"
status=0
summary=()
for entry in "${programs[@]}"; do
  folder=${entry%%/*}
  name=${entry#*/}
  if [ -n "$only" ] && ! listed "$name" "$only"; then continue; fi
  if [ -n "$skip" ] && listed "$name" "$skip"; then continue; fi
  exe="$build/bench/$folder/$name"
  if [ ! -x "$exe" ]; then
    printf '%-28s NOT BUILT (%s)\n' "$name" "$exe"
    summary+=("$name: not built")
    status=2
    continue
  fi
  run_one "$name" "$exe" "$name"
  if [ -n "${two_years[$name]:-}" ]; then
    # shellcheck disable=SC2086  # the table's arguments are words
    run_one "$name" "$exe" "$name (two years)" ${two_years[$name]}
  fi
done

echo
if [ ${#summary[@]} -eq 0 ]; then
  echo "Every figure meets its bar."
else
  echo "Figures over their bars, and programs that failed:"
  printf '%s\n' "${summary[@]}" | sed 's/^/  /'
fi
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
exit $status
