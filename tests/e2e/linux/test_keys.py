"""End-to-end tests of the Linux program's keys with modifiers and from the
keypad: real X key events (xdotool) to the real program, what it shows read
through accessibility.

    test_keys.py --program PATH --table PATH [unittest arguments]

--table is tests/e2e/bar-keys.txt, the chords pressed on a focused scroll
bar and where it stands after each; the Windows program's end-to-end tests
press the same table.
"""

import unittest

import desktop
from desktop import PATH_OPTION, Mixer, readouts, wait_until

MODIFIERS = {"ctrl", "shift", "alt"}


def read_table(path):
    """The table's steps: (the chord as written, its modifiers, its key, NumLock
    on, the position after)."""
    steps = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            chord, position = line.split()
            *held, key = chord.split("+")
            unknown = set(held) - MODIFIERS - {"numlock"}
            if unknown:
                raise ValueError("%s:%d: unknown modifier %s" % (path, number, unknown))
            numlock = "numlock" in held
            if numlock and not key.startswith("KP_"):
                raise ValueError("%s:%d: numlock with a key off the keypad" % (path, number))
            steps.append((chord, [m for m in held if m in MODIFIERS], key, numlock,
                          int(position)))
    return steps


def press(modifiers, key, numlock):
    """The chord as a person presses it. NumLock is a lock: pressed before the
    key to turn it on, and again after to turn it off."""
    keys = ["+".join(modifiers + [key])]
    if numlock:
        keys = ["Num_Lock"] + keys + ["Num_Lock"]
    desktop.key(*keys)


class KeysTest(unittest.TestCase):
    def setUp(self):
        self.mixer = Mixer(desktop.options.program)

    def tearDown(self):
        self.mixer.close()

    def test_the_bar_keys_step_with_ctrl_shift_and_the_keypad_but_not_with_alt(self):
        m = self.mixer
        m.settle_on(0, 0, 0)
        for chord, modifiers, key, numlock, red in read_table(desktop.options.table):
            with self.subTest(chord):
                press(modifiers, key, numlock)
                m.settle_on(red, 0, 0)
                # A key that must not step leaves nothing to wait for; were it
                # to step late, the next step would be seen off by it.
                self.assertEqual(m.focused(), "ScrollBar1")

    def test_with_numlock_on_the_keypad_types_digits_into_a_field(self):
        # The same keys that do not move a bar: NumLock was really on.
        m = self.mixer
        desktop.key("Tab")
        wait_until(lambda: m.focused() == "Edit1", "the focus on Edit1")
        press([], "KP_Right", True)
        press([], "KP_End", True)
        m.settle_on(61, 0, 0)
        # NumLock off again: the keypad moves the caret.
        press([], "KP_Home", False)
        desktop.type_text("1")
        m.settle_on(161, 0, 0)

    def test_shift_f10_and_the_menu_key_open_a_fields_menu_and_escape_closes_it(self):
        m = self.mixer
        desktop.key("Tab")
        wait_until(lambda: m.focused() == "Edit1", "the focus on Edit1")
        desktop.type_text("17")
        m.settle_on(17, 0, 0)
        fields = [("Edit1", lambda: desktop.key("shift+Tab", "Tab")),
                  ("Edit4", lambda: m.click("Edit4"))]
        for field, focus in fields:
            focus()
            wait_until(lambda: m.focused() == field, "the focus on " + field)
            for chord in ("shift+F10", "Menu"):
                with self.subTest(field=field, chord=chord):
                    before = desktop.visible_window_count()
                    desktop.key(chord)
                    wait_until(lambda: desktop.visible_window_count() > before,
                               "the context menu")
                    desktop.key("Escape")
                    wait_until(lambda: desktop.visible_window_count() == before,
                               "the menu to close")
                    self.assertEqual(m.focused(), field)
                    m.settle_on(17, 0, 0)
                    self.assertEqual(m.text("Edit4"), readouts(17, 0, 0)[0])

    def test_shift_f10_and_the_menu_key_open_a_focused_bars_menu_and_escape_closes_it(self):
        # A laptop without a Menu key reaches the bar's menu by Shift+F10.
        m = self.mixer
        desktop.key("End")
        m.settle_on(255, 0, 0)
        for chord in ("shift+F10", "Menu"):
            with self.subTest(chord=chord):
                self.assertEqual(m.focused(), "ScrollBar1")
                before = desktop.visible_window_count()
                desktop.key(chord)
                wait_until(lambda: desktop.visible_window_count() > before, "the bar's menu")
                desktop.key("Escape")
                wait_until(lambda: desktop.visible_window_count() == before,
                           "the menu to close")
                self.assertEqual(m.focused(), "ScrollBar1")
                m.settle_on(255, 0, 0)


if __name__ == "__main__":
    desktop.main({"--program": PATH_OPTION, "--table": PATH_OPTION})
