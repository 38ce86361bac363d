#!/usr/bin/env bash
# Shared steps of the end-to-end tests: they drive the real program with real X input events
# under a virtual display (run the test script inside xvfb-run) and read back what it wrote.
# Source this file, then call e2e_start once per program start. Every step returns non-zero on
# failure, and e2e_fail stops the test with the program's standard error.
#
#   e2e_start <program> [renderer] [data folder]   start with KX_CIZICI=renderer (default
#                                   "gl"), XDG_DATA_HOME in the test's work folder (or the given
#                                   one, to start again on the same data); waits until the window
#                                   shows its first frame and gives it the keyboard focus
#   e2e_launch <program> [renderer] [data folder]   e2e_start without the waits for the first
#                                   frame and the focus: for a start whose main window is not
#                                   what the test watches
#   e2e_wait_for <seconds> <command...>   run the command every 0.2 s until it succeeds; fails
#                                   after that many seconds
#   e2e_wait_drawn [window id]      wait until the window (default: the main one) shows a frame
#   e2e_focus [window id]           give the main window (or that window) the keyboard focus
#   e2e_widget_window               print the id of the program's widget window; fails while
#                                   it has none
#   e2e_chord <keys...>             hold a key chord across frames: e2e_chord ctrl shift w
#   e2e_key <key>                   one key (xdotool key name: Escape, Return, Up, ...)
#   e2e_type <text>                 type UTF-8 text into the focused field
#   e2e_click <x> <y>               left click at a point of the main window, the pointer
#                                   resting there first as a hand's would
#   e2e_data_file                   print the data file's path
#   e2e_json <python expression>    print an expression over the data file's JSON as `d`
#                                   (e2e_json 'd["theme"]'); fails when the file does not read
#   e2e_wait_json <expr> <value>    wait up to 60 s until e2e_json prints the value
#   e2e_clipboard                   print the clipboard's text
#   e2e_wait_clipboard <text>       wait up to 60 s until the clipboard holds exactly the text
#   e2e_screenshot <file.png>       the whole virtual screen as a PNG
#   e2e_import_window <window id> <import options...>   what ImageMagick's import makes of one
#                                   window (a digest, a picture), given up after 20 s
#   e2e_settled [window id]         what the main window (or that window) shows has stopped
#                                   changing: two pictures a settling pause apart are the same
#   e2e_watch_corner <seconds> [key]   the pictures of the main window's bottom right, where
#                                   notices show: one line "<ms> <digest>" a change; given a key
#                                   (an X keysym name), it is pressed once the first picture is
#                                   taken, and the time counts from it (region_watch.py)
#   e2e_corner_picture              the digest of what that corner shows now
#   e2e_failed_save_notice <file>   in a program whose data file cannot be written, the light
#                                   theme chosen in the palette: the notice that the save failed
#                                   shows without further input, less than a second after the
#                                   frame that took Return; the
#                                   corner's pictures are left in the file, the verdict on
#                                   standard output (on standard error when it fails)
#   e2e_close_request [text]        ask the window to close as a window manager does
#                                   (WM_DELETE_WINDOW); with a text (ASCII letters and digits),
#                                   type it first through the same X connection, so that the
#                                   request arrives right behind the keys
#   e2e_close                       e2e_close_request, then wait for the program to end
#   e2e_terminate                   send SIGTERM and wait for the program to end
#   e2e_exit_code                   print the exit code of the program that ended
#   e2e_settle                      a short pause between steps, as a user makes
#
# A loaded machine may take seconds for one frame, so every step that checks an outcome waits for
# it with a generous time limit instead of trusting a fixed pause. The program takes the input
# that piled up meanwhile in order, so only what the window shows decides when to go on.
#
# Under a bare X server there is no window manager: xdotool's windowclose destroys the window
# instead of asking it to close, and wmctrl's close request goes to a window manager that is
# not there. e2e_close therefore sends the WM_PROTOCOLS client message itself through libX11
# (python3 and ctypes, no extra package).

set -u

# python3 on PATH may be a version manager's shim that takes seconds to start on a loaded
# machine, every time: the interpreter it stands for is asked for once, and every step and test
# script that runs python3 starts that one directly.
E2E_PYTHON=$(python3 -c 'import sys; print(sys.executable)')
python3() { "${E2E_PYTHON:-$(type -P python3)}" "$@"; }

E2E_LIB_DIR=$(dirname "${BASH_SOURCE[0]}")

E2E_WORK=$(mktemp -d)
E2E_PID=
E2E_WINDOW=
E2E_EXIT=
E2E_DATA_HOME=$E2E_WORK/data
trap 'e2e_cleanup' EXIT

