"""What a person at an X desktop does and sees, for end-to-end tests.

Input goes through xdotool (the XTEST extension, as from a real keyboard
and mouse); what the window shows is read from outside the program: pixels
from a screenshot, window properties through xprop and xwininfo, and widget
texts and values through accessibility (AT-SPI), which is only read here.

Also what every desktop test script shares: the mixer's layout as
designed, `Mixer` (one running program and what it shows), and `main()`,
which reads a script's options into `options` and runs its tests. A script:

    class SomeTest(unittest.TestCase):
        def setUp(self):
            self.mixer = desktop.Mixer(desktop.options.program)
            self.addCleanup(self.mixer.close)

    if __name__ == "__main__":
        desktop.main({"--program": desktop.PATH_OPTION})
"""

import argparse
import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import pyatspi
from gi.repository import GLib

# Long enough for a machine busy with other builds; spent only when the
# awaited event does not come.
TIMEOUT = 30.0

# The running script's options, once main() has read them.
options = argparse.Namespace()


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

# Commands that write the whole screen as a PPM file to the path given last.
X_SCREEN = ("import", "-window", "root", "-depth", "8")
WAYLAND_SCREEN = ("grim", "-t", "ppm")


class Screenshot:
    """The whole screen once; pixels read from it. `grab` takes it: the X
    screen unless told otherwise."""

    def __init__(self, grab=X_SCREEN):
        handle, self.path = tempfile.mkstemp(suffix=".ppm")
        os.close(handle)
        run(*grab, self.path)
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

    def save_window(self, window, path):
        """Saves X window `window` with its window manager's frame."""
        left, right, top, bottom = frame_extents(window)
        x, y, width, height = window_geometry(window)
        self.save_crop(path, x - left, y - top, width + left + right, height + top + bottom)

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


# ---- the mixer as designed ----

# Each control's rectangle, for a 12-pixel "0" at 96 dots per inch.
DESIGN = {
    "ScrollBar1": (35, 10, 200, 15), "Label1": (5, 10, 20, 15), "Edit1": (245, 7, 36, 20),
    "ScrollBar2": (35, 33, 200, 15), "Label2": (5, 33, 20, 15), "Edit2": (245, 30, 36, 20),
    "ScrollBar3": (35, 56, 200, 15), "Label3": (5, 56, 20, 15), "Edit3": (245, 53, 36, 20),
    "Label4": (5, 80, 100, 20), "Edit4": (115, 80, 55, 20), "Edit5": (180, 80, 55, 20),
}
# The controls in the order accessibility lists the window's children.
ORDER = ["ScrollBar1", "Label1", "Edit1", "ScrollBar2", "Label2", "Edit2",
         "ScrollBar3", "Label3", "Edit3", "Label4", "Edit4", "Edit5"]
CLIENT = (292, 108)
# The pinned font, IPAGothic at 12 pixels, is 13 pixels from line to line.
MEASURED = 13
TAB_STOPS = ["ScrollBar1", "Edit1", "ScrollBar2", "Edit2", "ScrollBar3", "Edit3"]
# Each channel's bar, field and marker.
ROWS = [("ScrollBar1", "Edit1", "Label1"), ("ScrollBar2", "Edit2", "Label2"),
        ("ScrollBar3", "Edit3", "Label3")]


def scaled(value):
    """A designed length in the layout scaled by the font's measured "0"."""
    return int(math.floor(value * MEASURED / 12 + 0.5))


def scaled_rect(name):
    """Where the scaled layout puts a control in the client area. A field
    keeps its designed height plus what the font is taller than designed."""
    left, top, width, height = DESIGN[name]
    x, y = scaled(left), scaled(top)
    if name.startswith("Edit"):
        return x, y, scaled(left + width) - x, height - 12 + MEASURED
    return x, y, scaled(left + width) - x, scaled(top + height) - y


def readouts(red, green, blue):
    """The hex code and the colour value shown for these channels."""
    return "%02X%02X%02X" % (red, green, blue), str(blue * 65536 + green * 256 + red)


def kdeglobals(scheme, window, view, selection, text, selected_text, more=""):
    """A colour scheme as Plasma writes it into kdeglobals, each colour an
    "r,g,b" text: the ground of the window and its buttons, of the fields
    (View) and of a selection, and the text on them; `more` is added as it
    stands."""
    return ("[Colors:Button]\nBackgroundNormal=%s\nForegroundNormal=%s\n\n"
            "[Colors:Selection]\nBackgroundNormal=%s\nForegroundNormal=%s\n\n"
            "[Colors:View]\nBackgroundNormal=%s\nForegroundNormal=%s\n\n"
            "[Colors:Window]\nBackgroundNormal=%s\nForegroundNormal=%s\n\n"
            "[General]\nColorScheme=%s\n%s") % (
                window, text, selection, selected_text, view, text, window, text, scheme, more)


class PrivateX:
    """A private Xvfb with no window manager, for a test that needs an X
    server of its own (to end it, say, or beside another desktop)."""

    def __init__(self):
        # Xvfb picks a free number itself and writes it out once it listens.
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                                        "-noreset"], pass_fds=(write_end,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number.isdigit():
            raise AssertionError("Xvfb did not start")
        self.name = ":" + number

    def pids(self):
        """The processes of the mapped X windows that name theirs."""
        env = dict(os.environ, DISPLAY=self.name)
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], env=env,
                               capture_output=True, text=True).stdout.split()
        pids = set()
        for window in found:
            pid = subprocess.run(["xdotool", "getwindowpid", window], env=env,
                                 capture_output=True, text=True).stdout.strip()
            if pid.isdigit():
                pids.add(int(pid))
        return pids

    def mapped(self, pid):
        """Whether a mapped window of process `pid` is on the server."""
        env = dict(os.environ, DISPLAY=self.name)
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               env=env, capture_output=True, text=True).stdout.split()
        return bool(found)

    def stop(self):
        if self.server.poll() is None:
            self.server.terminate()
        self.server.wait(TIMEOUT)


