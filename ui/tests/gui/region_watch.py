#!/usr/bin/env python3
"""Watches a region of a window for a while and writes, one line each, every picture it shows
there, as "<milliseconds> <digest>", a line a picture change. It reads the display directly, a
few milliseconds a picture, so a loaded machine still gives it many pictures a second where
ImageMagick's import gives it one. Given a key (an X keysym name), it presses and releases it
through the same connection once it has the first picture, and counts from the key: a script
that starts it and then sends the key could see the key handled before the first picture.

Usage: region_watch.py <window id> <x> <y> <width> <height> <seconds> [key]
(libX11 and libXtst through ctypes)
"""
import ctypes
import ctypes.util
import hashlib
import sys
import time

from xlib import open_display, x

Z_PIXMAP = 2
ALL_PLANES = (1 << 64) - 1


class XImage(ctypes.Structure):
    # The leading members of Xlib's XImage, up to the row length.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


x.XGetImage.restype = ctypes.POINTER(XImage)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]


def picture(display, window, left, top, width, height):
    image = x.XGetImage(display, window, left, top, width, height, ALL_PLANES, Z_PIXMAP)
    if not image:
        sys.exit("the window cannot be read")
    data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
    x.XFree(image.contents.data)
    x.XFree(image)
    return hashlib.sha1(data).hexdigest()


def press(display, key):
    xtest = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst"))
    xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                        ctypes.c_ulong]
    code = x.XKeysymToKeycode(display, x.XStringToKeysym(key.encode()))
    xtest.XTestFakeKeyEvent(display, code, 1, 0)
    xtest.XTestFakeKeyEvent(display, code, 0, 0)
    x.XFlush(display)


window, left, top, width, height = (int(value) for value in sys.argv[1:6])
seconds = float(sys.argv[6])
display = open_display()
last = picture(display, window, left, top, width, height)
if len(sys.argv) > 7:
    press(display, sys.argv[7])
start = time.monotonic()
print(f"0 {last}", flush=True)
while time.monotonic() - start < seconds:
    digest = picture(display, window, left, top, width, height)
    if digest != last:
        print(f"{int((time.monotonic() - start) * 1000)} {digest}", flush=True)
        last = digest
    time.sleep(0.005)
x.XCloseDisplay(display)
