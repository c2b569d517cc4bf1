#!/usr/bin/env bash
# Installs what is missing and builds the game and its data set in
# build/release, the Release configuration that scripts/run.sh starts the
# game from and scripts/test.sh tests. Builds the default target, so whatever
# the configuration holds is built.
#   scripts/build_game.sh [extra cmake arguments...]
#
# A user's first build must not stop on a warning that a compiler newer than
# ours raises, so the folder's first configuration treats warnings as
# warnings and leaves the tests out. Later builds keep the folder's settings:
# in a folder that the test command has configured (tests, warnings as
# errors) the run command builds nothing new, where switching -Werror off
# would change every compile command and compile the program a second time.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$root/build/release"
first_build=()
if [[ ! -f $build_dir/CMakeCache.txt ]]; then
  first_build=(-DKV_WERROR=OFF -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF)
fi
"$root/scripts/install_deps.sh"
# Later settings win: the test command's override the first build's.
"$root/scripts/build.sh" "$build_dir" -DCMAKE_BUILD_TYPE=Release "${first_build[@]}" "$@"
