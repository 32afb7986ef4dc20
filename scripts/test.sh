#!/usr/bin/env bash
# Installs what the builds need, checks formatting, then builds and runs
# every test of the Linux build twice, as shipped and under AddressSanitizer
# and UndefinedBehaviorSanitizer, and every test of the Windows build under
# Wine. Ends with the benchmark figures and the packages, .deb and zip, made
# and checked.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

echo "== formatting"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

for preset in default asan; do
  echo "== build and test: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

echo "== benchmarks"
bash scripts/bench.sh --benchmark_min_time=0.05

bash scripts/test-win32.sh

bash scripts/package.sh
