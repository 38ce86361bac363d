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
  python3 - "$1" "$(dirname "$0")" <<'PY'
import ctypes, sys, time
sys.path.insert(0, sys.argv[2])
from xlib import MAP_NOTIFY, Event, open_display, watch_top_level_windows, x

display = open_display()
watch_top_level_windows(display)
print("ready", flush=True)
event = Event()
while True:
    x.XNextEvent(display, ctypes.byref(event))
    if event.type != MAP_NOTIFY:
        continue
    name = ctypes.c_char_p()
    if x.XFetchName(display, event.any.window, ctypes.byref(name)) and name.value == b"Kestrane":
        break
time.sleep(float(sys.argv[1]) / 1000)
x.XResizeWindow(display, event.any.window, 760, 600)
x.XSync(display, 0)
print(event.any.window, flush=True)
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
