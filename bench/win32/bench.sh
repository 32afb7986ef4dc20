#!/usr/bin/env bash
# Figures of the Windows program: the size of huebrook.exe and where its
# bytes go, the DLLs it imports, and its start-up time under Wine next to a
# bare Win32 window with the same controls, in the same run. Run it inside
# scripts/wine-session.sh (which runs inside scripts/with-display.sh).
set -euo pipefail
build="$(cd "$(dirname "$0")/../.." && pwd)/build/win32"
exe="$build/app/huebrook.exe"
# 181 rounds, about two and a half minutes: on two cores of a virtual
# machine the median of the per-round ratios then wanders by about 1 %,
# against 2 % with 61 rounds and 5 % with 15.
rounds="${1:-181}"

# The goal: 320 KiB, with nothing but system DLLs imported.
echo "huebrook.exe: $(stat -c %s "$exe") bytes (goal: at most $((320 * 1024)))"
echo "imports: $(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')"
if [ -f "$exe.map" ]; then
  echo "where the bytes go, by output section, the largest contributors (the linker's map):"
  python3 "$(dirname "$0")/map-breakdown.py" "$exe.map"
fi
echo "bare window: $(stat -c %s "$build/bench/win32/bare_window.exe") bytes"
# The goal: huebrook.exe starts within 1.05 times the bare window's time,
# judged on the median of the per-round ratios (see StartupBench.cpp).
# huebrook.exe is also measured a second time, as "itself": how far that
# ratio is from 1 is how far this run's figures wander with no change in the
# program, on a machine where single starts range over tens of milliseconds.
wine "$build/bench/win32/startup_bench.exe" "$rounds" 1.05 \
  bare "$build/bench/win32/bare_window.exe" BareWindow \
  bare_owned "$build/bench/win32/bare_owned_window.exe" BareWindow \
  itself "$exe" HuebrookForm \
  huebrook "$exe" HuebrookForm
