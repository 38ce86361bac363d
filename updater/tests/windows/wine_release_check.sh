#!/usr/bin/env bash
# Runs the WinHTTP release-check tests of the Windows updater_tests.exe under Wine against the
# local HTTPS test servers: one with the test authority's certificate, one with another's.
# Usage: wine_release_check.sh <updater_tests.exe> [python3]
# Wine's own variables (WINEPREFIX, ...) come from the caller.
set -u
tests_exe=$1
python=${2:-/usr/bin/python3}
here=$(cd "$(dirname "$0")/.." && pwd)
server=$here/server/https_server.py
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

"$python" "$server" certs "$work/certs" || exit 1
release='{"tag_name": "v5.8.0", "assets": [{"name": "kx.zip", "browser_download_url": "https://github.com/Tolvin9/kestrane/releases/download/v5.8.0/kx.zip", "digest": "sha256:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}]}'
"$python" - "$release" >"$work/scenario.json" <<'PY'
import json, sys
print(json.dumps({"routes": {
    "/repos/Tolvin9/kestrane/releases/latest": {"body": sys.argv[1]},
    "/hop0": {"redirect": "/hop1"}, "/hop1": {"redirect": "/hop2"},
    "/hop2": {"redirect": "/hop3"}, "/hop3": {"body": "end"},
    "/trickle": {"body": "x" * 30, "trickle": 1},
    "/trickle-head": {"body": "end", "trickle_head": 0.5}}}))
PY
# The third server sends its part of each TLS handshake one byte every half second.
for prefix in "" other- trickle-; do
  certificate=${prefix/trickle-/}
  extra=()
  [ "$prefix" = trickle- ] && extra=(--handshake-trickle 0.5)
  "$python" "$server" serve --scenario "$work/scenario.json" --cert "$work/certs/${certificate}server.pem" \
    --key "$work/certs/${certificate}server.key" --port-file "$work/${prefix}port" \
    --log "$work/${prefix}log.jsonl" "${extra[@]}" &
  pids+=($!)
done
for _ in $(seq 300); do
  [ -s "$work/port" ] && [ -s "$work/other-port" ] && [ -s "$work/trickle-port" ] && break
  sleep 0.1
done
export KX_TEST_HTTPS_ADDRESS="127.0.0.1:$(cat "$work/port")"
export KX_TEST_OTHER_HTTPS_ADDRESS="127.0.0.1:$(cat "$work/other-port")"
export KX_TEST_TRICKLE_HTTPS_ADDRESS="127.0.0.1:$(cat "$work/trickle-port")"
export KX_TEST_CA_FILE="Z:${work//\//\\}\\certs\\ca.pem"
wine "$tests_exe" --gtest_filter='WineReleaseCheck.*'
code=$?
echo "--- requests seen by the server:"
cat "$work/log.jsonl"
# The peer is judged in WinHTTP's status callback before the request is sent, and a refused
# peer's request handle is closed there, which cancels the send on Windows. Wine 8's WinHTTP
# sends the request after that callback all the same, so these logs cannot show here that a
# refused server never receives it; they show what reached it.
echo "--- requests seen by the server with another authority's certificate:"
cat "$work/other-log.jsonl"
exit $code
