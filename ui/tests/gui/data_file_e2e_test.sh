#!/usr/bin/env bash
# Odd data files end to end: the real program started on each, a save made by opening the widget
# (Ctrl+Shift+W), and the files read back.
#   fifo       a FIFO at the data file's path: the window draws at once, the save is refused
#              (the close's too, so the first close is refused) and the FIFO stays
#   swap       no data file, the data in a 0600 veri.json.swap as a kill inside the save's
#              fall-back leaves it: the program shows that data, and its first save writes the
#              data file, as closed as the swap file, and removes the swap file
#   emptied    an empty data file beside a loadable swap file: the swap file's data is shown,
#              and the first save keeps the empty file as veri.json.bak
#   lossy      a torn data file beside a swap file holding a card this version cannot read: the
#              first save keeps the torn file as veri.json.bak and the swap file as
#              veri.json.swap.bak, and neither a later save nor the next start removes them
#   leftovers  fresh files of saves killed before their rename, beside near misses of their
#              names: the self test (no lock) leaves them all, a start removes the leftovers only
#   read_only  a read-only data file: the save is refused (the close's too) and the file stays
#              as it was
#   link       the data file is a link into another folder: the save goes through the link
# Screenshots go to $KX_E2E_SHOTS when it is set.
# Usage: data_file_e2e_test.sh <renderer> <path of kestrane>
set -u
renderer=$1
program=$2
here=$(dirname "$0")
source "$here/e2e_lib.sh"
shots=${KX_E2E_SHOTS:-$E2E_WORK}

# document <client name> <file> [lossy]: a small data file whose first client card tells it
# apart; lossy adds a card without a name, which this version cannot read.
document() {
  python3 - "$1" "${3:-}" >"$2" <<'PY'
import json, sys
cards = [{"id": "c1", "name": sys.argv[1]}] + ([{"id": "c2"}] if sys.argv[2] else [])
print(json.dumps({"uygulama": "kestrane", "theme": "light", "cariler": cards,
                  "activeCari": "c1"}, ensure_ascii=False, indent=2))
PY
}

# start <case>: the program on a data folder of the case's own; the main window drawn.
start() {
  e2e_start "$program" "$renderer" "$E2E_WORK/$1" || e2e_fail "$1: the window was not drawn"
}

# The widget opens in the frame after the one that saved: once it is there, the save ran.
open_widget() {
  e2e_chord ctrl shift w
  e2e_wait_for 60 e2e_widget_window >/dev/null || e2e_fail "$1: the widget did not open"
  e2e_wait_drawn "$(e2e_widget_window)" || e2e_fail "$1: the widget was not drawn"
}

# side_files <folder>: the data file's side files and copies left in the folder. (Other files of
# the program's own, such as a lock, may lie there too.)
side_files() {
  ls -A "$1" | grep -E '^veri\.json\.(tmp|swap|bak|tmp\.bak|swap\.bak)$|\.yeni$|^veri-' || true
}

# Closes the widget, then the program. The data file cannot be written, so the saves since the
# start all failed and the close's save fails too: that close is refused, and the next one (sent
# at once, before the program could end) goes without saving.
close_widget_and_program() {
  e2e_focus
  e2e_chord ctrl shift w
  e2e_wait_for 60 sh -c '! xdotool search --all --pid "$1" --name "Widget\$" >/dev/null' _ \
    "$E2E_PID" || e2e_fail "$1: the widget did not close"
  e2e_close_request || e2e_fail "$1: close request"
  e2e_close || e2e_fail "$1: the second close did not end the program"
}

mkdir -p "$E2E_WORK/fifo/Kestrane"
mkfifo "$E2E_WORK/fifo/Kestrane/veri.json"
start fifo
open_widget fifo
e2e_screenshot "$shots/data_file_fifo_$renderer.png"
close_widget_and_program fifo
[ -p "$E2E_WORK/fifo/Kestrane/veri.json" ] || e2e_fail "fifo: the FIFO was replaced"
[ -z "$(side_files "$E2E_WORK/fifo/Kestrane")" ] || e2e_fail "fifo: files were written"

mkdir -p "$E2E_WORK/swap/Kestrane"
document "Takas Müşterisi" "$E2E_WORK/swap/Kestrane/veri.json.swap"
chmod 600 "$E2E_WORK/swap/Kestrane/veri.json.swap"
start swap
[ ! -e "$(e2e_data_file)" ] || e2e_fail "swap: the start wrote the data file"
open_widget swap
e2e_wait_json 'd["cariler"][0]["name"]' "Takas Müşterisi" || e2e_fail "swap: data not recovered"
e2e_json 'd["widget"]["aktif"]' | grep -qx True || e2e_fail "swap: the save is not the new state"
[ -z "$(side_files "$E2E_WORK/swap/Kestrane")" ] || e2e_fail "swap: side files stayed"
mode=$(stat -c %a "$(e2e_data_file)")
[ "$mode" = 600 ] || e2e_fail "swap: the recovered data file is $mode, not 600 as the swap file"
e2e_close || e2e_fail "swap: did not close"

mkdir -p "$E2E_WORK/emptied/Kestrane"
document "Takas Müşterisi" "$E2E_WORK/emptied/Kestrane/veri.json.swap"
: >"$E2E_WORK/emptied/Kestrane/veri.json"
start emptied
[ ! -s "$(e2e_data_file)" ] || e2e_fail "emptied: the start wrote the data file"
open_widget emptied
# The swap file's light theme, not the dark default: its data is what the window shows.
e2e_screenshot "$shots/data_file_emptied_$renderer.png"
e2e_wait_json 'd["cariler"][0]["name"]' "Takas Müşterisi" || e2e_fail "emptied: data not recovered"
[ "$(side_files "$E2E_WORK/emptied/Kestrane")" = veri.json.bak ] ||
  e2e_fail "emptied: side files: $(side_files "$E2E_WORK/emptied/Kestrane")"
