#!/usr/bin/env bash
# Builds and runs the benchmarks; extra arguments go to Google Benchmark.
#   one user action through the whole chain, on the memory backend and on
#   real Qt widgets (offscreen, no painting), next to one readout refresh;
#   one user action on the program's real widgets next to a bare Qt window
#   wired by plain slots, with the same events, timed and counted in
#   instructions (callgrind);
#   start-up to the window mapped and resident memory, for the program and
#   a bare Qt window with the same widgets, look and font, under Xvfb with
#   openbox, and the instructions each runs until idle (callgrind).
# Ends with one table of the side-by-side figures, their ratios and targets.
# The figures are printed, never judged: a timing fails nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target mixer_bench qt_mixer_bench qt_action_bench startup_bench \
  bare_qt_window huebrook
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rows="$work/rows.tsv"
: >"$rows"

echo "== one user action: memory backend"
build/default/bench/mixer_bench "$@"
echo "== one user action: Qt widgets, offscreen, no painting"
QT_QPA_PLATFORM=offscreen build/default/bench/qt_mixer_bench "$@"

echo "== one user action: the program next to a bare Qt window, same events, no painting"
build/default/bench/qt_action_bench --rows="$rows"

echo "== instructions per user action, counted by callgrind"
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/calls" \
  build/default/bench/qt_action_bench --steps=20 >"$work/callgrind.log" 2>&1 ||
  { cat "$work/callgrind.log" >&2; exit 1; }
# One dump per action and window, labelled "action|window|steps".
for dump in "$work"/calls.*; do
  printf '%s|%s\n' "$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")" \
    "$(sed -n 's/^totals: //p' "$dump")"
done | awk -F'|' '
  { per = $4 / $3; if ($2 == "huebrook") h[$1] = per; else b[$1] = per; order[$1] = NR }
  END {
    for (a in h) printf "%d\t%s, instructions\t%.0f\t%.0f\t%.3fx\t<= 1.20x\n", order[a], a, h[a], b[a], h[a] / b[a]
  }' | sort -n | cut -f2- | tee -a "$rows" | cut -f1,4

echo "== start-up to the window mapped, under Xvfb with openbox"
bash scripts/with-display.sh build/default/bench/startup_bench --rows="$rows" 20 \
  build/default/app/huebrook build/default/bench/bare_qt_window

echo "== start-up instructions until idle with the window painted, counted by callgrind"
bash scripts/with-display.sh bash bench/qt/startup-instructions.sh "$work" \
  build/default/app/huebrook build/default/bench/bare_qt_window | tee "$work/startup.txt"
awk 'NR == 1 { h = $2 } NR == 2 { b = $2 }
  END { printf "start-up until idle, instructions\t%.1f M\t%.1f M\t%.3fx\t<= 1.05x\n", h / 1e6, b / 1e6, h / b }' \
  "$work/startup.txt" >>"$rows"

echo "== side by side: the program (huebrook) and a bare Qt window (bare), one run"
{
  printf 'figure\thuebrook\tbare\thuebrook/bare\ttarget\n'
  cat "$rows"
} | awk -F'\t' '{ printf "%-50s %-24s %-24s %-9s %s\n", $1, $2, $3, $4, $5 }'
