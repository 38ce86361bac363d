#!/usr/bin/env bash
# What happens at a close, at the end of the session and at a start beside another copy or without
# the lock, end to end on a virtual display of 1300 x 800.
# Usage: close_e2e_test.sh <case> <renderer> <path of kestrane>
#   wm_close     "7777" typed fast into Tutar and the window manager's close request at once:
#                the program ends with 0 and the data file holds "7777"
#   sigterm      the same with SIGTERM, the end of the session
#   sighup       the same with SIGHUP, the end of the session too
#   widget_x     "12345678" typed fast into the widget and the main window's × clicked at once:
#                the data file holds "12345678"
#   failed_save  the data folder replaced by a file: the close keeps the window open with the
#                failure notice, and a second close ends the program
#   sigterm_failed_save  the same, ended by SIGTERM: the program ends at once and says on
#                standard error that the save failed
#   second_start a second start on the same data folder shows "Kestrane zaten açık." in a
#                message box and ends with 1 without touching the data file; the first window
#                still works and saves; a start on another data folder runs beside it
#   unlocked     a link, then a folder, at the lock file's name: the program runs on its data
#                and shows in the window why it runs without the lock
#   failure_box  (with kestrane_refusing) no window can be made: the failure box, taken down
#                with the program by SIGTERM, and again by SIGHUP
set -u
case_name=$1
renderer=$2
program=$3
source "$(dirname "$0")/e2e_lib.sh"

# Points of the default layout at 1300 x 800 and zoom 1.
AMOUNT_FIELD="540 281"
CLOSE_BUTTON="1259 34"

shot() {
  [ -z "${KX_E2E_SCREENSHOTS:-}" ] || e2e_screenshot "$KX_E2E_SCREENSHOTS/close-$case_name-$renderer-$1.png"
}

# A top-level window named "Kestrane" other than the main window: the second start's message
# box. SDL gives its name as UTF-8 only, which xdotool's search does not read.
other_kestrane_window() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | awk '$2 == "\"Kestrane\":" { print $1 }'); do
    [ $((id)) != "$E2E_WINDOW" ] && { echo $((id)); return 0; }
  done
  return 1
}

# The start-up failure box, shown by a process of its own.
failure_box() {
  xwininfo -root -children 2>/dev/null | grep -F '"Kestrane açılamadı":' | awk '{ print $1; exit }' |
    grep .
}

no_failure_box() {
  ! failure_box >/dev/null
}

# A digest of the main window's bottom right, where notices show.
notice_corner() {
  e2e_import_window "$E2E_WINDOW" -crop 900x160+400+640 -format '%#' info:
}

notice_corner_differs_from() {
  local now
  kill -0 "$E2E_PID" 2>/dev/null || return 2
  now=$(notice_corner) || return 1
  [ "$now" != "$1" ]
}

# A digest of what the main window shows.
window_picture() {
  e2e_import_window "$E2E_WINDOW" -format '%#' info:
}

picture_differs_from() {
  local now
  kill -0 "$E2E_PID" 2>/dev/null || return 2
  now=$(window_picture) || return 2
  [ "$now" != "$1" ]
}

# A data file whose kdv input holds the amount.
seed_amount() {
  mkdir -p "$E2E_WORK/data/Kestrane"
  python3 - "$1" >"$(e2e_data_file)" <<'PY'
import json, sys
slots = ["birinci", "ikinci", "oran", "ek1", "ek2", "ek3", "ek4", "tevkifat_pay",
         "tevkifat_kod", "yil", "ay", "gun", "secim"]
kdv = {slot: "" for slot in slots}
kdv["birinci"] = sys.argv[1]
print(json.dumps({"history": [], "inputs": {"kdv": kdv}}, indent=2))
PY
}

tutar_holds_7777() {
  [ "$(e2e_exit_code)" = 0 ] || e2e_fail "exit code $(e2e_exit_code)"
  [ "$(e2e_json 'd["inputs"]["kdv"]["birinci"]')" = 7777 ] ||
    e2e_fail "stored: $(e2e_json 'd["inputs"]["kdv"]["birinci"]' 2>&1)"
}

# Starts the program, types into Tutar and puts a file in the data folder's place, so that the
# save of that change fails.
start_with_a_change_that_cannot_be_saved() {
  e2e_start "$program" "$renderer" || e2e_fail "no window"
  e2e_click $AMOUNT_FIELD
  e2e_type 250
  e2e_click 700 700  # out of the field: nothing blinks while the window waits
  folder=$(dirname "$(e2e_data_file)")
  rm -rf "$folder"
  echo "yer tutucu" >"$folder"
}

