"""End-to-end test of where the Linux program's window opens: the outer
top-left corner of its frame at the designed 233,118 in the screen's own
pixels at any scale, where the whole frame fits in the work area; else moved
in just far enough, its top-left corner kept on the screen first. Checked
from outside: the frame from the X server and the window manager, the work
area from the window manager (_NET_WORKAREA).

    test_place.py --program PATH --expect designed|moved [--xft-dpi DPI]
                  [--scale FACTOR] [--panel EDGE:PIXELS] [unittest arguments]

--xft-dpi sets Xft.dpi, as a desktop's settings daemon does; --scale sets
QT_SCALE_FACTOR, as desktops set it for Qt programs; --panel puts a dock of
that many pixels along one edge of the screen (top, bottom, left, right),
which takes them from the work area. The screen's size is the display's
(WITH_DISPLAY_SCREEN).
"""

import os
import re
import signal
import subprocess
import unittest

import desktop
from desktop import wait_until

DESIGNED = (233, 118)


def move_into(frame, area):
    """The frame moved into the area just far enough, its near edges first."""
    x, y, width, height = frame
    left, top, area_width, area_height = area
    x = max(min(x, left + area_width - width), left)
    y = max(min(y, top + area_height - height), top)
    return x, y


def work_area():
    text = desktop.run("xprop", "-root", "_NET_WORKAREA")
    return tuple(int(n) for n in re.findall(r"\d+", text.split("=", 1)[1])[:4])


def screen_size():
    text = desktop.run("xdpyinfo")
    return tuple(int(n) for n in re.search(r"dimensions:\s+(\d+)x(\d+)", text).groups())


class Panel:
    """A dock along one edge, through a plain X window and the strut it
    declares, as a desktop's panel does."""

    def __init__(self, edge, size):
        width, height = screen_size()
        before = work_area()
        geometry = {"top": (width, size, 0, 0), "bottom": (width, size, 0, height - size),
                    "left": (size, height, 0, 0), "right": (size, height, width - size, 0)}[edge]
        self.process = subprocess.Popen(
            ["xmessage", "-name", "huebrookpanel", "-geometry", "%dx%d+%d+%d" % geometry, "panel"],
            stderr=subprocess.DEVNULL)
        window = wait_until(lambda: self.window(), "the panel")
        # left, right, top, bottom, then where along each edge it lies.
        struts = {"top": (0, 0, size, 0, 0, 0, 0, 0, 0, width - 1, 0, 0),
                  "bottom": (0, 0, 0, size, 0, 0, 0, 0, 0, 0, 0, width - 1),
                  "left": (size, 0, 0, 0, 0, height - 1, 0, 0, 0, 0, 0, 0),
                  "right": (0, size, 0, 0, 0, 0, 0, height - 1, 0, 0, 0, 0)}[edge]
        desktop.run("xprop", "-id", str(window), "-f", "_NET_WM_STRUT_PARTIAL", "32c", "-set",
                    "_NET_WM_STRUT_PARTIAL", ",".join(map(str, struts)))
        wait_until(lambda: work_area() != before, "the work area to leave the panel out")

    def window(self):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname",
                                 "huebrookpanel"], capture_output=True, text=True)
        return next(iter(int(w) for w in result.stdout.split()), None)

    def close(self):
        self.process.terminate()
        self.process.wait(desktop.TIMEOUT)


class PlaceTest(unittest.TestCase):
    def setUp(self):
        if desktop.options.xft_dpi:
            subprocess.run(["xrdb", "-merge"], input="Xft.dpi: %d\n" % desktop.options.xft_dpi,
                           text=True, check=True)
        self.panel = None
        if desktop.options.panel:
            edge, size = desktop.options.panel.split(":")
            self.panel = Panel(edge, int(size))
        environment = dict(os.environ)
        if desktop.options.scale:
            environment["QT_SCALE_FACTOR"] = desktop.options.scale
        self.process = subprocess.Popen([desktop.options.program], env=environment)

    def tearDown(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(desktop.TIMEOUT)
        if self.panel:
            self.panel.close()
        if desktop.options.xft_dpi:
            subprocess.run(["xrdb", "-remove"], input="Xft.dpi\n", text=True, check=False)

    def frame(self, window):
        left, right, top, bottom = desktop.frame_extents(window)
        x, y, width, height = desktop.window_geometry(window)
        return x - left, y - top, left + width + right, top + height + bottom

    def test_the_frame_is_at_its_designed_place_or_moved_in_just_far_enough(self):
        window = wait_until(lambda: next(iter(desktop.visible_windows("Huebrook")), None),
                            "the window")
        # Framed: the window manager has put the frame around it.
        wait_until(lambda: "=" in desktop.window_property(window, "_NET_FRAME_EXTENTS"),
                   "the frame")
        frame = self.frame(window)
        area = work_area()
        print("place: screen %dx%d, work area %s, frame %s" % (*screen_size(), area, frame))
        width, height = frame[2:]
        if desktop.options.expect == "designed":
            self.assertEqual(frame[:2], DESIGNED, "the frame stays where it was designed")
        else:
            self.assertNotEqual(frame[:2], DESIGNED, "this screen cannot take it there")
        self.assertEqual(frame[:2], move_into((*DESIGNED, width, height), area))
        # Its top-left corner, with the caption's icon, is always on the work
        # area; all of it wherever it fits.
        self.assertGreaterEqual(frame[0], area[0])
        self.assertGreaterEqual(frame[1], area[1])
        if width <= area[2]:
            self.assertLessEqual(frame[0] + width, area[0] + area[2])
        if height <= area[3]:
            self.assertLessEqual(frame[1] + height, area[1] + area[3])

        # The place holds once the program runs, and closing the window ends it.
        desktop.activate(window)
        self.assertEqual(self.frame(window), frame)
        desktop.key("alt+F4")
        self.assertEqual(self.process.wait(desktop.TIMEOUT), 0)


if __name__ == "__main__":
    desktop.main({"--program": desktop.PATH_OPTION,
                  "--expect": {"choices": ("designed", "moved"), "required": True},
                  "--xft-dpi": {"type": int},
                  "--scale": {},
                  "--panel": {}},
                 accessibility=False)
