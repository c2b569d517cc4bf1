#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Exits non-zero on any
# failure.
#   scripts/test.sh             the ordinary build (build/test)
#   scripts/test.sh --sanitize  address and undefined-behaviour sanitizers (build/asan)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install_deps.sh"

case "${1:-}" in
  --sanitize)
    build_dir="$root/build/asan"
    "$root/scripts/build.sh" "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON \
      -DKV_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ;;
  "")
    build_dir="$root/build/test"
    "$root/scripts/build.sh" "$build_dir"
    ;;
  *)
    echo "usage: $0 [--sanitize]" >&2
    exit 2
    ;;
esac

ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 600
