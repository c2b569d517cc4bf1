#!/usr/bin/env bash
# Fuzzes the harnesses of fuzz/ (each defines LLVMFuzzerTestOneInput),
# starting from their committed corpus fuzz/corpus/<target>/. Two engines:
#
#   scripts/fuzz.sh <target>...|all [seconds]
#     AFL++, coverage-guided, without sanitizers, in build/afl. Its GCC
#     plug-in (afl-g++-fast) refuses a GCC build other than the one Debian
#     made it with; then AFL++'s assembler instrumentation (afl-g++) is used,
#     forking one process per input from its fork server (no persistent
#     mode). Findings go to build/afl/findings/<target>.
#
#   scripts/fuzz.sh --sanitize [--timeout <seconds>] [--jobs <n>] <target>...|all [seconds]
#     the harnesses' own in-process mutation loop (fuzz/mutation_loop.h)
#     under the address and undefined-behaviour sanitizers, guided by GCC's
#     edge coverage (-fsanitize-coverage=trace-pc), in build/afl-sanitize.
#     --timeout is the longest one input may run (default 10 s); --jobs runs
#     that many targets at once (default 1). Findings go to
#     build/afl-sanitize/findings/<target>, the run's report to
#     build/afl-sanitize/logs/<target>.log.
#
# `seconds` (default 300) is each target's fuzzing time (with --sanitize, of
# CPU time, which a busy machine stretches). The script fails
# when any target found a crash, a sanitizer report or a hang.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
all_targets=$(cd "$root/fuzz/corpus" && echo *)

usage() {
  echo "usage: $0 [--sanitize [--timeout <seconds>] [--jobs <n>]] <target>...|all [seconds]" >&2
  echo "targets: $all_targets" >&2
  exit 2
}

sanitize=0
timeout=10
jobs=1
while [[ $# -gt 0 && $1 == --* ]]; do
  case $1 in
    --sanitize) sanitize=1 ;;
    --timeout) timeout=${2:?}; shift ;;
    --jobs) jobs=${2:?}; shift ;;
    *) usage ;;
  esac
  shift
done
seconds=300
if [[ $# -ge 2 && ${!#} =~ ^[0-9]+$ ]]; then
  seconds=${!#}
  set -- "${@:1:$#-1}"
fi
[[ $# -ge 1 ]] || usage
targets=()
for name in "$@"; do
  if [[ $name == all ]]; then
    targets+=($all_targets)
  else
    [[ -d "$root/fuzz/corpus/$name" ]] || usage
    targets+=("$name")
  fi
done
build_targets=()
for target in "${targets[@]}"; do build_targets+=("fuzz_$target"); done

if ((sanitize)); then
  build_dir="$root/build/afl-sanitize"
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DKV_FUZZ_COVERAGE=ON -DKV_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build_dir" --target "${build_targets[@]}"
  mkdir -p "$build_dir/logs"
  # A failed allocation answers null or throws, as it would without the
  # sanitizer; one beyond 1 GiB is refused, so that a missing size check
  # shows as a finding instead of exhausting the machine.
  export ASAN_OPTIONS=allocator_may_return_null=1:max_allocation_size_mb=1024
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export KV_PLATFORM=headless
  run() {
    local target=$1 findings="$build_dir/findings/$1"
    rm -rf "$findings"
    if "$build_dir/fuzz/fuzz_$target" --mutate "$seconds" --timeout "$timeout" --findings "$findings" \
      "$root/fuzz/corpus/$target" >"$build_dir/logs/$target.log" 2>&1; then
      echo "fuzz_$target: $(tail -n 1 "$build_dir/logs/$target.log")"
    else
      echo "fuzz_$target: FINDING, see $build_dir/logs/$target.log and $findings"
      return 1
    fi
  }
  failed=0
  running=0
  for target in "${targets[@]}"; do
    if ((running >= jobs)); then
      wait -n || failed=1
      running=$((running - 1))
    fi
    run "$target" &
    running=$((running + 1))
  done
  while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
  done
  exit $failed
fi

if ! command -v afl-fuzz >/dev/null; then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends afl++
fi
build_dir="$root/build/afl"
cc=afl-gcc-fast
cxx=afl-g++-fast
driver=/usr/lib/afl/libAFLDriver.a
input=()
if ! echo 'int main() { return 0; }' | afl-g++-fast -x c++ - -o /dev/null >/dev/null 2>&1; then
  echo "afl-g++-fast cannot load its plug-in with this GCC; using afl-g++" >&2
  cc=afl-gcc
  cxx=afl-g++
  driver=kv_fuzz_driver
  input=(@@)
fi
if [[ -f "$build_dir/CMakeCache.txt" ]] && ! grep -q "CMAKE_CXX_COMPILER:.*/$cxx\$" "$build_dir/CMakeCache.txt"; then
  rm -rf "$build_dir"
fi
CC=$cc CXX=$cxx cmake -S "$root" -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_AFL=ON -DKV_AFL_DRIVER:STRING="$driver" -DKV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target "${build_targets[@]}"

count() { find "$1" -type f ! -name README.txt 2>/dev/null | wc -l; }
failed=0
for target in "${targets[@]}"; do
  findings="$build_dir/findings/$target"
  rm -rf "$findings"
  mkdir -p "$findings"
  KV_PLATFORM=headless AFL_MAP_SIZE=65536 AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 \
    afl-fuzz -V "$seconds" -i "$root/fuzz/corpus/$target" -o "$findings" -- \
    "$build_dir/fuzz/fuzz_$target" "${input[@]}"
  crashes=$(count "$findings/default/crashes")
  hangs=$(count "$findings/default/hangs")
  grep -E '^(execs_done|execs_per_sec|corpus_count|bitmap_cvg)' "$findings/default/fuzzer_stats" || true
  echo "fuzz_$target: $crashes crashes, $hangs hangs in ${seconds}s"
  ((crashes == 0 && hangs == 0)) || failed=1
done
exit $failed
