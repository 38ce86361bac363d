#!/usr/bin/env bash
# The Windows install under Wine against the local HTTPS test server. kx_install_runner.exe
# stands for the program; each run puts a copy of it in a folder of its own:
#   1. Kestrane.exe downloads a release whose archive holds the stand-in
#      (kx_install_stand_in.exe as APP.EXE, beside a readme), verifies it, writes kx-yeni.exe
#      and the update script beside itself and starts the script through the system's cmd; the
#      script must move the stand-in over Kestrane.exe and start it, which leaves started.txt.
#      Of what earlier attempts left in the temporary folder it removes only this user's own
#      folders: not one that another (Linux) user owns, nor what a link of that name points to.
#   2. "Kestrane (2).exe", a name the update script cannot carry, is refused before anything is
#      downloaded.
#   3. A folder named kx-yeni.exe stands where the new program is written, and the release holds
#      the runner itself: the install fails with that reason and leaves a verified copy in the
#      temporary folder. That copy, started from there, knows the reason from its record and
#      installs the next release (the stand-in) in place of Kestrane.exe in the first folder.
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
fail() {
  echo "FAIL: $*" >&2
  cat "$work/report.txt" >&2 2>/dev/null
  cat "$work/log.jsonl" >&2
  exit 1
}
windows_path() { echo "Z:${1//\//\\}"; }
report_line() { sed -n "$1p" "$work/report.txt"; }
downloads() { grep -c kx.zip "$work/log.jsonl"; }

# archive <program>: an archive holding it as APP.EXE beside a readme, served at the release's
# address from now on; prints its digest.
archive() {
  "$python" - "$work" "$1" <<'PY' || fail "no archive"
import hashlib, json, os, sys, zipfile
work, program = sys.argv[1], sys.argv[2]
name = f"{work}/{os.path.basename(program)}.zip"
with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED) as archive:
    archive.write(program, "APP.EXE")
    archive.writestr("readme.txt", "Kestrane 5.8.0")
path = "/Tolvin9/kestrane/releases/download/v5.8.0/kx.zip"
json.dump({"routes": {path: {"body_file": name}}}, open(f"{work}/scenario.json.tmp", "w"))
os.replace(f"{work}/scenario.json.tmp", f"{work}/scenario.json")
print(hashlib.sha256(open(name, "rb").read()).hexdigest())
PY
}
# install <program> <digest>: runs it under Wine; its report lands in report.txt.
install() {
  rm -f "$work/report.txt"
  KX_TEST_HTTPS_ADDRESS="127.0.0.1:$(cat "$work/port")" \
    KX_TEST_CA_FILE="$(windows_path "$work/certs/ca.pem")" KX_TEST_ZIP_DIGEST="$2" \
    KX_TEST_REPORT="$(windows_path "$work/report.txt")" wine "$1"
}
# replaced <folder>: the script moved the stand-in over Kestrane.exe there, started it and
# left nothing behind.
replaced() {
  for _ in $(seq 300); do [ -s "$1/started.txt" ] && break; sleep 0.1; done
  [ -s "$1/started.txt" ] || fail "the stand-in was not started in $1"
  cmp -s "$1/Kestrane.exe" "$stand_in" || fail "Kestrane.exe was not replaced in $1"
  for _ in $(seq 50); do [ -e "$1/kx-guncelle.cmd" ] || break; sleep 0.1; done
  [ -e "$1/kx-yeni.exe" ] && fail "kx-yeni.exe left behind in $1"
  [ -e "$1/kx-guncelle.cmd" ] && fail "the script did not delete itself in $1"
}

stand_in_digest=$(archive "$stand_in")
"$python" "$server" certs "$work/certs" || fail "no certificates"
"$python" "$server" serve --scenario "$work/scenario.json" --cert "$work/certs/server.pem" \
  --key "$work/certs/server.key" --port-file "$work/port" --log "$work/log.jsonl" &
server_pid=$!
for _ in $(seq 300); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || fail "server did not start"

# What earlier attempts left: a folder of this user, one of another user (when the run may give
# it away) and a link to a folder outside.
temporary=$(winepath -u "$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')")
mkdir -p "$temporary/kx-guncelle-earlier" "$work/outside"
echo keep >"$work/outside/kx-yeni.exe"
ln -sfn "$work/outside" "$temporary/kx-guncelle-link"
foreign=
if mkdir -p "$temporary/kx-guncelle-foreign" && echo keep >"$temporary/kx-guncelle-foreign/kx-yeni.exe" &&
   chown -R 65534:65534 "$temporary/kx-guncelle-foreign" 2>/dev/null; then
  foreign=$temporary/kx-guncelle-foreign
fi
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work" "$temporary/kx-guncelle-link" "$temporary/kx-guncelle-foreign"' EXIT

mkdir -p "$work/app"
cp "$runner" "$work/app/Kestrane.exe"
install "$work/app/Kestrane.exe" "$stand_in_digest"
[ "$(report_line 1)" = restart ] || fail "the install did not start the script"
replaced "$work/app"
[ -e "$temporary/kx-guncelle-earlier" ] && fail "the earlier attempt's folder is still there"
[ "$(cat "$work/outside/kx-yeni.exe" 2>/dev/null)" = keep ] || fail "a file was removed through a link"
if [ -n "$foreign" ]; then
  [ "$(cat "$foreign/kx-yeni.exe" 2>/dev/null)" = keep ] || fail "another user's folder was emptied"
else
  echo "note: no folder of another user (chown not allowed here)"
fi

mkdir -p "$work/named"
cp "$runner" "$work/named/Kestrane (2).exe"
before=$(downloads)
install "$work/named/Kestrane (2).exe" "$stand_in_digest"
[ "$(report_line 2)" = "programın dosya adı güncellemeye uygun değil" ] ||
  fail "a name outside the rule was not refused"
[ "$(downloads)" = "$before" ] || fail "the archive was downloaded for a program that cannot be replaced"

mkdir -p "$work/blocked/kx-yeni.exe"
cp "$runner" "$work/blocked/Kestrane.exe"
runner_digest=$(archive "$runner")
install "$work/blocked/Kestrane.exe" "$runner_digest"
reason=$(report_line 2)
staged=$(report_line 3)
[ "$(report_line 1)" = failed ] && [[ "$reason" == "kx-yeni.exe yazılamadı: "* ]] ||
  fail "the blocked install did not fail with its reason"
[ -n "$staged" ] || fail "no verified copy was staged"
rmdir "$work/blocked/kx-yeni.exe"
stand_in_digest=$(archive "$stand_in")
install "$staged" "$stand_in_digest"
[ "$(report_line 1)" = restart ] || fail "the staged copy did not start the script"
[ "$(report_line 4)" = "$reason" ] || fail "the staged copy does not know why it was staged"
replaced "$work/blocked"
echo "ok: Wine ran the install, refused a name before the download and updated from a staged copy"
