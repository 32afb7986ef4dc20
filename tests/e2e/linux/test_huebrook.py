"""End-to-end tests of the Linux program: the real executable on a real X
server with a window manager, driven by real input events, checked from
outside the process.

    test_huebrook.py --program PATH --damaged PATH [unittest arguments]

--damaged is a build of the same program whose built-in window description
is damaged and whose file is named MIXER.EXE. With HUEBROOK_SCREENSHOTS set
to a folder, the window is saved there at start and after mixing.
"""

import os
import unittest

import pyatspi

import desktop
from desktop import (CLIENT, ORDER, PATH_OPTION, ROWS, TAB_STOPS, Mixer, readouts, scaled,
                     scaled_rect, wait_until)

# What assistive technology reads of each control: its name and role. The
# markers are unnamed decoration.
ACCESSIBLE = {
    "ScrollBar1": ("Red", pyatspi.ROLE_SCROLL_BAR), "Edit1": ("Red", pyatspi.ROLE_TEXT),
    "ScrollBar2": ("Green", pyatspi.ROLE_SCROLL_BAR), "Edit2": ("Green", pyatspi.ROLE_TEXT),
    "ScrollBar3": ("Blue", pyatspi.ROLE_SCROLL_BAR), "Edit3": ("Blue", pyatspi.ROLE_TEXT),
    "Label1": ("", pyatspi.ROLE_FILLER), "Label2": ("", pyatspi.ROLE_FILLER),
    "Label3": ("", pyatspi.ROLE_FILLER), "Label4": ("Colour", pyatspi.ROLE_IMAGE),
    "Edit4": ("Hex code", pyatspi.ROLE_TEXT), "Edit5": ("Colour value", pyatspi.ROLE_TEXT),
}


class MixerTest(unittest.TestCase):
    args = ()

    def setUp(self):
        self.mixer = Mixer(desktop.options.program, self.args)

    def tearDown(self):
        self.mixer.close()

    def expect_swatch(self, shot, rgb):
        self.assertEqual(shot.pixel(*self.mixer.centre("Label4")), rgb)


class StartTest(MixerTest):
    # Options Qt would honour, were the command line passed on.
    args = ("-reverse", "-platform", "offscreen", "-geometry", "50x50+0+0", "-style", "fusion")

    def test_window_has_its_designed_frame_place_and_size(self):
        m = self.mixer
        self.assertIn('"Huebrook"', desktop.window_property(m.window, "WM_NAME"))
        # The application is named by its title, from the file name "huebrook".
        self.assertIn('"huebrook", "huebrook"', desktop.window_property(m.window, "WM_CLASS"))
        left, right, top, bottom = desktop.frame_extents(m.window)
        x, y, width, height = m.client()
        self.assertEqual((x - left, y - top), (233, 118))
        self.assertEqual((width, height), (scaled(CLIENT[0]), scaled(CLIENT[1])))
        hints = desktop.window_property(m.window, "WM_NORMAL_HINTS")
        self.assertIn("minimum size: %d by %d" % (width, height), hints)
        self.assertIn("maximum size: %d by %d" % (width, height), hints)
        actions = desktop.window_property(m.window, "_NET_WM_ALLOWED_ACTIONS")
        for allowed in ("_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE"):
            self.assertIn(allowed, actions)
        for refused in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                        "_NET_WM_ACTION_RESIZE"):
            self.assertNotIn(refused, actions)
        icon = desktop.window_property(m.window, "_NET_WM_ICON")
        self.assertIn("Icon (32 x 32)", icon)

    def test_every_control_is_at_its_place_and_size(self):
        for name in ORDER:
            with self.subTest(name):
                x, y, width, height = self.mixer.rect(name)
                cx, cy, _, _ = self.mixer.client()
                self.assertEqual((x - cx, y - cy, width, height), scaled_rect(name))
        roles = {name: c.getRole() for name, c in self.mixer.controls.items()}
        for name in ORDER:
            expected = {"S": pyatspi.ROLE_SCROLL_BAR, "E": pyatspi.ROLE_TEXT}.get(name[0])
            if expected is not None:
                self.assertEqual(roles[name], expected, name)

    def test_every_control_is_found_by_its_accessible_name_and_role(self):
        m = self.mixer
        read = {name: (c.name, c.getRole()) for name, c in m.controls.items()}
        self.assertEqual(read, ACCESSIBLE)
        # What a screen reader user asks for leads to exactly that control.
        for name, (accessible_name, role) in ACCESSIBLE.items():
            if not accessible_name:
                continue
            with self.subTest(name):
                found = [c for c in m.frame
                         if c.name == accessible_name and c.getRole() == role]
                self.assertEqual(len(found), 1)
                self.assertEqual(desktop.extents(found[0]), desktop.extents(m.controls[name]))
        # The names are not shown: the fields show their numbers, the window
        # its title.
        m.settle_on(0, 0, 0)
        self.assertEqual(m.frame.name, "Huebrook")

    def test_start_state_and_colours(self):
        m = self.mixer
        m.settle_on(0, 0, 0)
        self.assertEqual(m.focused(), "ScrollBar1")
        shot = desktop.Screenshot()
        self.expect_swatch(shot, (0, 0, 0))
        for (_, _, marker), rgb in zip(ROWS, [(255, 0, 0), (0, 128, 0), (0, 0, 255)]):
            self.assertEqual(shot.pixel(*m.centre(marker)), rgb, marker)
        # The window's ground is the button face of Fusion's palette, which
        # this desktop (no platform theme) gives.
        cx, cy, _, _ = m.client()
        self.assertEqual(shot.pixel(cx + 1, cy + 1), (239, 239, 239))
        # The read-only readouts have the ordinary field ground.
        ex, ey, _, _ = m.rect("Edit1")
        for readout in ("Edit4", "Edit5"):
            rx, ry, _, _ = m.rect(readout)
            self.assertEqual(shot.pixel(rx + 3, ry + 3), shot.pixel(ex + 3, ey + 3), readout)
            self.assertIn("read only", desktop.states(m.controls[readout]))
        for field in ("Edit1", "Edit2", "Edit3"):
            self.assertNotIn("read only", desktop.states(m.controls[field]))
        folder = os.environ.get("HUEBROOK_SCREENSHOTS")
        if folder:
            shot.save_window(m.window, os.path.join(folder, "linux-start.png"))


