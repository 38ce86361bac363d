#!/usr/bin/env bash
# The data actions and their windows end to end: the real program under a virtual display with
# the real GTK file dialogs, driven with X input events; the files are read back.
# Usage: data_actions_e2e_test.sh <case> <path of kestrane>
#   backup       a backup written through the save dialog and restored through the open dialog
#                into a fresh data folder gives the same data apart from the time stamp
#   bad_restore  a newer version's backup loads; truncated, 33 MiB and binary files each leave
#                the data file as it was (GTK's open dialog enters a chosen folder instead of
#                returning it; the unit tests give the action a folder)
# Screenshots go to $KX_E2E_SHOTS when it is set. The buttons are those of the input form's data
# row at 1280 x 800.
set -u
case_name=$1
program=$2
here=$(dirname "$0")
source "$here/e2e_lib.sh"
shots=${KX_E2E_SHOTS:-$E2E_WORK}

# A data file with history, periods of two clients, cards and settings.
seed_state() {
  mkdir -p "$E2E_WORK/data/Kestrane"
  python3 - "$1" >"$E2E_WORK/data/Kestrane/veri.json" <<'PY'
import json, sys
def period(pid, year, month, net, odenecek, cari):
    return {"id": pid, "year": year, "month": month, "satis": "100000", "alis": "40000",
            "devreden_giris": "1500", "hesaplanan": "20000", "indirilecek": "8000", "net": net,
            "odenecek": odenecek, "kdv_rate": "20", "cari": cari, "closed_at": 1772000000}
print(json.dumps({
    "uygulama": "kestrane", "theme": sys.argv[1],
    "history": [{"id": "h1", "timestamp": 1772000000, "mode": "kdv", "ana": "200",
                 "alt": "1200", "detay": "KDV 200,00 ₺"}],
    "donemler": [period("2026-02", 2026, 2, "10500", True, "c1"),
                 period("2026-01", 2026, 1, "-500", False, "c2"),
                 period("2025-12", 2025, 12, "3200.5", True, "c1")],
    "cariler": [{"id": "c1", "name": "Defne Gıda Ltd."}, {"id": "c2", "name": "Mavi Şirketi"}],
    "activeCari": "c1",
    "settings": {"precision": 2, "font_scale": 1.0, "show_currency_symbol": True},
}, ensure_ascii=False, indent=2))
PY
}

backup_button() { e2e_click 317 516; }
restore_button() { e2e_click 423 516; }

# The program's visible windows other than the main one, one per line as "id width height". A
# window may close between the search and the question of its size: it is left out, as one
# already gone.
other_windows() {
  local id size
  for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -vx "$E2E_WINDOW"); do
    size=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null |
           sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | tr '\n' ' ')
    [[ $size =~ ^[0-9]+\ [0-9]+\ $ ]] && echo "$id ${size% }"
  done
}

# The file dialog while it is shown: the largest of those windows, since GTK may show small
# pop-ups of its own (completions, tooltips) beside it.
dialog_window() {
  other_windows | sort -k2,2n -k3,3n | tail -n 1 | cut -d' ' -f1
}

dialog_shown() {
  dialog=$(dialog_window)
  [ -n "$dialog" ]
}

dialog_gone() {
  [ -z "$(dialog_window)" ]
}

