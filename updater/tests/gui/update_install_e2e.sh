#!/usr/bin/env bash
# The whole install on Linux under a virtual display: a copy of the program's test build
# (kestrane_update_test, whose transfers reach the local HTTPS test server) finds a newer release,
# "İndir ve kur" is clicked, and the program must copy its data file aside, close its window,
# put the release's program (a stand-in that writes a marker file) in place of itself and start
# it once it has ended; the data file must hold what was typed before. Either way the staged
# folder an earlier attempt left in the temporary folder is gone.
# Usage: update_install_e2e.sh <program> <https_server.py> <python3> [mismatch|staged]
#   mismatch   the release's digest is not the archive's: the download is refused, the window
#              stays open with the reason in its notice, and nothing is replaced or staged
#   staged     the release is the program itself, and a folder stands where the new program is
#              written beside the old one: the window shows why it could not be put in place,
#              then closes and the verified copy starts from the temporary folder, showing the
#              same reason; from there "İndir ve kur" of a later release (the stand-in) must
#              replace the program in its own folder under its own name
# With KX_E2E_SCREENSHOTS set to a folder, screenshots are saved there.
set -u
program=$1
server_script=$2
python=$3
case_name=${4:-install}
source "$(dirname "$0")/test_server_lib.sh"
shot() {
  if [ -n "${KX_E2E_SCREENSHOTS:-}" ]; then import -window root "$KX_E2E_SCREENSHOTS/$1.png"; fi
}
# wait_for <tenths of a second> <command...>
wait_for() {
  local tenths=$1; shift
  for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# The installed program: a copy under its Linux name, in a folder of its own.
mkdir -p "$work/app" "$work/data/Kestrane"
cp "$program" "$work/app/kestrane" || fail "no program"

# The release: one archive holding the stand-in under the running program's name.
printf '#!/bin/sh\necho "yeni surum" > "%s/marker"\n' "$work" >"$work/stand-in"
# scenario <file> <version> <program> [release answer's stall]: a release of that version whose
# archive holds <program> under the running program's name.
scenario() {
  "$python" - "$work" "$case_name" "$@" <<'PY' || fail "no archive"
import hashlib, json, sys, zipfile
work, case_name, out, version, program = sys.argv[1:6]
stall = float(sys.argv[6]) if len(sys.argv) > 6 else 0
zip_file = f"{work}/kx-{version}.zip"
with zipfile.ZipFile(zip_file, "w", zipfile.ZIP_DEFLATED) as archive:
    archive.write(program, "kestrane")
    archive.writestr("readme.txt", "Kestrane " + version)
digest = hashlib.sha256(open(zip_file, "rb").read()).hexdigest()
if case_name == "mismatch":
    digest = hashlib.sha256(b"other bytes").hexdigest()
zip_path = f"/Tolvin9/kestrane/releases/download/v{version}/kx.zip"
release = {"tag_name": "v" + version, "assets": [{"name": "kx.zip",
           "browser_download_url": "https://github.com" + zip_path,
           "digest": "sha256:" + digest}]}
routes = {"/repos/Tolvin9/kestrane/releases/latest": {"body": json.dumps(release), "stall": stall},
          zip_path: {"body_file": zip_file}}
json.dump({"routes": routes}, open(out + ".tmp", "w"))
PY
  mv "$1.tmp" "$1"
}
if [ "$case_name" = staged ]; then
  scenario "$work/scenario.json" 5.8.0 "$program"
  # The later release, served once the staged copy runs; its check answers slowly, so that the
  # copy's own notice is seen before the release is announced (within the 15 s read time-out).
  scenario "$work/scenario-later.json" 5.8.1 "$work/stand-in" 10
else
  scenario "$work/scenario.json" 5.8.0 "$work/stand-in"
fi
cp "$work/stand-in" "$work/stand-in.expected"

start_test_server "$server_script" "$python"

# A data file from an earlier session, to be copied aside before the download.
printf '{"uygulama": "Kestrane", "history": [], "theme": "dark"}' >"$work/data/Kestrane/veri.json"
cp "$work/data/Kestrane/veri.json" "$work/veri.before"

# What an earlier, failed attempt left: its staged copy, in a folder of this user.
mkdir -p -m 700 "$work/tmp/kx-guncelle-earlier"
cp "$work/stand-in" "$work/tmp/kx-guncelle-earlier/kx-yeni"
staged() { ls -d "$work"/tmp/kx-guncelle-* 2>/dev/null; }
none_staged() { [ -z "$(staged)" ]; }

run_against_server "$work/app/kestrane" 2>"$work/stderr" &
app_pid=$!
# A folder in the way of the new program's temporary name beside the old one, which holds the
# program's process id.
if [ "$case_name" = staged ]; then
  program_runs() { pgrep -x -f "$work/app/kestrane" >/dev/null; }
  wait_for 300 program_runs || fail "the program did not start"
  mkdir "$work/app/.kx-yeni-$(pgrep -x -f "$work/app/kestrane")"
fi

window() { xdotool search --name '^Kestrane$' 2>/dev/null | head -1; }
has_window() { [ -n "$(window)" ]; }
wait_for 300 has_window || fail "no window"
wait_for 300 grep -q releases/latest "$work/log.jsonl" || fail "no release check"
sleep 5  # the first frames build the fonts, which under load takes a while
xdotool windowactivate --sync "$(window)" 2>/dev/null
shot install-1-release-shown

# Something typed into the form: the amount field of the VAT mode, then "İndir ve kur".
eval "$(xdotool getwindowgeometry --shell "$(window)")"
# The toolkit sees a click only after a frame with the pointer over the item, and the program
# draws a frame only on input: move, wait, then press and release apart.
click() {
  xdotool mousemove --window "$WINDOW" "$1" "$2"; sleep 0.3
  xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.4
}
click "${KX_E2E_AMOUNT_X:-530}" "${KX_E2E_AMOUNT_Y:-320}"
xdotool type --delay 60 "1234,56"
sleep 0.5
click 700 700  # leaves the field, so the form holds the typed text
shot install-2-typed
click "${KX_E2E_INSTALL_X:-264}" "${KX_E2E_INSTALL_Y:-92}"
shot install-3-clicked

if [ "$case_name" = staged ]; then
  first_pid=$app_pid
  wait_for 300 grep -q 5.8.0/kx.zip "$work/log.jsonl" || fail "no download"
  cp "$work/scenario-later.json" "$work/scenario.json"
  # The attempt's own folder, with the verified copy and the record of where it was to go.
  staged_anew() {
    local folder; folder=$(staged)
    [ "$(echo "$folder" | wc -l)" -eq 1 ] && [ "${folder##*/}" != kx-guncelle-earlier ] &&
      [ -s "$folder/kx-hedef.json" ]
  }
  wait_for 300 staged_anew || fail "nothing staged: $(staged)"
  sleep 1  # the outcome's frame draws the notice
  shot staged-1-reason
  copy=$(staged)/kx-yeni
  grep -qF "yeni program yazılamadı: File exists" "$(staged)/kx-hedef.json" ||
    fail "the record lacks the reason: $(cat "$(staged)/kx-hedef.json")"
  kill -0 "$first_pid" || fail "the window closed before its notice could be read"
  wait "$first_pid"  # it closes by itself once the reason was shown
  copy_pid() { pgrep -f -x "$copy" | head -1; }
  copy_runs() { [ -n "$(copy_pid)" ]; }
  wait_for 300 copy_runs || fail "the staged copy did not start"
  app_pid=$(copy_pid)
  wait_for 300 has_window || fail "the staged copy shows no window"
  sleep 5  # its first frames build the fonts
  xdotool windowactivate --sync "$(window)" 2>/dev/null
  shot staged-2-copy-tells-why
  # Once its slow release check is answered the install button shows; clicked until the later
  # release is downloaded.
  eval "$(xdotool getwindowgeometry --shell "$(window)")"
  later_downloaded() { grep -q 5.8.1/kx.zip "$work/log.jsonl"; }
  for _ in $(seq 30); do
    later_downloaded && break
    click "${KX_E2E_INSTALL_X:-264}" "${KX_E2E_INSTALL_Y:-92}"
    wait_for 10 later_downloaded
  done
  later_downloaded || { shot staged-3-no-download; fail "the staged copy did not download"; }
  wait_for 300 test -s "$work/marker" || { shot staged-4-no-restart; fail "the new program did not start"; }
  copy_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
  wait_for 100 copy_gone || fail "the staged copy still runs"
  app_pid=
  cmp -s "$work/app/kestrane" "$work/stand-in.expected" || fail "the program was not replaced"
  [ -x "$work/app/kestrane" ] || fail "the new program is not executable"
  grep -q '1234,56' "$work/data/Kestrane/veri.json" || fail "what was typed was not saved"
  [ "$(grep -c 5.8.1/kx.zip "$work/log.jsonl")" -eq 1 ] || fail "expected one download of the later release"
  # The copy's own folder stays until the program starts normally again; nothing else is left.
  [ "$(staged)" = "$(dirname "$copy")" ] || fail "staged folders left: $(staged)"
  echo "ok"
  exit 0
fi

if [ "$case_name" = mismatch ]; then
  wait_for 300 grep -q kx.zip "$work/log.jsonl" || fail "no download"
  wait_for 100 none_staged || fail "staged folders left: $(staged)"
  sleep 2  # the next frames draw the notice
  shot install-4-refused
  kill -0 "$app_pid" 2>/dev/null || fail "the program closed after a refused download"
  cmp -s "$work/app/kestrane" "$program" || fail "the program was replaced"
  [ ! -e "$work/marker" ] || fail "something was started"
  kill -TERM "$app_pid"
  wait "$app_pid"
  app_pid=
  echo "ok"
  exit 0
fi

# Screenshots until the program has gone, numbered: the last ones show its closing frames.
if [ -n "${KX_E2E_SCREENSHOTS:-}" ]; then
  for n in $(seq -w 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    shot "install-4-closing-$n"
  done
fi
wait_for 300 test -s "$work/marker" || { shot install-4-no-restart; fail "the new program did not start"; }
wait "$app_pid"
app_pid=
cmp -s "$work/app/kestrane" "$work/stand-in.expected" || fail "the program was not replaced"
[ -x "$work/app/kestrane" ] || fail "the new program is not executable"
cmp -s "$work/data/Kestrane/veri-guncelleme-oncesi.json" "$work/veri.before" ||
  fail "the data file was not copied aside"
grep -q '1234,56' "$work/data/Kestrane/veri.json" || fail "what was typed was not saved"
ls -A "$work/app" | grep -qv '^kestrane$' && fail "left-overs beside the program: $(ls -A "$work/app")"
[ "$(grep -c kx.zip "$work/log.jsonl")" -eq 1 ] || fail "expected one download"
none_staged || fail "staged folders left: $(staged)"
echo "ok"
