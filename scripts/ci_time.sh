#!/usr/bin/env bash
# Times a cold CI run on two cores: a fresh clone of the current commit in a
# temporary folder, ccache off, the run pinned to cores 0 and 1, `.ci/run`.
# Prints the minutes, then the compile seconds of each pixel-worker unit in
# that cold Release build. The checkout and its build/ are left alone; the
# clone is removed, the run's log kept.
#   scripts/ci_time.sh
# Other work on the machine slows the run, so the load averages before and
# after are printed with the figure.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
commit=$(git -C "$root" rev-parse HEAD)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$(mktemp --tmpdir ci_time.XXXXXX.log)

git clone --quiet "$root" "$work/clone"
git -C "$work/clone" checkout --quiet --detach "$commit"

echo "cold two-core .ci/run of $(git -C "$root" log -1 --format='%h %s' | cut -c1-60); log: $log"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(date +%s)
status=0
CCACHE_DISABLE=1 taskset -c 0,1 "$work/clone/.ci/run" >"$log" 2>&1 || status=$?
seconds=$(($(date +%s) - start))
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v s="$seconds" 'BEGIN { printf "%dm%02ds (%.1f minutes)\n", s / 60, s % 60, s / 60 }'
((status == 0)) || echo ".ci/run FAILED with status $status: see $log"

echo "Compile seconds of the pixel-worker units in the cold Release build:"
"$work/clone/scripts/compile_costs.sh" "$work/clone/build/release" 'kv_effects\.dir' || true
exit "$status"
