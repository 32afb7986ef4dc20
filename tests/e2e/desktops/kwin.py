"""KWin 5.27 as the tests see and drive it. Window facts come from a KWin
script loaded through org.kde.kwin.Scripting, whose print() lands in KWin's
output (the file KWIN_LOG names). On Wayland, screenshots come from
org.kde.KWin.ScreenShot2 (raw pixels written to a pipe) and keys and the
pointer through the fake input protocol (FakeInput.c, one process for the
whole run); on X11, from the X server and xdotool."""

import json
import os
import subprocess
import threading

from gi.repository import Gio, GLib

import desktop
from desktop import wait_until
from gnome_shell import rgb_of
from screen import Screenshot

# evdev codes.
KEYCODES = {"alt": 56, "shift": 42, "ctrl": 29, "meta": 125, "End": 107, "Home": 102,
            "Tab": 15, "Up": 103, "Prior": 104, "Escape": 1, "F4": 62, "F10": 68,
            "0": 11, "1": 2, "2": 3, "3": 4, "4": 5, "5": 6, "6": 7, "7": 8, "8": 9, "9": 10}
MODIFIERS = ("alt", "shift", "ctrl", "meta")
XDOTOOL = {"alt": "alt", "shift": "shift", "ctrl": "ctrl", "meta": "super"}
LEFT_BUTTON = 272

QUERY = """
var found = [];
var clients = workspace.clientList();
for (var i = 0; i < clients.length; i++) {
    var c = clients[i];
    var f = c.frameGeometry;
    found.push({title: c.caption, app: c.desktopFileName, wmClass: c.resourceClass, pid: c.pid,
                focused: c.active,
                frame: [f.x, f.y, f.width, f.height],
                maximizable: c.maximizable, minimizable: c.minimizable, closeable: c.closeable,
                resizeable: c.resizeable, noBorder: c.noBorder});
}
print("%(marker)s" + JSON.stringify(found));
"""


