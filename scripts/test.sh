#!/usr/bin/env bash
# The project's tests, in stages; docs/testing.md says what each holds.
#   bash scripts/test.sh                 everything: what CI runs
#   bash scripts/test.sh quick           the quick loop: lint, then the unit,
#                                        behaviour and memory conformance tests
#   bash scripts/test.sh STAGE...        lint, then those stages, in order
# Stages: lint quick linux asan fuzz win32 package bench.
#   lint     formatting (clang-format), shellcheck and pyflakes3: always first
#   linux    the Linux build and all its tests, as shipped
#   asan     the same under AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz     the window-description reader fuzzed for a minute
#   win32    the Windows build and all its tests under Wine
#   package  the .deb, zip and MSI made and checked; as root, the .deb
#            installed and started on a fresh Debian root
#   bench    the benchmark figures, Linux and Windows, printed, judged by no one
# The whole run does lint first, then the Windows stage and the packages
# beside the Linux stages (the tests under Wine and the fresh Debian root
# mostly wait, the Linux builds mostly compute), and the benchmarks last,
# alone, so that their figures are not taken under the load of the other
# stages. Each stage prints its time.
# HUEBROOK_JOBS sets how many tests run at once (default: the cores there are).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${HUEBROOK_JOBS:-$(nproc)}
all=(linux asan fuzz win32 package bench)
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=(all)
for stage in "${stages[@]}"; do
  case "$stage" in
    all | lint | quick | linux | asan | fuzz | win32 | package | bench | --no-lint) ;;
    *) echo "test.sh: no stage '$stage' (lint quick ${all[*]})" >&2; exit 2 ;;
  esac
done

timed() {  # stage
  local start=$SECONDS
  "stage_$1"
  echo "== $1: $((SECONDS - start)) s"
}

stage_lint() {
  bash scripts/install-deps.sh build lint
  # One compiler cache for every clone on this machine, paths taken relative
  # to the clone: a run after the first compiles only what changed. A build
  # folder made before keeps the launcher it was made with.
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
  echo "== formatting"
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
  echo "== shellcheck"
  git ls-files -z '*.sh' .ci/run | xargs -0 shellcheck -x
  echo "== pyflakes3"
  git ls-files -z '*.py' | xargs -0 pyflakes3
}

# Every test says what it needs (tests/CMakeLists.txt): one with no such
# label would be missed by a run that picks by label.
check_labels() {  # preset
  local unlabelled
  unlabelled=$(ctest --preset "$1" -N -LE '^(unit|desktop|wine)$' | sed -n 's/^ *Test *#[0-9]*: //p')
  if [ -n "$unlabelled" ]; then
    echo "test.sh: tests without a label unit, desktop or wine:" >&2
    echo "$unlabelled" >&2
    return 1
  fi
}

# What the random-use soak played, from the tests' own output.
soak_figures() {  # build folder
  grep -h -A1 '^soak: on the ' "$1/Testing/Temporary/LastTest.log" | grep -v '^--' || true
}

linux_build() {  # preset
  bash scripts/install-deps.sh build qt desktop wayland im
  echo "== build and test: $1"
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
  check_labels "$1"
  ctest --preset "$1" -j "$jobs"
  soak_figures "build/$1"
}

quick_targets=(toolkit_tests conformance_memory behaviour_tests)
stage_quick() {
  bash scripts/install-deps.sh build qt desktop
  echo "== build and test: the unit, behaviour and memory conformance tests"
  cmake --preset default >/dev/null
  cmake --build --preset default --target "${quick_targets[@]}"
  local names
  names=$(IFS='|' && echo "${quick_targets[*]}")
  ctest --preset default -j "$jobs" -L unit -R "^($names)\\."
}

stage_linux() { linux_build default; }
stage_asan() { linux_build asan; }
stage_fuzz() { bash scripts/fuzz.sh 60; }
stage_win32() { HUEBROOK_JOBS=$jobs bash scripts/test-win32.sh tests; }

stage_package() {
  # Beside the Linux stages, the .deb waits for the Linux build to be made.
  if [ -n "${HUEBROOK_LINUX_BUILT:-}" ]; then
    echo "== package: waiting for the Linux build"
    while [ ! -e "$HUEBROOK_LINUX_BUILT" ]; do sleep 1; done
  fi
  bash scripts/package.sh zip msi
  if [ "$(id -u)" -eq 0 ]; then
    bash scripts/test-package.sh
  else
    bash scripts/package.sh deb
    echo "== not root: the .deb is not installed on a fresh Debian root (scripts/test-package.sh)"
  fi
}

stage_bench() {
  echo "== benchmarks: Linux"
  bash scripts/bench.sh --benchmark_min_time=0.05
  echo "== benchmarks: win32"
  bash scripts/test-win32.sh bench
}

run_all() {
  bash scripts/install-deps.sh
  # The Windows stage and then the packages beside the Linux stages, in a
  # process group of their own and into their own log, shown whole when they
  # end. A Linux stage that fails ends the run at once, and them with it.
  mkdir -p build
  win32_log=build/test-win32.log
  export HUEBROOK_LINUX_BUILT=build/linux-built
  rm -f "$HUEBROOK_LINUX_BUILT"
  setsid bash scripts/test.sh win32 package --no-lint >"$win32_log" 2>&1 &
  win32=$!
  trap 'kill -- "-$win32" 2>/dev/null && wait "$win32"; echo "== the Windows stage, so far:"; cat "$win32_log"' EXIT
  timed linux
  touch "$HUEBROOK_LINUX_BUILT"
  for stage in asan fuzz; do
    timed "$stage"
  done
  local win32_status=0
  wait "$win32" || win32_status=$?
  trap - EXIT
  echo "== the Windows stage and the packages, run beside the Linux stages:"
  cat "$win32_log"
  [ "$win32_status" -eq 0 ] || return "$win32_status"
  timed bench
}

start=$SECONDS
if [ "${stages[-1]}" = --no-lint ]; then
  unset 'stages[-1]'  # a stage run by the whole run, which has linted already
else
  timed lint
fi
for stage in "${stages[@]}"; do
  case "$stage" in
    lint) ;;
    all) run_all ;;
    *) timed "$stage" ;;
  esac
done
echo "== scripts/test.sh ${stages[*]}: $((SECONDS - start)) s"
