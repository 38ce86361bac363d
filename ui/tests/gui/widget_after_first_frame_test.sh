#!/usr/bin/env bash
# With the widget left open, a start whose first renderer draws a blank first frame falls back to
# OpenGL, and no widget window is ever mapped during the blank attempt: the widget's own window
# comes only after the OpenGL main window's first frame has passed its check. The test build of
# the program (kestrane_refusing) drops every Vulkan draw; the X server's own record of mapped and
# destroyed windows (window_events.py) tells what was shown, however briefly.
# Usage: widget_after_first_frame_test.sh <program>
set -u
. "$(dirname "$0")/e2e_lib.sh"
program=$1
events=$E2E_WORK/window_events
lavapipe=$(ls /usr/share/vulkan/icd.d/lvp_icd.*.json 2>/dev/null | head -n 1)

mkdir -p "$E2E_DATA_HOME/Kestrane"
echo '{"history": [], "widget": {"konum": [900, 300], "genislik": 340, "yukseklik": 430,
 "aktif": true}}' >"$(e2e_data_file)"

python3 "$(dirname "$0")/window_events.py" "$events" &
watcher=$!
trap 'kill $watcher 2>/dev/null; e2e_cleanup' EXIT
watching() { [ "$(head -n 1 "$events" 2>/dev/null)" = ready ]; }
e2e_wait_for 30 watching || e2e_fail "the window watch did not start"

# Any renderer name but the two gives the default order: the GPU path, then OpenGL.
KX_TEST_REFUSE=vkCmdDrawIndexed:1 VK_DRIVER_FILES="$lavapipe" VK_ICD_FILENAMES="$lavapipe" \
  e2e_launch "$program" default || e2e_fail "no main window"
blank_reported() { grep -q "^libvulkan (Vulkan / lavapipe): çizilen kare boş: " "$E2E_WORK/stderr"; }
e2e_wait_for 90 blank_reported || e2e_fail "the blank Vulkan frame did not end its attempt"
e2e_wait_for 90 e2e_widget_window >/dev/null || e2e_fail "the widget did not open on OpenGL"
e2e_find_main_window || e2e_fail "no main window"

first_main=$(awk '$1 == "map" && $3 == "Kestrane" && NF == 3 { print $2; exit }' "$events")
[ -n "$first_main" ] || e2e_fail "no main window mapped: $(cat "$events")"
# Up to the blank attempt's main window's end, no widget window was mapped.
mapped_during=$(awk -v main="$first_main" '$1 == "destroy" && $2 == main { exit }
  $1 == "map" && / Widget$/ { print }' "$events")
grep -q "^destroy $first_main$" "$events" || e2e_fail "the blank attempt's window stayed"
[ -z "$mapped_during" ] || e2e_fail "mapped during the blank attempt: $mapped_during"
grep -q '^map [0-9]* Kestrane · Widget$' "$events" || e2e_fail "no widget window: $(cat "$events")"

e2e_close || e2e_fail "the program did not end"
[ "$(e2e_exit_code)" = 0 ] || e2e_fail "exit code $(e2e_exit_code)"
echo "no widget window beside a blank first frame: ok"
