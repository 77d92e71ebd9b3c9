#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, run and test, when any is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache lld pkg-config python3
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  libsodium-dev libsqlite3-dev sqlite3 libpq-dev
  googletest libgtest-dev libgmock-dev
  postgresql postgresql-contrib
  poppler-utils xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
