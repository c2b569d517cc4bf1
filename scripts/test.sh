#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Exits non-zero on any
# failure.
#   scripts/test.sh             the run command's Release build with the tests (build/release)
#   scripts/test.sh --sanitize  address and undefined-behaviour sanitizers (build/asan)
#   scripts/test.sh --tsan      thread sanitizer over the threaded suites (build/tsan)
set -euo pipefail
ctest_args=()
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install_deps.sh"

case "${1:-}" in
  --sanitize)
    build_dir="$root/build/asan"
    "$root/scripts/build.sh" "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON \
      -DKV_BUILD_BENCH=OFF
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export LSAN_OPTIONS=suppressions=$root/scripts/lsan_suppressions.txt:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # The exhaustive arithmetic checks (label slow) run in the ordinary build;
    # under the sanitizers they would take most of CI's time and add nothing,
    # since they touch no memory the other tests do not. The desktop tests
    # (label desktop) drive the release game in a real X session; under the
    # sanitizers they would only run the same screens many times slower.
    ctest_args=(-LE "slow|desktop")
    ;;
  --tsan)
    # The suites labelled tsan (their tests run threads) under the thread
    # sanitizer; only they and the libraries they link are built.
    build_dir="$root/build/tsan"
    "$root/scripts/build.sh" "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DKV_TSAN=ON \
      -DKV_BUILD_BENCH=OFF -DKV_BUILD_FUZZ=OFF --target tsan_suites
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
    ctest_args=(-L tsan)
    ;;
  "")
    # The program is tested as the run command builds it: the same folder and
    # Release configuration, with the tests, benchmarks and fuzz targets added
    # and warnings as errors.
    build_dir="$root/build/release"
    "$root/scripts/build_game.sh" -DKV_WERROR=ON -DKV_BUILD_TESTS=ON -DKV_BUILD_BENCH=ON \
      -DKV_BUILD_FUZZ=ON
    ;;
  *)
    echo "usage: $0 [--sanitize | --tsan]" >&2
    exit 2
    ;;
esac

ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 600 "${ctest_args[@]}"
