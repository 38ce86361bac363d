#!/usr/bin/env bash
# The widget window end to end on a virtual display: opening at the stored place and size, the
# header drag, the keypad, copy, save to history, the on-top switch, both forms, a position reset
# while it is open, a zoom change and the window manager's close request, each read back from the
# window system, the clipboard or the data file.
# Usage: widget_test.sh <kestrane executable> [folder for screenshots]
set -euo pipefail
exe=$1
shots=${2:-}
work=$(mktemp -d)
pid=
cleanup() {
    if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

data=$work/Kestrane/veri.json
mkdir -p "$work/Kestrane"
cat >"$data" <<'JSON'
{"history": [], "inputs": {"kdv": ["", "", "20", "", "", "", "", "", "", "", "", "", ""]},
 "widget": {"mod": "kdv", "konum": [100, 80], "genislik": 340, "yukseklik": 430,
            "aktif": false, "kompakt": false, "ustte": true}}
JSON

stored() { python3 -c "import json,sys; d=json.load(open('$data')); print(eval(sys.argv[1]))" "$1"; }
# eventually <command...>: a loaded machine may take seconds for a frame, so an outcome is waited
# for (up to a minute) rather than expected after a fixed pause.
eventually() {
    local deadline=$((SECONDS + 60))
    until "$@"; do
        [[ $SECONDS -lt $deadline ]] || return 1
        sleep 0.2
    done
}
stored_is() { [[ $(stored "$1" 2>/dev/null) == "$2" ]]; }
expect_stored() { eventually stored_is "$1" "$2" || fail "$3: $(stored "$1" 2>&1)"; }
mtime() { python3 -c "import os; print(os.stat('$data').st_mtime_ns)"; }
shot() { if [[ -n $shots ]]; then import -window root "$shots/$1.png"; fi; }
wait_for_window() {
    for _ in $(seq 600); do
        if id=$(xdotool search --name "$1" 2>/dev/null | head -1) && [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
geometry() { xdotool getwindowgeometry --shell "$1" | tr '\n' ' '; }
geometry_is() { [[ $(geometry "$widget") == *"X=$1 Y=$2 WIDTH=$3 HEIGHT=$4 "* ]]; }
expect_geometry() {
    eventually geometry_is "$@" || fail "widget at '$(geometry "$widget")', expected $1,$2 $3x$4"
}
# A window is black until its first frame, which waits for its fonts.
# import waits for a click to pick a window when the one it is given has just gone.
drawn() { [[ $(timeout 20 import -window "$1" -format '%[max]' info: 2>/dev/null) -gt 0 ]]; }
clipboard_first_line_is() {
    local clip
    clip=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null) && [[ ${clip%%$'\n'*} == "$1" ]]
}
# A click at a point of the widget, in points from its top-left corner.
click() {
    local x y
    eval "$(xdotool getwindowgeometry --shell "$widget")"
    # The pointer rests on the target first, as a hand would bring it there.
    xdotool mousemove $((X + $1)) $((Y + $2))
    sleep 0.2
    xdotool click 1
    sleep 0.3
}
scroll_to_end() {
    eval "$(xdotool getwindowgeometry --shell "$widget")"
    xdotool mousemove $((X + 170)) $((Y + 250))
    for _ in 1 2 3 4 5 6 7 8; do xdotool click 5; sleep 0.05; done
    sleep 0.3
}
# The close request a window manager sends: WM_DELETE_WINDOW in a WM_PROTOCOLS message.
request_close() {
    python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("l", ctypes.c_long * 5), ("pad", ctypes.c_long * 19)]
d = x.XOpenDisplay(None)
ev = ClientMessage(type=33, window=int(sys.argv[1]), format=32,
                   message_type=x.XInternAtom(d, b"WM_PROTOCOLS", 0))
ev.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, int(sys.argv[1]), 0, 0, ctypes.byref(ev))
x.XFlush(d)
PY
}

XDG_DATA_HOME=$work KX_CIZICI=gl "$exe" &
pid=$!
main=$(wait_for_window '^Kestrane$') || fail "the main window did not open"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key ctrl+shift+w
widget=$(wait_for_window 'Widget$') || fail "Ctrl+Shift+W opened no widget window"
[[ $(xdotool getwindowname "$widget") == "Kestrane · Widget" ]] || fail "widget title"
xdotool windowfocus --sync "$widget" 2>/dev/null || true
eventually drawn "$widget" || fail "the widget shows no frame"
expect_geometry 100 80 340 430
expect_stored "d['widget']['aktif']" True "opening was not saved"
shot widget-full

