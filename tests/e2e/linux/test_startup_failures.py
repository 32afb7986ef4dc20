"""The Linux program started where it cannot show its window: no display,
a display that is not there or refuses it, a platform plugin that does not
exist, a Wayland display that is not there. Each is told in one line on
standard error, and the process exits with status 1: no abort, no core file.

    test_startup_failures.py --program PATH [unittest arguments]
"""

import os
import resource
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

import desktop
from desktop import PATH_OPTION

TIMEOUT = 30


def free_display():
    for n in range(150, 250):
        if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
            return n
    raise AssertionError("no free X display number")


def allow_core_files():
    # As much as the hard limit allows: a program that aborts leaves a core
    # file in its working folder where the kernel writes one there.
    soft, hard = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))


class Started:
    """One run of the program in a clean environment and an empty folder."""

    def __init__(self, environment, runtime):
        self.folder = tempfile.mkdtemp(prefix="huebrook-start-")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.folder,
               "XDG_RUNTIME_DIR": runtime}
        for name, value in environment.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        try:
            result = subprocess.run([desktop.options.program], env=env, cwd=self.folder, capture_output=True,
                                    stdin=subprocess.DEVNULL, text=True, timeout=TIMEOUT,
                                    preexec_fn=allow_core_files)
            self.status = result.returncode
            self.stdout = result.stdout
            self.stderr = result.stderr
            self.left = os.listdir(self.folder)
        finally:
            shutil.rmtree(self.folder, ignore_errors=True)


class AuthorisingDisplay:
    """An Xvfb that lets in only the holders of its cookie."""

    def __init__(self, folder):
        self.number = free_display()
        self.name = ":%d" % self.number
        self.cookies = os.path.join(folder, "cookies")
        self.wrong = os.path.join(folder, "wrong-cookies")
        for path in (self.cookies, self.wrong):
            open(path, "w").close()
            cookie = os.urandom(16).hex()
            subprocess.run(["xauth", "-f", path, "add", self.name, ".", cookie], check=True,
                           capture_output=True)
        # -noreset: a server whose last client leaves resets itself and
        # refuses connections meanwhile, and each start here is a client.
        self.server = subprocess.Popen(["Xvfb", self.name, "-auth", self.cookies, "-nolisten",
                                        "tcp", "-noreset"], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + TIMEOUT
        env = dict(os.environ, DISPLAY=self.name, XAUTHORITY=self.cookies)
        while subprocess.run(["xdpyinfo"], env=env, capture_output=True).returncode != 0:
            if time.monotonic() > deadline or self.server.poll() is not None:
                raise AssertionError("Xvfb did not start on " + self.name)
            time.sleep(0.05)

    def stop(self):
        self.server.terminate()
        self.server.wait(TIMEOUT)


class StartupFailureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="huebrook-failures-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.runtime = os.path.join(cls.folder, "runtime")
        os.mkdir(cls.runtime, 0o700)
        cls.display = AuthorisingDisplay(cls.folder)
        cls.addClassCleanup(cls.display.stop)

    def cases(self):
        absent = ":%d" % free_display()
        shown = self.display.name
        no_display = {"DISPLAY": None, "WAYLAND_DISPLAY": None, "QT_QPA_PLATFORM": None}
        return [
            ("no display at all", no_display,
             "no display to show the window on (DISPLAY is not set)"),
            ("no X server there", {"DISPLAY": absent},
             "could not connect to display " + absent),
            ("a display name that means nothing", {"DISPLAY": "nonsense"},
             "could not connect to display nonsense"),
            ("xcb asked for, no DISPLAY", dict(no_display, QT_QPA_PLATFORM="xcb"),
             "could not connect to an X display: DISPLAY is not set"),
            ("no cookie for the display", {"DISPLAY": shown, "XAUTHORITY": self.display.wrong + "-none"},
             "could not connect to display %s (Authorization required, but no authorization"
             " protocol specified)" % shown),
            ("a wrong cookie", {"DISPLAY": shown, "XAUTHORITY": self.display.wrong},
             "could not connect to display %s (Invalid MIT-MAGIC-COOKIE-1 key)" % shown),
            ("a platform plugin that does not exist", {"QT_QPA_PLATFORM": "foo"},
             'no Qt platform plugin named "foo" (available: '),
            ("no Wayland compositor there", {"QT_QPA_PLATFORM": "wayland",
                                             "WAYLAND_DISPLAY": "nowhere"},
             "could not connect to Wayland display nowhere (No such file or directory)"),
            ("Wayland without a runtime folder", {"QT_QPA_PLATFORM": "wayland",
                                                  "WAYLAND_DISPLAY": "nowhere",
                                                  "XDG_RUNTIME_DIR": None},
             "could not connect to Wayland display nowhere (XDG_RUNTIME_DIR is invalid or not"
             " set in the environment; No such file or directory)"),
            ("Wayland with EGL, no compositor there", {"QT_QPA_PLATFORM": "wayland-egl",
                                                      "WAYLAND_DISPLAY": "nowhere"},
             "could not connect to Wayland display nowhere (No such file or directory)"),
            # The platform starts, but has no screen for the window.
            ("a framebuffer that is not there",
             {"QT_QPA_PLATFORM": "linuxfb:fb=/nonexistent/fb0"},
             "Cannot create window: no screens available (Failed to open framebuffer"
             " /nonexistent/fb0 (No such file or directory)"),
            ("two platforms, neither there", {"QT_QPA_PLATFORM": "wayland;xcb",
                                              "WAYLAND_DISPLAY": "nowhere", "DISPLAY": absent},
             "could not connect to Wayland display nowhere (No such file or directory);"
             " could not connect to display " + absent),
        ]

    def test_each_failure_is_one_line_and_status_one(self):
        for what, environment, reason in self.cases():
            with self.subTest(what):
                run = Started(environment, self.runtime)
                self.assertEqual(run.status, 1, run.stderr)
                self.assertEqual(run.stdout, "")
                lines = run.stderr.splitlines()
                self.assertEqual(len(lines), 1, run.stderr)
                self.assertTrue(lines[0].startswith("huebrook: cannot start: " + reason),
                                lines[0])
                self.assertTrue(run.stderr.endswith("\n"))
                self.assertEqual(run.left, [], "files left in the working folder")

    def test_warnings_of_a_start_that_stands_are_still_shown(self):
        # Qt tries the platforms in turn: the first is unknown, the second
        # starts. Its warning is shown once the start stands, and the program
        # runs on.
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.folder,
               "XDG_RUNTIME_DIR": self.runtime, "QT_QPA_PLATFORM": "foo;offscreen"}
        process = subprocess.Popen([desktop.options.program], env=env, stderr=subprocess.PIPE, text=True)
        try:
            line = process.stderr.readline()
            self.assertEqual(line, 'qt.qpa.plugin: Could not find the Qt platform plugin "foo"'
                                   ' in ""\n')
            self.assertIsNone(process.poll())
        finally:
            process.send_signal(signal.SIGTERM)
            process.wait(TIMEOUT)
            rest = process.stderr.read()
            process.stderr.close()
        self.assertNotIn("cannot start", rest)


if __name__ == "__main__":
    desktop.main({"--program": PATH_OPTION}, tools=("Xvfb", "xauth", "xdpyinfo"),
                 accessibility=False)
