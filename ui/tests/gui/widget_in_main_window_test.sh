#!/usr/bin/env bash
# The widget inside the main window, end to end, with a program whose widget window is always
# refused (tests/gui/widget_in_main_window_app.cpp): it opens at the stored place with no window
# of its own, its header moves it and its grip resizes it, each stored once, and its close button
# and Ctrl+Shift+W close and open it again, as read back from the data file.
# Usage: widget_in_main_window_test.sh <program> [folder for screenshots]
set -u
. "$(dirname "$0")/e2e_lib.sh"
program=$1
shots=${2:-}
shot() { if [ -n "$shots" ]; then e2e_screenshot "$shots/$1.png"; fi; }

mkdir -p "$E2E_DATA_HOME/Kestrane"
echo '{"history": [], "widget": {"konum": [100, 80], "genislik": 340, "yukseklik": 430,
 "aktif": true}}' >"$(e2e_data_file)"
e2e_start "$program" dx12 "$E2E_DATA_HOME" || e2e_fail "the program did not start"
! e2e_widget_window >/dev/null || e2e_fail "a widget window of its own"
shot widget-in-main-window

# drag <from x> <from y> <by x> <by y>: the left button held while the pointer moves in steps.
drag() {
  xdotool mousemove "$1" "$2" && sleep 0.3 && xdotool mousedown 1 || return 1
  for step in 1 2 3 4 5; do
    xdotool mousemove $(($1 + $3 * step / 5)) $(($2 + $4 * step / 5)) || return 1
    sleep 0.1
  done
  sleep 0.3
  xdotool mouseup 1
  e2e_settle
}

# The window's top-left corner is at the stored place: its header's drag area starts 70 points
# right of it and 54 below (the title bar, the margin and the middle of the 44-point row).
drag 170 134 100 50 || e2e_fail "no header drag"
e2e_wait_json "d['widget']['konum']" "[200.0, 130.0]" || e2e_fail "konum after the drag: $(e2e_json "d['widget']['konum']")"
# The grip is at the bottom-right corner of the 340 x 430 area below the title bar.
drag 530 578 60 40 || e2e_fail "no grip drag"
e2e_wait_json "(d['widget']['genislik'], d['widget']['yukseklik'])" "(400.0, 470.0)" ||
  e2e_fail "size after the resize: $(e2e_json "d['widget']")"
shot widget-in-main-window-moved

# The header's close button, at the right end of the wider window's header row.
e2e_click 571 184 || e2e_fail "no click"
e2e_wait_json "d['widget']['aktif']" False || e2e_fail "the close button left aktif on"
e2e_chord ctrl shift w
e2e_wait_json "d['widget']['aktif']" True || e2e_fail "Ctrl+Shift+W did not open the widget"
# Opened again at the stored place and size: the close button is where it was.
e2e_click 571 184 || e2e_fail "no click"
e2e_wait_json "d['widget']['aktif']" False || e2e_fail "the widget did not open at its place"
! e2e_widget_window >/dev/null || e2e_fail "a widget window of its own"
e2e_close || e2e_fail "the program did not end"
echo "widget inside the main window end to end: ok"
