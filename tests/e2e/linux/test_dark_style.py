"""The Linux program follows the light or dark style the desktop prefers, as
the XDG desktop portal tells it, while its window is open. A mock portal
(python3-dbusmock) on the private session bus answers the program's question
and sends the change signal, as GNOME's and KDE's portals do; what the
window shows is read from outside, by pixels.

    test_dark_style.py --program PATH [unittest arguments]

Run inside scripts/with-display.sh, which provides the X display, a window
manager and a private session bus.
"""

import os
import shutil
import subprocess
import tempfile
import unittest

import dbus

import desktop
from desktop import wait_until

PORTAL = "org.freedesktop.portal.Desktop"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
SETTINGS = "org.freedesktop.portal.Settings"
NO_PREFERENCE, PREFER_DARK, PREFER_LIGHT = 0, 1, 2

# Fusion's own light palette (no platform theme), the program's dark one,
# and Plasma's Breeze Dark from kdeglobals: the window's ground, the fields'.
LIGHT = {"window": (239, 239, 239), "base": (255, 255, 255)}
DARK = {"window": (53, 53, 53), "base": (42, 42, 42), "highlight": (42, 130, 218)}
BREEZE_DARK = {"window": (49, 54, 59), "base": (35, 38, 41)}
KDEGLOBALS = desktop.kdeglobals("BreezeDark", window="49,54,59", view="35,38,41",
                                selection="61,174,233", text="252,252,252",
                                selected_text="252,252,252")
BREEZE = {"window": (239, 240, 241), "base": (252, 252, 252)}
BREEZE_KDEGLOBALS = desktop.kdeglobals("BreezeLight", window="239,240,241", view="252,252,252",
                                       selection="61,174,233", text="35,38,39",
                                       selected_text="255,255,255")
MARKERS = {"Label1": (255, 0, 0), "Label2": (0, 128, 0), "Label3": (0, 0, 255)}


class MockPortal:
    """The portal's settings interface, answering `scheme` for the colour
    scheme until told another, which it then also signals."""

    def __init__(self, scheme):
        self.bus = dbus.SessionBus()
        self.process = subprocess.Popen(["/usr/bin/python3", "-m", "dbusmock", PORTAL,
                                         PORTAL_PATH, SETTINGS], stdout=subprocess.DEVNULL)
        wait_until(lambda: self.bus.name_has_owner(PORTAL), "the mock portal on the bus")
        self.mock = dbus.Interface(self.bus.get_object(PORTAL, PORTAL_PATH),
                                   "org.freedesktop.DBus.Mock")
        self.answer(scheme)

    def answer(self, scheme):
        # Read() gives the value inside one variant more, as
        # xdg-desktop-portal does; other settings are not found.
        self.mock.AddMethod(SETTINGS, "Read", "ss", "v",
                            "if args != ['org.freedesktop.appearance', 'color-scheme']:\n"
                            "    raise dbus.exceptions.DBusException('not found',"
                            " name='org.freedesktop.portal.Error.NotFound')\n"
                            "ret = dbus.UInt32(%d, variant_level=2)" % scheme)

    def change(self, scheme):
        self.answer(scheme)
        self.mock.EmitSignal(SETTINGS, "SettingChanged", "ssv",
                             ["org.freedesktop.appearance", "color-scheme",
                              dbus.UInt32(scheme, variant_level=1)])

    def stop(self):
        self.process.terminate()
        self.process.wait(desktop.TIMEOUT)
        wait_until(lambda: not self.bus.name_has_owner(PORTAL), "the mock portal to leave")


