#!/usr/bin/env python3
"""Holds the key of an X server that lets in only the clients with its key, and once the server's
log shows that many connections refused, lets every client in. It connects before it says it is
ready, so what it does afterwards takes no process start: however slowly python3 starts on a
loaded machine, the first refusals are let through at once rather than seconds later.

Usage: XAUTHORITY=<key> admit_after_refusals.py <server log> <refusals> <state file>
The state file holds "ready" once it is connected and "admitted <n>" once it has let clients in,
<n> being the refusals counted then. (libX11 through ctypes, no extra package)
"""
import ctypes
import sys
import time

from xlib import open_display, x

REFUSAL = b" rejected from local host"

server_log, wanted, state_file = sys.argv[1], int(sys.argv[2]), sys.argv[3]
x.XDisableAccessControl.argtypes = [ctypes.c_void_p]
display = open_display()


def tell(state):
    with open(state_file, "a", encoding="utf-8") as state_out:
        state_out.write(state + "\n")


def refusals():
    with open(server_log, "rb") as log:
        return log.read().count(REFUSAL)


tell("ready")
while (seen := refusals()) < wanted:
    time.sleep(0.01)
x.XDisableAccessControl(display)
x.XSync(display, 0)
tell(f"admitted {seen}")
x.XCloseDisplay(display)
