"""End-to-end tests of the installed Linux program on a real desktop, as a
user of that desktop meets it: its frame and place, no way to maximise it,
the keyboard at start, the desktop entry the desktop finds for it, the
desktop's light or dark preference followed while it runs, and closing it.

    test_desktop.py --desktop gnome|kwin-wayland|kwin-x11 [unittest arguments]

Run inside scripts/with-gnome.sh or scripts/with-kwin.sh with the program's
install prefix given to it (--prefix), so that `huebrook` is on PATH and its
desktop entry and icons are where the desktop looks. The program is started
as a desktop starts it: no platform chosen for it. Input goes through the
desktop's own channels for remote or virtual input, window facts come from
the desktop, pixels from its screenshots, and widget texts and values
through AT-SPI, which is only read. The desktop's preference comes from a
stand-in for the XDG desktop portal's settings (portal.py).
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import unittest

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "linux"))
sys.path.insert(0, here)
import desktop  # noqa: E402
from desktop import wait_until  # noqa: E402
from gi.repository import Gio, GLib  # noqa: E402
from screen import luma, scaled  # noqa: E402

APP_ID = "io.github.huebrook.Huebrook"
ORDER = ["ScrollBar1", "Label1", "Edit1", "ScrollBar2", "Label2", "Edit2",
         "ScrollBar3", "Label3", "Edit3", "Label4", "Edit4", "Edit5"]
ROWS = [("ScrollBar1", "Edit1"), ("ScrollBar2", "Edit2"), ("ScrollBar3", "Edit3")]
# The outer corner of the frame, as designed.
PLACE = (233, 118)
# Desktops and programs take seconds on a loaded machine.
DEADLINE = 30
DRIVER = None
SCREENSHOTS = None


def readouts(red, green, blue):
    return "%02X%02X%02X" % (red, green, blue), str(blue * 65536 + green * 256 + red)


class Portal:
    """The stand-in for the desktop portal's settings, in its own process."""

    def __init__(self, scheme=0):
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(here, "portal.py"), "--color-scheme", str(scheme)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if line.strip() != "ready":
            self.process.kill()
            self.process.wait()
            raise AssertionError("the portal stand-in did not start")
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def set_color_scheme(self, value):
        self.bus.call_sync("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                           "io.github.huebrook.PortalControl", "SetColorScheme",
                           GLib.Variant("(u)", (value,)), None, Gio.DBusCallFlags.NONE, 10000,
                           None)

    def close(self):
        self.process.stdin.close()
        self.process.stdout.close()
        try:
            self.process.wait(desktop.TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Mixer:
    """The installed program, started as the desktop starts it."""

    def __init__(self, driver):
        self.driver = driver
        self.log = tempfile.TemporaryFile(mode="w+")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.process = subprocess.Popen(["huebrook"], env=env, stderr=self.log)
        self.window = wait_until(self.window_now, "the desktop to list the window", DEADLINE)
        app = desktop.accessible_application(self.process.pid)
        self.frame = wait_until(lambda: app[0] if app.childCount else None, "its window")
        children = wait_until(lambda: [c for c in self.frame] if self.frame.childCount == 12
                              else None, "the twelve controls")
        self.controls = dict(zip(ORDER, children))
        wait_until(lambda: (self.window_now() or {}).get("focused"),
                   "the window to have the desktop's focus", DEADLINE)
        self.client = wait_until(lambda: driver.screenshot().client_area(),
                                 "the window on the screen", DEADLINE)

    def window_now(self):
        found = [w for w in self.driver.windows() if w["title"] == "Huebrook"]
        return found[0] if len(found) == 1 else None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(desktop.TIMEOUT)
        self.log.close()

    def said(self):
        self.log.seek(0)
        return self.log.read()

    def text(self, name):
        return desktop.text_of(self.controls[name])

    def focused(self):
        for name, control in self.controls.items():
            if "focused" in desktop.states(control):
                return name
        return None

    def shows(self, red, green, blue):
        wanted = (red, green, blue)
        return (tuple(desktop.value_of(self.controls[bar]) for bar, _ in ROWS) == wanted and
                tuple(self.text(edit) for _, edit in ROWS) == tuple(map(str, wanted)) and
                (self.text("Edit4"), self.text("Edit5")) == readouts(*wanted))

    def settle_on(self, red, green, blue):
        wait_until(lambda: self.shows(red, green, blue),
                   "the window to show %s" % ((red, green, blue),), DEADLINE)

    def frame_rect(self):
        """The frame's outer rectangle: the client area where the screen
        shows it, inside the frame of the size the desktop gives, with
        equal borders left, right and below, unless the desktop says where
        the frame is."""
        window = self.window_now()
        if "frame" in window:
            return tuple(window["frame"])
        x, y, width, height = self.client
        frame_width, frame_height = window["frame_size"]
        side = (frame_width - width) // 2
        return (x - side, y + height + side - frame_height, frame_width, frame_height)

    def where(self, name):
        """The centre of a control on the screen."""
        fx, fy, _, _ = desktop.extents(self.frame)
        x, y, width, height = desktop.extents(self.controls[name])
        return self.client[0] + x - fx + width // 2, self.client[1] + y - fy + height // 2


class DesktopTest(unittest.TestCase):
    def setUp(self):
        self.portal = Portal()
        self.addCleanup(self.portal.close)
        self.mixer = Mixer(DRIVER)
        self.addCleanup(self.mixer.stop)

    def barrier(self, position):
        """Input is handled in order: once a key sent after other input has
        reached the program, so has that input."""
        m = self.mixer
        if m.focused() != "ScrollBar1":
            m.driver.click(*m.where("ScrollBar1"))
            wait_until(lambda: m.focused() == "ScrollBar1", "the focus on ScrollBar1")
        m.driver.keys("End" if position == 255 else "Home")
        m.settle_on(position, 0, 0)

    def test_keys_reach_the_window_at_start_with_no_click(self):
        m = self.mixer
        wait_until(lambda: m.focused() == "ScrollBar1", "the first focus on ScrollBar1")
        m.settle_on(0, 0, 0)
        m.driver.keys("End")
        m.settle_on(255, 0, 0)
        self.assertEqual((m.text("Edit4"), m.text("Edit5")), ("FF0000", "255"))
        m.driver.keys("Tab")
        wait_until(lambda: m.focused() == "Edit1", "Tab to Edit1")
        m.driver.type_text("128")
        m.settle_on(128, 0, 0)
        self.assertEqual((m.text("Edit4"), m.text("Edit5")), ("800000", "128"))

    def test_the_desktops_frame_at_the_designed_place_and_no_maximise(self):
        m = self.mixer
        frame = m.frame_rect()
        if DRIVER.places_windows:
            self.assertEqual(frame[:2], PLACE, "the frame's outer corner")
        DRIVER.check_own_frame(self, m)
        before = (m.window_now()["frame_size"], frame, m.client)
        x, y, width, _ = frame
        title = (m.client[1] + y) // 2
        attempts = [("a double click on the title", lambda: m.driver.click(x + width // 3, title,
                                                                            count=2))]
        for button in DRIVER.title_buttons_left_of_close():
            attempts.append(("a click %d pixels left of the frame's right edge" % button,
                             lambda b=button: m.driver.click(x + width - b, title)))
        for shortcut in DRIVER.maximise_shortcuts():
            attempts.append(("the shortcut %s" % "+".join(shortcut),
                             lambda s=shortcut: m.driver.keys(s)))
        position = 0
        for what, attempt in attempts:
            attempt()
            position = 255 - position
            self.barrier(position)
            shot = m.driver.screenshot()
            after = (m.window_now()["frame_size"], None, shot.client_area())
            self.assertEqual((after[0], after[2]), (before[0], before[2]),
                             "size or place changed after " + what)
            self.assertEqual(m.frame_rect(), frame, "the frame moved after " + what)

    def test_the_desktop_finds_the_installed_entry(self):
        m = self.mixer
        self.assertEqual(m.window_now()["app"], APP_ID)
        DRIVER.check_entry_icon(self, m)

    def test_the_desktops_dark_preference_is_followed_while_open(self):
        m = self.mixer
        swatches = {"Label1": (255, 0, 0), "Label2": (0, 128, 0), "Label3": (0, 0, 255),
                    "Label4": (0, 0, 0)}
        ground = (m.client[0] + scaled(2), m.client[1] + scaled(2))
        x, y, width, height = m.client

        def looks(dark):
            shot = m.driver.screenshot()
            if (luma(shot.pixel(*ground)) < 100) != dark:
                return None
            return shot
        light_shot = wait_until(lambda: looks(False), "a light window at start", DEADLINE)
        for scheme, dark in [(1, True), (2, False), (1, True), (0, False)]:
            self.portal.set_color_scheme(scheme)
            shot = wait_until(lambda: looks(dark), "the window to turn %s on colour scheme %d" %
                              ("dark" if dark else "light", scheme), DEADLINE)
            for name, colour in swatches.items():
                self.assertEqual(shot.pixel(*m.where(name)), colour, name)
            if SCREENSHOTS and scheme == 1:
                DRIVER.save_screenshot(os.path.join(SCREENSHOTS, "%s-dark.png" % DRIVER.name))
        self.assertEqual(shot.pixel(*ground), light_shot.pixel(*ground),
                         "no preference: the desktop's own light palette again")
        if SCREENSHOTS:
            DRIVER.save_screenshot(os.path.join(SCREENSHOTS, "%s-light.png" % DRIVER.name))

    def test_a_plasma_colour_scheme_chosen_while_open_is_taken(self):
        """As System Settings does: the scheme is written into kdeglobals
        and its change told on the session bus; KWin's frame and the
        window both take it."""
        if not DRIVER.name.startswith("kwin"):
            self.skipTest("Plasma's colour schemes are KDE's")
        m = self.mixer
        ground = (m.client[0] + scaled(2), m.client[1] + scaled(2))
        kdeglobals = os.path.join(os.environ.get("XDG_CONFIG_HOME") or
                                  os.path.join(os.environ["HOME"], ".config"), "kdeglobals")
        os.makedirs(os.path.dirname(kdeglobals), exist_ok=True)
        self.addCleanup(lambda: os.path.exists(kdeglobals) and os.unlink(kdeglobals))
        for scheme in ("BreezeDark", "BreezeLight"):
            with open("/usr/share/color-schemes/%s.colors" % scheme) as f:
                colours = f.read()
            with open(kdeglobals, "w") as f:
                f.write("[General]\nColorScheme=%s\n\n%s" % (scheme, colours))
            # KDE's groups such as [Colors:Header][Inactive] are no key file
            # GLib reads: the window's colour is found by hand.
            group = colours.split("[Colors:Window]\n", 1)[1].split("\n[", 1)[0]
            window = tuple(int(v) for v in
                           re.search(r"^BackgroundNormal=(.*)$", group, re.M).group(1).split(","))
            desktop.run("gdbus", "emit", "--session", "--object-path", "/KGlobalSettings",
                        "--signal", "org.kde.KGlobalSettings.notifyChange", "0", "0")
            wait_until(lambda: m.driver.screenshot().pixel(*ground) == window,
                       "the window in %s's window colour %s" % (scheme, window), DEADLINE)
            shot = m.driver.screenshot()
            for name, colour in {"Label1": (255, 0, 0), "Label4": (0, 0, 0)}.items():
                self.assertEqual(shot.pixel(*m.where(name)), colour, name)

    def expect_exit_zero(self, how):
        m = self.mixer
        try:
            status = m.process.wait(DEADLINE)
        except subprocess.TimeoutExpired:
            self.fail("the program is still running after " + how)
        self.assertEqual(status, 0, m.said()[-2000:])
        wait_until(lambda: m.window_now() is None, "the window to go", DEADLINE)

    def test_alt_f4_exits_zero(self):
        self.mixer.driver.keys(("alt", "F4"))
        self.expect_exit_zero("Alt+F4")

    def test_the_title_bars_close_button_exits_zero(self):
        m = self.mixer
        x, y, width, _ = m.frame_rect()
        m.driver.click(x + width - DRIVER.close_button_from_right(), (m.client[1] + y) // 2)
        self.expect_exit_zero("a click on the close button")


def main():
    global DRIVER, SCREENSHOTS
    parser = argparse.ArgumentParser()
    parser.add_argument("--desktop", required=True, choices=["gnome", "kwin-wayland", "kwin-x11"])
    parser.add_argument("--screenshots", help="a folder for the desktop's light and dark look")
    parser.add_argument("--fake-input", help="the fake input client, for KWin on Wayland")
    options, rest = parser.parse_known_args()
    SCREENSHOTS = options.screenshots
    desktop.start_accessibility_registry()
    if options.desktop == "gnome":
        import gnome_shell
        DRIVER = gnome_shell.GnomeShell()
    else:
        import kwin
        DRIVER = kwin.KWin(options.desktop.split("-")[1], options.fake_input and
                           os.path.abspath(options.fake_input))
    try:
        result = unittest.main(argv=[sys.argv[0], *rest], verbosity=2, exit=False).result
    finally:
        DRIVER.close()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
