"""The Linux program under Valgrind's memcheck: started on a private
display, driven through every kind of input a person gives it, and closed
with Alt+F4. Passes when the program exits 0 and memcheck reports no
definite leak and no memory error outside the suppressed library reports.

    program_leaks.py --program PATH --suppressions FILE
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "linux"))

import desktop  # noqa: E402
from desktop import scaled_rect, wait_until  # noqa: E402

# Everything runs many times slower under memcheck.
SLOW = 120


def drive(window):
    """Scroll bars by arrow, track, keys and thumb; fields by typing,
    pasting, selecting, cutting and undoing; the readouts by copying."""
    cx, cy, _, _ = desktop.window_geometry(window)

    def at(name, dx=None):
        x, y, width, height = scaled_rect(name)
        return cx + x + (width // 2 if dx is None else dx), cy + y + height // 2

    _, _, bar_width, _ = scaled_rect("ScrollBar1")
    desktop.click(*at("ScrollBar1", bar_width - 4))
    desktop.click(*at("ScrollBar1", bar_width - 40))
    desktop.key("Right", "Page_Down", "End", "Page_Up", "Left")
    desktop.press_at(*at("ScrollBar2", 20))
    for dx in (60, 120, 90):
        desktop.move_to(*at("ScrollBar2", dx))
    desktop.release()
    desktop.click(*at("Edit3"))
    desktop.type_text("12a")
    desktop.key("ctrl+a", "ctrl+x", "ctrl+z", "BackSpace", "Delete")
    desktop.set_clipboard("3x00")
    desktop.key("ctrl+v", "Tab", "shift+Tab")
    desktop.click(*at("Edit4"))
    desktop.key("ctrl+a", "ctrl+c", "Tab")
    # The swatch shows the mix once the program has caught up.
    sx, sy = at("Label4")
    wait_until(lambda: desktop.Screenshot().pixel(sx, sy) != (0, 0, 0), "the swatch to change",
               timeout=SLOW)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--suppressions", required=True)
    args = parser.parse_args()

    with tempfile.NamedTemporaryFile(suffix=".memcheck.log") as log:
        process = subprocess.Popen(
            ["valgrind", "--tool=memcheck", "--leak-check=full",
             "--errors-for-leak-kinds=definite", "--error-exitcode=99", "--num-callers=40",
             "--suppressions=" + args.suppressions, "--log-file=" + log.name, args.program],
            env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        try:
            window = wait_until(lambda: next(iter(desktop.visible_windows("Huebrook")), None),
                                "the window", timeout=SLOW)
            desktop.activate(window)
            drive(window)
            desktop.key("alt+F4")
            status = process.wait(SLOW)
        finally:
            if process.poll() is None:
                process.kill()
        report = open(log.name, encoding="utf-8", errors="replace").read()

    summary = [line.split(" ", 1)[1] for line in report.splitlines()
               if "lost:" in line or "ERROR SUMMARY" in line or "suppressed:" in line]
    print("memcheck of %s, driven and closed:" % os.path.basename(args.program))
    print("\n".join("  " + line for line in summary))
    if status != 0:
        print(report)
        print("exit status %d (99: memcheck found errors or definite leaks)" % status)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
