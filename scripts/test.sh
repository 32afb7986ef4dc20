#!/usr/bin/env bash
# Installs what the builds need, checks formatting, then builds and runs
# every test of the Linux build twice, as shipped and under AddressSanitizer
# and UndefinedBehaviorSanitizer, and every test of the Windows build under
# Wine. Fuzzes the window-description reader for a minute, prints the
# benchmark figures, and ends with the packages, .deb, zip and MSI, made and
# checked, and the .deb installed and started on a fresh Debian root.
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
  # What the random-use soak played, from the tests' own output.
  grep -h -A1 '^soak: on the ' "build/$preset/Testing/Temporary/LastTest.log" | grep -v '^--' || true
done

echo "== fuzzing the window description"
bash scripts/fuzz.sh 60

echo "== benchmarks"
bash scripts/bench.sh --benchmark_min_time=0.05

bash scripts/test-win32.sh

# The packages made and checked; as root, the .deb is also installed on a
# fresh Debian root and started there (scripts/test-package.sh makes and
# checks it first).
bash scripts/package.sh zip msi
if [ "$(id -u)" -eq 0 ]; then
  bash scripts/test-package.sh
else
  bash scripts/package.sh deb
  echo "== not root: the .deb is not installed on a fresh Debian root (scripts/test-package.sh)"
fi
