#!/usr/bin/env bash
# Starts the program again and again on one renderer, each time resizing its main window once
# a little after it appears, as a tiling window manager or a half-screen snap does, with the
# delays spread from 0 to 150 ms: every start comes up, with no blank-frame verdict.
# Usage: resize_at_start_test.sh <gl|dx12> <path of kestrane> <number of starts> [WxH [selftest]]
#   WxH       the size it is resized to (default 760x600; a smaller one, which nothing but a
#             window manager would refuse, cuts the layout off at the window's edges)
#   selftest  each start is a self test, which must report TAMAM
# Run it on a display larger than that size (the window opens as large as the display).
set -u
. "$(dirname "$0")/e2e_lib.sh"
renderer=$1
program=$2
starts=$3
size=${4:-760x600}
mode=${5:-}

# Waits for the next top-level window named Kestrane to be mapped, waits the delay, resizes it
# to the size and prints its id; prints "ready" once it listens.
resize_on_map() {
  python3 - "$1" "$(dirname "$0")" "${size%x*}" "${size#*x}" <<'PY'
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
x.XResizeWindow(display, event.any.window, int(sys.argv[3]), int(sys.argv[4]))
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

# The self test has ended with its report.
reported() {
  kill -0 "$E2E_PID" 2>/dev/null && return 1
  [ "$(head -n 1 "$E2E_WORK/report" 2>/dev/null)" = TAMAM ] || return 2
}

report=()
[ "$mode" = selftest ] && report=(KX_ACILIS_TESTI="$E2E_WORK/report")
outcome=came_up
[ "$mode" = selftest ] && outcome=reported

failed=0
for ((i = 0; i < starts; i++)); do
  delay=$((starts > 1 ? i * 150 / (starts - 1) : 0))
  : >"$E2E_WORK/stderr"
  rm -f "$E2E_WORK/report"
  coproc RESIZER { resize_on_map "$delay"; }
  read -r _ <&"${RESIZER[0]}"
  env XDG_DATA_HOME="$E2E_WORK/data" LIBGL_ALWAYS_SOFTWARE=1 KX_CIZICI="$renderer" \
    "${report[@]}" "$program" 2>>"$E2E_WORK/stderr" &
  E2E_PID=$!
  read -r E2E_WINDOW <&"${RESIZER[0]}"
  wait "$RESIZER_PID" 2>/dev/null
  if e2e_wait_for 90 "$outcome"; then
    echo "start $i, resized to $size after $delay ms: came up"
  else
    failed=$((failed + 1))
    echo "start $i, resized to $size after $delay ms: $(head -n 1 "$E2E_WORK/stderr")"
  fi
  kill -KILL "$E2E_PID" 2>/dev/null
  wait "$E2E_PID" 2>/dev/null
done
[ "$failed" -eq 0 ] || e2e_fail "$failed of $starts starts on $renderer did not come up"
echo "$starts starts on $renderer resized once to $size: all came up"