[ ! -s "$E2E_WORK/emptied/Kestrane/veri.json.bak" ] || e2e_fail "emptied: recovery copy differs"
e2e_close || e2e_fail "emptied: did not close"

folder=$E2E_WORK/lossy/Kestrane
mkdir -p "$folder"
document "Kayıplı Müşteri" "$folder/veri.json.swap" lossy
cp "$folder/veri.json.swap" "$E2E_WORK/lossy.swap"
printf '{ "uygulama": "kestrane", "cari' >"$folder/veri.json"
cp "$folder/veri.json" "$E2E_WORK/lossy.torn"
# kept_copies <step>: the torn file and the swap file, each whole under its copy's name.
kept_copies() {
  cmp -s "$E2E_WORK/lossy.torn" "$folder/veri.json.bak" || e2e_fail "lossy, $1: veri.json.bak"
  cmp -s "$E2E_WORK/lossy.swap" "$folder/veri.json.swap.bak" ||
    e2e_fail "lossy, $1: veri.json.swap.bak"
  [ "$(side_files "$folder" | tr '\n' ' ')" = "veri.json.bak veri.json.swap.bak " ] ||
    e2e_fail "lossy, $1: side files: $(side_files "$folder")"
}
start lossy
open_widget lossy
e2e_wait_json 'd["cariler"][0]["name"]' "Kayıplı Müşteri" || e2e_fail "lossy: data not recovered"
kept_copies "first save"
e2e_screenshot "$shots/data_file_lossy_$renderer.png"
e2e_focus
e2e_chord ctrl shift w
e2e_wait_json 'd["widget"]["aktif"]' False || e2e_fail "lossy: the widget's close was not saved"
kept_copies "second save"
e2e_close || e2e_fail "lossy: did not close"
start lossy
kept_copies "next start"
e2e_close || e2e_fail "lossy: did not close after the next start"

folder=$E2E_WORK/leftovers/Kestrane
mkdir -p "$folder"
document "Kalıntılı Müşteri" "$folder/veri.json"
leftovers="veri.json.tmp.4242-1.yeni veri.json.swap.17-3.yeni veri.json.bak.9-1.yeni
  veri-guncelleme-oncesi.json.5-2.yeni veri-yukleme-oncesi.json.5-3.yeni"
near_misses="veri.json.tmp.4242.yeni veri.json.tmp.4242-1.yeni.eski yedek.json.1-1.yeni notlar.txt"
for name in $leftovers $near_misses; do echo yarım >"$folder/$name"; done
cp "$folder/veri.json" "$E2E_WORK/leftovers.seed"
env XDG_DATA_HOME="$E2E_WORK/leftovers" LIBGL_ALWAYS_SOFTWARE=1 KX_CIZICI="$renderer" \
  KX_ACILIS_TESTI="$E2E_WORK/leftovers.report" "$program" 2>>"$E2E_WORK/stderr" ||
  e2e_fail "leftovers: the self test failed"
for name in $leftovers $near_misses; do
  [ -e "$folder/$name" ] || e2e_fail "leftovers: the self test removed $name"
done
start leftovers
for name in $leftovers; do [ ! -e "$folder/$name" ] || e2e_fail "leftovers: $name stayed"; done
for name in $near_misses; do [ -e "$folder/$name" ] || e2e_fail "leftovers: $name was removed"; done
cmp -s "$E2E_WORK/leftovers.seed" "$folder/veri.json" || e2e_fail "leftovers: the data file changed"
e2e_close || e2e_fail "leftovers: did not close"

mkdir -p "$E2E_WORK/read_only/Kestrane"
document "Salt Okunur Müşteri" "$E2E_WORK/read_only/Kestrane/veri.json"
chmod 444 "$E2E_WORK/read_only/Kestrane/veri.json"
cp "$E2E_WORK/read_only/Kestrane/veri.json" "$E2E_WORK/read_only.seed"
start read_only
open_widget read_only
e2e_screenshot "$shots/data_file_read_only_$renderer.png"
close_widget_and_program read_only
cmp -s "$E2E_WORK/read_only.seed" "$(e2e_data_file)" || e2e_fail "read_only: the file changed"
[ "$(stat -c %a "$(e2e_data_file)")" = 444 ] || e2e_fail "read_only: the file became writable"
[ -z "$(side_files "$E2E_WORK/read_only/Kestrane")" ] || e2e_fail "read_only: files written"

mkdir -p "$E2E_WORK/link/Kestrane" "$E2E_WORK/senkron"
document "Bağlantılı Müşteri" "$E2E_WORK/senkron/veri.json"
ln -s ../../senkron/veri.json "$E2E_WORK/link/Kestrane/veri.json"
start link
open_widget link
e2e_wait_json 'd["widget"]["aktif"]' True || e2e_fail "link: no save through the link"
[ -L "$(e2e_data_file)" ] || e2e_fail "link: the link was replaced"
[ "$(ls -A "$E2E_WORK/senkron")" = veri.json ] || e2e_fail "link: side files were left"
e2e_json 'd["cariler"][0]["name"]' | grep -qx "Bağlantılı Müşteri" || e2e_fail "link: data lost"
e2e_close || e2e_fail "link: did not close"
echo "PASS"
