#!/usr/bin/env python3
"""Writes, one line each in the X server's order, every top-level window that is mapped
("map <id> <name>") or destroyed ("destroy <id>") on the display, until it is ended. A window shown
only for a moment is there too, where screenshots or searches taken now and then could miss it.

Usage: window_events.py <log file>   (the log holds "ready" once it watches; libX11 through
ctypes, no extra package)
"""
import ctypes
import ctypes.util
import sys

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
DESTROY_NOTIFY = 17
MAP_NOTIFY = 19


class AnyEvent(ctypes.Structure):
    # XMapEvent and XDestroyWindowEvent alike: the parent, then the window.
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", ctypes.c_ulong),
                ("window", ctypes.c_ulong)]


class Event(ctypes.Union):
    _fields_ = [("any", AnyEvent), ("pad", ctypes.c_long * 24)]


x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
    ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_void_p)]
x.XFree.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

# A window may be gone before its map is read: the default handler would end the watch.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, error: 0)
x.XSetErrorHandler(ignore_errors)

display = x.XOpenDisplay(None)
if not display:
    sys.exit("no display")
net_wm_name = x.XInternAtom(display, b"_NET_WM_NAME", 0)
wm_name = x.XInternAtom(display, b"WM_NAME", 0)


def name_of(window):
    for atom in (net_wm_name, wm_name):
        kind, size, items, rest = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        status = x.XGetWindowProperty(display, window, atom, 0, 1024, 0, 0, ctypes.byref(kind),
                                      ctypes.byref(size), ctypes.byref(items), ctypes.byref(rest),
                                      ctypes.byref(data))
        if status == 0 and data.value:
            text = ctypes.string_at(data.value, items.value).decode("utf-8", "replace")
            x.XFree(data)
            if text:
                return text
    return ""


x.XSelectInput(display, x.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
x.XSync(display, 0)
with open(sys.argv[1], "w", encoding="utf-8", buffering=1) as log:
    log.write("ready\n")
    event = Event()
    while True:
        x.XNextEvent(display, ctypes.byref(event))
        if event.any.type == MAP_NOTIFY:
            log.write(f"map {event.any.window} {name_of(event.any.window)}\n")
        elif event.any.type == DESTROY_NOTIFY:
            log.write(f"destroy {event.any.window}\n")
