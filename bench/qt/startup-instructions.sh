#!/usr/bin/env bash
# Instructions each program runs from its start until it is idle with its
# window mapped and painted, counted by callgrind: the start-up figure that
# the load of the machine does not move. Run on a display with a window
# manager (scripts/with-display.sh); prints "PROGRAM INSTRUCTIONS" lines.
#   startup-instructions.sh OUTDIR PROGRAM...
set -euo pipefail
out=$1
shift
for program in "$@"; do
  counts="$out/$(basename "$program").callgrind"
  valgrind --tool=callgrind --callgrind-out-file="$counts" "$program" 2>/dev/null &
  pid=$!
  # Not timed, so xdotool's polling does no harm; then time to paint and
  # fall idle. Nothing blinks: the first focus is on a scroll bar.
  xdotool search --sync --pid "$pid" >/dev/null
  sleep 2
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$program $(sed -n 's/^totals: //p' "$counts")"
done
