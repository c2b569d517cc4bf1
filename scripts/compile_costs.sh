#!/usr/bin/env bash
# Seconds each translation unit took to compile in a build folder, from
# ninja's log of its last build of every object, most expensive first, then
# the total. A pattern (an extended regular expression over the object's
# path) keeps only some, e.g. the pixel workers:
#   scripts/compile_costs.sh build/release 'kv_effects\.dir'
# The times are wall-clock times of each compile, so a busy machine inflates
# them, and a compile that ccache answered shows only its look-up: compare
# figures of cold builds taken on the same machine state (scripts/ci_time.sh
# prints those of its cold build).
set -euo pipefail
if [[ $# -lt 1 ]]; then
  echo "usage: $0 <build-dir> [pattern]" >&2
  exit 2
fi
log="$1/.ninja_log"
[[ -f $log ]] || { echo "no $log: build first" >&2; exit 2; }
pattern=${2:-.}
# A log line is "start-ms end-ms mtime output hash"; a later line for the
# same output replaces an earlier one.
awk -v pattern="$pattern" '!/^#/ && $4 ~ /\.o$/ && $4 ~ pattern { ms[$4] = $2 - $1 }
     END { for (o in ms) printf "%8.2f  %s\n", ms[o] / 1000, o }' "$log" | sort -rn |
  awk '{ print; total += $1 } END { printf "%8.2f  total of %d units\n", total, NR }'
