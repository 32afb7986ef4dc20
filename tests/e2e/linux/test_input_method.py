"""The mixer's channel fields under a real input method: ibus with the
anthy engine, every input context starting in hiragana. Digits typed into a
channel field arrive as digits and move its bar; the same typing into a
plain Qt field, in a second program of the same session, composes, which
shows that the engine is on. Input through xdotool, texts through AT-SPI.

    test_input_method.py --program PATH --plain-field PATH [unittest arguments]

--plain-field is a window with one plain QLineEdit (tests/e2e/im/PlainField.cpp).
Run on a private display: scripts/with-display.sh.
"""

import os
import shutil
import subprocess
import tempfile
import unittest

import pyatspi

import desktop
from desktop import PATH_OPTION, Mixer, wait_until

# anthy's input modes: 0 hiragana ... 3 Latin, its own default.
HIRAGANA = 0


class InputMethod:
    """ibus-daemon with anthy as the engine, for the programs started after
    it from this process's environment."""

    def __init__(self, folder):
        config = os.path.join(folder, "config")
        settings = os.path.join(config, "glib-2.0", "settings")
        os.makedirs(settings)
        # Settings in a private key file, read by the engine as it starts.
        with open(os.path.join(settings, "keyfile"), "w") as f:
            f.write("[org/freedesktop/ibus/engine/anthy/common]\ninput-mode=%d\n" % HIRAGANA)
        os.environ.update({
            "GSETTINGS_BACKEND": "keyfile", "XDG_CONFIG_HOME": config,
            "XDG_CACHE_HOME": os.path.join(folder, "cache"),
            # The anthy engine is a Python program for Debian's own Python.
            "PATH": "/usr/bin:" + os.environ.get("PATH", "/bin"),
            "QT_IM_MODULE": "ibus",
        })
        desktop.run("ibus", "write-cache")
        # The daemon and its engines alone: no panel, no settings module, no
        # emoji extension, which would start desktop portals meanwhile.
        self.daemon = subprocess.Popen(["ibus-daemon", "--replace", "--single",
                                        "--emoji-extension=disable"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Setting the engine does nothing until the daemon answers; its
        # status says nothing either way, so the engine is read back.
        def engine_set():
            self.ask("engine", "anthy")
            return self.ask("engine") == "anthy"
        try:
            wait_until(engine_set, "ibus-daemon to take anthy as its engine", 30)
        except BaseException:
            self.stop()
            raise

    def ask(self, *command):
        if self.daemon.poll() is not None:
            raise AssertionError("ibus-daemon ended with status %d" % self.daemon.returncode)
        result = subprocess.run(["ibus", *command], capture_output=True, text=True)
        return result.stdout.strip() if result.returncode == 0 else None

    def stop(self):
        subprocess.run(["ibus", "exit"], capture_output=True)
        try:
            self.daemon.wait(desktop.TIMEOUT)
        except subprocess.TimeoutExpired:
            self.daemon.kill()
            self.daemon.wait()


class PlainField:
    """The second program: one plain field that lets the engine compose."""

    def __init__(self, test):
        self.process = desktop.start([desktop.options.plain_field])
        test.addCleanup(self.close)
        self.window = desktop.first_visible_window("Plain field")
        app = desktop.accessible_application(self.process.pid)
        self.field = wait_until(lambda: next(iter(desktop.descendants(app, pyatspi.ROLE_TEXT)),
                                             None), "the plain field")

    def focus(self):
        # The field is the window's only control: it has the focus whenever
        # the window is active.
        desktop.activate(self.window)
        wait_until(lambda: "focused" in desktop.states(self.field), "the plain field's focus")

    def text(self):
        return desktop.text_of(self.field)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(desktop.TIMEOUT)


class InputMethodTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="huebrook-im-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        saved = dict(os.environ)
        self.addCleanup(lambda: (os.environ.clear(), os.environ.update(saved)))
        self.im = InputMethod(self.folder)
        self.addCleanup(self.im.stop)
        self.plain = None
        self.mixer = None

    def tearDown(self):
        if self.mixer is not None:
            self.mixer.close()

    def expect_composing(self, typed, committed):
        """Typing `typed` into the plain field composes (nothing reaches
        the field while composing), and Enter commits `committed`."""
        self.plain.focus()
        desktop.key("ctrl+a", "BackSpace")
        wait_until(lambda: self.plain.text() == "", "the plain field to be empty")
        desktop.type_text(typed)
        # The composition stays the engine's until it is committed.
        desktop.pump(0.3)
        self.assertEqual(self.plain.text(), "")
        desktop.key("Return")
        wait_until(lambda: self.plain.text() == committed,
                   "the plain field to hold %r" % committed)

    def test_channel_fields_take_digits_while_a_plain_field_composes(self):
        # The same keys as into Edit1 below.
        self.plain = PlainField(self)
        self.expect_composing("ka125", "か１２５")

        self.mixer = Mixer(desktop.options.program)
        m = self.mixer
        desktop.key("Tab")  # into Edit1, its text all selected
        wait_until(lambda: m.focused() == "Edit1", "the focus on Edit1")
        # The letters reach the field as they are and are dropped there; the
        # digits arrive one by one, as digits.
        desktop.type_text("ka125")
        m.settle_on(125, 0, 0)
        desktop.key("Tab", "Tab")  # Edit2
        wait_until(lambda: m.focused() == "Edit2", "the focus on Edit2")
        desktop.type_text("7")
        m.settle_on(125, 7, 0)
        desktop.key("Tab", "Tab")  # Edit3
        desktop.type_text("a300")
        m.settle_on(125, 7, 255)

        # The engine is still on, in the same session.
        self.expect_composing("ki2", "き２")


def check_engine(options):
    if not os.path.exists("/usr/share/ibus/component/anthy.xml"):
        raise SystemExit("test_input_method: the anthy engine (ibus-anthy) is missing")


if __name__ == "__main__":
    desktop.main({"--program": PATH_OPTION, "--plain-field": PATH_OPTION},
                 tools=("ibus", "ibus-daemon"), prepare=check_engine)
