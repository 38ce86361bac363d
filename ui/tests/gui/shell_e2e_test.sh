#!/usr/bin/env bash
# The shell end to end: the real program under a virtual display, driven with X input events,
# with a fresh data folder; the data file and the clipboard are read back.
# Usage: shell_e2e_test.sh <case> <path of kestrane> [renderer]
#   palette      Ctrl+K, "acik", Enter: the stored theme becomes "light"; then Ctrl+K, "koyu" and
#                Enter typed at once, Ctrl let go before K: the stored theme becomes "dark"
#   widget       Ctrl+Shift+W opens the widget and saves, Esc closes it and saves, Esc again
#                writes nothing
#   copy         with a VAT result, Ctrl+Shift+C puts exactly the result summary on the clipboard
#   close        a close by the window manager and SIGTERM end the program with code 0; an
#                unchanged state is not written, also over a data file that does not load
#   bad_input    a data file with unreadable amounts, unknown modes and 10 kB in a field: the
#                program starts and computes, and a save keeps every stored text
#   typed_copy   "18" typed into the rate of a VAT on 1.000 and Ctrl+Shift+C pressed at once, by
#                one xdotool process: the clipboard holds the result of 18 %, five times over
#   unsaved_notice  with a read-only data file, the light theme chosen in the palette: the notice
#                that the save failed shows without further input, less than a second after the
#                frame that took Return
#   burst        keys sent in one burst, as a macro tool or a scanner sends them, 8 bursts of each
#                kind: Ctrl+A, two digits and Ctrl+Shift+C into the rate of a VAT; the same with
#                two digits taken back by Backspace; a new amount, Tab and a rate; Ctrl+K, a
#                palette query and Return. Every key takes effect: the clipboard holds the result
#                of what was typed, the theme is the one chosen
set -u
case_name=$1
program=$2
renderer=${3:-gl}
source "$(dirname "$0")/e2e_lib.sh"

# A data file whose inputs are the given {mode: {slot: text}}; the other slots are empty.
seed_inputs() {
  mkdir -p "$E2E_WORK/data/Kestrane"
  python3 - "$1" >"$E2E_WORK/data/Kestrane/veri.json" <<'PY'
import json, sys
slots = ["birinci", "ikinci", "oran", "ek1", "ek2", "ek3", "ek4", "tevkifat_pay",
         "tevkifat_kod", "yil", "ay", "gun", "secim"]
inputs = {mode: {slot: texts.get(slot, "") for slot in slots}
          for mode, texts in eval(sys.argv[1]).items()}
print(json.dumps({"history": [], "inputs": inputs}, ensure_ascii=False, indent=2))
PY
}

# Points of the default layout at 1280 x 800 and zoom 1.
AMOUNT_FIELD="540 281"
RATE_FIELD="540 360"

