#!/usr/bin/python3
"""A scripted desktop-portal backend for the Wayland tests.

It takes the GlobalShortcuts and RemoteDesktop interfaces, grants every request at once
and records what the application asked for. The tests steer it through the interface
org.vorlinde.TestBackend on /org/vorlinde/TestBackend:
  ActivateShortcut(s id)       presses and releases a bound shortcut (Activated, Deactivated)
  BoundShortcuts() -> as       the shortcut ids bound so far, in order
  KeysymEvents() -> a(iu)      the keysym presses (1) and releases (0) received so far
  SetKdeQuirk(b on)            behave like KDE Plasma 5.27: only shortcuts passed in
                               CreateSession's options are registered, BindShortcuts
                               answers with an empty list
  SetRemoteDesktopRefused(b)   the user refuses the RemoteDesktop permission
"""

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "org.freedesktop.impl.portal.desktop.vorlindetest"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.impl.portal.GlobalShortcuts"
REMOTE = "org.freedesktop.impl.portal.RemoteDesktop"
CONTROL = "org.vorlinde.TestBackend"
RESPONSE_SUCCESS = 0
RESPONSE_CANCELLED = 1
KEYBOARD = 1


def empty_results():
    return dbus.Dictionary({}, signature="sv")


class ShortcutsBackend(dbus.service.Object):
    """GlobalShortcuts. Both interfaces have a CreateSession, and dbus-python finds a
    method by its Python name: each interface lives in its own class, RemoteDesktop's
    deriving from this one."""

    def __init__(self, bus):
        super().__init__(bus, PORTAL_PATH)
        self.bindings = {}  # session handle -> list of (id, properties)
        self.kde_quirk = False

    def shortcut_list(self, session):
        return dbus.Array([dbus.Struct((sid, props), signature="sa{sv}")
                           for sid, props in self.bindings.get(session, [])],
                          signature="(sa{sv})")

    def bind(self, session, shortcuts):
        bound = self.bindings.setdefault(session, [])
        for sid, props in shortcuts:
            props = dbus.Dictionary(props, signature="sv")
            props.setdefault("trigger_description", props.get("preferred_trigger", ""))
            bound[:] = [entry for entry in bound if entry[0] != sid] + [(sid, props)]

    @dbus.service.method(SHORTCUTS, in_signature="oosa{sv}", out_signature="ua{sv}")
    def CreateSession(self, handle, session, app_id, options):
        self.bindings.setdefault(session, [])
        if self.kde_quirk and "shortcuts" in options:
            self.bind(session, options["shortcuts"])
        return RESPONSE_SUCCESS, dbus.Dictionary(
            {"shortcuts": self.shortcut_list(session)}, signature="sv")

    @dbus.service.method(SHORTCUTS, in_signature="ooa(sa{sv})sa{sv}", out_signature="ua{sv}")
    def BindShortcuts(self, handle, session, shortcuts, parent_window, options):
        if self.kde_quirk:
            return RESPONSE_SUCCESS, dbus.Dictionary(
                {"shortcuts": dbus.Array([], signature="(sa{sv})")}, signature="sv")
        self.bind(session, shortcuts)
        return RESPONSE_SUCCESS, dbus.Dictionary(
            {"shortcuts": self.shortcut_list(session)}, signature="sv")

    @dbus.service.method(SHORTCUTS, in_signature="oo", out_signature="ua{sv}")
    def ListShortcuts(self, handle, session):
        return RESPONSE_SUCCESS, dbus.Dictionary(
            {"shortcuts": self.shortcut_list(session)}, signature="sv")

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Deactivated(self, session, shortcut_id, timestamp, options):
        pass


class Backend(ShortcutsBackend):
    """RemoteDesktop, keyboard only, and the properties of both interfaces."""

    def __init__(self, bus):
        super().__init__(bus)
        self.keysyms = []
        self.remote_refused = False

    @dbus.service.method(REMOTE, in_signature="oosa{sv}", out_signature="ua{sv}")
    def CreateSession(self, handle, session, app_id, options):
        return RESPONSE_SUCCESS, empty_results()

    @dbus.service.method(REMOTE, in_signature="oosa{sv}", out_signature="ua{sv}")
    def SelectDevices(self, handle, session, app_id, options):
        return RESPONSE_SUCCESS, empty_results()

    @dbus.service.method(REMOTE, in_signature="oossa{sv}", out_signature="ua{sv}")
    def Start(self, handle, session, app_id, parent_window, options):
        if self.remote_refused:
            return RESPONSE_CANCELLED, empty_results()
        return RESPONSE_SUCCESS, dbus.Dictionary({"devices": dbus.UInt32(KEYBOARD)},
                                                 signature="sv")

    @dbus.service.method(REMOTE, in_signature="oa{sv}iu", out_signature="")
    def NotifyKeyboardKeysym(self, session, options, keysym, state):
        self.keysyms.append((int(keysym), int(state)))

    @dbus.service.method(REMOTE, in_signature="oa{sv}iu", out_signature="")
    def NotifyKeyboardKeycode(self, session, options, keycode, state):
        pass

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        if interface == REMOTE:
            return {"AvailableDeviceTypes": dbus.UInt32(KEYBOARD), "version": dbus.UInt32(1)}
        if interface == SHORTCUTS:
            return {"version": dbus.UInt32(1)}
        return {}


class Sessions(dbus.service.FallbackObject):
    """The backend's side of the portal's sessions: closing one drops its shortcuts."""

    def __init__(self, bus, backend):
        super().__init__(bus, "/org/freedesktop/portal/desktop/session")
        self.backend = backend

    @dbus.service.method("org.freedesktop.impl.portal.Session", in_signature="",
                         out_signature="", rel_path_keyword="relative_path")
    def Close(self, relative_path):
        self.backend.bindings.pop("/org/freedesktop/portal/desktop/session" + relative_path, None)


class Control(dbus.service.Object):
    def __init__(self, bus, backend):
        super().__init__(bus, "/org/vorlinde/TestBackend")
        self.backend = backend

    @dbus.service.method(CONTROL, in_signature="s", out_signature="b")
    def ActivateShortcut(self, shortcut_id):
        sessions = [session for session, bound in self.backend.bindings.items()
                    if any(sid == shortcut_id for sid, _ in bound)]
        timestamp = dbus.UInt64(GLib.get_monotonic_time() // 1000)
        for session in sessions:
            self.backend.Activated(session, shortcut_id, timestamp, empty_results())
            self.backend.Deactivated(session, shortcut_id, timestamp, empty_results())
        return bool(sessions)

    @dbus.service.method(CONTROL, in_signature="", out_signature="as")
    def BoundShortcuts(self):
        return dbus.Array([sid for bound in self.backend.bindings.values() for sid, _ in bound],
                          signature="s")

    @dbus.service.method(CONTROL, in_signature="", out_signature="a(iu)")
    def KeysymEvents(self):
        return dbus.Array(self.backend.keysyms, signature="(iu)")

    @dbus.service.method(CONTROL, in_signature="b", out_signature="")
    def SetKdeQuirk(self, on):
        self.backend.kde_quirk = bool(on)

    @dbus.service.method(CONTROL, in_signature="b", out_signature="")
    def SetRemoteDesktopRefused(self, refused):
        self.backend.remote_refused = bool(refused)


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    backend = Backend(bus)
    Sessions(bus, backend)
    Control(bus, backend)
    # The name last: the session script takes its appearance as "ready".
    name = dbus.service.BusName(BUS_NAME, bus)
    GLib.MainLoop().run()
    del name


if __name__ == "__main__":
    main()
