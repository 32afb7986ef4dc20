"""The Linux program ends the desktop's start-up notification (its busy
cursor or spinner) when its window shows: on X11, and so through Xwayland
on GNOME, by the "remove:" message of the startup-notification protocol
for the DESKTOP_STARTUP_ID it was started with; as a Wayland client, by
activating its window with the desktop's token (xdg-activation), which a
launcher gives in XDG_ACTIVATION_TOKEN or, as GLib before 2.76 does, in
DESKTOP_STARTUP_ID alone.

    test_startup_notice.py --program PATH --listener PATH [unittest arguments]

Run inside scripts/with-sway.sh; a private Xvfb beside sway is the X display.
"""

import os
import re
import select
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "linux"))
import desktop  # noqa: E402
from desktop import TIMEOUT, wait_until  # noqa: E402
from sway import SwayAndXTest, sway_pids  # noqa: E402


class Listener:
    """The startup-notification messages sent on the X display."""

    def __init__(self, display):
        self.process = subprocess.Popen([desktop.options.listener], env=dict(os.environ, DISPLAY=display),
                                        stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline() != "listening\n":
            raise AssertionError("the listener did not start")

    def next_message(self):
        """The next message, or None when none comes within the timeout."""
        ready, _, _ = select.select([self.process.stdout], [], [], TIMEOUT)
        return self.process.stdout.readline().rstrip("\n") if ready else None

    def stop(self):
        self.process.terminate()
        self.process.wait(TIMEOUT)
        self.process.stdout.close()


class StartupNoticeTest(SwayAndXTest):
    def start(self, environment, stderr=subprocess.DEVNULL):
        env = dict(os.environ, DISPLAY=self.x.name, XDG_SESSION_TYPE="wayland")
        for name in ("QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP", "DESKTOP_STARTUP_ID",
                     "XDG_ACTIVATION_TOKEN"):
            env.pop(name, None)
        env.update(environment)
        process = subprocess.Popen([desktop.options.program], env=env, stderr=stderr)
        self.addCleanup(lambda: (process.terminate(), process.wait(TIMEOUT)))
        return process

    def test_on_x11_the_start_is_removed_once_the_window_shows(self):
        for what, environment in (
                ("X11", {"QT_QPA_PLATFORM": "xcb"}),
                ("GNOME on Wayland, through Xwayland", {"XDG_CURRENT_DESKTOP": "GNOME"})):
            with self.subTest(what):
                startup_id = "huebrook-test-%d_TIME0" % os.getpid()
                listener = Listener(self.x.name)
                self.addCleanup(listener.stop)
                process = self.start(dict(environment, DESKTOP_STARTUP_ID=startup_id))
                message = listener.next_message()
                self.assertEqual(message, "remove: ID=" + startup_id)
                self.assertIn(process.pid, self.x.pids(), "the window shown on X")

    def test_as_a_wayland_client_the_window_is_activated_with_the_token(self):
        for what, environment, token in (
                ("the start named alone", {"DESKTOP_STARTUP_ID": "start-7_TIME0"},
                 "start-7_TIME0"),
                ("an activation token besides", {"DESKTOP_STARTUP_ID": "start-8_TIME0",
                                                 "XDG_ACTIVATION_TOKEN": "token-8"}, "token-8")):
            with self.subTest(what):
                log = tempfile.TemporaryFile(mode="w+")
                self.addCleanup(log.close)
                process = self.start(dict(environment, QT_QPA_PLATFORM="wayland",
                                          WAYLAND_DEBUG="client"), stderr=log)

                def activated():
                    log.seek(0)
                    return re.findall(r'-> xdg_activation_v1@\d+\.activate\("([^"]*)", wl_surface',
                                      log.read())
                self.assertEqual(wait_until(activated, "the window activated", TIMEOUT), [token])
                self.assertIn(process.pid, sway_pids(), "the window shown on Wayland")


if __name__ == "__main__":
    desktop.main({"--program": desktop.PATH_OPTION, "--listener": desktop.PATH_OPTION},
                 tools=("swaymsg", "Xvfb", "xdotool"),
                 accessibility=False)
