#!/usr/bin/env bash
# Builds and runs the benchmarks; extra arguments go to Google Benchmark.
#   one user action through the whole chain, on the memory backend and on
#   real Qt widgets (offscreen, no painting), next to one readout refresh;
#   start-up to the window mapped and resident memory, for the program and
#   a bare Qt window with the same widgets, under Xvfb with openbox.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target mixer_bench qt_mixer_bench startup_bench bare_qt_window \
  huebrook
echo "== one user action: memory backend"
build/default/bench/mixer_bench "$@"
echo "== one user action: Qt widgets, offscreen, no painting"
QT_QPA_PLATFORM=offscreen build/default/bench/qt_mixer_bench "$@"
echo "== start-up to the window mapped, under Xvfb with openbox"
bash scripts/with-display.sh build/default/bench/startup_bench 10 build/default/app/huebrook \
  build/default/bench/bare_qt_window
