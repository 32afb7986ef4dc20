#!/usr/bin/env bash
# Saves the Linux window, at start and after mixing 255, 128, 0, as
# docs/linux-start.png and docs/linux-mixed.png, and the same on a dark
# desktop (GNOME's dark Adwaita through Qt's GTK platform theme) as
# docs/linux-dark-start.png and docs/linux-dark-mixed.png, through the
# end-to-end tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target huebrook huebrook_damaged
HUEBROOK_SCREENSHOTS="$PWD/docs" bash scripts/with-display.sh /usr/bin/python3 \
  tests/e2e/linux/test_huebrook.py --program build/default/app/huebrook \
  --damaged build/default/tests/e2e/damaged/MIXER.EXE \
  StartTest.test_start_state_and_colours TypingTest.test_mixing_255_128_0
HUEBROOK_SCREENSHOTS="$PWD/docs" bash scripts/with-display.sh /usr/bin/python3 \
  tests/e2e/linux/test_look.py --program build/default/app/huebrook \
  --icons build/default/app/icon --theme gtk3-dark PaletteTest.test_start_and_mixing_255_128_0