# Answers the file dialog the program shows: the keys (xdotool arguments, e.g. ctrl+l for the
# location field) and then the path, typed over the focused field, and Return. GTK may still be
# setting up a field that a key has just opened and drop the first letters typed into it; the
# dialog then stays, and the path is typed again. Returns once the dialog has gone: until then a
# click meant for the main window would land on the closing dialog, and a search for the next
# dialog would find this one again.
answer_dialog() {
  local path=$1 dialog= attempt
  shift
  e2e_wait_for 60 dialog_shown || { dialog_failure "no dialog shown"; return 1; }
  xdotool windowfocus --sync "$dialog" && sleep 0.5 || return 1
  [ $# -eq 0 ] || xdotool "$@" || return 1
  for attempt in 1 2 3; do
    sleep 0.5
    xdotool key ctrl+a type --delay 15 "$path" || return 1
    sleep 0.5
    [ -z "${KX_E2E_SHOTS:-}" ] || e2e_screenshot "$shots/dialog-$(date +%s%N).png"
    xdotool key Return
    if e2e_wait_for 20 dialog_gone; then
      e2e_settle
      return 0
    fi
    dialog_failure "the dialog stayed after typing $path"
    xdotool windowfocus --sync "$dialog" || break
  done
  e2e_wait_for 60 dialog_gone
}

# What the screen showed when a dialog step went wrong, kept beside the other screenshots.
dialog_failure() {
  echo "$1; the program's other windows (id, width, height): $(other_windows | tr '\n' ' ')" >&2
  e2e_screenshot "$shots/dialog-failure-$(date +%s%N).png"
}

open_file() { answer_dialog "$1" key ctrl+l; }
save_file() { answer_dialog "$1"; }

# The JSON of a file without its time stamp, for comparing two documents.
without_stamp() {
  python3 -c 'import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8")); d.pop("tarih", None)
print(json.dumps(d, sort_keys=True))' "$1"
}

wait_file() {
  e2e_wait_for 60 test -s "$1"
}

data_hash() { sha256sum "$(e2e_data_file)" | cut -d' ' -f1; }

case $case_name in
  backup)
    seed_state light
    e2e_start "$program" || e2e_fail "no window"
    backup_button
    save_file "$E2E_WORK/yedek.json" || e2e_fail "no save dialog"
    wait_file "$E2E_WORK/yedek.json" || e2e_fail "no backup written"
    head -c 3 "$E2E_WORK/yedek.json" | grep -q $'\xEF\xBB\xBF' && e2e_fail "backup has a BOM"
    e2e_close || e2e_fail "did not close"

    e2e_start "$program" gl "$E2E_WORK/fresh" || e2e_fail "no window on a fresh folder"
    restore_button
    open_file "$E2E_WORK/yedek.json" || e2e_fail "no open dialog"
    e2e_wait_json 'd["theme"]' light || e2e_fail "restored data file not written"
    [ "$(without_stamp "$(e2e_data_file)")" = "$(without_stamp "$E2E_WORK/yedek.json")" ] ||
      e2e_fail "restored data differs from the backup"
    e2e_close || e2e_fail "did not close"
    ;;
  bad_restore)
    seed_state dark
    e2e_start "$program" || e2e_fail "no window"
    before=$(data_hash)
    python3 -c 'import sys; sys.stdout.write("{\"history\": [" + "{}," * 10)' >"$E2E_WORK/kesik.json"
    truncate -s 33M "$E2E_WORK/buyuk.json"
    head -c 4096 /dev/urandom >"$E2E_WORK/ikili.json"
    for bad in kesik.json buyuk.json ikili.json; do
      restore_button
      open_file "$E2E_WORK/$bad" || e2e_fail "no open dialog for $bad"
      kill -0 "$E2E_PID" || e2e_fail "program ended on $bad"
      [ "$(data_hash)" = "$before" ] || e2e_fail "data file changed by $bad"
    done
    e2e_screenshot "$shots/bad-restore.png"
    python3 -c 'import json; print(json.dumps({"uygulama": "kestrane", "surum": "9.0.0",
      "gelecek": {"alan": [1, 2]}, "theme": "light", "history": []}))' >"$E2E_WORK/yeni.json"
    restore_button
    open_file "$E2E_WORK/yeni.json" || e2e_fail "no open dialog"
    e2e_wait_json 'd["theme"]' light || e2e_fail "newer backup not restored"
    # The copy set aside before this restore is the data file after the three refused ones.
    aside=$E2E_DATA_HOME/Kestrane/veri-yukleme-oncesi.json
    [ -e "$aside" ] || e2e_fail "no safety copy"
    [ "$(sha256sum "$aside" | cut -d' ' -f1)" = "$before" ] ||
      e2e_fail "a refused file changed the data file"
    e2e_close || e2e_fail "did not close"
    ;;
  *)
    e2e_fail "unknown case $case_name"
    ;;
esac