case $case_name in
  wm_close)
    e2e_start "$program" "$renderer" || e2e_fail "no window"
    e2e_click $AMOUNT_FIELD
    e2e_close_request 7777 || e2e_fail "typing and the close request"
    e2e_wait_exit || e2e_fail "did not end"
    tutar_holds_7777
    ;;
  sigterm | sighup)
    signal=${case_name#sig}
    e2e_start "$program" "$renderer" || e2e_fail "no window"
    e2e_click $AMOUNT_FIELD
    xdotool type --delay 0 7777 && kill -"${signal^^}" "$E2E_PID" || e2e_fail "typing and SIG${signal^^}"
    e2e_wait_exit || e2e_fail "did not end"
    tutar_holds_7777
    ;;
  widget_x)
    e2e_start "$program" "$renderer" || e2e_fail "no window"
    e2e_chord ctrl shift w
    e2e_wait_for 60 e2e_widget_window >/dev/null || e2e_fail "no widget window"
    widget=$(e2e_widget_window)
    e2e_wait_drawn "$widget" || e2e_fail "widget window not drawn"
    e2e_focus "$widget"
    # Into the widget's Tutar; then the pointer goes to the main window's × and rests there, as
    # a hand's would while the other types.
    eval "$(xdotool getwindowgeometry --shell "$widget")"
    xdotool mousemove $((X + 160)) $((Y + 135)) || e2e_fail "pointer"
    e2e_settle
    xdotool click 1 || e2e_fail "click into the widget's field"
    e2e_settle
    read -r x y <<<"$CLOSE_BUTTON"
    xdotool mousemove --window "$E2E_WINDOW" "$x" "$y" || e2e_fail "pointer"
    e2e_settle
    xdotool type --delay 0 12345678 && xdotool click 1 || e2e_fail "typing and clicking"
    e2e_wait_exit || e2e_fail "the × did not end the program"
    [ "$(e2e_exit_code)" = 0 ] || e2e_fail "exit code $(e2e_exit_code)"
    [ "$(e2e_json 'd["inputs"]["kdv"]["birinci"]')" = 12345678 ] ||
      e2e_fail "stored: $(e2e_json 'd["inputs"]["kdv"]["birinci"]' 2>&1)"
    ;;
  failed_save)
    start_with_a_change_that_cannot_be_saved
    shown=$(window_picture)
    e2e_close_request || e2e_fail "close request"
    # The close is refused once its save has failed: the window stays and shows why.
    e2e_wait_for 60 picture_differs_from "$shown" || e2e_fail "no notice, or the window went"
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the window closed although its save failed"
    shot refused
    e2e_close || e2e_fail "the second close did not end the program"
    [ "$(e2e_exit_code)" = 0 ] || e2e_fail "exit code $(e2e_exit_code)"
    [ "$(cat "$folder")" = "yer tutucu" ] || e2e_fail "the file in the folder's place changed"
    ;;
  sigterm_failed_save)
    start_with_a_change_that_cannot_be_saved
    e2e_terminate || e2e_fail "SIGTERM did not end the program"
    [ "$(e2e_exit_code)" = 0 ] || e2e_fail "exit code $(e2e_exit_code)"
    grep -q '^Kaydedilemedi: ' "$E2E_WORK/stderr" || e2e_fail "no word of the failed save"
    [ "$(cat "$folder")" = "yer tutucu" ] || e2e_fail "the file in the folder's place changed"
    ;;
  second_start)
    seed_amount 250
    e2e_start "$program" "$renderer" || e2e_fail "no window"
    before=$(stat -c '%Y %s' "$(e2e_data_file)")
    cp "$(e2e_data_file)" "$E2E_WORK/before.json"
    env XDG_DATA_HOME="$E2E_DATA_HOME" LIBGL_ALWAYS_SOFTWARE=1 KX_CIZICI="$renderer" \
      "$program" 2>"$E2E_WORK/second.stderr" &
    second=$!
    e2e_wait_for 60 other_kestrane_window >/dev/null || e2e_fail "no message box"
    box=$(other_kestrane_window)
    e2e_wait_drawn "$box" || e2e_fail "message box not drawn"
    shot message-box
    xdotool windowfocus --sync "$box" key Return || e2e_fail "closing the message box"
    e2e_wait_for 60 eval '! kill -0 '"$second"' 2>/dev/null' || e2e_fail "the second start runs on"
    wait "$second"
    code=$?
    [ $code = 1 ] || e2e_fail "second start: exit code $code"
    [ "$(cat "$E2E_WORK/second.stderr")" = "Kestrane zaten açık." ] ||
      e2e_fail "second start: $(cat "$E2E_WORK/second.stderr")"
    cmp -s "$E2E_WORK/before.json" "$(e2e_data_file)" &&
      [ "$(stat -c '%Y %s' "$(e2e_data_file)")" = "$before" ] ||
      e2e_fail "the second start touched the data file"
    kill -0 "$E2E_PID" || e2e_fail "the first copy ended"

    # A copy on another data folder runs beside the first.
    other=$E2E_WORK/other
    mkdir -p "$other"
    env XDG_DATA_HOME="$other" LIBGL_ALWAYS_SOFTWARE=1 KX_CIZICI="$renderer" "$program" \
      2>"$E2E_WORK/other.stderr" &
    third=$!
    third_window() { xdotool search --all --pid "$third" --name '^Kestrane$' >/dev/null 2>&1; }
    e2e_wait_for 60 third_window || e2e_fail "a start on another data folder was refused"
    kill -TERM "$third"
    wait "$third"

    e2e_focus
    e2e_click $AMOUNT_FIELD
    e2e_type 5
    e2e_close || e2e_fail "did not close"
    [ "$(e2e_json 'd["inputs"]["kdv"]["birinci"]')" = 2505 ] ||
      e2e_fail "the first copy's close stored $(e2e_json 'd["inputs"]["kdv"]["birinci"]' 2>&1)"
    ;;
  unlocked)
    mkdir -p "$E2E_WORK/control/Kestrane"
    echo '{"history": [], "guncelleme_kontrol": false}' >"$E2E_WORK/control/Kestrane/veri.json"
    e2e_start "$program" "$renderer" "$E2E_WORK/control" || e2e_fail "control: no window"
    e2e_settle
    without_notice=$(notice_corner) || e2e_fail "control: no picture"
    e2e_close || e2e_fail "control: did not close"
    for obstacle in link folder; do
      data=$E2E_WORK/$obstacle
      mkdir -p "$data/Kestrane"
      cp "$E2E_WORK/control/Kestrane/veri.json" "$data/Kestrane/veri.json"
      case $obstacle in
        link) ln -s "$E2E_WORK/nowhere" "$data/Kestrane/veri.kilit" ;;
        folder) mkdir "$data/Kestrane/veri.kilit" ;;
      esac
      e2e_start "$program" "$renderer" "$data" || e2e_fail "$obstacle: no window"
      e2e_wait_for 60 notice_corner_differs_from "$without_notice" || e2e_fail "$obstacle: no notice"
      shot "$obstacle"
      grep -q "^Kilit dosyası kullanılamadı: .*veri.kilit" "$E2E_WORK/stderr" ||
        e2e_fail "$obstacle: no line on standard error"
      e2e_click $AMOUNT_FIELD
      e2e_close_request 7777 || e2e_fail "$obstacle: typing and the close request"
      e2e_wait_exit || e2e_fail "$obstacle: did not end"
      tutar_holds_7777
    done
    [ ! -e "$E2E_WORK/nowhere" ] || e2e_fail "the lock was made through the link"
    ;;
  failure_box)
    for signal in TERM HUP; do
      env XDG_DATA_HOME="$E2E_DATA_HOME" LIBGL_ALWAYS_SOFTWARE=1 \
        KX_TEST_REFUSE=SDL_CreateWindow:1 "$program" 2>>"$E2E_WORK/stderr" &
      E2E_PID=$!
      e2e_wait_for 60 failure_box >/dev/null || e2e_fail "no failure box"
      e2e_wait_drawn "$(failure_box)" || e2e_fail "failure box not drawn"
      shot "box-$signal"
      # The box's own process, to be ended by the test should it outlive the program.
      box_process=$(pgrep -P "$E2E_PID")
      kill -"$signal" "$E2E_PID"
      e2e_wait_exit || e2e_fail "SIG$signal did not end the program"
      e2e_wait_for 60 no_failure_box || {
        kill -KILL $box_process 2>/dev/null
        e2e_fail "the failure box stayed after SIG$signal"
      }
    done
    ;;
  *)
    e2e_fail "unknown case $case_name"
    ;;
esac
echo "ok ($case_name, $renderer)"
