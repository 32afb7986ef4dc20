"""The pictures of the program on GNOME for the documentation: its window
beside a GNOME (libadwaita) window, in the light style and then in the
dark one, which both follow from the desktop portal's preference.

    gnome_screenshots.py --output FOLDER

Run inside scripts/with-gnome.sh with the program's install prefix (see
scripts/screenshots-gnome.sh). Writes FOLDER/gnome-light.png and
FOLDER/gnome-dark.png: the screen's top left part, where both windows are.
"""

import argparse
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "linux"))
sys.path.insert(0, here)
import desktop  # noqa: E402
from desktop import wait_until  # noqa: E402
import gnome_shell  # noqa: E402
from screen import luma, scaled  # noqa: E402
from test_desktop import Mixer, Portal  # noqa: E402

# A small GNOME program: a libadwaita window, which takes the desktop's
# light or dark style from the portal by itself.
NEIGHBOUR = """
import gi
gi.require_version("Gtk", "4.0")
gi.require_version("Adw", "1")
from gi.repository import Adw, Gtk
app = Adw.Application(application_id="org.example.Neighbour")
def activate(app):
    window = Adw.ApplicationWindow(application=app, title="Notes", default_width=420,
                                   default_height=260)
    box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
    box.append(Adw.HeaderBar(title_widget=Adw.WindowTitle(title="Notes", subtitle="A GTK window")))
    page = Adw.PreferencesPage()
    group = Adw.PreferencesGroup(title="Colour")
    for title in ("Red", "Green", "Blue"):
        group.add(Adw.ActionRow(title=title, subtitle="0 to 255"))
    page.add(group)
    box.append(page)
    window.set_content(box)
    window.present()
app.connect("activate", activate)
app.run(None)
"""
CROP = (0, 0, 1000, 560)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--output", required=True)
    options = parser.parse_args()
    desktop.start_accessibility_registry()
    shell = gnome_shell.GnomeShell()
    portal = Portal(2)
    env = dict(os.environ)
    env.pop("DISPLAY", None)  # a Wayland client, as GNOME's own programs are
    mixer = Mixer(shell)
    neighbour = subprocess.Popen(["/usr/bin/python3", "-c", NEIGHBOUR], env=env)
    try:
        wait_until(lambda: any(w["title"] == "Notes" for w in shell.windows()),
                   "the GTK window", 60)
        # mutter puts the new window where it overlaps none; the mixer is
        # then clicked (on its swatch, which changes nothing) to be the
        # focused one, as in use.
        wait_until(lambda: any(w["title"] == "Notes" and w["focused"] for w in shell.windows()),
                   "the GTK window to take the focus", 60)
        shell.click(*mixer.where("Label4"))
        wait_until(lambda: mixer.window_now()["focused"], "the mixer to have the focus", 30)
        ground = (mixer.client[0] + scaled(2), mixer.client[1] + scaled(2))
        for scheme, name, dark in [(2, "gnome-light.png", False), (1, "gnome-dark.png", True)]:
            portal.set_color_scheme(scheme)
            wait_until(lambda: (luma(shell.screenshot().pixel(*ground)) < 100) == dark,
                       "the window in the %s style" % ("dark" if dark else "light"), 30)
            # The GTK window turns with it, a moment apart; mutter has put
            # it in the screen's middle.
            wait_until(lambda: (luma(shell.screenshot().pixel(640, 400)) < 100) == dark,
                       "the GTK window in the %s style" % ("dark" if dark else "light"), 30)
            path = os.path.join(os.environ["HOME"], name)
            shell.save_screenshot(path)
            x, y, width, height = CROP
            desktop.run("convert", path, "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                        "+repage", os.path.join(options.output, name))
            os.unlink(path)
    finally:
        mixer.stop()
        neighbour.terminate()
        neighbour.wait(desktop.TIMEOUT)
        portal.close()
        shell.close()


if __name__ == "__main__":
    main()
