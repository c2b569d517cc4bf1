#!/usr/bin/env bash
# Checks the desktop keyboard path end to end: under Xvfb, with the SDL back
# end, keys sent with xdotool must reach CKeyInput::IsPush on the next frame as their
# DirectInput codes (A 0x1E, F4 0x3E, keypad Enter 0x9C, and the key right
# of 0, which a Japanese-layout keyboard reports as circumflex 0x90).
# Usage: scripts/check_sdl_keys.sh [build folder]   (default build/release)
set -euo pipefail
build=${1:-build/release}
probe="$build/tools/key_probe"
[[ -x $probe ]] || { echo "no $probe: build first" >&2; exit 2; }

xvfb-run -a bash -s "$probe" <<'INNER'
set -euo pipefail
out=$(mktemp)
KV_PLATFORM=sdl "$1" --seconds 8 >"$out" &
probe=$!
window=""
for _ in $(seq 50); do
  window=$(xdotool search --name '^KeyProbe$' 2>/dev/null | head -1) && [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || { echo "the probe window never appeared" >&2; exit 1; }
xdotool windowfocus --sync "$window" || true
for _ in $(seq 50); do grep -q acquired "$out" && break; sleep 0.1; done
# Held for a few frames, as a person presses a key: the device samples the
# keyboard once per frame, so a press and release within one frame is missed.
for key in a F4 KP_Enter equal; do
  xdotool keydown --window "$window" "$key"
  sleep 0.1
  xdotool keyup --window "$window" "$key"
  sleep 0.1
done
kill "$probe" 2>/dev/null || true
wait "$probe" 2>/dev/null || true
status=0
for code in 0x1E 0x3E 0x9C 0x90; do
  if grep -q "push $code" "$out"; then echo "ok   $code"; else echo "MISS $code"; status=1; fi
done
[[ $status == 0 ]] || cat "$out" >&2
rm -f "$out"
exit $status
INNER