class KWin:
    def __init__(self, mode, fake_input=None):
        self.mode = mode
        self.name = "kwin-" + mode
        # A Wayland client cannot place its window; KWin does.
        self.places_windows = mode == "x11"
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.queries = 0
        self.input = None
        if mode == "wayland":
            self.input = subprocess.Popen([fake_input], stdin=subprocess.PIPE,
                                          stdout=subprocess.PIPE, text=True)
            if self.input.stdout.readline().strip() != "ready":
                raise SystemExit("kwin: the fake input client did not start")

    def _call(self, destination, path, interface, method, args=None):
        reply = self.bus.call_sync(destination, path, interface, method, args, None,
                                   Gio.DBusCallFlags.NONE, 20000, None)
        return reply.unpack() if reply is not None else None

    # ---- input ----

    def _send(self, command):
        self.input.stdin.write(command + "\n")
        self.input.stdin.flush()
        answer = self.input.stdout.readline().strip()
        assert answer == "ok", "fake input: " + answer

    def keys(self, *keys):
        """Each key a name ("End", "Tab"), a digit, or a tuple of modifiers
        held and the key they are held for: ("alt", "F4")."""
        for key in keys:
            chord = key if isinstance(key, tuple) else (key,)
            if self.mode == "x11":
                desktop.run("xdotool", "key", "--delay", "30",
                            "+".join(XDOTOOL.get(k, k) for k in chord))
                continue
            held = [k for k in chord if k in MODIFIERS]
            rest = [k for k in chord if k not in MODIFIERS]
            for name in held:
                self._send("key %d 1" % KEYCODES[name])
            for name in rest:
                self._send("key %d 1" % KEYCODES[name])
                self._send("key %d 0" % KEYCODES[name])
            for name in reversed(held):
                self._send("key %d 0" % KEYCODES[name])
            desktop.pump(0.03)

    def type_text(self, text):
        if self.mode == "x11":
            desktop.type_text(text)
        else:
            self.keys(*text)

    def move_to(self, x, y):
        if self.mode == "x11":
            desktop.move_to(x, y)
        else:
            self._send("move %d %d" % (x, y))

    def click(self, x, y, count=1):
        if self.mode == "x11":
            desktop.run("xdotool", "mousemove", "--sync", str(x), str(y), "click",
                        "--repeat", str(count), "--delay", "80", "1")
            return
        self.move_to(x, y)
        for _ in range(count):
            self._send("button %d 1" % LEFT_BUTTON)
            self._send("button %d 0" % LEFT_BUTTON)
            desktop.pump(0.05)

    # ---- what the desktop shows ----

    def clients(self):
        """Every window KWin manages, through a script."""
        self.queries += 1
        marker = "huebrook-query-%d:" % self.queries
        path = os.path.join(os.environ["HOME"], "query.js")
        with open(path, "w") as f:
            f.write(QUERY % {"marker": marker})
        log = os.environ["KWIN_LOG"]
        self._call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                   GLib.Variant("(ss)", (path, marker)))
        try:
            # Runs the scripts loaded and not yet running: this one.
            self._call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "start")

            def printed():
                with open(log, errors="replace") as f:
                    for line in f:
                        if marker in line:
                            return line.split(marker, 1)[1].strip()
                return None
            return json.loads(wait_until(printed, "KWin's script to print its answer", 10))
        finally:
            self._call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                       GLib.Variant("(s)", (marker,)))

    def windows(self):
        found = [dict(c, frame_size=tuple(c["frame"][2:])) for c in self.clients()]
        for window in found:
            if not window["app"]:
                window["app"] = entry_by_wm_class(window["wmClass"])
        return found

    def screenshot(self):
        if self.mode == "x11":
            shot = desktop.Screenshot()
            height = len(shot.pixels) // 3 // shot.width
            return Screenshot(shot.width, height, shot.pixels)
        read_end, write_end = os.pipe()
        data = []
        reader = threading.Thread(target=lambda: data.append(_read_all(read_end)), daemon=True)
        reader.start()
        try:
            fds = Gio.UnixFDList.new()
            fds.append(write_end)
            reply, _ = self.bus.call_with_unix_fd_list_sync(
                "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
                "CaptureWorkspace", GLib.Variant("(a{sv}h)", ({}, 0)), None,
                Gio.DBusCallFlags.NONE, 20000, fds, None)
        finally:
            # Every copy of the write end is closed, the fd list's too, or
            # the reader never sees the end of the pixels.
            os.close(write_end)
            for fd in fds.steal_fds():
                os.close(fd)
            reader.join(30)
        results = reply.unpack()[0]
        width, height, stride = results["width"], results["height"], results["stride"]
        raw = data[0]
        packed = b"".join(raw[y * stride:y * stride + width * 4] for y in range(height))
        # QImage's 32-bit formats, little endian: blue, green, red, alpha.
        return Screenshot(width, height, rgb_of(packed, 4, (2, 1, 0)))

    def save_screenshot(self, path):
        shot = self.screenshot()
        with open(path + ".ppm", "wb") as f:
            f.write(b"P6 %d %d 255\n" % (shot.width, shot.height) + shot.rgb)
        desktop.run("convert", path + ".ppm", path)
        os.unlink(path + ".ppm")

    # ---- what the tests ask of a desktop ----

    def check_own_frame(self, test, mixer):
        """KWin draws Breeze's frame (a native Wayland client asks for it
        through the server-side decoration protocol) and offers no
        maximising."""
        window = mixer.window_now()
        test.assertFalse(window["noBorder"], "KWin's own frame")
        test.assertFalse(window["maximizable"], "KWin offers no maximising")
        test.assertFalse(window["resizeable"], "nor resizing")
        test.assertTrue(window["minimizable"] and window["closeable"])
        fx, fy, fw, fh = window["frame"]
        x, y, width, height = mixer.client
        test.assertTrue(fx <= x and x + width <= fx + fw and fy < y and y + height <= fy + fh,
                        "the client area %s inside the frame %s" % (mixer.client, window["frame"]))

    def title_buttons_left_of_close(self):
        """Breeze draws no maximise button for a window KWin may not
        maximise: the button left of close is the minimise button."""
        return []

    def close_button_from_right(self):
        return 14

    def maximise_shortcuts(self):
        """KWin's "Maximize Window" and "Quick Tile Window to the Top"."""
        return [("meta", "Prior"), ("meta", "Up")]

    def check_entry_icon(self, test, mixer):
        """Breeze draws the window's icon at the title bar's left: on
        Wayland KWin takes it from the desktop entry named by the app_id
        alone, so its three squares, red, green and blue, are there."""
        x, y, width, height = mixer.frame_rect()
        title = (x, y, x + min(width, 40), mixer.client[1])

        def shows_icon():
            shot = self.screenshot()
            counts = [shot.count(title, lambda p, c=c: all(
                (v > 200) if i == c else (v < 60) for i, v in enumerate(p))) for c in range(3)]
            return min(counts) >= 10
        wait_until(shows_icon, "the program's icon at the title bar's left", 30)

    def close(self):
        if self.input is not None:
            self.input.stdin.close()
            self.input.stdout.close()
            self.input.wait(desktop.TIMEOUT)


def entry_by_wm_class(wm_class):
    """On X11 KWin names a window's desktop entry only when the window
    names it itself (_KDE_NET_WM_DESKTOP_FILE); Plasma's task manager
    otherwise finds the installed entry whose StartupWMClass is the
    window's class, as this does."""
    dirs = [os.environ.get("XDG_DATA_HOME", "")] + \
        os.environ.get("XDG_DATA_DIRS", "/usr/share").split(":")
    for folder in dirs:
        applications = os.path.join(folder, "applications")
        if not folder or not os.path.isdir(applications):
            continue
        for name in sorted(os.listdir(applications)):
            if not name.endswith(".desktop"):
                continue
            entry = GLib.KeyFile()
            try:
                entry.load_from_file(os.path.join(applications, name), GLib.KeyFileFlags.NONE)
                found = entry.get_string("Desktop Entry", "StartupWMClass")
            except GLib.Error:
                continue
            if found.lower() == (wm_class or "").lower():
                return name[:-len(".desktop")]
    return ""


def _read_all(fd):
    chunks = []
    with os.fdopen(fd, "rb") as f:
        while True:
            chunk = f.read(1 << 20)
            if not chunk:
                break
            chunks.append(chunk)
    return b"".join(chunks)
