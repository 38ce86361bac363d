#!/usr/bin/env bash
# The local HTTPS test server for the end-to-end update runs, sourced by them. Each run keeps its
# files in $work, a fresh folder removed at the end: certs/ (the throw-away authority and the
# server's certificate), scenario.json (what each path answers), port, log.jsonl (one line per
# request) and stderr (the program's standard error). The program and the server started into
# $app_pid and $server_pid are stopped at the end.
#
#   fail <message>                  stop the run with the message, the server log and the
#                                   program's standard error
#   start_test_server <https_server.py> <python3>   make the certificates, start the server on a
#                                   free port and wait until it listens; sets server_pid
#   run_against_server <command...> run the program's test build against that server, on the
#                                   data folder $work/data, the temporary folder $work/tmp and
#                                   the OpenGL renderer (KX_E2E_CIZICI=dx12 for the other)

work=$(mktemp -d)
server_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL${case_name:+ ($case_name)}: $*" >&2
  echo "--- server log:" >&2; cat "$work/log.jsonl" >&2 2>/dev/null
  echo "--- standard error:" >&2; cat "$work/stderr" >&2 2>/dev/null
  exit 1
}

start_test_server() {
  local server_script=$1 python=$2
  "$python" "$server_script" certs "$work/certs" || fail "no certificates"
  "$python" "$server_script" serve --scenario "$work/scenario.json" --cert "$work/certs/server.pem" \
    --key "$work/certs/server.key" --port-file "$work/port" --log "$work/log.jsonl" &
  server_pid=$!
  # Python's start-up alone takes seconds on a loaded machine.
  local deadline=$((SECONDS + 60))
  until [ -s "$work/port" ]; do
    [ $SECONDS -lt $deadline ] && kill -0 "$server_pid" 2>/dev/null || fail "server did not start"
    sleep 0.1
  done
}

run_against_server() {
  mkdir -p "$work/tmp"
  env XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp" LIBGL_ALWAYS_SOFTWARE=1 \
    KX_CIZICI="${KX_E2E_CIZICI:-opengl}" KX_TEST_HTTPS_ADDRESS="127.0.0.1:$(cat "$work/port")" \
    KX_TEST_CA_FILE="$work/certs/ca.pem" "$@"
}
