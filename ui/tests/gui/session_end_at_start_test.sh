#!/usr/bin/env bash
# The end of the session (SIGTERM) while the program is still starting: it ends promptly with the
# exit code of any session end, 0, and no window maps after the signal (no next renderer's main
# window, no start-up failure box).
# Usage: session_end_at_start_test.sh <gl|dx12> <when> <path of kestrane_refusing>
#   gl    OpenGL alone, which draws
#   dx12  the default order with a Vulkan whose draws are all dropped
#         (KX_TEST_REFUSE=vkCmdDrawIndexed:1), whose first frames come out blank and whose start
#         would fall back to OpenGL
#   when  map      the moment the first main window maps, before any frame can be shown
#         judging  0.1, 0.2, 0.3 and 0.4 s after that, one start each: on a quiet machine the
#                  first of them come while the first frames are drawn and judged, the later
#                  ones (dx12) while the next renderer starts
#         between  the moment the first main window goes (dx12: the blank attempt has failed)
#                  and before the next renderer shows its own
set -u
. "$(dirname "$0")/e2e_lib.sh"
renderer=$1
when=$2
program=$3

# watch_and_end_session <map|between|seconds after the map>: watches the top-level windows of
# the display. Reads the program's process id from the pid
# file, sends it SIGTERM at the moment asked for, then writes the name of every window mapped
# after that to the maps file, until the stop file exists. Prints "ready" once it watches, then
# "sent" with the signal.
watch_and_end_session() {
  exec python3 - "$(dirname "$0")" "$1" "$pid_file" "$stop" "$maps" <<'PY'
import ctypes, os, signal, sys, time
sys.path.insert(0, sys.argv[1])
from xlib import DESTROY_NOTIFY, MAP_NOTIFY, Event, open_display, watch_top_level_windows, x

when, pid_file, stop, maps = sys.argv[2:6]
x.XPending.argtypes = [ctypes.c_void_p]
# A window may be gone before its map is read: the default handler would end the watch.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, error: 0)
x.XSetErrorHandler(ignore_errors)
display = open_display()
watch_top_level_windows(display)
print("ready", flush=True)
# The windows' events wait in the queue meanwhile.
while not os.path.exists(pid_file):
    time.sleep(0.001)
pid = int(open(pid_file).read())


def name_of(window):
    name = ctypes.c_char_p()
    if not x.XFetchName(display, window, ctypes.byref(name)) or name.value is None:
        return "(no name)"
    return name.value.decode("utf-8", "replace")


def stopped_state(pid):
    with open(f"/proc/{pid}/stat", encoding="utf-8") as stat:
        return stat.read().rsplit(")", 1)[1].split()[0]


event = Event()
first = None      # the first main window
due = None        # when the signal goes (monotonic seconds)
sent = False
mapped_after = []
while True:
    while x.XPending(display):
        x.XNextEvent(display, ctypes.byref(event))
        if event.type == MAP_NOTIFY:
            name = name_of(event.any.window)
            if sent:
                mapped_after.append(name)
            elif first is None and name == "Kestrane":
                first = event.any.window
                if when != "between":
                    due = time.monotonic() + (0 if when == "map" else float(when))
        elif event.type == DESTROY_NOTIFY and event.any.window == first and when == "between":
            due = time.monotonic()
    if not sent and due is not None and time.monotonic() >= due:
        # Held still, the program cannot map a window while the signal is on its way: whatever
        # it mapped before is in the queue once the server has answered, and is not counted.
        os.kill(pid, signal.SIGSTOP)
        while stopped_state(pid) != "T":
            time.sleep(0.001)
        x.XSync(display, 0)
        while x.XPending(display):
            x.XNextEvent(display, ctypes.byref(event))
        os.kill(pid, signal.SIGTERM)
        os.kill(pid, signal.SIGCONT)
        sent = True
        print("sent", flush=True)
    if sent and os.path.exists(stop):
        # Every map made before the program ended is in the queue once the server has answered.
        x.XSync(display, 0)
        while x.XPending(display):
            x.XNextEvent(display, ctypes.byref(event))
            if event.type == MAP_NOTIFY:
                mapped_after.append(name_of(event.any.window))
        with open(maps, "w", encoding="utf-8") as out:
            out.write("".join(name + "\n" for name in mapped_after))
        break
    time.sleep(0.001)
PY
}

environment=(XDG_DATA_HOME="$E2E_DATA_HOME" LIBGL_ALWAYS_SOFTWARE=1)
case $renderer in
  gl) environment+=(KX_CIZICI=gl) ;;
  dx12)
    lavapipe=$(ls /usr/share/vulkan/icd.d/lvp_icd.*.json 2>/dev/null | head -n 1)
    environment+=(VK_DRIVER_FILES="$lavapipe" VK_ICD_FILENAMES="$lavapipe"
                  KX_TEST_REFUSE=vkCmdDrawIndexed:1)
    ;;
  *) e2e_fail "unknown renderer $renderer" ;;
esac

# end_session_at <map|between|seconds after the map>: one start, its session ended then.
end_session_at() {
  local moment=$1 run=$E2E_WORK/$1 line code
  mkdir -p "$run"
  pid_file=$run/pid stop=$run/stop maps=$run/maps
  coproc WATCHER { watch_and_end_session "$moment"; }
  watcher=$WATCHER_PID
  read -r _ <&"${WATCHER[0]}" || e2e_fail "the window watcher did not start"
  env "${environment[@]}" "$program" 2>"$run/stderr" &
  E2E_PID=$!
  echo "$E2E_PID" >"$pid_file.new" && mv "$pid_file.new" "$pid_file"
  read -r line <&"${WATCHER[0]}" && [ "$line" = sent ] || e2e_fail "no main window was mapped"
  e2e_wait_for 60 e2e_ended || e2e_fail "the program was still running 60 s after SIGTERM"
  wait "$E2E_PID"
  code=$?
  touch "$stop"
  wait "$watcher"
  cat "$run/stderr" >>"$E2E_WORK/stderr"
  echo "SIGTERM at $moment: exit code $code; windows mapped after it: $(tr '\n' ' ' <"$maps");" \
    "standard error: $(cat "$run/stderr")"
  [ ! -s "$maps" ] || e2e_fail "windows mapped after SIGTERM at $moment: $(cat "$maps")"
  [ "$code" = 0 ] || e2e_fail "exit code $code after SIGTERM at $moment"
}

mkdir -p "$E2E_DATA_HOME"
trap 'kill "$watcher" 2>/dev/null; e2e_cleanup' EXIT
watcher=
case $when in
  judging) moments=(0.1 0.2 0.3 0.4) ;;
  *) moments=("$when") ;;
esac
for moment in "${moments[@]}"; do end_session_at "$moment"; done
echo "ok (session end at $when, $renderer)"
