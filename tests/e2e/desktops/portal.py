"""A stand-in for the XDG desktop portal's settings, on the session bus.

    portal.py [--color-scheme N]

Owns org.freedesktop.portal.Desktop and answers
org.freedesktop.portal.Settings as xdg-desktop-portal 1.16 (Debian 12's)
does: Read gives the value wrapped in one more variant, ReadAll the
namespaces asked for, and SettingChanged tells of each change. Only
"org.freedesktop.appearance" "color-scheme" is known (0 no preference,
1 prefer dark, 2 prefer light). A test changes it through
io.github.huebrook.PortalControl.SetColorScheme(u), as the desktop's
Appearance settings would. Prints "ready" once the name is owned.
"""

import argparse
import sys

from gi.repository import Gio, GLib

PATH = "/org/freedesktop/portal/desktop"
XML = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{sa{sv}}" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
  <interface name="io.github.huebrook.PortalControl">
    <method name="SetColorScheme">
      <arg type="u" name="value" direction="in"/>
    </method>
  </interface>
</node>
"""
NAMESPACE = "org.freedesktop.appearance"
KEY = "color-scheme"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--color-scheme", type=int, default=0)
    options = parser.parse_args()
    state = {"scheme": options.color_scheme}
    loop = GLib.MainLoop()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    info = Gio.DBusNodeInfo.new_for_xml(XML)

    def matches(namespaces):
        if not namespaces:
            return True
        for pattern in namespaces:
            if pattern == NAMESPACE or pattern in ("", "*"):
                return True
            if pattern.endswith(".*") and NAMESPACE.startswith(pattern[:-1]):
                return True
        return False

    def on_call(connection, sender, path, interface, method, params, invocation):
        scheme = GLib.Variant("u", state["scheme"])
        if method == "Read":
            namespace, key = params.unpack()
            if (namespace, key) != (NAMESPACE, KEY):
                invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound",
                                             "Requested setting not found")
                return
            invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", scheme),)))
        elif method == "ReadAll":
            (namespaces,) = params.unpack()
            found = {NAMESPACE: {KEY: scheme}} if matches(namespaces) else {}
            builder = GLib.VariantBuilder(GLib.VariantType("a{sa{sv}}"))
            for namespace, values in found.items():
                inner = GLib.VariantBuilder(GLib.VariantType("a{sv}"))
                for key, value in values.items():
                    inner.add_value(GLib.Variant("{sv}", (key, value)))
                builder.add_value(GLib.Variant("{sa{sv}}", (namespace, inner.end())))
            invocation.return_value(GLib.Variant.new_tuple(builder.end()))
        elif method == "SetColorScheme":
            (value,) = params.unpack()
            invocation.return_value(None)
            if value != state["scheme"]:
                state["scheme"] = value
                connection.emit_signal(None, PATH, "org.freedesktop.portal.Settings",
                                       "SettingChanged",
                                       GLib.Variant("(ssv)", (NAMESPACE, KEY,
                                                              GLib.Variant("u", value))))

    def on_get(connection, sender, path, interface, name):
        return GLib.Variant("u", 1)

    for interface in info.interfaces:
        bus.register_object(PATH, interface, on_call, on_get, None)

    def acquired(connection, name):
        print("ready", flush=True)

    def lost(connection, name):
        print("portal: could not own %s" % name, file=sys.stderr, flush=True)
        loop.quit()

    Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop",
                                   Gio.BusNameOwnerFlags.DO_NOT_QUEUE, acquired, lost)
    # Ends when the test closes its standard input.
    channel = GLib.IOChannel.unix_new(sys.stdin.fileno())
    GLib.io_add_watch(channel, GLib.PRIORITY_DEFAULT, GLib.IOCondition.IN | GLib.IOCondition.HUP,
                      lambda *_: (loop.quit(), False)[1])
    loop.run()


if __name__ == "__main__":
    main()
