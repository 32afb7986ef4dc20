"""GNOME Shell 43 as the tests see and drive it, over its own D-Bus
interfaces: windows from org.gnome.Shell.Introspect, screenshots from
org.gnome.Shell.Screenshot, keys and the pointer from
org.gnome.Mutter.RemoteDesktop (one session held for the whole run: when
it ends its virtual devices go, and the focused window loses the focus).
Each interface answers only a caller that owns one of the names the shell
allows, which this connection takes first."""

import os
import tempfile

import gi
gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf, Gio, GLib  # noqa: E402

import desktop  # noqa: E402
from desktop import wait_until  # noqa: E402
from screen import Screenshot  # noqa: E402

SHELL = "org.gnome.Shell"
REMOTE = "org.gnome.Mutter.RemoteDesktop"
SESSION = "org.gnome.Mutter.RemoteDesktop.Session"
# evdev codes of the keys held as modifiers, and pointer buttons.
KEYCODES = {"alt": 56, "shift": 42, "ctrl": 29, "super": 125}
LEFT_BUTTON = 272
KEYSYMS = {"End": 0xff57, "Home": 0xff50, "Tab": 0xff09, "Up": 0xff52, "Escape": 0xff1b,
           "F4": 0xffc1, "F10": 0xffc7}


class GnomeShell:
    name = "gnome"
    # The program is an X11 client here, whose place mutter honours.
    places_windows = True

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        for allowed in ("org.freedesktop.impl.portal.desktop.gnome", "org.gnome.Screenshot"):
            self._call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                       "RequestName", GLib.Variant("(su)", (allowed, 4)))
        self.session = self._call(REMOTE, "/org/gnome/Mutter/RemoteDesktop", REMOTE,
                                  "CreateSession")[0]
        self._call(REMOTE, self.session, SESSION, "Start")
        self._prove_keyboard()
        self.pointer = None

    def _call(self, destination, path, interface, method, args=None):
        reply = self.bus.call_sync(destination, path, interface, method, args, None,
                                   Gio.DBusCallFlags.NONE, 20000, None)
        return reply.unpack() if reply is not None else None

    def _overview(self):
        return self._call(SHELL, "/org/gnome/Shell", "org.freedesktop.DBus.Properties", "Get",
                          GLib.Variant("(ss)", (SHELL, "OverviewActive")))[0]

    def _prove_keyboard(self):
        """The session's virtual keyboard is made a moment after Start, and
        keys sent before it exists are lost: Super opens the Overview once
        the keyboard is there, and Escape closes it again."""
        def opened():
            if self._overview():
                return True
            self.keys(("super",))
            desktop.pump(0.5)
            return self._overview()
        wait_until(opened, "Super to open the Overview", timeout=60)

        def closed():
            if not self._overview():
                return True
            self.keys("Escape")
            desktop.pump(0.5)
            return not self._overview()
        wait_until(closed, "Escape to close the Overview", timeout=60)

    # ---- input ----

    def _keycode(self, code, pressed):
        self._call(REMOTE, self.session, SESSION, "NotifyKeyboardKeycode",
                   GLib.Variant("(ub)", (code, pressed)))

    def _keysym(self, sym, pressed):
        self._call(REMOTE, self.session, SESSION, "NotifyKeyboardKeysym",
                   GLib.Variant("(ub)", (sym, pressed)))

    def keys(self, *keys):
        """Each key a name ("End", "Tab"), a character, or a tuple of
        modifiers held and the key they are held for: ("alt", "F4"); a
        tuple of modifiers alone presses them alone."""
        for key in keys:
            chord = key if isinstance(key, tuple) else (key,)
            held = [k for k in chord if k in KEYCODES]
            rest = [k for k in chord if k not in KEYCODES]
            for modifier in held:
                self._keycode(KEYCODES[modifier], True)
            for name in rest:
                sym = KEYSYMS.get(name, ord(name) if len(name) == 1 else None)
                self._keysym(sym, True)
                self._keysym(sym, False)
            for modifier in reversed(held):
                self._keycode(KEYCODES[modifier], False)
            desktop.pump(0.03)

    def type_text(self, text):
        self.keys(*text)

    def move_to(self, x, y):
        """Relative motion is all a session without a screen cast may send:
        the pointer is pushed into the top left corner, where it stops, and
        moved from there."""
        if self.pointer is None:
            self._call(REMOTE, self.session, SESSION, "NotifyPointerMotionRelative",
                       GLib.Variant("(dd)", (-10000.0, -10000.0)))
            self.pointer = (0, 0)
        dx, dy = x - self.pointer[0], y - self.pointer[1]
        self._call(REMOTE, self.session, SESSION, "NotifyPointerMotionRelative",
                   GLib.Variant("(dd)", (float(dx), float(dy))))
        self.pointer = (x, y)
        desktop.pump(0.05)

    def click(self, x, y, count=1):
        self.move_to(x, y)
        for _ in range(count):
            for pressed in (True, False):
                self._call(REMOTE, self.session, SESSION, "NotifyPointerButton",
                           GLib.Variant("(ib)", (LEFT_BUTTON, pressed)))
            desktop.pump(0.05)

    # ---- what the desktop shows ----

    def windows(self):
        """Every window, as the shell knows it: title, the desktop entry
        it found for it ("app", without ".desktop"), focus, the frame's
        size, and whether it is an X11 client."""
        found = []
        raw = self._call(SHELL, "/org/gnome/Shell/Introspect", "org.gnome.Shell.Introspect",
                         "GetWindows")[0]
        for props in raw.values():
            app = props.get("app-id", "")
            found.append({
                "title": props.get("title"),
                "app": app[:-len(".desktop")] if app.endswith(".desktop") else app,
                "focused": props.get("has-focus", False),
                "frame_size": (props.get("width"), props.get("height")),
                "x11": props.get("client-type") == 1,
            })
        return found

    def running_apps(self):
        raw = self._call(SHELL, "/org/gnome/Shell/Introspect", "org.gnome.Shell.Introspect",
                         "GetRunningApplications")[0]
        return set(raw)

    def screenshot(self):
        handle, path = tempfile.mkstemp(suffix=".png", dir=os.environ["HOME"])
        os.close(handle)
        try:
            ok, _ = self._call(SHELL, "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot",
                               "Screenshot", GLib.Variant("(bbs)", (False, False, path)))
            assert ok, "the shell took no screenshot"
            return load_png(path)
        finally:
            os.unlink(path)

    def save_screenshot(self, path):
        ok, _ = self._call(SHELL, "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot",
                           "Screenshot", GLib.Variant("(bbs)", (False, False,
                                                               os.path.abspath(path))))
        assert ok, "the shell took no screenshot"

    def set_overview(self, shown):
        self._call(SHELL, "/org/gnome/Shell", "org.freedesktop.DBus.Properties", "Set",
                   GLib.Variant("(ssv)", (SHELL, "OverviewActive", GLib.Variant("b", shown))))
        wait_until(lambda: self._overview() == shown, "the Overview to be %s" %
                   ("shown" if shown else "hidden"))

    # ---- what the tests ask of a desktop ----

    def check_own_frame(self, test, mixer):
        """mutter draws frames only for X11 clients, and honours their
        hints: the program must have come through Xwayland, and allow no
        maximising."""
        test.assertTrue(mixer.window_now()["x11"], "an X11 client, whose frame mutter draws")
        window = wait_until(lambda: (desktop.visible_windows("Huebrook") or [None])[0],
                            "the window on Xwayland")
        actions = desktop.window_property(window, "_NET_WM_ALLOWED_ACTIONS")
        test.assertIn("_NET_WM_ACTION_CLOSE", actions)
        test.assertNotIn("MAXIMIZE", actions)
        test.assertNotIn("_NET_WM_ACTION_RESIZE", actions)
        test.assertEqual(len(desktop.frame_extents(window)), 4, "mutter's frame")

    def title_buttons_left_of_close(self):
        """Where a maximise or minimise button sits, from the frame's right
        edge, in mutter's frame and in the one Qt draws itself."""
        return [40, 52, 63]

    def close_button_from_right(self):
        return 18

    def maximise_shortcuts(self):
        return [("super", "Up")]

    def check_entry_icon(self, test, mixer):
        """The Overview's dash shows each running program by its desktop
        entry's icon: the three squares, red, green and blue, appear there
        (a window the shell finds no entry for gets a grey stand-in)."""
        test.assertIn(mixer.window_now()["app"] + ".desktop", self.running_apps())
        self.set_overview(True)
        try:
            def shows_icon():
                shot = self.screenshot()
                dash = (0, shot.height * 85 // 100, shot.width, shot.height)
                counts = [shot.count(dash, lambda p, c=c: all(
                    (v > 200) if i == c else (v < 60) for i, v in enumerate(p)))
                    for c in range(3)]
                return min(counts) >= 40
            wait_until(shows_icon, "the program's icon in the Overview's dash", 30)
        finally:
            self.set_overview(False)

    def close(self):
        try:
            self._call(REMOTE, self.session, SESSION, "Stop")
        except GLib.Error:
            pass


def load_png(path):
    pixbuf = GdkPixbuf.Pixbuf.new_from_file(path)
    width, height = pixbuf.get_width(), pixbuf.get_height()
    channels, stride = pixbuf.get_n_channels(), pixbuf.get_rowstride()
    data = pixbuf.get_pixels()
    packed = b"".join(data[y * stride:y * stride + width * channels] for y in range(height))
    return Screenshot(width, height, rgb_of(packed, channels))


def rgb_of(packed, channels, order=(0, 1, 2)):
    """Packed RGB from packed pixels of `channels` bytes each, whose red,
    green and blue are at the offsets in `order`."""
    if channels == 3 and order == (0, 1, 2):
        return bytes(packed)
    rgb = bytearray(len(packed) // channels * 3)
    for out, offset in enumerate(order):
        rgb[out::3] = packed[offset::channels]
    return bytes(rgb)
