#!/usr/bin/env bash
# A main window that a window manager holds at 40 x 20 pixels from its map on, where neither the
# brand nor the mode title shows whole, so no frame of it can be judged; then, in some cases,
# given 1300 x 800.
# Usage: held_small_test.sh <gl|dx12|default> <program> <case> [blank]
#   selftest        the self test held small throughout: not TAMAM; once it has waited for a
#                   frame it can judge, "HATA" with "ilk ekran sınanamadı", exit code 1
#   selftest_grown  the self test held small for two seconds, then grown: it judges the grown
#                   window (TAMAM on a renderer that draws)
#   grown           a start held small until frames have been shown, then grown: the grown
#                   window's frame is judged and the main screen shows, with no verdict on
#                   standard error
#   storm           as grown, through a storm of sizes 50 ms apart, tiny and large in turn and
#                   then in steps from one pixel, before it ends at 1300 x 800
#   blank           the program is kestrane_refusing, and every Vulkan draw is dropped: the self
#                   test reports no TAMAM; a start (default order) falls back to OpenGL once
#                   grown, and OpenGL's main window shows the main screen
# Screenshots go to $KX_E2E_SHOTS when it is set. Run it on a display of 1400 x 900.
set -u
. "$(dirname "$0")/e2e_lib.sh"
renderer=$1
program=$2
case_name=$3
blank=${4:-}
shots=${KX_E2E_SHOTS:-$E2E_WORK}
name=held-small-$case_name-$renderer${blank:+-blank}
release=$E2E_WORK/release

# Holds the next top-level window named Kestrane at 40 x 20 from its map on, as a window
# manager would (a size the program sets is undone), until the release file holds
# "<pause in ms> WxH...": then gives it those sizes in turn, that pause apart, and ends. Prints "ready" once it watches, then the window's id. Run as a
# coprocess, whose id is then the watcher's own.
hold_small() {
  exec python3 - "$(dirname "$0")" "$release" <<'PY'
import ctypes, os, sys, time
sys.path.insert(0, sys.argv[1])
from xlib import MAP_NOTIFY, Event, open_display, watch_top_level_windows, x

CONFIGURE_NOTIFY = 22


class Configure(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int)]


x.XPending.argtypes = [ctypes.c_void_p]
held = (40, 20)
display = open_display()
watch_top_level_windows(display)
print("ready", flush=True)
event = Event()
window = None
while True:
    while x.XPending(display):
        x.XNextEvent(display, ctypes.byref(event))
        if window is None and event.type == MAP_NOTIFY:
            name = ctypes.c_char_p()
            if x.XFetchName(display, event.any.window, ctypes.byref(name)) and name.value == b"Kestrane":
                window = event.any.window
                x.XResizeWindow(display, window, *held)
                x.XSync(display, 0)
                print(window, flush=True)
        elif window is not None and event.type == CONFIGURE_NOTIFY:
            configure = ctypes.cast(ctypes.byref(event), ctypes.POINTER(Configure)).contents
            if configure.window == window and (configure.width, configure.height) != held:
                x.XResizeWindow(display, window, *held)
                x.XSync(display, 0)
    if window is not None and os.path.exists(sys.argv[2]):
        pause, *sizes = open(sys.argv[2]).read().split()
        for size in sizes:
            x.XResizeWindow(display, window, *map(int, size.split("x")))
            x.XSync(display, 0)
            time.sleep(int(pause) / 1000)
        break
    time.sleep(0.01)
PY
}

# grow [<pause in ms> WxH...]: releases the window to these sizes (default: 1300 x 800 at once).
grow() {
  echo "${*:-0 1300x800}" >"$release.new" && mv "$release.new" "$release"
  wait "$holder" 2>/dev/null
}

shot() {
  e2e_screenshot "$shots/$name-$1.png" || e2e_fail "screenshot"
  echo "screenshot: $shots/$name-$1.png"
}

lavapipe=$(ls /usr/share/vulkan/icd.d/lvp_icd.*.json 2>/dev/null | head -n 1)
environment=(XDG_DATA_HOME="$E2E_DATA_HOME" LIBGL_ALWAYS_SOFTWARE=1 KX_CIZICI="$renderer"
             VK_DRIVER_FILES="$lavapipe" VK_ICD_FILENAMES="$lavapipe")
[ -n "$blank" ] && environment+=(KX_TEST_REFUSE=vkCmdDrawIndexed:1)
report=$E2E_WORK/report
case $case_name in
  selftest | selftest_grown) environment+=(KX_ACILIS_TESTI="$report") ;;
