"""Which display the Linux program shows its window on, by the session it
starts in: a headless sway for the Wayland compositor and a private Xvfb
beside it for the X display, as GNOME offers Xwayland. On GNOME the program
goes to the X display (mutter frames X windows and keeps their place), and
to Wayland where there is no X display; a platform the user names wins;
every other desktop keeps the native Wayland client.

    test_platform_choice.py --program PATH [unittest arguments]

Run inside scripts/with-sway.sh, which provides WAYLAND_DISPLAY, SWAYSOCK
and a private session bus.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "linux"))
import desktop  # noqa: E402
from desktop import TIMEOUT, wait_until  # noqa: E402
from sway import SwayAndXTest, sway_pids  # noqa: E402


class PlatformChoiceTest(SwayAndXTest):
    def shown_on(self, environment):
        """Starts the program with `environment` over the session's (None
        removes a variable) and tells where its window shows: "wayland" or
        "x11"."""
        env = dict(os.environ, DISPLAY=self.x.name, XDG_SESSION_TYPE="wayland")
        env.pop("QT_QPA_PLATFORM", None)
        for name, value in environment.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        process = subprocess.Popen([desktop.options.program], env=env, stderr=subprocess.PIPE, text=True)
        try:
            def where():
                if process.poll() is not None:
                    raise AssertionError("the program ended: %s" % process.stderr.read())
                on_wayland = process.pid in sway_pids()
                on_x = process.pid in self.x.pids()
                if on_wayland and on_x:
                    raise AssertionError("a window on both displays")
                return "wayland" if on_wayland else "x11" if on_x else None
            return wait_until(where, "the window on one of the displays", TIMEOUT)
        finally:
            process.terminate()
            process.wait(TIMEOUT)
            process.stderr.close()

    def test_each_session_shows_where_its_desktop_frames_the_window(self):
        cases = [
            ("GNOME with Xwayland", {"XDG_CURRENT_DESKTOP": "GNOME"}, "x11"),
            ("GNOME as Ubuntu names it", {"XDG_CURRENT_DESKTOP": "ubuntu:GNOME"}, "x11"),
            ("GNOME with no X display", {"XDG_CURRENT_DESKTOP": "GNOME", "DISPLAY": None},
             "wayland"),
            ("GNOME, its X server not answering",
             {"XDG_CURRENT_DESKTOP": "GNOME", "DISPLAY": ":249"}, "wayland"),
            ("GNOME, the user asks for Wayland",
             {"XDG_CURRENT_DESKTOP": "GNOME", "QT_QPA_PLATFORM": "wayland"}, "wayland"),
            ("sway", {"XDG_CURRENT_DESKTOP": "sway"}, "wayland"),
            ("KDE Plasma", {"XDG_CURRENT_DESKTOP": "KDE"}, "wayland"),
            ("no desktop named", {"XDG_CURRENT_DESKTOP": None}, "wayland"),
        ]
        for what, environment, wanted in cases:
            with self.subTest(what):
                self.assertEqual(self.shown_on(environment), wanted)


def need_sway(_options):
    for name in ("WAYLAND_DISPLAY", "SWAYSOCK"):
        if not os.environ.get(name):
            raise SystemExit("test_platform_choice: %s is not set; run inside"
                             " scripts/with-sway.sh" % name)


if __name__ == "__main__":
    desktop.main({"--program": desktop.PATH_OPTION},
                 tools=("swaymsg", "Xvfb", "xdotool"),
                 prepare=need_sway,
                 accessibility=False)
