"""End-to-end tests of the Linux program as a native Wayland client, on a
real compositor: sway, headless. Keys come through wtype (a virtual
keyboard, as the compositor's own input), the window's state through sway's
IPC, pixels through grim, and the widgets' texts and values through AT-SPI,
which is only read.

    test_wayland.py --program PATH [unittest arguments]

Run inside scripts/with-sway.sh, which provides WAYLAND_DISPLAY, SWAYSOCK
and a private session bus.
"""

import json
import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "linux"))
import desktop  # noqa: E402
from desktop import CLIENT, PATH_OPTION, Mixer, scaled, wait_until  # noqa: E402

APP_ID = "io.github.huebrook.Huebrook"
# wtype makes a virtual keyboard of its own for each call; the session holds
# one all along (scripts/with-sway.sh), so the client has bound the seat's
# keyboard already, and a short wait (ms) before the first key is margin.
KEYBOARD_WAIT = 200


# ---- the compositor ----

def swaymsg(*args):
    return desktop.run("swaymsg", *args)


def views():
    """Every client window sway shows, as its tree gives them."""
    def walk(node):
        if node.get("pid") is not None:
            yield node
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            yield from walk(child)
    return list(walk(json.loads(swaymsg("-t", "get_tree", "-r"))))


def view_of(pid):
    return next((v for v in views() if v["pid"] == pid), None)


def keys(*actions):
    """wtype's actions: "-k", name for a key, "-M"/"-m" to hold and let go of
    a modifier, or a text to type."""
    desktop.run("wtype", "-s", str(KEYBOARD_WAIT), "-d", "20", *actions)