esac

mkdir -p "$E2E_DATA_HOME"
coproc HOLDER { hold_small; }
holder=$HOLDER_PID
trap 'kill "$holder" 2>/dev/null; e2e_cleanup' EXIT
read -r _ <&"${HOLDER[0]}"
env "${environment[@]}" "$program" 2>>"$E2E_WORK/stderr" &
E2E_PID=$!
read -r E2E_WINDOW <&"${HOLDER[0]}" || e2e_fail "no main window was mapped"
echo "main window $E2E_WINDOW held at 40 x 20"

the_report() { cat "$report" 2>/dev/null; }
report_line() { sed -n "$1p" "$report" 2>/dev/null; }

case $case_name in
  selftest)
    e2e_wait_for 120 e2e_ended || e2e_fail "the self test held small did not end"
    wait "$E2E_PID"
    code=$?
    echo "exit code $code, report: $(head -n 1 "$report" 2>/dev/null)"
    [ "$(report_line 1)" != TAMAM ] || e2e_fail "TAMAM for a window that showed nothing whole"
    [ "$code" = 1 ] || e2e_fail "exit code $code"
    [ "$(report_line 1)" = HATA ] || e2e_fail "report: $(the_report)"
    # Nothing was judged: the renderer is not blamed for a blank frame.
    the_report | grep -q ': ilk ekran sınanamadı: pencere 10 saniye boyunca ' ||
      e2e_fail "report: $(the_report)"
    ! grep -q 'çizilen kare boş' "$E2E_WORK/stderr" || e2e_fail "a blank verdict"
    ;;
  selftest_grown)
    sleep 2
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the self test ended while held small: $(the_report)"
    [ ! -e "$report" ] || e2e_fail "a report while held small: $(the_report)"
    grow
    e2e_wait_for 120 e2e_ended || e2e_fail "the self test did not end once grown"
    wait "$E2E_PID"
    code=$?
    echo "exit code $code, report: $(the_report | head -n 2 | tr '\n' ' ')"
    if [ -n "$blank" ]; then
      [ "$(report_line 1)" != TAMAM ] || e2e_fail "TAMAM on a renderer that draws nothing"
      the_report | grep -q ': çizilen kare boş: ' || e2e_fail "report: $(the_report)"
    else
      [ "$code" = 0 ] && [ "$(report_line 1)" = TAMAM ] || e2e_fail "report: $(the_report)"
    fi
    ;;
  grown | storm)
    e2e_wait_drawn || e2e_fail "nothing shown while held small"
    shot small
    # Frames keep coming while held small (at most a second apart without input).
    sleep 2
    ! grep -q . "$E2E_WORK/stderr" || e2e_fail "a verdict while held small"
    if [ "$case_name" = storm ]; then
      grow 50 1x1 1300x800 40x20 760x480 1x1 1400x900 2x600 1300x3 40x20 359x180 1x1 \
        40x20 100x40 200x60 359x180 500x300 760x480 1040x700 1300x800
    else
      grow
    fi
    if [ -n "$blank" ]; then
      blank_reported() { grep -q "^libvulkan (Vulkan / lavapipe): çizilen kare boş: " "$E2E_WORK/stderr"; }
      e2e_wait_for 90 blank_reported || e2e_fail "the grown window's blank frames were not judged"
      # OpenGL opens a main window of its own.
      other_window() {
        e2e_find_main_window && [ "$E2E_WINDOW" != "$1" ]
      }
      e2e_wait_for 90 other_window "$E2E_WINDOW" || e2e_fail "no OpenGL main window"
    fi
    e2e_wait_drawn || e2e_fail "the grown window shows nothing"
    e2e_wait_for 60 e2e_settled || e2e_fail "the window does not settle"
    shot grown
    if [ -n "$blank" ]; then
      [ "$(grep -c . "$E2E_WORK/stderr")" = 1 ] || e2e_fail "standard error is not one line"
    else
      ! grep -q . "$E2E_WORK/stderr" || e2e_fail "a verdict on standard error"
    fi
    e2e_close || e2e_fail "the program did not end"
    [ "$(e2e_exit_code)" = 0 ] || e2e_fail "exit code $(e2e_exit_code)"
    ;;
  *)
    e2e_fail "unknown case $case_name"
    ;;
esac
echo "ok ($name)"
