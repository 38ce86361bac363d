#!/usr/bin/env bash
# The Windows install under Wine against the local HTTPS test server: a copy of
# kx_install_runner.exe named Kestrane.exe downloads a release whose archive holds the stand-in
# (kx_install_stand_in.exe as APP.EXE, beside a readme), verifies it, writes kx-yeni.exe and the
# update script beside itself and starts the script through the system's cmd; the script must
# move the stand-in over Kestrane.exe and start it, which leaves started.txt.
# Usage: wine_install_check.sh <kx_install_runner.exe> <kx_install_stand_in.exe> [python3]
# Wine's own variables (WINEPREFIX, ...) come from the caller.
set -u
runner=$1
stand_in=$2
python=${3:-/usr/bin/python3}
here=$(cd "$(dirname "$0")/.." && pwd)
server=$here/server/https_server.py
work=$(mktemp -d)
server_pid=
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; ls -la "$work/app" >&2; cat "$work/log.jsonl" >&2; exit 1; }

mkdir -p "$work/app"
cp "$runner" "$work/app/Kestrane.exe"
digest=$("$python" - "$work" "$stand_in" <<'PY'
import hashlib, json, sys, zipfile
work, stand_in = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(f"{work}/kx.zip", "w", zipfile.ZIP_DEFLATED) as archive:
    archive.write(stand_in, "APP.EXE")
    archive.writestr("readme.txt", "Kestrane 5.8.0")
path = "/Tolvin9/kestrane/releases/download/v5.8.0/kx.zip"
json.dump({"routes": {path: {"body_file": f"{work}/kx.zip"}}}, open(f"{work}/scenario.json", "w"))
print(hashlib.sha256(open(f"{work}/kx.zip", "rb").read()).hexdigest())
PY
) || fail "no archive"

"$python" "$server" certs "$work/certs" || fail "no certificates"
"$python" "$server" serve --scenario "$work/scenario.json" --cert "$work/certs/server.pem" \
  --key "$work/certs/server.key" --port-file "$work/port" --log "$work/log.jsonl" &
server_pid=$!
for _ in $(seq 300); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || fail "server did not start"

KX_TEST_HTTPS_ADDRESS="127.0.0.1:$(cat "$work/port")" \
  KX_TEST_CA_FILE="Z:${work//\//\\}\\certs\\ca.pem" KX_TEST_ZIP_DIGEST="$digest" \
  wine "$work/app/Kestrane.exe"
[ "$(cat "$work/app/outcome.txt" 2>/dev/null)" = restart ] || fail "the install did not start the script"

for _ in $(seq 300); do [ -s "$work/app/started.txt" ] && break; sleep 0.1; done
[ -s "$work/app/started.txt" ] || fail "the stand-in was not started"
cmp -s "$work/app/Kestrane.exe" "$stand_in" || fail "Kestrane.exe was not replaced"
for _ in $(seq 50); do [ -e "$work/app/kx-guncelle.cmd" ] || break; sleep 0.1; done
[ -e "$work/app/kx-yeni.exe" ] && fail "kx-yeni.exe left behind"
[ -e "$work/app/kx-guncelle.cmd" ] && fail "the script did not delete itself"
echo "ok: Wine ran the install and the update script"
