#!/usr/bin/env python3
"""Writes, one line each in the X server's order, every top-level window that is mapped
("map <id> <name>") or destroyed ("destroy <id>") on the display, until it is ended. A window shown
only for a moment is there too, where screenshots or searches taken now and then could miss it.

Usage: window_events.py <log file>   (the log holds "ready" once it watches; libX11 through
ctypes, no extra package)
"""
import ctypes
import sys

from xlib import DESTROY_NOTIFY, MAP_NOTIFY, Event, open_display, watch_top_level_windows, x

# A window may be gone before its map is read: the default handler would end the watch.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, error: 0)
x.XSetErrorHandler(ignore_errors)

display = open_display()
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


watch_top_level_windows(display)
with open(sys.argv[1], "w", encoding="utf-8", buffering=1) as log:
    log.write("ready\n")
    event = Event()
    while True:
        x.XNextEvent(display, ctypes.byref(event))
        if event.any.type == MAP_NOTIFY:
            log.write(f"map {event.any.window} {name_of(event.any.window)}\n")
        elif event.any.type == DESTROY_NOTIFY:
            log.write(f"destroy {event.any.window}\n")
