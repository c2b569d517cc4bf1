#!/usr/bin/env bash
# Configures and builds one build directory: every target, or only those
# named after --target.
#   scripts/build.sh <build-dir> [extra cmake arguments...] [--target <target>...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$1
shift
settings=()
targets=()
while (($#)); do
  if [[ $1 == --target ]]; then
    shift
    targets=(--target "$@")
    break
  fi
  settings+=("$1")
  shift
done
# Let ccache share objects between clones in different folders (CI builds a
# fresh clone): paths are taken relative to the root, the build folder is not
# part of the key.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
cmake -S "$root" -B "$build_dir" -G Ninja "${settings[@]}"
cmake --build "$build_dir" "${targets[@]}"