case $case_name in
  typed_copy)
    seed_inputs '{"kdv": {"birinci": "1.000", "oran": "", "secim": "haric"}}'
    e2e_start "$program" "$renderer" || e2e_fail "no window"
    for try in 1 2 3 4 5; do
      e2e_click $RATE_FIELD
      xdotool key ctrl+a BackSpace || e2e_fail "xdotool"
      e2e_settle
      printf 'önceki' | xclip -selection clipboard || e2e_fail "xclip"
      # As fast hands make them: the last digit and the chord come right behind each other.
      xdotool key --delay 60 1 key --delay 0 8 ctrl+shift+c || e2e_fail "xdotool"
      e2e_wait_for 60 eval '! e2e_clipboard_is önceki' || e2e_fail "try $try: nothing copied"
      copied=$(e2e_clipboard)
      grep -qxF "Hariciden Dahil — %18 KDV • KDV 180,00 • Toplam 1.180,00" <<<"$copied" ||
        e2e_fail "try $try: the clipboard holds another result: $copied"
    done
    e2e_screenshot "$E2E_WORK/typed_copy_$renderer.png"
    ;;
  unsaved_notice)
    seed_inputs '{"kdv": {"birinci": "1.000", "oran": "20"}}'
    chmod 0444 "$(e2e_data_file)"
    e2e_start "$program" "$renderer" || e2e_fail "no window"
    e2e_failed_save_notice "$E2E_WORK/corner" || e2e_fail "the failed save's notice"
    e2e_terminate
    ;;
  burst)
    seed_inputs '{"kdv": {"birinci": "1.000", "oran": "5", "secim": "haric"}}'
    e2e_start "$program" "$renderer" || e2e_fail "no window"
    # Each kind's bursts, and how many of them took effect whole.
    lost=0
    count_bursts() {
      local kind=$1 held=0 try
      shift
      for try in "$@"; do "burst_$kind" "$try" && held=$((held + 1)); done
      echo "$kind: $held of $# bursts held"
      lost=$((lost + $# - held))
    }
    # Keys from one xdotool process without a pause, ending in the copy shortcut: held when the
    # clipboard then holds the VAT of the amount at the rate.
    copied_burst() {
      local amount=$1 rate=$2 vat
      shift 2
      printf 'önceki' | xclip -selection clipboard || e2e_fail "xclip"
      xdotool key --delay 0 "$@" ctrl+shift+c || e2e_fail "xdotool"
      e2e_wait_for 60 eval '! e2e_clipboard_is önceki' || return 1
      vat=$((amount * rate / 100))
      grep -qxF "Hariciden Dahil — %$rate KDV • KDV $(lira $vat) • Toplam $(lira $((amount + vat)))" \
        <<<"$(e2e_clipboard)"
    }
    lira() { python3 -c 'import sys; print(f"{int(sys.argv[1]):,}".replace(",", ".") + ",00")' "$1"; }
    burst_select_all() { copied_burst 1000 "$1" ctrl+a "${1:0:1}" "${1:1:1}"; }
    burst_backspace() {
      copied_burst 1000 "$1" ctrl+a "${1:0:1}" 9 9 BackSpace BackSpace "${1:1:1}"
    }
    # From the amount to the rate with Tab.
    burst_tab() {
      e2e_click $AMOUNT_FIELD
      copied_burst "$1" 18 ctrl+a $(grep -o . <<<"$1") Tab ctrl+a 1 8
    }
    # Chosen in the palette: the stored theme follows; a burst that went astray leaves the
    # palette open, which Esc closes for the next one.
    burst_palette() {
      local query=$1 theme
      [ "$query" = acik ] && theme=light || theme=dark
      xdotool key --delay 0 ctrl+k $(grep -o . <<<"$query") Return || e2e_fail "xdotool"
      e2e_wait_for 30 e2e_json_is 'd["theme"]' "$theme" && return 0
      e2e_key Escape
      return 1
    }
    e2e_click $RATE_FIELD
    count_bursts select_all 18 20 10 15 12 14 16 19
    count_bursts backspace 17 11 13 18 20 10 15 12
    count_bursts tab 2000 3000 1500 2500 4000 3500 1200 5000
    count_bursts palette acik koyu acik koyu acik koyu acik koyu
    e2e_screenshot "$E2E_WORK/burst_$renderer.png"
    [ "$lost" = 0 ] || e2e_fail "$lost bursts lost keys"
    e2e_terminate
    ;;
  palette)
    e2e_start "$program" || e2e_fail "no window"
    e2e_chord ctrl k
    e2e_type acik
    e2e_screenshot "$E2E_WORK/palette.png"
    e2e_key Return
    e2e_wait_json 'd["theme"]' light || e2e_fail "theme is not light"
    # As a quick hand types, all of it before a slow frame has drawn the palette.
    xdotool key ctrl+k type --delay 15 koyu && xdotool key Return || e2e_fail "xdotool"
    e2e_wait_json 'd["theme"]' dark || e2e_fail "theme is not dark after a quick Ctrl+K"
    e2e_close || e2e_fail "did not close"
    ;;
  widget)
    e2e_start "$program" || e2e_fail "no window"
    e2e_chord ctrl shift w
    e2e_wait_json 'd["widget"]["aktif"]' True || e2e_fail "widget not stored as open"
    e2e_focus
    e2e_key Escape
    e2e_wait_json 'd["widget"]["aktif"]' False || e2e_fail "widget not stored as closed"
    rm "$(e2e_data_file)"
    e2e_key Escape
    sleep 1
    [ ! -e "$(e2e_data_file)" ] || e2e_fail "Esc with nothing open wrote the data file"
    e2e_close || e2e_fail "did not close"
    [ ! -e "$(e2e_data_file)" ] || e2e_fail "the close wrote an unchanged state"
    ;;
  copy)
    seed_inputs '{"kdv": {"birinci": "1.000", "oran": "20", "secim": "haric"}}'
    e2e_start "$program" || e2e_fail "no window"
    e2e_chord ctrl shift c
    expected="KDV Hesaplama: 200,00 ₺
