#!/usr/bin/env bash
# Starts the program again and again on one renderer, each time resizing its main window once
# to 760 x 600 a little after it appears, as a tiling window manager or a half-screen snap does,
# with the delays spread from 0 to 150 ms: every start comes up, with no blank-frame verdict.
# Usage: resize_at_start_test.sh <gl|dx12> <path of kestrane> <number of starts>
# Run it on a display larger than 760 x 600 (the window opens as large as the display).
set -u
. "$(dirname "$0")/e2e_lib.sh"
renderer=$1
program=$2
starts=$3

# Waits for the next top-level window named Kestrane to be mapped, waits the delay, resizes it
# and prints its id; prints "ready" once it listens.
resize_on_map() {
  python3 - "$1" <<'PY'
import ctypes, ctypes.util, sys, time

class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]

class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", MapEvent), ("pad", ctypes.c_long * 24)]

x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x.XOpenDisplay(None)
if not display:
    sys.exit("no display")
x.XSelectInput(display, x.XDefaultRootWindow(display), 1 << 19)  # SubstructureNotifyMask
x.XSync(display, 0)
print("ready", flush=True)
event = Event()
while True:
    x.XNextEvent(display, ctypes.byref(event))
    if event.type != 19:  # MapNotify
        continue
    name = ctypes.c_char_p()
    if x.XFetchName(display, event.map.window, ctypes.byref(name)) and name.value == b"Kestrane":
        break
time.sleep(float(sys.argv[1]) / 1000)
x.XResizeWindow(display, event.map.window, 760, 600)
x.XSync(display, 0)
print(event.map.window, flush=True)
PY
}

# The window shows a frame once the check passed; a blank verdict goes to standard error.
came_up() {
  grep -q . "$E2E_WORK/stderr" && return 2
  kill -0 "$E2E_PID" 2>/dev/null || return 2
  e2e_window_drawn "$E2E_WINDOW"
}

failed=0
for ((i = 0; i < starts; i++)); do
  delay=$((starts > 1 ? i * 150 / (starts - 1) : 0))
  : >"$E2E_WORK/stderr"
  coproc RESIZER { resize_on_map "$delay"; }
  read -r _ <&"${RESIZER[0]}"
  env XDG_DATA_HOME="$E2E_WORK/data" LIBGL_ALWAYS_SOFTWARE=1 KX_CIZICI="$renderer" \
    "$program" 2>>"$E2E_WORK/stderr" &
  E2E_PID=$!
  read -r E2E_WINDOW <&"${RESIZER[0]}"
  wait "$RESIZER_PID" 2>/dev/null
  if e2e_wait_for 90 came_up; then
    echo "start $i, resized after $delay ms: came up"
  else
    failed=$((failed + 1))
    echo "start $i, resized after $delay ms: $(head -n 1 "$E2E_WORK/stderr")"
  fi
  kill -KILL "$E2E_PID" 2>/dev/null
  wait "$E2E_PID" 2>/dev/null
done
[ "$failed" -eq 0 ] || e2e_fail "$failed of $starts starts on $renderer did not come up"
echo "$starts starts on $renderer resized once: all came up"
