#!/usr/bin/env bash
# The end-to-end suites on a loaded machine: the Linux program's (ctest label
# desktop) and the Windows program's under Wine (the e2e_win32 tests), round
# after round, on two cores shared with two busy processes, as on a CI
# machine running other builds. Prints each round's time and failures, and
# ends with the totals; fails if any round failed.
#   bash scripts/stress.sh [rounds] [cores]     (default: 5 rounds, cores 0,1)
# Builds what is missing first (the default and win32 presets). The logs of
# each round are kept in build/stress/.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
cores=${2:-0,1}

bash scripts/install-deps.sh build qt desktop wayland im windows
for preset in default win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

busy=()
stop_busy() {
  [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap stop_busy EXIT
for _ in 1 2; do
  taskset -c "$cores" sh -c 'while :; do :; done' &
  busy+=($!)
done
pinned=(taskset -c "$cores")
jobs=$("${pinned[@]}" nproc)
echo "== stress: $rounds rounds on cores $cores ($jobs there), beside two busy processes"

logs=build/stress
rm -rf "$logs"
mkdir -p "$logs"
failed_rounds=0
summary=()
suite() {  # name, log, command...
  local name=$1 log=$2 start=$SECONDS status=0
  shift 2
  "${pinned[@]}" "$@" >"$log" 2>&1 || status=$?
  local failures
  failures=$(sed -n 's/^ *[0-9]* - \(.*\) (.*)$/\1/p' "$log" | paste -sd' ')
  printf '%-6s %4d s  %s\n' "$name" "$((SECONDS - start))" \
    "$([ "$status" -eq 0 ] && echo passed || echo "FAILED: ${failures:-see $log}")"
  return "$status"
}
for round in $(seq "$rounds"); do
  echo "-- round $round"
  ok=yes
  suite linux "$logs/round-$round-linux.log" \
    ctest --preset default -L desktop -j "$jobs" || ok=""
  rm -rf build/win32/prefix-dpi
  suite win32 "$logs/round-$round-win32.log" \
    bash scripts/with-display.sh bash scripts/wine-session.sh \
    ctest --preset win32 -R '^e2e_win32' -j "$jobs" || ok=""
  [ -n "$ok" ] || failed_rounds=$((failed_rounds + 1))
  summary+=("round $round: $([ -n "$ok" ] && echo passed || echo failed)")
done
echo "== stress: $((rounds - failed_rounds)) of $rounds rounds passed (${summary[*]})"
[ "$failed_rounds" -eq 0 ]
