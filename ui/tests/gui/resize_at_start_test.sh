#!/usr/bin/env bash
# Starts the program again and again on one renderer, each time resizing its main window once
# a little after it appears, as a tiling window manager or a half-screen snap does, with the
# delays spread from 0 to 300 ms: every start comes up, with no blank-frame verdict, and keeps
# the size it was given (one below the minimum of 760 x 480 grown to it, where the program
# learnt of it before it set the minimum), and a resize after that as well. One more start, left
# alone, keeps the whole display, maximized.
# Usage: resize_at_start_test.sh <gl|dx12> <path of kestrane> <number of starts> [WxH [selftest]]
#   WxH       the size it is resized to (default 760x600; a smaller one, which nothing but a
#             window manager would refuse, cuts the layout off at the window's edges)
#   selftest  each start is a self test, which must report TAMAM (its size is not looked at)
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

# The window's size as the X server has it: WxH.
window_size() {
  xdotool getwindowgeometry "$E2E_WINDOW" 2>/dev/null | sed -n 's/^ *Geometry: //p'
}

# The size grown to the minimum of 760 x 480 on each side that is below it.
grown_to_minimum() {
  local w=${1%x*} h=${1#*x}
  echo "$((w > 760 ? w : 760))x$((h > 480 ? h : 480))"
}

# The window keeps the size it was given, or, below the minimum, that size grown to it.
kept() {
  local now
  now=$(window_size)
  [ "$now" = "$size" ] || [ "$now" = "$(grown_to_minimum "$size")" ]
}

# Resizes the window as the user or a window manager would, after it has settled.
resize() {
  xdotool windowsize --sync "$E2E_WINDOW" "${1%x*}" "${1#*x}"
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

later=900x650
failed=0
for ((i = 0; i < starts; i++)); do
  delay=$((starts > 1 ? i * 300 / (starts - 1) : 0))
  : >"$E2E_WORK/stderr"
  rm -f "$E2E_WORK/report"
  coproc RESIZER { resize_on_map "$delay"; }
  read -r _ <&"${RESIZER[0]}"
  env XDG_DATA_HOME="$E2E_WORK/data" LIBGL_ALWAYS_SOFTWARE=1 KX_CIZICI="$renderer" \
    "${report[@]}" "$program" 2>>"$E2E_WORK/stderr" &
  E2E_PID=$!
  read -r E2E_WINDOW <&"${RESIZER[0]}"
  wait "$RESIZER_PID" 2>/dev/null
  if ! e2e_wait_for 90 "$outcome"; then
    failed=$((failed + 1))
    echo "start $i, resized to $size after $delay ms: $(head -n 1 "$E2E_WORK/stderr")"
  elif [ "$mode" = selftest ]; then
    echo "start $i, resized to $size after $delay ms: came up"
  elif ! e2e_wait_for 30 e2e_settled || ! kept; then
    failed=$((failed + 1))
    echo "start $i, resized to $size after $delay ms: came up at $(window_size)"
  else
    came_up_at=$(window_size)
    if ! resize "$later" || ! e2e_wait_for 30 e2e_settled || [ "$(window_size)" != "$later" ]; then
      failed=$((failed + 1))
      echo "start $i, resized to $size after $delay ms: came up at $came_up_at, then $(window_size), not $later"
    else
      echo "start $i, resized to $size after $delay ms: came up at $came_up_at, then $later"
    fi
  fi
  kill -KILL "$E2E_PID" 2>/dev/null
  wait "$E2E_PID" 2>/dev/null
done
[ "$failed" -eq 0 ] || e2e_fail "$failed of $starts starts on $renderer did not come up as they should"
echo "$starts starts on $renderer resized once to $size: all came up as they should"
[ "$mode" = selftest ] && exit 0

# Left alone, the window keeps the size it opened with: the whole display, maximized.
: >"$E2E_WORK/stderr"
e2e_start "$program" "$renderer" || e2e_fail "the start left alone did not come up"
e2e_wait_for 30 e2e_settled || e2e_fail "the window left alone did not settle"
screen=$(xdpyinfo | awk '/dimensions:/ { print $2; exit }')
[ "$(window_size)" = "$screen" ] || e2e_fail "left alone it is $(window_size), not $screen"
xprop -id "$E2E_WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ ||
  e2e_fail "left alone it is not maximized"
echo "a start left alone keeps $screen, maximized"
