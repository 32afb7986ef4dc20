"""The Linux program whose display goes away while its window is open: the
X server ends under it. It says so in one line on standard error,
"huebrook: lost the display: <reason>", and exits with status 1: no lines
of Qt's or Xlib's, no abort, no core file.

    test_display_lost.py --program PATH [unittest arguments]

Run inside a session bus (dbus-run-session), so that the program starts none.
"""

import os
import resource
import shutil
import subprocess
import tempfile
import unittest

import desktop
from desktop import wait_until

TIMEOUT = 30


def allow_core_files():
    soft, hard = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))


class DisplayLostTest(unittest.TestCase):
    def test_the_x_server_ending_is_told_in_one_line(self):
        # Killed outright and ended politely: the connection breaks either way.
        for how in ("kill", "terminate"):
            with self.subTest(how):
                folder = tempfile.mkdtemp(prefix="huebrook-lost-")
                self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
                x = desktop.PrivateX()
                self.addCleanup(x.stop)
                runtime = os.path.join(folder, "runtime")
                os.mkdir(runtime, 0o700)
                env = dict(os.environ, DISPLAY=x.name, HOME=folder, XDG_RUNTIME_DIR=runtime)
                for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP"):
                    env.pop(name, None)
                process = subprocess.Popen([desktop.options.program], env=env, cwd=folder,
                                           stderr=subprocess.PIPE, text=True,
                                           preexec_fn=allow_core_files)
                try:
                    wait_until(lambda: x.mapped(process.pid) or process.poll() is not None,
                               "the window on the X server", TIMEOUT)
                    self.assertIsNone(process.poll(), "the program ended before")
                    getattr(x.server, how)()
                    x.server.wait(TIMEOUT)
                    status = process.wait(TIMEOUT)
                    errors = process.stderr.read()
                finally:
                    if process.poll() is None:
                        process.kill()
                        process.wait(TIMEOUT)
                    process.stderr.close()
                self.assertEqual(status, 1, errors)
                self.assertEqual(errors, "huebrook: lost the display: the connection to X"
                                         " display %s broke\n" % x.name)
                self.assertEqual(os.listdir(folder), ["runtime"],
                                 "files left in the working folder")


if __name__ == "__main__":
    desktop.main({"--program": desktop.PATH_OPTION},
                 tools=("Xvfb", "xdotool"),
                 accessibility=False)
