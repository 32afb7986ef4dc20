#!/usr/bin/env bash
# Builds the fuzzers (cmake --preset fuzz) and runs one for a while over the
# window description, under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer. Prints the number of executions; fails on any
# finding, whose input is kept in build/fuzz/findings/<target>-<time>/.
#   bash scripts/fuzz.sh [seconds] [form|parser]       (default: 60 form)
# FUZZ_JOBS=N runs N fuzzing processes at once (libFuzzer's fork mode).
# The corpus grows in build/fuzz/corpus/<target>/ from one run to the next;
# the seed is the shipped ui/Unit1.form, copied by the build.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
target=${2:-form}
jobs=${FUZZ_JOBS:-1}
case "$target" in
  form | parser) ;;
  *) echo "fuzz: no target '$target' (form or parser)" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh build fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

dir=build/fuzz
corpus=$dir/corpus/$target
findings=$dir/findings/$target-$(date -u +%Y%m%dT%H%M%S)
log=$dir/$target-fuzz.log
mkdir -p "$corpus" "$findings"

flags=(
  -max_total_time="$seconds"
  -max_len=8192           # a little over three times the shipped description
  -timeout=10             # seconds for one input: a hang
  -rss_limit_mb=2048
  -malloc_limit_mb=512    # one allocation this large is a finding too
  -detect_leaks=1
  -dict=fuzz/description.dict
  -artifact_prefix="$findings/"
  -print_final_stats=1
)
if [ "$jobs" -gt 1 ]; then
  # Fork mode skips hangs and out-of-memory inputs unless told not to.
  flags+=(-fork="$jobs" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0)
fi

echo "== fuzz: $target for ${seconds}s, $jobs process(es)"
status=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$dir/fuzz/${target}_fuzzer" "${flags[@]}" "$corpus" "$dir/fuzz/seeds" >"$log" 2>&1 ||
  status=$?

# One process prints its count at the end; fork mode prints running totals.
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
[ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\):* .*cov: .*/\1/p' "$log" | tail -n 1)
coverage=$(grep -o "cov: [0-9]* ft: [0-9]*" "$log" | tail -n 1 || true)
[ -n "$coverage" ] || coverage="no coverage figure yet"
echo "fuzz: ${runs:-?} executions of $target in ${seconds}s ($coverage, corpus $(find "$corpus" -type f | wc -l) inputs)"

if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
  tail -n 60 "$log" >&2
  echo "fuzz: FINDING (exit $status); inputs in $findings/, log in $log" >&2
  exit 1
fi
rmdir "$findings"
