"""End-to-end tests of the Linux program's look on a desktop: its colours
from the desktop's palette, the focus cue of a scroll bar, the readouts shown
whole, the scroll bars under the platform theme, and the whole window,
its text and its icon at a scale factor. Checked from outside, by pixels.

    test_look.py --program PATH --icons DIR --theme THEME --scale FACTOR
                 [unittest arguments]

THEME is the desktop whose palette Qt programs take:
  none       no platform theme (QT_QPA_PLATFORMTHEME unset): Fusion's palette
  gtk3       a GNOME desktop with qt6-gtk-platformtheme and the Adwaita theme
  gtk3-dark  the same with Adwaita's dark variant
  kde-dark   a Plasma desktop in Breeze Dark: Qt's own KDE theme reads the
             colours from kdeglobals, where the user has also asked for a
             left click in a track to jump there
  qt6ct      the qt6ct platform theme with its "darker" colours and the
             "Windows" style chosen, whose window and button colours differ
FACTOR is QT_SCALE_FACTOR, as desktops set it for Qt programs. DIR holds the
window icon as the build rendered it, huebrook-<size>.png.
"""

import atexit
import os
import shutil
import subprocess
import tempfile
import unittest

import desktop
import test_huebrook
from desktop import (CLIENT, ORDER, PATH_OPTION, ROWS, TAB_STOPS, Mixer, scaled, scaled_rect,
                     wait_until)