# Header drag by (+120, +40): the window follows, konum is written once, at the end.
before=$(mtime)
xdotool mousemove 160 108
sleep 0.3
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove $((160 + step * 20)) $((108 + step * 40 / 6))
    sleep 0.1
done
# The window follows while the button is held, as a hand waits for it before letting go.
expect_geometry 220 120 340 430
[[ $(mtime) == "$before" ]] || fail "the position was saved during the drag"
xdotool mouseup 1
expect_stored "d['widget']['konum']" "[220.0, 120.0]" "konum after the drag"
expect_geometry 220 120 340 430
after=$(mtime)
[[ $after != "$before" ]] || fail "the drag's end saved nothing"
for step in 1 2 3 4 5; do xdotool mousemove $((300 + step * 7)) $((300 + step * 5)); sleep 0.1; done
sleep 0.3
[[ $(mtime) == "$after" ]] || fail "the data file was rewritten after the drag had ended"

# Keypad 1 2 , 5 into "Tutar".
click 55 352
click 162 352
click 122 388
click 162 316
shot widget-keypad
scroll_to_end
shot widget-result
click 45 348
eventually clipboard_first_line_is "KDV Hesaplama: 2,50 ₺" ||
    fail "clipboard holds '$(xclip -o -selection clipboard -t UTF8_STRING 2>&1)'"
click 164 348
expect_stored "d['history'][0]['id'][0]" w "history[0] is not the widget's"
expect_stored "d['history'][0]['inputs']['birinci']" "12,5" "keypad text"
expect_stored "d['history'][0]['ana']" "2.5" "saved amount"

# Always on top off and on again.
click 264 28
expect_stored "d['widget']['ustte']" False "on-top switch"
click 264 28
expect_stored "d['widget']['ustte']" True "on-top switch back"

# Compact and full form.
click 216 28
expect_geometry 220 120 220 160
expect_stored "d['widget']['kompakt']" True "compact form not stored"
shot widget-compact
click 100 28
expect_geometry 220 120 340 430

# "Konumu sıfırla" with the widget open, in the settings' Widget tab: the widget goes where a
# first opening puts it (the middle of the screen, with no window manager), and the data file
# holds that place from then on.
xdotool mousemove 772 34 click 1 # the top bar's "Ayarlar"
sleep 0.3
xdotool mousemove 197 109 click 1 # the "Widget" tab
sleep 0.3
before=$widget
xdotool mousemove 137 508 click 1 # "Konumu sıfırla"
reopened() {
    widget=$(xdotool search --name 'Widget$' 2>/dev/null | head -1)
    [[ -n $widget && $widget != "$before" ]]
}
eventually reopened || fail "the widget did not come back after the reset"
expect_geometry 470 185 340 430
expect_stored "d['widget']['konum']" "[470.0, 185.0]" "konum after the reset"
eventually drawn "$widget" || fail "the widget shows no frame after the reset"
for step in 1 2 3 4 5; do xdotool mousemove $((500 + step * 7)) $((300 + step * 5)); sleep 0.1; done
expect_stored "d['widget']['konum']" "[470.0, 185.0]" "konum some frames after the reset"
xdotool mousemove 772 34 click 1 # "Ayarlar" again closes the settings
sleep 0.3

# A larger zoom in the main window's top bar ("A+"): the widget keeps its size in points.
xdotool mousemove 574 34 click 1
expect_stored "d['settings']['fontScale']" 1.05 "zoom"
expect_geometry 470 185 357 451
shot widget-zoomed

# The window manager asks to close the widget: aktif is cleared and saved.
request_close "$widget"
expect_stored "d['widget']['aktif']" False "close request left aktif on"
no_widget_window() { [[ -z $(xdotool search --name 'Widget$' 2>/dev/null) ]]; }
eventually no_widget_window || fail "the widget window stayed"
kill -0 "$pid" || fail "the program ended with the widget"
echo "widget end to end: ok"
