#!/usr/bin/env bash
# A display that DISPLAY names and that does not take the program's connection at once, as one
# under load may refuse it, on one renderer.
# Usage: display_test.sh <case> <gl|dx12> <path of kestrane> <path of kestrane_refusing>
#   refused         the first three connections refused (KX_TEST_REFUSE=XOpenDisplay:1-3): the
#                   self test reports TAMAM on that display, nothing on standard error
#   server_refuses  DISPLAY names an X server that refuses connections without its key until
#                   three of the program's have been refused, then lets every local client in:
#                   the self test reports TAMAM there
#   unreachable     every connection refused: the self test reports HATA with the reason, which
#                   names the display, as standard error does; exit code 1
#   box             every connection refused, without the self test: the start-up failure box
#                   gives the reason (the box opens a connection of its own, which nothing
#                   refuses)
# Run it inside xvfb-run. KX_E2E_SCREENSHOTS, when set, is a folder for the screenshots taken.
set -u
case_name=$1
renderer=$2
program=$3
refusing=$4
source "$(dirname "$0")/e2e_lib.sh"
report=$E2E_WORK/report

# The program's self test, its standard error in the work folder; its exit code.
self_test() {
  env XDG_DATA_HOME="$E2E_DATA_HOME" LIBGL_ALWAYS_SOFTWARE=1 KX_CIZICI="$renderer" \
    KX_ACILIS_TESTI="$report" "$@" 2>"$E2E_WORK/stderr"
}

# The self test passed, with nothing on standard error but what libX11 writes there of each
# refused connection.
passed() {
  local code=$1
  [ "$code" -eq 0 ] || e2e_fail "exit code $code"
  [ "$(sed -n 1p "$report")" = TAMAM ] || e2e_fail "report: $(cat "$report")"
  ! grep -qvx -e 'Authorization required, but no authorization protocol specified' -e '' \
    "$E2E_WORK/stderr" || e2e_fail "standard error is not empty"
}

# The renderer's failure line, as the report and standard error give it.
unreached_line() {
  local label='gl3w (OpenGL)'
  [ "$renderer" = dx12 ] && label='libvulkan (Vulkan / lavapipe)'
  echo "$label: Ekrana bağlanılamadı: DISPLAY=$DISPLAY, 5 saniye içinde bağlantıyı kabul etmedi (x11 not available)"
}

# The start-up failure box's window, shown by a process of its own.
box() {
  xwininfo -root -children 2>/dev/null | grep -F '"Kestrane açılamadı":' | awk '{ print $1; exit }' |
    grep .
}

# An X server of its own that lets in only the clients holding its key, and says in its log whom
# it refused; DISPLAY is set to it. Its key is in $E2E_WORK/key.
start_locked_server() {
  touch "$E2E_WORK/key"
  xauth -f "$E2E_WORK/key" add :0 . "$(mcookie)" || return 1
  Xvfb -displayfd 3 -auth "$E2E_WORK/key" -audit 4 -noreset -nolisten tcp \
    -screen 0 1280x800x24 3>"$E2E_WORK/display" 2>"$E2E_WORK/server.log" &
  locked_server=$!
  e2e_wait_for 30 test -s "$E2E_WORK/display" || return 1
  DISPLAY=:$(head -n 1 "$E2E_WORK/display")
  xauth -f "$E2E_WORK/key" add "$DISPLAY" . "$(xauth -f "$E2E_WORK/key" list :0 | awk '{ print $3 }')"
}

# A process holding the key that lets every client in once the server has refused that many
# connections; it has connected before this returns, so the time python3 takes to start lies
# before the program's first attempt rather than between the refusals and the admission.
start_gate() {
  XAUTHORITY=$E2E_WORK/key python3 "$(dirname "$0")/admit_after_refusals.py" \
    "$E2E_WORK/server.log" "$1" "$E2E_WORK/gate" &
  gate=$!
  e2e_wait_for 120 gate_says ready
}

# The key holder has written that line (2, which ends the wait, once it has ended without it).
gate_says() {
  grep -qs "^$1" "$E2E_WORK/gate" && return 0
  kill -0 "$gate" 2>/dev/null || return 2
  return 1
}

case $case_name in
  refused)
    self_test KX_TEST_REFUSE=XOpenDisplay:1-3 "$refusing"
    passed $?
    ;;
  server_refuses)
    locked_server= gate=
    trap 'kill $gate $locked_server 2>/dev/null; e2e_cleanup' EXIT
    start_locked_server || e2e_fail "no X server of the test's own"
    start_gate 3 || e2e_fail "the key holder did not connect"
    XAUTHORITY=$E2E_WORK/no-key self_test "$program"
    passed $?
    e2e_wait_for 60 gate_says admitted ||
      e2e_fail "the program got in before three of its connections were refused"
    echo "connections refused: $(grep -c ' rejected from local host' "$E2E_WORK/server.log")"
    ;;
  unreachable)
    began=$SECONDS
    self_test KX_TEST_REFUSE=XOpenDisplay:1 "$refusing"
    code=$?
    echo "gave up after $((SECONDS - began)) s"
    [ "$code" -eq 1 ] || e2e_fail "exit code $code"
    [ "$(sed -n 1p "$report")" = HATA ] || e2e_fail "first line is not HATA"
    [ "$(tail -n 1 "$report")" = "$(unreached_line)" ] || e2e_fail "report: $(tail -n 1 "$report")"
    [ "$(cat "$E2E_WORK/stderr")" = "$(unreached_line)" ] || e2e_fail "standard error differs"
    ;;
  box)
    env XDG_DATA_HOME="$E2E_DATA_HOME" LIBGL_ALWAYS_SOFTWARE=1 KX_CIZICI="$renderer" \
      KX_TEST_REFUSE=XOpenDisplay:1 "$refusing" 2>"$E2E_WORK/stderr" &
    E2E_PID=$!
    e2e_wait_for 60 box >/dev/null || e2e_fail "no failure box"
    e2e_wait_drawn "$(box)" || e2e_fail "failure box not drawn"
    [ -z "${KX_E2E_SCREENSHOTS:-}" ] ||
      e2e_screenshot "$KX_E2E_SCREENSHOTS/display-box-$renderer.png"
    grep -qxF "$(unreached_line)" "$E2E_WORK/stderr" || e2e_fail "no failure line on standard error"
    kill -TERM "$E2E_PID"
    e2e_wait_exit || e2e_fail "the program did not end"
    ;;
  *)
    e2e_fail "unknown case $case_name"
    ;;
esac
echo "ok ($case_name, $renderer)"
