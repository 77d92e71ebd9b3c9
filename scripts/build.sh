#!/usr/bin/env bash
# Configures and builds into build/: the whole tree, or only the targets named (and what they need).
# Usage: scripts/build.sh [target ...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$here/build" -j"$(nproc)" "${targets[@]}"