Diğer: 1.200,00 ₺
Hariciden Dahil — %20 KDV • KDV 200,00 • Toplam 1.200,00
% KDV: 200,00 ₺
Net (girdiğiniz): 1.000,00 ₺
Toplam: 1.200,00 ₺"
    e2e_wait_clipboard "$expected" || e2e_fail "clipboard: $(e2e_clipboard 2>&1)"
    e2e_close || e2e_fail "did not close"
    ;;
  close)
    e2e_start "$program" || e2e_fail "no window"
    e2e_close || e2e_fail "no close on WM_DELETE_WINDOW"
    [ "$(e2e_exit_code)" = 0 ] || e2e_fail "exit code $(e2e_exit_code)"
    [ ! -e "$(e2e_data_file)" ] || e2e_fail "an open and close wrote the data file"

    mkdir -p "$E2E_WORK/data/Kestrane"
    printf '{ "history": [ yarım' >"$(e2e_data_file)"
    e2e_start "$program" || e2e_fail "no window over an unreadable file"
    e2e_terminate || e2e_fail "no end on SIGTERM"
    [ "$(e2e_exit_code)" = 0 ] || e2e_fail "exit code $(e2e_exit_code) after SIGTERM"
    [ "$(cat "$(e2e_data_file)")" = '{ "history": [ yarım' ] || e2e_fail "unreadable file changed"
    [ ! -e "$(e2e_data_file).bak" ] || e2e_fail "a recovery copy without a save"
    ;;
  bad_input)
    long=$(head -c 10240 /dev/zero | tr '\0' 9)
    seed_inputs "{'kdv': {'birinci': 'on bin', 'oran': '20', 'secim': 'Dahil'},
                  'stopaj': {'birinci': '$long', 'oran': '15', 'secim': 'brut'},
                  'basitFaiz': {'birinci': '1.000', 'oran': '45', 'gun': 'otuz'},
                  'eskiMod': {'birinci': '7'},
                  'donem': {'birinci': '100.000', 'ikinci': '40.000', 'oran': '20'}}"
    cp "$(e2e_data_file)" "$E2E_WORK/seeded.json"
    e2e_start "$program" || e2e_fail "no window"
    e2e_chord ctrl k
    e2e_type donem
    e2e_key Return
    e2e_chord ctrl k
    e2e_type stopaj
    e2e_key Return
    e2e_screenshot "$E2E_WORK/bad_input.png"
    e2e_chord ctrl shift w
    e2e_wait_json 'd["widget"]["aktif"]' True || e2e_fail "no save"
    e2e_focus
    python3 - "$E2E_WORK/seeded.json" "$(e2e_data_file)" <<'PY' || e2e_fail "stored inputs changed"
import json, sys
seeded = json.load(open(sys.argv[1], encoding="utf-8"))["inputs"]
saved = json.load(open(sys.argv[2], encoding="utf-8"))["inputs"]
for mode, record in seeded.items():
    for slot, text in record.items():
        # Only empty choices and an empty withholding share get their defaults.
        if text == "" and slot in ("secim", "tevkifat_pay"):
            continue
        if saved[mode][slot] != text:
            sys.exit(f"{mode}.{slot}: {saved[mode][slot][:40]!r} != {text[:40]!r}")
PY
    e2e_close || e2e_fail "did not close"
    [ "$(e2e_exit_code)" = 0 ] || e2e_fail "exit code $(e2e_exit_code)"
    ;;
  *)
    e2e_fail "unknown case $case_name"
    ;;
esac
[ -z "${KX_E2E_SCREENSHOTS:-}" ] || cp "$E2E_WORK"/*.png "$KX_E2E_SCREENSHOTS"/ 2>/dev/null
echo "ok ($case_name)"
