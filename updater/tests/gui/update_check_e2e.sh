#!/usr/bin/env bash
# The release check of the whole program under a virtual display, against the local HTTPS test
# server. The program is the test build (kestrane_update_test), whose transfers go to that
# server and trust only its throw-away authority.
# Usage: update_check_e2e.sh <case> <program> <https_server.py> <python3>
#   startup   check on (no data file): exactly one request, the exact path; the program keeps
#             running
#   off       "guncelleme_kontrol": false in the data file: no request reaches the server
#   exit      the window closes (self test) while the check waits on a stalling server: exit 0,
#             no sanitizer report
#   manual    settings, "Hakkında", "Güncellemeyi kontrol et" three times: a newer release, an
#             equal version, the server stopped; each click makes one request (none the last)
# With KX_E2E_SCREENSHOTS set to a folder, the startup and manual cases save the screen there.
set -u
case_name=$1
program=$2
server_script=$3
python=$4
source "$(dirname "$0")/test_server_lib.sh"

equal='{"tag_name": "v5.7.10"}'
# Text from the release is shown as plain text, never read as a format: "%s%n" in the version
# would print garbage or stop the program if it were.
release='{"tag_name": "v5.8.0-%s%n", "body": "%s %n {}", "assets": [{"name": "kx.zip",
  "browser_download_url": "https://github.com/Tolvin9/kestrane/releases/download/v5.8.0/kx.zip",
  "digest": "sha256:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}]}'

# serve <body> <extra answer members>: the check's address answers so from now on.
serve() {
  "$python" - "$1" "$2" >"$work/scenario.tmp" <<'PY'
import json, sys
answer = {"body": sys.argv[1]}
answer.update(json.loads(sys.argv[2]))
print(json.dumps({"routes": {"/repos/Tolvin9/kestrane/releases/latest": answer}}))
PY
  mv "$work/scenario.tmp" "$work/scenario.json"
}

# start_server <extra answer members> [body]: serves the release (or the body).
start_server() {
  serve "${2:-$release}" "$1"
  start_test_server "$server_script" "$python"
}

requests() { cat "$work/log.jsonl" 2>/dev/null | grep -c . ; }

window=
# click <x> <y>: the pointer rests on the target for a frame before the press.
click() {
  xdotool mousemove --window "$window" "$1" "$2"; sleep 0.4
  xdotool click 1; sleep 0.6
}

screenshot() {
  [ -n "${KX_E2E_SCREENSHOTS:-}" ] && import -window root "$KX_E2E_SCREENSHOTS/$1.png"
  return 0
}

# check_now <requests expected after>: clicks "Güncellemeyi kontrol et" until the server has seen
# that many requests; a click during a slow frame can be lost.
check_now() {
  for _ in 1 2 3; do
    click 160 433
    for _ in $(seq 100); do [ "$(requests)" -ge "$1" ] && return 0; sleep 0.1; done
  done
  screenshot update-manual-lost-click
  fail "no request after clicking the check button"
}

wait_requests() {
  for _ in $(seq 200); do [ "$(requests)" -ge "$1" ] && break; sleep 0.1; done
  [ "$(requests)" -eq "$1" ] || fail "expected $1 requests, saw $(requests)"
}

case $case_name in
  startup)
    start_server '{}'
    run_against_server "$program" 2>"$work/stderr" &
    app_pid=$!
    wait_requests 1
    grep -q '"path": "/repos/Tolvin9/kestrane/releases/latest"' "$work/log.jsonl" || fail "path"
    sleep 1
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the check"
    screenshot update-startup
    sleep 1
    [ "$(requests)" -eq 1 ] || fail "more than one request"
    kill -TERM "$app_pid"
    wait "$app_pid"
    app_pid=
    ;;
  off)
    start_server '{}'
    mkdir -p "$work/data/Kestrane"
    printf '{"history": [], "ekstra": {"guncelleme_kontrol": false}}' >"$work/data/Kestrane/veri.json"
    run_against_server "$program" 2>"$work/stderr" &
    app_pid=$!
    sleep 4
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
    kill -TERM "$app_pid"
    wait "$app_pid"
    app_pid=
    [ "$(requests)" -eq 0 ] || fail "a request reached the server with the check switched off"
    ;;
  exit)
    start_server '{"stall": 60}'
    run_against_server KX_ACILIS_TESTI="$work/report.txt" "$program" 2>"$work/stderr"
    code=$?
    [ $code -eq 0 ] || fail "exit code $code"
    [ "$(sed -n 1p "$work/report.txt")" = TAMAM ] || fail "no TAMAM"
    ;;
  manual)
    start_server '{}' "$equal"
    run_against_server "$program" 2>"$work/stderr" &
    app_pid=$!
    wait_requests 1
    for _ in $(seq 100); do
      window=$(xdotool search --pid "$app_pid" --name '^Kestrane$' 2>/dev/null | head -n 1)
      [ -n "$window" ] && break
      sleep 0.1
    done
    xdotool windowfocus --sync "$window" 2>/dev/null
    # The first frames build the font atlas for every size drawn, seconds on a software
    # renderer; clicks made meanwhile arrive together and would be merged.
    xdotool mousemove --window "$window" 640 400; sleep 10
    click 772 34  # "Ayarlar" in the top bar
    sleep 3       # the window's first frames, likewise
    click 325 99  # the "Hakkında" tab
    sleep 2
    serve "$release" '{}'
    check_now 2
    sleep 1
    screenshot update-manual-found
    serve "$equal" '{}'
    check_now 3
    sleep 1
    screenshot update-manual-equal
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null
    server_pid=
    click 160 433
    sleep 1
    screenshot update-manual-failed
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
    kill -TERM "$app_pid"
    wait "$app_pid"
    app_pid=
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok ($case_name)"
