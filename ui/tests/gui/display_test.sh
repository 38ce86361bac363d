#!/usr/bin/env bash
# A display that DISPLAY names and that does not take the program's connection at once, as one
# under load may refuse it, on one renderer.
# Usage: display_test.sh <case> <gl|dx12> <path of kestrane> <path of kestrane_refusing>
#   refused      the first three connections refused (KX_TEST_REFUSE=XOpenDisplay:1-3): the self
#                test reports TAMAM on that display, nothing on standard error
#   late         DISPLAY names a display whose X server starts a second after the program: the
#                self test reports TAMAM there
#   unreachable  every connection refused: the self test reports HATA with the reason, which
#                names the display, as standard error does; exit code 1
#   box          every connection refused, without the self test: the start-up failure box gives
#                the reason (the box opens a connection of its own, which nothing refuses)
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

passed() {
  local code=$1
  [ "$code" -eq 0 ] || e2e_fail "exit code $code"
  [ "$(sed -n 1p "$report")" = TAMAM ] || e2e_fail "report: $(cat "$report")"
  [ ! -s "$E2E_WORK/stderr" ] || e2e_fail "standard error is not empty"
}

# The renderer's failure line, as the report and standard error give it.
unreached_line() {
  local label='gl3w (OpenGL)'
  [ "$renderer" = dx12 ] && label='libvulkan (Vulkan / lavapipe)'
  echo "$label: Ekrana bağlanılamadı: DISPLAY=$DISPLAY, 5 saniye içinde bağlantıyı kabul etmedi (x11 not available)"
}

# A display number that no X server holds, kept for this test by a lock file whose process has
# ended: xvfb-run passes a number with a lock file by, and the test's own server, finding the
# process gone, takes the lock over.
reserve_display() {
  local n ended
  sh -c 'exit 0' &
  ended=$!
  wait "$ended"
  for n in $(seq 300 399); do
    { [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; } && continue
    (set -o noclobber; printf '%10d\n' "$ended" >"/tmp/.X$n-lock") 2>/dev/null || continue
    echo "$n"
    return 0
  done
  return 1
}

case $case_name in
  refused)
    self_test KX_TEST_REFUSE=XOpenDisplay:1-3 "$refusing"
    passed $?
    ;;
  late)
    late=$(reserve_display) || e2e_fail "no free display number"
    late_server=
    trap 'kill "$late_server" 2>/dev/null; rm -f "/tmp/.X$late-lock"; e2e_cleanup' EXIT
    DISPLAY=:$late self_test "$program" &
    started=$!
    sleep 1
    Xvfb ":$late" -screen 0 1280x800x24 -nolisten tcp 2>/dev/null &
    late_server=$!
    wait "$started"
    passed $?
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
    box() {
      xwininfo -root -children 2>/dev/null | grep -F '"Kestrane açılamadı":' |
        awk '{ print $1; exit }' | grep .
    }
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
