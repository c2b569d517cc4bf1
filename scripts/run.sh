#!/usr/bin/env bash
# Installs what is missing, builds the game and its data set, and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install_deps.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release \
  -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF
exec "$root/build/release/game/app/korvane_puzzle" "$@"