class ScrollBarTest(MixerTest):
    def test_arrows_track_and_keys_step_and_refresh(self):
        m = self.mixer
        x, y, width, height = m.rect("ScrollBar1")
        arrow = height  # the arrow buttons are square
        steps = [
            (lambda: m.click("ScrollBar1", width - arrow // 2), 1),
            (lambda: m.click("ScrollBar1", width - arrow - 4), 17),
            (lambda: m.click("ScrollBar1", arrow // 2), 16),
            (lambda: desktop.key("Right"), 17),
            (lambda: desktop.key("Down"), 18),
            (lambda: desktop.key("Next"), 34),
            (lambda: desktop.key("End"), 255),
            (lambda: desktop.key("Next"), 255),
            (lambda: desktop.key("Prior"), 239),
            (lambda: desktop.key("Up"), 238),
            (lambda: desktop.key("Left"), 237),
            (lambda: desktop.key("Home"), 0),
            (lambda: desktop.key("Prior"), 0),
        ]
        for number, (act, red) in enumerate(steps):
            with self.subTest(step=number):
                act()
                m.settle_on(red, 0, 0)
                self.assertEqual(m.focused(), "ScrollBar1")

    def test_dragging_the_thumb_refreshes_at_every_reported_position(self):
        m = self.mixer
        x, y, width, height = m.rect("ScrollBar2")
        desktop.press_at(x + height + 4, y + height // 2)
        seen = []
        try:
            for along in range(height + 14, width - height, 12):
                desktop.move_to(x + along, y + height // 2)
                # Before the button is released, the whole window follows.
                red, green, blue = m.settle()
                self.assertEqual((red, blue), (0, 0))
                shot = desktop.Screenshot()
                self.expect_swatch(shot, (0, green, 0))
                seen.append(green)
        finally:
            desktop.release()
        self.assertEqual(seen, sorted(seen))
        self.assertGreater(seen[0], 0)
        self.assertGreater(len(set(seen)), 10)
        self.assertEqual(seen[-1], 255)
        m.settle_on(0, 255, 0)


class FocusTest(MixerTest):
    def test_tab_and_shift_tab_walk_the_stops_and_wrap(self):
        m = self.mixer
        for stop in TAB_STOPS[1:] + TAB_STOPS[:1]:
            desktop.key("Tab")
            wait_until(lambda: m.focused() == stop, "the focus on " + stop)
            if stop.startswith("Edit"):
                self.assertEqual(desktop.selection_of(m.controls[stop]), (0, 1), stop)
        desktop.key("shift+Tab")
        wait_until(lambda: m.focused() == "Edit3", "Shift+Tab to wrap to Edit3")

    def test_readouts_take_the_focus_by_click_only(self):
        m = self.mixer
        for readout, key, then in [("Edit4", "Tab", "ScrollBar1"),
                                   ("Edit5", "shift+Tab", "Edit3")]:
            with self.subTest(readout):
                m.click(readout)
                wait_until(lambda: m.focused() == readout, "the focus on " + readout)
                desktop.key(key)
                wait_until(lambda: m.focused() == then, "the focus on " + then)

    def test_a_click_places_the_caret_without_selecting(self):
        m = self.mixer
        m.click("Edit2")
        wait_until(lambda: m.focused() == "Edit2", "the focus on Edit2")
        self.assertIsNone(desktop.selection_of(m.controls["Edit2"]))


class TypingTest(MixerTest):
    def test_typed_numbers_are_capped_and_cleaned(self):
        m = self.mixer
        desktop.key("Tab")  # Edit1, all selected
        desktop.type_text("300")
        m.settle_on(255, 0, 0)
        desktop.type_text("7")  # a fourth character is refused
        m.settle_on(255, 0, 0)
        desktop.key("Tab", "Tab")  # Edit2
        desktop.set_clipboard("1a2")
        desktop.key("ctrl+v")
        m.settle_on(255, 12, 0)
        desktop.key("ctrl+a")
        desktop.set_clipboard("a1b2")  # cut to the room of three, then cleaned
        desktop.key("ctrl+v")
        m.settle_on(255, 1, 0)
        m.click("Edit4")
        desktop.type_text("9")
        desktop.key("BackSpace", "Delete")
        m.settle_on(255, 1, 0)

    def test_mixing_255_128_0(self):
        m = self.mixer
        desktop.key("Tab")
        desktop.type_text("255")
        desktop.key("Tab", "Tab")
        desktop.type_text("128")
        m.settle_on(255, 128, 0)
        self.assertEqual(readouts(255, 128, 0), ("FF8000", "33023"))
        shot = desktop.Screenshot()
        self.expect_swatch(shot, (255, 128, 0))
        folder = os.environ.get("HUEBROOK_SCREENSHOTS")
        if folder:
            shot.save_window(m.window, os.path.join(folder, "linux-mixed.png"))


class CloseTest(MixerTest):
    def expect_exit(self, status):
        self.assertEqual(self.mixer.process.wait(desktop.TIMEOUT), status)
        self.assertEqual(desktop.visible_windows("Huebrook"), [])

    def test_alt_f4_exits_zero(self):
        desktop.key("alt+F4")
        self.expect_exit(0)

    def test_close_button_exits_zero(self):
        left, right, top, bottom = desktop.frame_extents(self.mixer.window)
        x, y, width, height = self.mixer.client()
        desktop.click(x + width + right - 10, y - top // 2)
        self.expect_exit(0)

    def test_system_menu_close_exits_zero(self):
        before = desktop.visible_window_count()
        desktop.key("alt+space")
        wait_until(lambda: desktop.visible_window_count() > before, "the window menu")
        desktop.key("Up", "Return")  # its last item, Close
        self.expect_exit(0)

    def test_minimise_and_restore_keep_the_place(self):
        m = self.mixer
        before = m.client()
        desktop.run("xdotool", "windowminimize", "--sync", str(m.window))
        wait_until(lambda: desktop.window_state(m.window) == "Iconic", "the window minimised")
        desktop.run("xdotool", "windowactivate", "--sync", str(m.window))
        wait_until(lambda: desktop.window_state(m.window) == "Normal" and m.client() == before,
                   "the window restored at its place")
        desktop.key("alt+F4")
        self.expect_exit(0)


class StartupFailureTest(unittest.TestCase):
    def test_damaged_description_is_reported_and_exits_one(self):
        process = desktop.start([desktop.options.damaged])
        try:
            # Captioned with the title from the file name MIXER.EXE.
            box = desktop.first_visible_window("Mixer")
            self.assertEqual(desktop.visible_windows("Huebrook"), [])
            dialog = desktop.accessible_window(process.pid)
            labels = [label.name for label in desktop.descendants(dialog, pyatspi.ROLE_LABEL)
                      if label.name]
            self.assertEqual(labels, [EXPECTED_REPORT])
            buttons = [b.name for b in desktop.descendants(dialog, pyatspi.ROLE_PUSH_BUTTON)]
            self.assertEqual(buttons, ["OK"])
            self.assertIn('"MIXER.EXE", "Mixer"', desktop.window_property(box, "WM_CLASS"))
            self.assertIn("_NET_WM_WINDOW_TYPE_DIALOG",
                          desktop.window_property(box, "_NET_WM_WINDOW_TYPE"))
            desktop.key("Return")
            self.assertEqual(process.wait(desktop.TIMEOUT), 1)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


# The damaged build binds ScrollBar2's change event to a handler that does
# not exist. The message ends in '"', which sorts before ".", so the report
# adds no full stop.
EXPECTED_REPORT = 'TFORM1, line 60, column 16: TForm1 publishes no handler "ScrollBar2Changed"'


if __name__ == "__main__":
    desktop.main({"--program": PATH_OPTION, "--damaged": PATH_OPTION})