# What a Qt 6.4 program in the Fusion style shows under each desktop: the
# window's ground (which is also the button face), the fields' ground, the
# text, the highlight.
PALETTES = {
    "none": {"window": (239, 239, 239), "base": (255, 255, 255), "text": (0, 0, 0),
             "highlight": (48, 140, 198)},
    "gtk3": {"window": (239, 239, 239), "base": (255, 255, 255), "text": (0, 0, 0),
             "highlight": (48, 140, 198)},
    "gtk3-dark": {"window": (50, 50, 50), "base": (36, 36, 36), "text": (240, 240, 240),
                  "highlight": (48, 140, 198)},
    "kde-dark": {"window": (49, 54, 59), "base": (35, 38, 41), "text": (252, 252, 252),
                 "highlight": (61, 174, 233)},
    "qt6ct": {"window": (34, 32, 32), "base": (61, 61, 61), "text": (255, 255, 255),
              "highlight": (18, 96, 138)},
}
ENVIRONMENTS = {
    "none": {},
    "gtk3": {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita"},
    "gtk3-dark": {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"},
    "kde-dark": {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5",
                 "KDE_FULL_SESSION": "true"},
    "qt6ct": {"QT_QPA_PLATFORMTHEME": "qt6ct"},
}
QT6CT = """[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Windows
"""
# Breeze Dark's colours as Plasma writes them into kdeglobals.
KDEGLOBALS = desktop.kdeglobals("BreezeDark", window="49,54,59", view="35,38,41",
                                selection="61,174,233", text="252,252,252",
                                selected_text="252,252,252",
                                more="\n[KDE]\nScrollbarLeftClickNavigatesByPage=false\n")
MARKERS = {"Label1": (255, 0, 0), "Label2": (0, 128, 0), "Label3": (0, 0, 255)}
LONGEST = {"Edit1": "255", "Edit2": "255", "Edit3": "255", "Edit4": "FFFFFF",
           "Edit5": "16777215"}
# The pinned font's digits and capitals are half its 12-pixel height wide.
ADVANCE = 6


def palette():
    return PALETTES[desktop.options.theme]


def device(value):
    """A logical length in the screen's pixels."""
    return int(value * desktop.options.scale + 0.5)


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


class ScreenMixer(Mixer):
    """The program, with its controls' rectangles in the screen's pixels.
    Accessibility gives them in Qt's logical pixels; the client area's origin
    and size come from the X server, in the screen's."""

    def rect(self, name):
        fx, fy, _, _ = desktop.extents(self.frame)
        x, y, width, height = desktop.extents(self.controls[name])
        cx, cy, _, _ = self.client()
        left, top = device(x - fx), device(y - fy)
        return (cx + left, cy + top, device(x - fx + width) - left,
                device(y - fy + height) - top)

    def type_channels(self, red, green, blue):
        desktop.key("Tab")
        desktop.type_text(str(red))
        desktop.key("Tab", "Tab")
        desktop.type_text(str(green))
        desktop.key("Tab", "Tab")
        desktop.type_text(str(blue))
        self.settle_on(red, green, blue)


class LookCase(unittest.TestCase):
    def setUp(self):
        self.mixer = ScreenMixer(desktop.options.program)

    def tearDown(self):
        self.mixer.close()

    def bounds_of(self, shot, rgb, within):
        """The smallest rectangle holding every pixel of exactly `rgb` inside
        `within` (x, y, width, height), or None."""
        x0, y0, width, height = within
        found = None
        for y in range(y0, y0 + height):
            for x in range(x0, x0 + width):
                if shot.pixel(x, y) == rgb:
                    if found is None:
                        found = [x, y, x, y]
                    else:
                        found = [min(found[0], x), min(found[1], y), max(found[2], x),
                                 max(found[3], y)]
        if found is None:
            return None
        return found[0], found[1], found[2] - found[0] + 1, found[3] - found[1] + 1

    def focus(self, name):
        """Tabs to the tab stop `name`, one stop at a time."""
        m = self.mixer
        for _ in range(len(TAB_STOPS)):
            was = m.focused()
            if was == name:
                return
            desktop.key("Tab")
            wait_until(lambda: m.focused() not in (was, None), "the focus to move on")
        self.assertEqual(m.focused(), name)


class PaletteTest(LookCase):
    def test_window_fields_and_text_follow_the_desktop_palette(self):
        m = self.mixer
        m.type_channels(10, 20, 30)
        desktop.key("Tab")  # to ScrollBar1, so no caret is drawn in a field
        wait_until(lambda: m.focused() == "ScrollBar1", "the focus on ScrollBar1")
        shot = desktop.Screenshot()
        colours = palette()
        cx, cy, _, _ = m.client()
        self.assertEqual(shot.pixel(cx + 2, cy + 2), colours["window"])
        for name in ("Edit1", "Edit4", "Edit5"):
            with self.subTest(name):
                x, y, width, height = m.rect(name)
                # Inside the frame, right of the text.
                self.assertEqual(shot.pixel(x + width - device(6), y + height // 2),
                                 colours["base"])
                # The digits are drawn in the palette's text colour.
                ink = [shot.pixel(px, py) for py in range(y, y + height)
                       for px in range(x + device(3), x + device(20))]
                self.assertLessEqual(min(distance(p, colours["text"]) for p in ink), 24)

    def test_swatch_and_markers_keep_their_exact_colours(self):
        m = self.mixer
        m.type_channels(1, 2, 3)
        shot = desktop.Screenshot()
        cx, cy, width, height = m.client()
        for name, rgb in [*MARKERS.items(), ("Label4", (1, 2, 3))]:
            with self.subTest(name):
                # Every pixel of the colour in the window is the control's,
                # and it fills the control's rectangle.
                self.assertEqual(self.bounds_of(shot, rgb, (cx, cy, width, height)),
                                 m.rect(name))


    def test_start_and_mixing_255_128_0(self):
        m = self.mixer
        m.settle_on(0, 0, 0)
        start = desktop.Screenshot()
        self.assertEqual(start.pixel(*m.centre("Label4")), (0, 0, 0))
        m.type_channels(255, 128, 0)
        mixed = desktop.Screenshot()
        self.assertEqual(mixed.pixel(*m.centre("Label4")), (255, 128, 0))
        # HUEBROOK_SCREENSHOTS: the pictures of the README, on a dark desktop.
        folder = os.environ.get("HUEBROOK_SCREENSHOTS")
        if folder and (desktop.options.theme, desktop.options.scale) == ("gtk3-dark", 1):
            for shot, picture in ((start, "linux-dark-start.png"),
                                  (mixed, "linux-dark-mixed.png")):
                shot.save_window(m.window, os.path.join(folder, picture))


class FocusCueTest(LookCase):
    def cue_on(self, shot, name):
        """Whether the bar's edge is drawn in the highlight colour all round."""
        x, y, width, height = self.mixer.rect(name)
        cue = palette()["highlight"]
        edge = [(x + width // 2, y), (x + width // 2, y + height - 1), (x, y + height // 2),
                (x + width - 1, y + height // 2), (x + width // 3, y + 1)]
        return all(shot.pixel(*p) == cue for p in edge)

    def test_the_focused_scroll_bar_alone_shows_the_cue_and_it_leaves_with_the_focus(self):
        m = self.mixer
        bars = [bar for bar, _, _ in ROWS]
        for focused in ["ScrollBar1", "Edit1", "ScrollBar2", "Edit2", "ScrollBar3"]:
            with self.subTest(focused):
                self.focus(focused)
                shot = wait_until(
                    lambda: (lambda s: s if self.cue_on(s, focused) == focused.startswith("S")
                             else None)(desktop.Screenshot()), "the cue to be painted")
                for bar in bars:
                    self.assertEqual(self.cue_on(shot, bar), bar == focused, bar)
        # The cue marks the whole bar: its highlighted pixels span its rectangle.
        shot = desktop.Screenshot()
        self.assertEqual(self.bounds_of(shot, palette()["highlight"], m.rect("ScrollBar3")),
                         m.rect("ScrollBar3"))

    def test_the_cue_leaves_while_another_window_is_active_and_comes_back(self):
        m = self.mixer
        wait_until(lambda: self.cue_on(desktop.Screenshot(), "ScrollBar1"), "the cue")
        # Another program's window, away from the mixer's.
        other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "other window"])
        try:
            window = wait_until(lambda: next(iter(desktop.visible_windows("xmessage")), None),
                                "the other window")
            desktop.activate(window)
            wait_until(lambda: not self.cue_on(desktop.Screenshot(), "ScrollBar1"),
                       "the cue to leave")
            desktop.activate(m.window)
            wait_until(lambda: self.cue_on(desktop.Screenshot(), "ScrollBar1"),
                       "the cue to come back")
            self.assertEqual(m.focused(), "ScrollBar1")
        finally:
            other.kill()
            other.wait()


class MiddleClickTest(LookCase):
    def test_a_middle_click_in_the_track_moves_the_thumb_there_as_on_linux_desktops(self):
        m = self.mixer
        x, y, width, height = m.rect("ScrollBar2")
        desktop.run("xdotool", "mousemove", "--sync", str(x + width * 3 // 4),
                    str(y + height // 2), "click", "2")
        red, green, blue = m.settle()
        self.assertEqual((red, blue), (0, 0))
        # Three quarters along the track, give or take the thumb's and the
        # arrows' share.
        self.assertGreater(green, 160)
        self.assertLess(green, 230)


class ReadoutTest(LookCase):
    """The longest text of every field is on the screen whole."""

    def ink_columns(self, shot, name):
        """The columns inside the field's frame where its text has pixels."""
        x, y, width, height = self.mixer.rect(name)
        base = palette()["base"]
        frame = device(2)
        columns = []
        for px in range(x + frame, x + width - frame):
            if any(distance(shot.pixel(px, py), base) > 60
                   for py in range(y + frame, y + height - frame)):
                columns.append(px - x)
        return columns

    def shown_whole(self, shot, name):
        text = LONGEST[name]
        _, _, width, _ = self.mixer.rect(name)
        columns = self.ink_columns(shot, name)
        self.assertTrue(columns, name)
        first, last = columns[0], columns[-1]
        # The first character starts at the field's left margin (frame and
        # the line edit's two pixels), not scrolled out to the left...
        self.assertLessEqual(first, device(1 + 2 + 2), name)
        # ...the text is as wide as all its characters...
        self.assertGreaterEqual(last - first + 1, device((len(text) - 1) * ADVANCE), name)
        # ...and its last one ends before the right frame.
        self.assertLess(last, width - device(2), name)
        return columns

    def test_the_longest_texts_show_whole_and_home_or_end_scroll_nothing(self):
        m = self.mixer
        m.type_channels(255, 255, 255)
        self.assertEqual((m.text("Edit4"), m.text("Edit5")), ("FFFFFF", "16777215"))
        desktop.key("Tab")  # no caret in any field
        wait_until(lambda: m.focused() == "ScrollBar1", "the focus on ScrollBar1")
        shot = desktop.Screenshot()
        for name in LONGEST:
            with self.subTest(name):
                self.shown_whole(shot, name)
        # A field scrolls only a text wider than it: Home and End then show
        # different parts. Whole, both show the same pixels.
        number = 0
        for name in ("Edit5", "Edit4", "Edit1"):
            before = self.crop(shot, m.rect(name))
            _, _, width, _ = m.rect(name)
            for key in ("End", "Home", "End"):
                with self.subTest(name=name, key=key):
                    # xdotool waits for the pointer to move: each click is elsewhere.
                    number += 1
                    m.click(name, dx=width // 2 + number % 3)
                    wait_until(lambda: m.focused() == name, "the focus on " + name)
                    desktop.key(key)
                    desktop.key("Tab")  # the field keeps its scroll, loses its caret
                    wait_until(lambda: m.focused() not in (name, None), "the focus to leave")
                    # Repainted without its caret, it shows what it showed before.
                    after = wait_until(
                        lambda: (lambda s: s if self.crop(s, m.rect(name)) == before else None)(
                            desktop.Screenshot()), name + " to show its whole text again")
                    self.shown_whole(after, name)

    def crop(self, shot, rect):
        x, y, width, height = rect
        return [shot.pixel(px, py) for py in range(y, y + height) for px in range(x, x + width)]


class ThemeScrollBarTest(test_huebrook.ScrollBarTest):
    """Arrows step 1, the track pages 16 without jumping to the click, the
    thumb drags live, the keys step: under the desktop's platform theme."""

    @classmethod
    def setUpClass(cls):
        if (desktop.options.theme, desktop.options.scale) == ("none", 1):
            raise unittest.SkipTest("e2e_linux steps the bars on this desktop")

    def setUp(self):
        self.mixer = ScreenMixer(desktop.options.program)

    def test_a_click_far_along_the_track_pages_and_does_not_jump(self):
        m = self.mixer
        x, y, width, height = m.rect("ScrollBar1")
        for number, red in enumerate((16, 32, 48)):
            desktop.click(x + width - device(30) - number, y + height // 2)
            m.settle_on(red, 0, 0)


class ScaleTest(LookCase):
    """At the scale factor, every control where the layout puts it, in the
    screen's pixels."""

    def designed(self, name):
        """Where the scaled layout puts a control on the screen."""
        cx, cy, _, _ = self.mixer.client()
        left, top, width, height = scaled_rect(name)
        return (cx + device(left), cy + device(top), device(left + width) - device(left),
                device(top + height) - device(top))

    def test_fields_and_bars_drawn_on_the_screen_fill_their_designed_rectangles(self):
        m = self.mixer
        m.settle_on(0, 0, 0)
        shot = desktop.Screenshot()
        ground = palette()["window"]
        for name in ORDER:
            if not name.startswith(("Edit", "ScrollBar")):
                continue
            with self.subTest(name):
                # Every pixel that is not the window's ground, a little beyond
                # the rectangle on each side (less than the gap to the next
                # control), lies inside it and reaches its edges.
                x, y, width, height = self.designed(name)
                pad = 2
                found = None
                for py in range(y - pad, y + height + pad):
                    for px in range(x - pad, x + width + pad):
                        if shot.pixel(px, py) != ground:
                            found = ([px, py, px, py] if found is None else
                                     [min(found[0], px), min(found[1], py),
                                      max(found[2], px), max(found[3], py)])
                self.assertIsNotNone(found)
                self.assertEqual((found[0], found[1], found[2] - found[0] + 1,
                                  found[3] - found[1] + 1), (x, y, width, height))

    def test_the_client_area_and_every_control_scale(self):
        m = self.mixer
        _, _, width, height = m.client()
        self.assertEqual((width, height),
                         (device(scaled(CLIENT[0])),
                          device(scaled(CLIENT[1]))))
        cx, cy, _, _ = m.client()
        for name in ORDER:
            with self.subTest(name):
                x, y, w, h = m.rect(name)
                left, top, lw, lh = scaled_rect(name)
                expected = (device(left), device(top), device(left + lw) - device(left),
                            device(top + lh) - device(top))
                self.assertEqual((x - cx, y - cy, w, h), expected)

    def test_bars_found_by_their_cue_and_swatches_by_colour_are_where_the_layout_puts_them(self):
        m = self.mixer
        m.type_channels(1, 2, 3)
        cx, cy, width, height = m.client()
        shot = desktop.Screenshot()
        for name, rgb in [*MARKERS.items(), ("Label4", (1, 2, 3))]:
            with self.subTest(name):
                self.assertEqual(self.bounds_of(shot, rgb, (cx, cy, width, height)),
                                 self.designed(name))
        for bar, _, _ in ROWS:
            with self.subTest(bar):
                self.focus(bar)
                # The cue is painted after the focus moves.
                wait_until(lambda: self.bounds_of(desktop.Screenshot(), palette()["highlight"],
                                                  (cx, cy, width, height)) == self.designed(bar),
                           "the cue around " + bar)

    def test_text_is_drawn_at_the_screens_resolution(self):
        m = self.mixer
        m.type_channels(255, 255, 255)
        desktop.key("Tab")
        wait_until(lambda: m.focused() == "ScrollBar1", "the focus on ScrollBar1")
        shot = desktop.Screenshot()
        x, y, width, height = m.rect("Edit5")
        rows = [[shot.pixel(px, py) for px in range(x, x + width)] for py in range(y, y + height)]
        if desktop.options.scale == 1:
            return
        # Text drawn at 12 pixels and enlarged would repeat every column and
        # row in pairs (at 2) or every other one (at 1.5); drawn at the
        # screen's resolution, neighbouring columns differ all over.
        columns = list(zip(*rows))
        distinct = sum(1 for a, b in zip(columns, columns[1:]) if a != b)
        self.assertGreater(distinct, len(columns) * 0.6)
        # And the digits are as tall as the font's height in screen pixels.
        base = palette()["base"]
        inked = [i for i, row in enumerate(rows) if any(distance(p, base) > 60 for p in row[
            device(3):width - device(3)])]
        self.assertGreaterEqual(inked[-1] - inked[0] + 1, device(8))


class IconTest(LookCase):
    def window_icons(self):
        """The window's icons as the window manager reads them: size -> ARGB."""
        text = desktop.run("xprop", "-id", str(self.mixer.window), "-notype", "-f",
                           "_NET_WM_ICON", "32c", "_NET_WM_ICON")
        numbers = [int(n) for n in text.split("=", 1)[1].replace(",", " ").split()]
        icons = {}
        while numbers:
            width, height = numbers[0], numbers[1]
            icons[width] = numbers[2:2 + width * height]
            self.assertEqual(width, height)
            numbers = numbers[2 + width * height:]
        return icons

    def rendered(self, size):
        """The build's rendering at `size`, as ARGB numbers, or None."""
        if size == 32:
            path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "resources", "huebrook.xpm")
        else:
            path = os.path.join(desktop.options.icons, "huebrook-%d.png" % size)
        if not os.path.exists(path):
            return None
        data = subprocess.run(["convert", path, "rgba:-"], check=True,
                              capture_output=True).stdout
        pixels = []
        for at in range(0, len(data), 4):
            r, g, b, a = data[at:at + 4]
            pixels.append(0 if a == 0 else a << 24 | r << 16 | g << 8 | b)
        return pixels

    def test_the_window_icon_is_sharp_at_the_sizes_the_desktop_is_offered(self):
        icons = self.window_icons()
        # The common sizes of desktop icons, in the screen's pixels.
        wanted = {device(s) for s in (16, 32, 64)}
        self.assertLessEqual(wanted, set(icons))
        for size in sorted(wanted):
            with self.subTest(size=size):
                shown = [0 if p >> 24 == 0 else p for p in icons[size]]
                self.assertEqual(shown, self.rendered(size))


def set_desktop(options):
    """This process's environment as the desktop sets it for its programs."""
    for name in ("QT_QPA_PLATFORMTHEME", "GTK_THEME", "QT_SCALE_FACTOR", "QT_STYLE_OVERRIDE",
                 "XDG_CURRENT_DESKTOP", "KDE_SESSION_VERSION", "KDE_FULL_SESSION"):
        os.environ.pop(name, None)
    os.environ.update(ENVIRONMENTS[options.theme])
    settings = {"kde-dark": ("kdeglobals", KDEGLOBALS), "qt6ct": ("qt6ct/qt6ct.conf", QT6CT)}
    if options.theme in settings:
        config = tempfile.mkdtemp()
        atexit.register(shutil.rmtree, config, True)
        path, text = settings[options.theme]
        os.makedirs(os.path.dirname(os.path.join(config, path)), exist_ok=True)
        with open(os.path.join(config, path), "w") as f:
            f.write(text)
        os.environ["XDG_CONFIG_HOME"] = config
    if options.scale != 1:
        os.environ["QT_SCALE_FACTOR"] = str(options.scale)


if __name__ == "__main__":
    desktop.main({"--program": PATH_OPTION, "--icons": PATH_OPTION,
                  "--theme": {"choices": sorted(PALETTES), "default": "none"},
                  "--scale": {"type": float, "default": 1.0}},
                 prepare=set_desktop)
