#!/usr/bin/env bash
# Builds the fuzz targets with AFL++'s GCC plug-in (afl-g++-fast) in
# build/afl and fuzzes one of them for a while, starting from its committed
# corpus. Where the plug-in refuses the installed GCC (Debian's plug-in is
# checked against the exact GCC build it was made with), AFL++'s GCC
# assembler instrumentation (afl-g++) is used instead, with the standalone
# driver reading one input file per run (no persistent mode). Findings go to build/afl/findings/<target>; the script fails when
# a crash or hang was found.
#   scripts/fuzz.sh <target> [seconds]     e.g. scripts/fuzz.sh archive_reader 300
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ $# -lt 1 ]]; then
  echo "usage: $0 <target> [seconds]; targets: $(cd "$root/fuzz/corpus" && echo *)" >&2
  exit 2
fi
target=$1
seconds=${2:-300}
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
cmake --build "$build_dir" --target "fuzz_$target"

findings="$build_dir/findings/$target"
rm -rf "$findings"
mkdir -p "$findings"
AFL_MAP_SIZE=65536 AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 \
  afl-fuzz -V "$seconds" -i "$root/fuzz/corpus/$target" -o "$findings" -- "$build_dir/fuzz/fuzz_$target" "${input[@]}"

count() { find "$findings/default/$1" -type f ! -name README.txt 2>/dev/null | wc -l; }
crashes=$(count crashes)
hangs=$(count hangs)
grep -E '^(execs_done|execs_per_sec|corpus_count|bitmap_cvg)' "$findings/default/fuzzer_stats" || true
echo "fuzz_$target: $crashes crashes, $hangs hangs in ${seconds}s"
[[ $crashes -eq 0 && $hangs -eq 0 ]]
