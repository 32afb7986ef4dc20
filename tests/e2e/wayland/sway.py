"""What the scripts that run on a headless sway with a private X display
beside it share: the processes of sway's windows, a stand-in desktop portal,
and `SwayAndXTest`, whose tests have both displays and the portal. A script
puts tests/e2e/linux on the path for `desktop` before it imports this.
"""

import json
import subprocess
import unittest

import desktop
from desktop import TIMEOUT, wait_until


def sway_pids():
    """The processes of the client windows sway shows."""
    def walk(node):
        if node.get("pid") is not None:
            yield node["pid"]
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            yield from walk(child)
    tree = subprocess.run(["swaymsg", "-t", "get_tree", "-r"], check=True, capture_output=True,
                          text=True).stdout
    return set(walk(json.loads(tree)))


def stand_in_portal():
    """A desktop portal with nothing to say, on the session bus, for a program
    started on a named desktop: the bus would otherwise start the real one,
    which has no backend for that desktop here."""
    portal = subprocess.Popen(["/usr/bin/python3", "-m", "dbusmock",
                               "org.freedesktop.portal.Desktop",
                               "/org/freedesktop/portal/desktop",
                               "org.freedesktop.portal.Settings"], stdout=subprocess.DEVNULL)
    wait_until(lambda: subprocess.run(
        ["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
         "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner",
         "org.freedesktop.portal.Desktop"], capture_output=True, text=True).stdout.strip()
        == "(true,)", "the stand-in portal", TIMEOUT)
    return portal


class SwayAndXTest(unittest.TestCase):
    """Tests with a private X display, `self.x` (a desktop.PrivateX), beside
    the session's sway, and a stand-in portal on the session bus, for the
    whole class."""

    @classmethod
    def setUpClass(cls):
        cls.x = desktop.PrivateX()
        cls.addClassCleanup(cls.x.stop)
        # The desktops named in these tests have a portal; a stand-in answers
        # for it.
        portal = stand_in_portal()
        cls.addClassCleanup(lambda: (portal.terminate(), portal.wait(TIMEOUT)))