class BareBus:
    """A session bus of its own that starts no service, so no portal can
    answer on it: the tests' bus configuration with no service in it."""

    SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                          "scripts", "session-bus.sh")

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="huebrook-bus-")
        subprocess.run(["bash", self.SCRIPT, self.folder], check=True)
        self.process = subprocess.Popen(["dbus-daemon", "--config-file=" +
                                         os.path.join(self.folder, "session-bus.conf"),
                                         "--nofork", "--print-address"],
                                        stdout=subprocess.PIPE, text=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address:
            raise AssertionError("dbus-daemon did not start")

    def stop(self):
        self.process.terminate()
        self.process.wait(desktop.TIMEOUT)
        self.process.stdout.close()
        shutil.rmtree(self.folder)


class Window(desktop.Mixer):
    """The running program, with its controls' rectangles on the screen."""

    def __init__(self, env=None):
        super().__init__(desktop.options.program, env=env)

    def ready(self):
        desktop.activate(self.window)
        wait_until(lambda: "focused" in desktop.states(self.controls["ScrollBar1"]),
                   "the focus on ScrollBar1")

    def colours(self, shot):
        """The ground, a field's ground, the swatch, the markers and the
        focused bar's edge, as the screen shows them."""
        cx, cy, _, _ = desktop.window_geometry(self.window)
        x, y, width, height = self.rect("Edit4")
        sx, sy, swidth, sheight = self.rect("Label4")
        bx, by, bwidth, _ = self.rect("ScrollBar1")
        seen = {"window": shot.pixel(cx + 2, cy + 2),
                "base": shot.pixel(x + width - 6, y + height // 2),
                "swatch": shot.pixel(sx + swidth // 2, sy + sheight // 2),
                "cue": shot.pixel(bx + bwidth // 2, by)}
        for name in MARKERS:
            mx, my, mwidth, mheight = self.rect(name)
            seen[name] = shot.pixel(mx + mwidth // 2, my + mheight // 2)
        return seen

    def wait_for_ground(self, palette):
        """Waits until the window and a field show `palette`'s grounds; gives
        everything the screen then shows."""
        last = [None]

        def shown():
            last[0] = self.colours(desktop.Screenshot())
            return last[0] if (last[0]["window"], last[0]["base"]) == (
                palette["window"], palette["base"]) else None
        try:
            return wait_until(shown, "the window in %s" % (palette,))
        except AssertionError:
            raise AssertionError("the window shows %s, not %s" % (last[0], palette))

    def wait_for_frame_variant(self, variant):
        """Waits until the window tells the window manager to draw its frame
        `variant` ("dark"), or tells it nothing (None), as GTK programs do."""
        def told():
            line = desktop.window_property(self.window, "_GTK_THEME_VARIANT")
            value = line.split(" = ", 1)[1].strip().strip('"') if " = " in line else None
            return value == variant
        wait_until(told, "the frame variant %s" % variant)


class DarkStyleTest(unittest.TestCase):
    def start(self, scheme, env=None):
        if scheme is not None:
            portal = MockPortal(scheme)
            self.addCleanup(portal.stop)
        else:
            portal = None
        window = Window(env)
        self.addCleanup(window.close)
        return portal, window

    def expect_exact(self, seen, swatch):
        self.assertEqual(seen["swatch"], swatch)
        for name, rgb in MARKERS.items():
            self.assertEqual(seen[name], rgb, name)

    def test_the_preference_is_followed_while_the_window_is_open(self):
        portal, window = self.start(NO_PREFERENCE)
        desktop.key("End")  # red to 255: the swatch shows a colour of its own
        seen = window.wait_for_ground(LIGHT)
        wait_until(lambda: window.colours(desktop.Screenshot())["swatch"] == (255, 0, 0),
                   "the swatch in red")
        for scheme, palette in ((PREFER_DARK, DARK), (PREFER_LIGHT, LIGHT),
                                (PREFER_DARK, DARK), (NO_PREFERENCE, LIGHT)):
            with self.subTest(scheme=scheme):
                portal.change(scheme)
                seen = window.wait_for_ground(palette)
                self.expect_exact(seen, (255, 0, 0))
                window.wait_for_frame_variant("dark" if palette is DARK else None)
                if palette is DARK:
                    # The focus cue stays visible in the dark palette.
                    self.assertEqual(seen["cue"], DARK["highlight"])
        self.assertIsNone(window.process.poll())

    def test_dark_from_the_start(self):
        _, window = self.start(PREFER_DARK)
        seen = window.wait_for_ground(DARK)
        self.expect_exact(seen, (0, 0, 0))
        window.wait_for_frame_variant("dark")

    def plasma(self, kdeglobals):
        """An environment as Plasma gives its programs, with `kdeglobals`
        written as its colour scheme; and the file's path."""
        home = tempfile.mkdtemp(prefix="huebrook-dark-")
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        os.makedirs(os.path.join(home, ".config"))
        path = os.path.join(home, ".config", "kdeglobals")
        with open(path, "w") as out:
            out.write(kdeglobals)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CURRENT_DESKTOP="KDE", KDE_SESSION_VERSION="5", KDE_FULL_SESSION="true")
        return env, path

    def test_a_dark_desktop_palette_is_kept(self):
        # Plasma in Breeze Dark: its own dark colours, not the program's.
        env, _ = self.plasma(KDEGLOBALS)
        portal, window = self.start(PREFER_DARK, env)
        window.wait_for_ground(BREEZE_DARK)
        # Dark from its first showing, before any answer of the portal.
        window.wait_for_frame_variant("dark")
        portal.change(PREFER_LIGHT)
        portal.change(PREFER_DARK)
        seen = window.wait_for_ground(BREEZE_DARK)
        self.expect_exact(seen, (0, 0, 0))

    def test_a_plasma_colour_scheme_chosen_while_open_is_taken(self):
        # System Settings rewrites kdeglobals and says so on the session bus,
        # by KGlobalSettings' notifyChange or by kconfig's ConfigChanged.
        env, path = self.plasma(BREEZE_KDEGLOBALS)
        _, window = self.start(NO_PREFERENCE, env)
        window.wait_for_ground(BREEZE)
        signals = [
            (KDEGLOBALS, BREEZE_DARK, ["/KGlobalSettings", "org.kde.KGlobalSettings.notifyChange",
                                       "0", "0"]),
            (BREEZE_KDEGLOBALS, BREEZE, ["/kdeglobals", "org.kde.kconfig.notify.ConfigChanged",
                                         "{'Colors:Window': [b'BackgroundNormal']}"]),
        ]
        for kdeglobals, palette, (path_on_bus, signal_name, *arguments) in signals:
            with self.subTest(signal_name):
                with open(path, "w") as out:
                    out.write(kdeglobals)
                subprocess.run(["gdbus", "emit", "--session", "--object-path", path_on_bus,
                                "--signal", signal_name, *arguments], check=True)
                seen = window.wait_for_ground(palette)
                self.expect_exact(seen, (0, 0, 0))

    def test_without_a_portal_the_desktop_palette_stays(self):
        # No accessibility on that bus either: the window is found by its
        # name and its ground read at its corner.
        bus = BareBus()
        self.addCleanup(bus.stop)
        process = subprocess.Popen([desktop.options.program],
                                   env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=bus.address))
        self.addCleanup(lambda: (process.terminate(), process.wait(desktop.TIMEOUT)))
        window = wait_until(lambda: next(iter(desktop.visible_windows("Huebrook")), None),
                            "the window")

        def ground():
            cx, cy, _, _ = desktop.window_geometry(window)
            return desktop.Screenshot().pixel(cx + 2, cy + 2)
        wait_until(lambda: ground() == LIGHT["window"], "the light ground")
        self.assertIsNone(process.poll())


def need_session_bus(_options):
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        raise SystemExit("test_dark_style: no session bus; run inside scripts/with-display.sh")


if __name__ == "__main__":
    desktop.main({"--program": desktop.PATH_OPTION}, prepare=need_session_bus)