e2e_cleanup() {
  if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
    kill -KILL "$E2E_PID" 2>/dev/null
    wait "$E2E_PID" 2>/dev/null
  fi
  rm -rf "$E2E_WORK"
}

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "--- standard error of the program:" >&2
  cat "$E2E_WORK/stderr" >&2 2>/dev/null
  exit 1
}

e2e_start() {
  e2e_launch "$@" || return 1
  e2e_wait_drawn || return 1
  e2e_focus
}

e2e_launch() {
  local program=$1 renderer=${2:-gl}
  E2E_DATA_HOME=${3:-$E2E_WORK/data}
  mkdir -p "$E2E_DATA_HOME"
  env XDG_DATA_HOME="$E2E_DATA_HOME" LIBGL_ALWAYS_SOFTWARE=1 KX_CIZICI="$renderer" \
    "$program" 2>>"$E2E_WORK/stderr" &
  E2E_PID=$!
  E2E_EXIT=
  E2E_WINDOW=
  e2e_wait_for 60 e2e_find_main_window || {
    kill -0 "$E2E_PID" 2>/dev/null || { wait "$E2E_PID"; E2E_EXIT=$?; }
    return 1
  }
}

e2e_find_main_window() {
  kill -0 "$E2E_PID" 2>/dev/null || return 2
  E2E_WINDOW=$(xdotool search --pid "$E2E_PID" --name '^Kestrane$' 2>/dev/null | head -n 1)
  [ -n "$E2E_WINDOW" ]
}

# xdotool matches any one of its conditions unless told to match them all.
e2e_widget_window() {
  local id
  id=$(xdotool search --all --pid "$E2E_PID" --name 'Widget$' 2>/dev/null | head -n 1)
  [ -n "$id" ] && echo "$id"
}

