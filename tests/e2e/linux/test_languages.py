"""End-to-end tests of the Linux program in the user's language: the real
executable started under a locale, as a desktop session starts it, driven
by real input events (xdotool) and read from outside through accessibility
and the screen.

    test_languages.py --program PATH [unittest arguments]

With HUEBROOK_SCREENSHOTS set to a folder, the window with its field's
German context menu is saved there as linux-menu-de.png.
"""

import os
import re
import unittest

import desktop
from desktop import wait_until


NAMED = ["ScrollBar1", "Edit1", "ScrollBar2", "Edit2", "ScrollBar3", "Edit3",
         "Label4", "Edit4", "Edit5"]


def names(red, green, blue, colour, hex_code, value):
    """What each named control is called, in the order of NAMED."""
    return [red, red, green, green, blue, blue, colour, hex_code, value]


ENGLISH = names("Red", "Green", "Blue", "Colour", "Hex code", "Colour value")
GERMAN = names("Rot", "Grün", "Blau", "Farbe", "Hex-Code", "Farbwert")

# Variables of the user's language; each test sets its own.
LANGUAGE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")


class Program(desktop.Mixer):
    """The program started under the given language variables."""

    def __init__(self, **language):
        env = {k: v for k, v in os.environ.items() if k not in LANGUAGE_VARIABLES}
        env.update(language)
        super().__init__(desktop.options.program, env=env)

    def ready(self):
        desktop.activate(self.window)

    def names(self):
        return [self.controls[name].name for name in NAMED]

    def focus(self, name):
        """Tab until `name` has the focus."""
        for _ in range(len(desktop.ORDER)):
            if "focused" in desktop.states(self.controls[name]):
                return
            desktop.key("Tab")
            desktop.pump(0.05)
        wait_until(lambda: "focused" in desktop.states(self.controls[name]),
                   "the focus on " + name)

    def set_red(self, value):
        self.focus("Edit1")
        desktop.key("ctrl+a")
        desktop.type_text(str(value))
        wait_until(lambda: self.value("ScrollBar1") == value, "red at %d" % value)

    def click_track(self, fraction):
        """A click on ScrollBar1's track, at that fraction of its width."""
        x, y, width, height = self.rect("ScrollBar1")
        desktop.click(x + int(width * fraction), y + height // 2)

    def open_menu(self, name):
        """Right-clicks a control and gives its context menu's X window."""
        before = set(self.menus())
        x, y, width, height = self.rect(name)
        point = (x + width // 2, y + height // 2)
        desktop.run("xdotool", "mousemove", "--sync", str(point[0]), str(point[1]),
                    "click", "3")
        menu = wait_until(lambda: next(iter(set(self.menus()) - before), None),
                          "the context menu of " + name)
        return menu, point

    @staticmethod
    def menus():
        """Mapped override-redirect windows: menus and other popups."""
        found = []
        for window in desktop.run("xdotool", "search", "--onlyvisible", "--class", "").split():
            info = desktop.run("xwininfo", "-id", window)
            if re.search(r"Override Redirect State: yes", info):
                found.append(int(window))
        return found


class LanguageTest(unittest.TestCase):
    def start(self, **language):
        program = Program(**language)
        self.addCleanup(program.close)
        return program

    def expect_left_to_right(self, m):
        """The window as designed: fields to the right of their bars, and the
        bars running from 0 at the left end to 255 at the right."""
        bar = m.rect("ScrollBar1")
        self.assertLess(m.rect("Label1")[0], bar[0])
        self.assertGreater(m.rect("Edit1")[0], bar[0] + bar[2] - 1)
        m.set_red(128)
        m.click_track(0.1)  # near the left end: a page toward 0
        wait_until(lambda: m.value("ScrollBar1") == 112, "a page down to 112")
        m.focus("ScrollBar1")
        desktop.key("Right")
        wait_until(lambda: m.value("ScrollBar1") == 113, "Right to 113")
        desktop.key("End")
        wait_until(lambda: m.value("ScrollBar1") == 255, "End to 255")
        # On the thumb, which End put at the right end: nothing moves.
        m.click_track(0.9)
        desktop.pump(0.3)
        self.assertEqual(m.value("ScrollBar1"), 255)
        m.click_track(0.1)
        wait_until(lambda: m.value("ScrollBar1") == 239, "a page down to 239")

    def test_german_names_and_qts_german_menus_left_to_right(self):
        m = self.start(LANG="de_DE.UTF-8")
        self.assertEqual(m.names(), GERMAN)
        self.assertIn('"Huebrook"', desktop.window_property(m.window, "WM_NAME"))
        # The field's menu is Qt's German one: "a" is the mnemonic of
        # "&Ausschneiden" (cut), which the English menu does not have.
        m.set_red(123)
        desktop.key("ctrl+a")
        menu, point = m.open_menu("Edit1")
        x, _, _, _ = desktop.window_geometry(menu)
        self.assertGreaterEqual(x, point[0] - 2, "the menu opens to the right of the pointer")
        folder = os.environ.get("HUEBROOK_SCREENSHOTS")
        if folder:
            self.save(m, menu, os.path.join(folder, "linux-menu-de.png"))
        desktop.key("a")
        # The emptied field sets its bar to 0, which writes "0" back.
        wait_until(lambda: m.value("ScrollBar1") == 0 and m.text("Edit1") == "0",
                   "the field's text cut by the German menu")
        wait_until(lambda: not (set(m.menus()) & {menu}), "the menu to close")
        self.expect_left_to_right(m)

    def test_arabic_keeps_the_window_left_to_right(self):
        m = self.start(LANG="ar_EG.UTF-8")
        # No Arabic catalogue of ours: the names stay English.
        self.assertEqual(m.names(), ENGLISH)
        menu, point = m.open_menu("Edit1")
        x, _, _, _ = desktop.window_geometry(menu)
        self.assertGreaterEqual(x, point[0] - 2, "the menu opens to the right of the pointer")
        desktop.key("Escape")
        wait_until(lambda: not (set(m.menus()) & {menu}), "the menu to close")
        self.expect_left_to_right(m)

    def test_the_names_follow_the_users_languages(self):
        cases = [
            ({"LANG": "fr_FR.UTF-8"}, "Rouge"),
            ({"LANG": "pt_BR.UTF-8"}, "Vermelho"),
            ({"LANG": "pt_PT.UTF-8"}, "Red"),  # Brazil's words are not Portugal's
            ({"LANG": "zh_CN.UTF-8"}, "红色"),
            ({"LANG": "zh_TW.UTF-8"}, "Red"),  # nor Simplified Chinese Taiwan's
            ({"LANG": "ja_JP.UTF-8"}, "赤"),
            # LANGUAGE and LC_MESSAGES come before LANG, as on a desktop.
            ({"LANGUAGE": "eo:it:de", "LANG": "de_DE.UTF-8"}, "Rosso"),
            ({"LC_MESSAGES": "es_ES.UTF-8", "LANG": "de_DE.UTF-8"}, "Rojo"),
            ({"LANGUAGE": "en_GB:de", "LANG": "de_DE.UTF-8"}, "Red"),
            ({"LANG": "sw_KE.UTF-8"}, "Red"),  # a language not shipped
            ({"LANG": "C.UTF-8"}, "Red"),
        ]
        for language, red in cases:
            with self.subTest(language):
                m = Program(**language)
                try:
                    self.assertEqual(m.controls["ScrollBar1"].name, red)
                    self.assertEqual(m.controls["Edit1"].name, red)
                finally:
                    m.close()

    def save(self, m, menu, path):
        """The window's frame and the menu beside it."""
        left, _, top, _ = desktop.frame_extents(m.window)
        wx, wy, ww, wh = desktop.window_geometry(m.window)
        mx, my, mw, mh = desktop.window_geometry(menu)
        x0, y0 = min(wx - left, mx) - 8, min(wy - top, my) - 8
        x1, y1 = max(wx + ww, mx + mw) + 8, max(wy + wh, my + mh) + 8
        desktop.Screenshot().save_crop(path, x0, y0, x1 - x0, y1 - y0)


if __name__ == "__main__":
    desktop.main({"--program": desktop.PATH_OPTION})
