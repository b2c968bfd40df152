"""A desktop's settings portal, as small as the program needs, for a test's private session bus:
org.freedesktop.portal.Settings on org.freedesktop.portal.Desktop, with the appearance settings
contrast and color-scheme. Run with the system's Python (it needs GLib's Gio); it says "ready" on
standard output once it owns its name, and takes lines "contrast N" or "color-scheme N" on
standard input, each of which sets the value and signals the change."""

import sys
import threading

from gi.repository import Gio, GLib

INTERFACE = """<node><interface name="org.freedesktop.portal.Settings">
  <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
</interface></node>"""
PATH = "/org/freedesktop/portal/desktop"
values = {"contrast": int(sys.argv[1]) if len(sys.argv) > 1 else 0, "color-scheme": 0}


def call(connection, sender, path, interface, method, parameters, invocation):
    space, key = parameters.unpack()
    if space != "org.freedesktop.appearance" or key not in values:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such setting")
        return
    # As older portals answer Read: the value in a variant within the variant.
    invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", GLib.Variant("u", values[key])),)))


def main():
    loop = GLib.MainLoop()
    connection = Gio.bus_get_sync(Gio.BusType.SESSION)
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
    connection.register_object(PATH, node.interfaces[0], call, None, None)

    def owned(*_):
        print("ready", flush=True)

    Gio.bus_own_name_on_connection(connection, "org.freedesktop.portal.Desktop", 0, owned, None)

    def change(key, value):
        values[key] = value
        connection.emit_signal(None, PATH, "org.freedesktop.portal.Settings", "SettingChanged",
                               GLib.Variant("(ssv)", ("org.freedesktop.appearance", key, GLib.Variant("u", value))))
        print("changed", flush=True)

    def read_commands():
        for line in sys.stdin:
            key, value = line.split()
            GLib.idle_add(change, key, int(value))
        GLib.idle_add(loop.quit)

    threading.Thread(target=read_commands, daemon=True).start()
    loop.run()


if __name__ == "__main__":
    main()
