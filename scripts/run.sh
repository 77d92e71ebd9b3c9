#!/usr/bin/env bash
# Installs what is missing, builds the program and its set-up tool (not the tests and benchmarks), sets up the
# embedded database on first use (asking for the administrator's password), and starts the program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" inventory erp-setup
for arg in "$@"; do
  case "$arg" in -h|--help) exec "$here/build/app/erp-setup" --help ;; esac
done
"$here/build/app/erp-setup" "$@"
exec "$here/build/app/inventory"