e2e_wait_for() {
  local seconds=$1 code
  shift
  local deadline=$((SECONDS + seconds))
  while :; do
    "$@"
    code=$?
    [ $code -eq 0 ] && return 0
    # 2: waiting longer cannot help (the program has ended).
    [ $code -ne 2 ] && [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# A mapped window is black until the program presents its first frame, which waits for the
# fonts: seconds on a loaded machine. Input sent before it would reach a screen with no items.
# What import makes of a window: e2e_import_window <window id> <import options...>. Given a window
# that has just gone, import waits for a click to pick another, holding the pointer, so it gets a
# time limit.
e2e_import_window() {
  local window=$1
  shift
  timeout 20 import -window "$window" "$@" 2>/dev/null
}

e2e_window_drawn() {
  local brightest
  # A program that has ended draws nothing more (2: waiting longer cannot help).
  kill -0 "$E2E_PID" 2>/dev/null || return 2
  brightest=$(e2e_import_window "$1" -format '%[max]' info:) || return 1
  [ "${brightest:-0}" -gt 0 ]
}

e2e_wait_drawn() {
  e2e_wait_for 90 e2e_window_drawn "${1:-$E2E_WINDOW}"
}

# Gives the keyboard focus to the main window (or to the given window id): without a window
# manager a newly shown window, such as the widget, may take the keys.
e2e_focus() {
  xdotool windowfocus "${1:-$E2E_WINDOW}" || return 1
  e2e_settle
}

# The program draws a frame for each batch of input and one more to settle; a short pause
# lets the virtual display deliver the events and the frame run.
e2e_settle() {
  sleep 0.4
}

# One xdotool process holds the chord for its own pauses: a process started for each key may
# come a second late on a loaded machine, and the display repeats a key held that long, which
# toggles what the chord toggles once more.
e2e_chord() {
  local key steps=()
  for key in "$@"; do
    steps+=(keydown "$key" sleep 0.1)
  done
  for ((i = $#; i >= 1; i--)); do
    steps+=(keyup "${!i}" sleep 0.05)
  done
  xdotool "${steps[@]}" || return 1
  e2e_settle
}

e2e_key() {
  xdotool key "$1" || return 1
  e2e_settle
}

e2e_type() {
  xdotool type --delay 60 -- "$1" || return 1
  e2e_settle
}

e2e_click() {
  xdotool mousemove --window "$E2E_WINDOW" "$1" "$2" || return 1
  sleep 0.3
  xdotool click 1 || return 1
  e2e_settle
}

e2e_data_file() {
  echo "$E2E_DATA_HOME/Kestrane/veri.json"
}

e2e_json() {
  python3 -c 'import json, sys
with open(sys.argv[1], encoding="utf-8") as f:
    d = json.load(f)
print(eval(sys.argv[2]))' "$(e2e_data_file)" "$1"
}

e2e_json_is() {
  [ "$(e2e_json "$1" 2>/dev/null)" = "$2" ]
}

e2e_wait_json() {
  e2e_wait_for 60 e2e_json_is "$1" "$2"
}

e2e_clipboard() {
  xclip -o -selection clipboard -t UTF8_STRING
}

e2e_clipboard_is() {
  [ "$(e2e_clipboard 2>/dev/null)" = "$1" ]
}

e2e_wait_clipboard() {
  e2e_wait_for 60 e2e_clipboard_is "$1"
}

e2e_screenshot() {
  import -window root "$1"
}

e2e_settled() {
  local window=${1:-$E2E_WINDOW} first second
  first=$(e2e_import_window "$window" -format '%#' info:) || return 1
  e2e_settle
  second=$(e2e_import_window "$window" -format '%#' info:) || return 1
  [ "$first" = "$second" ]
}

e2e_watch_corner() {
  python3 "$E2E_LIB_DIR/region_watch.py" "$E2E_WINDOW" 580 690 700 110 "$@"
}

e2e_corner_picture() {
  e2e_watch_corner 0.1 | tail -n 1 | cut -d ' ' -f 2
}

e2e_failed_save_notice() {
  local pictures=$1 dark light taken shown
  dark=$(e2e_corner_picture)
  e2e_chord ctrl k && e2e_type "acik temaya gec" || return 1
  # The notice is timed from Return: under Wine the typed letters take a while longer to draw, and
  # a Return behind them would time their frames too. The field's caret keeps the window from ever
  # settling, so there is nothing steadier to wait for.
  sleep 1
  e2e_watch_corner 3 Return >"$pictures" ||
    { echo "the corner could not be watched" >&2; return 1; }
  # The notice stands for a few seconds of the program's own clock; then the light page alone.
  sleep 8
  e2e_wait_for 60 e2e_settled || { echo "the window does not settle" >&2; return 1; }
  light=$(e2e_corner_picture)
  [ "$light" != "$dark" ] || { echo "the theme did not change" >&2; return 1; }
  # The first picture is the one before Return, with the palette still open; the next one is the
  # frame that took Return, which may already show the notice.
  read -r taken shown < <(awk -v dark="$dark" -v light="$light" '
    NR == 2 { taken = $1 }
    NR > 1 && $2 != dark && $2 != light { print taken, $1; exit }' "$pictures")
  [ -n "${shown:-}" ] || { echo "no notice in 3 s: $(wc -l <"$pictures") pictures" >&2; return 1; }
  # The frame right after the one that took Return shows it. A notice that waited for the runner's
  # idle frame would come a second after that frame at the least; counted from the frame rather
  # than from Return, the verdict does not hang on how long a loaded machine takes to draw one.
  [ $((shown - taken)) -lt 1000 ] ||
    { echo "the notice waited $((shown - taken)) ms for a frame after Return's" >&2; return 1; }
  echo "the notice of the failed save showed $shown ms after Return, $((shown - taken)) ms after the frame that took it"
}

e2e_ended() {
  ! kill -0 "$E2E_PID" 2>/dev/null
}

e2e_wait_exit() {
  e2e_wait_for 60 e2e_ended || return 1
  wait "$E2E_PID"
  E2E_EXIT=$?
}

e2e_close_request() {
  python3 - "$E2E_WINDOW" "${1:-}" "$E2E_LIB_DIR" <<'PY' || return 1
import ctypes, ctypes.util, sys
sys.path.insert(0, sys.argv[3])
from xlib import CLIENT_MESSAGE, Event, open_display, x

display = open_display()
window = int(sys.argv[1])
if sys.argv[2]:
    xtest = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst"))
    xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                        ctypes.c_ulong]
    for c in sys.argv[2]:
        code = x.XKeysymToKeycode(display, x.XStringToKeysym(c.encode()))
        xtest.XTestFakeKeyEvent(display, code, 1, 0)
        xtest.XTestFakeKeyEvent(display, code, 0, 0)
event = Event()
event.client.type = CLIENT_MESSAGE
event.client.window = window
event.client.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.client.format = 32
event.client.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.client.data[1] = 0  # CurrentTime
x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
PY
}

e2e_close() {
  e2e_close_request || return 1
  e2e_wait_exit
}

e2e_terminate() {
  kill -TERM "$E2E_PID" || return 1
  e2e_wait_exit
}

e2e_exit_code() {
  echo "$E2E_EXIT"
}