# ---- the program ----

def start(command, env=None, **popen):
    """Starts a Qt program that answers accessibility from its first moment,
    with `env` (this process's environment unless given)."""
    env = dict(os.environ if env is None else env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    return subprocess.Popen(command, env=env, **popen)


def first_visible_window(name):
    """Waits for a mapped X window of that exact name, and gives it."""
    return wait_until(lambda: next(iter(visible_windows(name)), None),
                      "the window %r" % name)


def accessible_window(pid):
    """The first top-level window of process `pid` on the accessibility bus."""
    app = accessible_application(pid)
    return wait_until(lambda: app[0] if app.childCount else None, "its window")


class Mixer:
    """One running program and what it shows, on an X desktop. A subclass
    for another desktop overrides `environment`, `find_window`, `ready`,
    `client` and `screenshot`."""

    def __init__(self, program, args=(), env=None, stderr=None):
        self.process = start([program, *args], self.environment(env), stderr=stderr)
        try:
            self.window = self.find_window()
            self.frame = accessible_window(self.process.pid)
            children = wait_until(lambda: [c for c in self.frame] if self.frame.childCount == 12
                                  else None, "the twelve controls")
            self.controls = dict(zip(ORDER, children))
            self.ready()
        except BaseException:
            self.close()
            raise

    def environment(self, env):
        return env

    def find_window(self):
        return first_visible_window("Huebrook")

    def ready(self):
        wait_until(lambda: self.focused() == "ScrollBar1", "the focus on ScrollBar1")
        # Keys such as Alt+F4 go to the window manager's active window.
        activate(self.window)

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(TIMEOUT)

    # ---- what the window shows ----
    def client(self):
        """The client area on the screen: x, y, width, height."""
        return window_geometry(self.window)

    def screenshot(self):
        return Screenshot()

    def rect(self, name):
        """A control's rectangle on the screen."""
        fx, fy, _, _ = extents(self.frame)
        x, y, width, height = extents(self.controls[name])
        cx, cy, _, _ = self.client()
        return cx + x - fx, cy + y - fy, width, height

    def centre(self, name):
        x, y, width, height = self.rect(name)
        return x + width // 2, y + height // 2

    def text(self, name):
        return text_of(self.controls[name])

    def value(self, name):
        return value_of(self.controls[name])

    def focused(self):
        for name, control in self.controls.items():
            if "focused" in states(control):
                return name
        return None

    def channels(self):
        return tuple(self.value(bar) for bar, _, _ in ROWS)

    # ---- what a person does ----
    def click(self, name, dx=None):
        x, y, width, height = self.rect(name)
        click(x + (width // 2 if dx is None else dx), y + height // 2)

    def consistent(self):
        """The channels, when every field and readout agrees with them."""
        channels = self.channels()
        fields = tuple(self.text(e) for _, e, _ in ROWS)
        shown = (self.text("Edit4"), self.text("Edit5"))
        if fields == tuple(map(str, channels)) and shown == readouts(*channels):
            return channels
        return None

    def settle(self):
        """Waits until the window agrees with itself and stays so, and gives
        its channels."""
        previous = [None]

        def steady():
            now = self.consistent()
            still = now is not None and now == previous[0]
            previous[0] = now
            return now if still else None
        return wait_until(steady, "the window to settle")

    def shows(self, red, green, blue):
        """Whether the bars, the fields and both readouts show these channels."""
        wanted = (red, green, blue)
        return (self.channels() == wanted and
                tuple(self.text(e) for _, e, _ in ROWS) == tuple(map(str, wanted)) and
                (self.text("Edit4"), self.text("Edit5")) == readouts(*wanted))

    def settle_on(self, red, green, blue):
        """Waits for the window to show these channels, and checks every readout."""
        wait_until(lambda: self.shows(red, green, blue),
                   "the window to show %s" % ((red, green, blue),))


# ---- a test script ----

# An option that names a file: required, made absolute.
PATH_OPTION = {"required": True, "type": os.path.abspath}


def main(arguments, tools=(), prepare=None, accessibility=True):
    """Runs the calling script's tests. `arguments` maps each of its options
    to argparse's keywords; what is read lands in `options`, and the rest of
    the command line goes to unittest. A program in `tools` missing from the
    PATH ends the run with a line saying so; `prepare(options)` may end it
    likewise, or set the environment, before the tests start. With
    `accessibility`, the accessibility bus is started first, as a program
    must find it when it starts."""
    script = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    parser = argparse.ArgumentParser(prog=script)
    for name, keywords in arguments.items():
        parser.add_argument(name, **keywords)
    parsed, rest = parser.parse_known_args()
    vars(options).update(vars(parsed))
    for tool in tools:
        if shutil.which(tool) is None:
            raise SystemExit("%s: %s is missing" % (script, tool))
    if prepare is not None:
        prepare(options)
    if accessibility:
        start_accessibility_registry()
    unittest.main(module="__main__", argv=[sys.argv[0], *rest], verbosity=2)