class WaylandMixer(Mixer):
    """The program as a native Wayland client of sway: its window is found
    in sway's tree, and is ready once the compositor has given it the focus."""

    def __init__(self, log=None):
        """With `log`, a file, the client's Wayland requests are written there."""
        self.log = log
        super().__init__(desktop.options.program, stderr=log)

    def environment(self, env):
        env = dict(os.environ, QT_QPA_PLATFORM="wayland")
        env.pop("DISPLAY", None)
        if self.log is not None:
            env["WAYLAND_DEBUG"] = "client"
        return env

    def find_window(self):
        return wait_until(lambda: view_of(self.process.pid), "the window in sway's tree")

    def ready(self):
        wait_until(lambda: self.view_now() and self.view_now()["focused"],
                   "the window to have the compositor's focus")
        wait_until(lambda: self.focused() == "ScrollBar1", "the focus on ScrollBar1")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(desktop.TIMEOUT)

    def view_now(self):
        return view_of(self.process.pid)

    def client(self):
        """The client area on the output: x, y, width, height. sway centres
        a surface in room larger than it, and puts it at the corner of room
        smaller than it."""
        view = self.view_now()
        rect, room, surface = view["rect"], view["window_rect"], view["geometry"]
        return (rect["x"] + room["x"] + max(0, (room["width"] - surface["width"]) // 2),
                rect["y"] + room["y"] + max(0, (room["height"] - surface["height"]) // 2),
                surface["width"], surface["height"])

    def screenshot(self):
        return desktop.Screenshot(desktop.WAYLAND_SCREEN)

    def expect_pixels(self, wanted):
        """Waits for the screen to show each control's centre in its colour:
        the first frame, or the one after a change, comes a moment later."""
        last = [None]

        def shown():
            shot = self.screenshot()
            last[0] = {name: shot.pixel(*self.centre(name)) for name in wanted}
            return last[0] == wanted
        try:
            wait_until(shown, "the screen to show %s" % (wanted,))
        except AssertionError:
            raise AssertionError("the screen shows %s, not %s" % (last[0], wanted))


def last_request(log, request):
    """The arguments of the client's last xdg_toplevel `request` in a
    WAYLAND_DEBUG log."""
    found = re.findall(r"-> xdg_toplevel@\d+\.%s\((.*)\)" % request, log)
    return found[-1] if found else None


class WaylandTest(unittest.TestCase):
    def setUp(self):
        self.log = tempfile.TemporaryFile(mode="w+")
        self.mixer = WaylandMixer(self.log)

    def tearDown(self):
        self.mixer.close()
        self.log.close()

    def test_a_fixed_floating_window_named_huebrook(self):
        m = self.mixer
        view = m.view_now()
        # What the client asked of the compositor: its smallest and largest
        # sizes are one, its title and app_id the program's.
        size = (scaled(CLIENT[0]), scaled(CLIENT[1]))
        self.log.seek(0)
        requests = self.log.read()
        self.assertEqual(last_request(requests, "set_min_size"), "%d, %d" % size)
        self.assertEqual(last_request(requests, "set_max_size"), "%d, %d" % size)
        self.assertEqual(last_request(requests, "set_title"), '"Huebrook"')
        self.assertEqual(last_request(requests, "set_app_id"), '"%s"' % APP_ID)
        self.assertEqual(view["shell"], "xdg_shell")  # native Wayland, not XWayland
        self.assertEqual(view["app_id"], APP_ID)
        self.assertEqual(view["name"], "Huebrook")
        # sway floats a window whose smallest and largest sizes are equal.
        self.assertEqual(view["type"], "floating_con")
        self.assertEqual(m.client()[2:], size)
        self.assertEqual(m.focused(), "ScrollBar1")
        m.settle_on(0, 0, 0)
        # Asked by the compositor to grow or shrink, it keeps its size: the
        # surface it draws stays as it was, centred in the room sway gives it.
        for width, height in [(500, 300), (100, 50)]:
            before = m.view_now()["rect"]
            swaymsg("[pid=%d]" % m.process.pid, "resize", "set", "width", "%d px" % width,
                    "height", "%d px" % height)
            wait_until(lambda: m.view_now()["rect"] != before, "sway to resize the room")
            desktop.pump(0.3)
            self.assertEqual(m.client()[2:], size)
            m.expect_pixels({"Label4": (0, 0, 0), "Label1": (255, 0, 0)})

    def test_keys_and_typing_go_through_the_whole_chain(self):
        m = self.mixer
        wait_until(lambda: m.focused() == "ScrollBar1", "the first focus on ScrollBar1")
        m.settle_on(0, 0, 0)
        m.expect_pixels({"Label4": (0, 0, 0), "Label1": (255, 0, 0), "Label2": (0, 128, 0),
                         "Label3": (0, 0, 255)})

        keys("-k", "End")
        m.settle_on(255, 0, 0)
        self.assertEqual((m.text("Edit4"), m.text("Edit5")), ("FF0000", "255"))
        m.expect_pixels({"Label4": (255, 0, 0)})

        keys("-k", "Left", "-k", "Prior")
        m.settle_on(238, 0, 0)
        keys("-k", "Tab")  # into Edit1, its text all selected
        wait_until(lambda: m.focused() == "Edit1", "the focus on Edit1")
        keys("12")
        m.settle_on(12, 0, 0)
        keys("-k", "Tab", "-k", "Tab", "300")  # Edit2: capped at 255
        m.settle_on(12, 255, 0)
        keys("-M", "shift", "-k", "Tab", "-m", "shift")  # back to ScrollBar2
        wait_until(lambda: m.focused() == "ScrollBar2", "Shift+Tab to ScrollBar2")
        keys("-k", "Next")
        m.settle_on(12, 255, 0)
        keys("-k", "Home", "-k", "Next", "-k", "Right")
        m.settle_on(12, 17, 0)
        keys("-k", "Tab", "-k", "Tab", "-k", "Tab", "153")  # Edit3
        m.settle_on(12, 17, 153)
        self.assertEqual((m.text("Edit4"), m.text("Edit5")), ("0C1199", "10031372"))
        m.expect_pixels({"Label4": (12, 17, 153)})

    def test_closed_by_the_compositor_exits_zero(self):
        m = self.mixer
        swaymsg("[pid=%d]" % m.process.pid, "kill")
        status = m.process.wait(desktop.TIMEOUT)
        self.log.seek(0)
        said = [line for line in self.log.read().splitlines()
                if not re.match(r"\[\s*\d+\.\d+\]", line)]
        self.assertEqual(status, 0, "\n".join(said[-40:]))
        self.assertIsNone(view_of(m.process.pid))


def check_session(options):
    for name in ("WAYLAND_DISPLAY", "SWAYSOCK"):
        if not os.environ.get(name):
            raise SystemExit("test_wayland: %s is not set; run inside scripts/with-sway.sh" % name)


if __name__ == "__main__":
    desktop.main({"--program": PATH_OPTION}, tools=("swaymsg", "wtype", "grim"),
                 prepare=check_session)
