"""What a person at an X desktop does and sees, for end-to-end tests.

Input goes through xdotool (the XTEST extension, as from a real keyboard
and mouse); what the window shows is read from outside the program: pixels
from a screenshot, window properties through xprop and xwininfo, and widget
texts and values through accessibility (AT-SPI), which is only read here.
"""

import os
import re
import subprocess
import tempfile
import time

import pyatspi
from gi.repository import GLib

# Long enough for a machine busy with other builds; spent only when the
# awaited event does not come.
TIMEOUT = 30.0


def pump(seconds):
    """Waits while answering the accessibility bus: a program that starts
    asks every accessibility client a question, and blocks until it is
    answered."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        left = deadline - time.monotonic()
        if left <= 0:
            return
        time.sleep(min(left, 0.01))


def wait_until(condition, what, timeout=TIMEOUT):
    """Polls `condition` until it gives a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        pump(0.02)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


# ---- input ----

def key(*keys):
    run("xdotool", "key", "--delay", "30", *keys)


def type_text(text):
    run("xdotool", "type", "--delay", "30", text)


def click(x, y):
    run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")


def press_at(x, y):
    run("xdotool", "mousemove", "--sync", str(x), str(y), "mousedown", "1")


def move_to(x, y):
    run("xdotool", "mousemove", "--sync", str(x), str(y))


def release():
    run("xdotool", "mouseup", "1")


def set_clipboard(text):
    # xclip keeps serving the selection until another program takes it.
    subprocess.run(["xclip", "-selection", "clipboard", "-in"], input=text, text=True,
                   check=True)


# ---- windows ----

def visible_windows(name):
    """X windows of that exact name that are mapped."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                             "^" + re.escape(name) + "$"], capture_output=True, text=True)
    return [int(w) for w in result.stdout.split()]


def visible_window_count():
    """How many X windows are mapped, to see a menu without a name appear."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", ""],
                            capture_output=True, text=True)
    return len(result.stdout.split())


def window_geometry(window):
    """The client area on the screen: x, y, width, height."""
    info = run("xwininfo", "-id", str(window))
    get = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
    return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"),
            get("Height"))


def window_property(window, name):
    return run("xprop", "-id", str(window), name)


def frame_extents(window):
    """Left, right, top, bottom of the window manager's frame."""
    text = window_property(window, "_NET_FRAME_EXTENTS")
    return tuple(int(n) for n in re.findall(r"\d+", text.split("=", 1)[1]))


def active_window():
    """The window the window manager has given the focus, as it says."""
    text = run("xprop", "-root", "_NET_ACTIVE_WINDOW")
    match = re.search(r"window id # (0x[0-9a-f]+)", text)
    return int(match.group(1), 16) if match else None


def activate(window):
    """Makes `window` the window manager's active one, as a click on it would.
    A window manager may leave a new window unfocused when it cannot tell
    that the user asked for it (a program started by a script)."""
    if active_window() != window:
        run("xdotool", "windowactivate", "--sync", str(window))
    wait_until(lambda: active_window() == window, "the window to be active")


def window_state(window):
    text = window_property(window, "WM_STATE")
    match = re.search(r"window state: (\w+)", text)
    return match.group(1) if match else None


# ---- pixels ----

class Screenshot:
    """The whole screen once; pixels read from it."""

    def __init__(self):
        handle, self.path = tempfile.mkstemp(suffix=".ppm")
        os.close(handle)
        run("import", "-window", "root", "-depth", "8", self.path)
        with open(self.path, "rb") as f:
            data = f.read()
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        self.width = int(header.group(1))
        self.pixels = data[header.end():]

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.pixels[at:at + 3])

    def save_crop(self, path, x, y, width, height):
        run("convert", self.path, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
            path)

    def __del__(self):
        os.unlink(self.path)


# ---- accessibility ----

def accessible_application(pid):
    """The AT-SPI application object of process `pid`."""
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:  # an application that went away meanwhile
                continue
        return None
    return wait_until(find, "the program on the accessibility bus")


def start_accessibility_registry():
    # Touching the registry starts the accessibility bus, which a program
    # must find when it starts.
    pyatspi.Registry.getDesktop(0).childCount


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def text_of(accessible):
    """The text shown, empty for an object without text (an icon)."""
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return ""



def selection_of(accessible):
    text = accessible.queryText()
    if text.getNSelections() == 0:
        return None
    return tuple(text.getSelection(0))


def value_of(accessible):
    return int(round(accessible.queryValue().currentValue))


def extents(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def descendants(accessible, role):
    found = []
    for child in accessible:
        if child is None:
            continue
        if child.getRole() == role:
            found.append(child)
        found.extend(descendants(child, role))
    return found
