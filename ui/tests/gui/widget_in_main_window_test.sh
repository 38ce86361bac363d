#!/usr/bin/env bash
# The widget inside the main window, end to end, where the system refuses its own window at the
# call that makes it (the window, its OpenGL context or its Vulkan surface; the test build of the
# program, kestrane_refusing, refuses every such call after the main window's): it opens at the
# stored place with no window of its own, takes typed input, its header moves it and its grip
# resizes it, each stored once, and its close button and Ctrl+Shift+W close and open it again, as
# read back from the data file.
# Usage: widget_in_main_window_test.sh <program> <gl|dx12> <refused call> [folder for screenshots]
set -u
. "$(dirname "$0")/e2e_lib.sh"
program=$1
renderer=$2
export KX_TEST_REFUSE="$3:2"
shots=${4:-}
shot() { if [ -n "$shots" ]; then e2e_screenshot "$shots/$1.png"; fi; }

mkdir -p "$E2E_DATA_HOME/Kestrane"
echo '{"history": [], "widget": {"konum": [100, 80], "genislik": 340, "yukseklik": 430,
 "aktif": true}}' >"$(e2e_data_file)"
e2e_start "$program" "$renderer" "$E2E_DATA_HOME" || e2e_fail "the program did not start"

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

# The window's top-left corner is at the stored place: below its title bar and header row, the
# mode search and the mode, the amount field ("Tutar") spans the width 160 points further down.
e2e_click 262 241 || e2e_fail "no click"
e2e_type "1.234" || e2e_fail "no typing"
shot widget-in-main-window
# Its header's drag area starts 70 points right of the corner and 54 below (the title bar, the
# margin and the middle of the 44-point row). The move saves, with it what was typed.
drag 170 134 100 50 || e2e_fail "no header drag"
e2e_wait_json "d['widget']['konum']" "[200.0, 130.0]" || e2e_fail "konum after the drag: $(e2e_json "d['widget']['konum']")"
e2e_wait_json "d['inputs']['kdv']['birinci']" "1.234" || e2e_fail "the typed amount: $(e2e_json "d['inputs']['kdv']")"
! e2e_widget_window >/dev/null || e2e_fail "a widget window of its own"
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
[ "$(e2e_exit_code)" = 0 ] || e2e_fail "exit code $(e2e_exit_code)"
echo "widget inside the main window end to end ($renderer, $3 refused): ok"
