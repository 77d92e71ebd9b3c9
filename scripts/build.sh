#!/usr/bin/env bash
# Configures and builds into build/: the whole tree, or only the targets named (and what they need).
# Usage: scripts/build.sh [target ...]
# ERP_DEBUG_INFO (lines, full or none) and ERP_OPTIMIZE (-O1 ...; empty: the build type's level), when set, configure
# the build folder's debug information and optimisation (cmake/Toolchain.cmake); unset, the folder keeps its own.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
options=()
if [ -n "${ERP_DEBUG_INFO+set}" ]; then options+=("-DERP_DEBUG_INFO=$ERP_DEBUG_INFO"); fi
if [ -n "${ERP_OPTIMIZE+set}" ]; then options+=("-DERP_OPTIMIZE=$ERP_OPTIMIZE"); fi
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$here/build" -j"$(nproc)" "${targets[@]}"
