#!/usr/bin/env bash
# Both windows draw on one renderer, end to end on a virtual display of 1300 x 800, in one start
# with the widget left open in the data file:
#   the main window's first frame shows the interface (the brand), not a black or empty window;
#   with the widget open, typing into the main window's amount field changes what it shows;
#   after the widget closes, the main window still shows its brand as in its first frame, and
#   typing still changes what it shows.
# Usage: renderer_e2e_test.sh <gl|dx12> <path of kestrane>
set -u
renderer=$1
program=$2
source "$(dirname "$0")/e2e_lib.sh"

# Points of the default layout at 1300 x 800 and zoom 1, where the window's pixels are points.
AMOUNT_FIELD="540 281"
BRAND_AREA=360x60+0+0  # the top bar's left end: the brand block and the panel around it

# The compact widget in the bottom right corner, clear of the brand and the form.
mkdir -p "$E2E_DATA_HOME/Kestrane"
cat >"$E2E_DATA_HOME/Kestrane/veri.json" <<'JSON'
{"history": [], "widget": {"mod": "kdv", "konum": [1060, 620], "genislik": 340,
 "yukseklik": 430, "aktif": true, "kompakt": true, "ustte": true}}
JSON

# main_shot <file>: what the main window shows now.
main_shot() {
  e2e_import_window "$E2E_WINDOW" "$1"
}

brand_of() {
  convert "$1" -crop "$BRAND_AREA" +repage "$2"
}

# The brand's text and mark give many colours; a window that shows only its background, a few.
shows_brand() {
  brand_of "$1" "$E2E_WORK/brand.png" &&
    [ "$(identify -format %k "$E2E_WORK/brand.png")" -gt 20 ]
}

differs_from() {
  main_shot "$E2E_WORK/now.png" &&
    [ "$(compare -metric AE "$1" "$E2E_WORK/now.png" null: 2>&1)" != 0 ]
}

brand_as_at_first() {
  main_shot "$E2E_WORK/now.png" && brand_of "$E2E_WORK/now.png" "$E2E_WORK/brand_now.png" &&
    [ "$(compare -metric AE "$E2E_WORK/brand_first.png" "$E2E_WORK/brand_now.png" null: 2>&1)" = 0 ]
}

widget_gone() {
  ! e2e_widget_window >/dev/null
}

e2e_start "$program" "$renderer" || e2e_fail "the main window showed no frame"
e2e_wait_for 60 e2e_widget_window >/dev/null ||
  e2e_fail "the widget did not open"
e2e_focus
main_shot "$E2E_WORK/first.png" || e2e_fail "no screenshot"
shows_brand "$E2E_WORK/first.png" || e2e_fail "the main window's first frame shows no brand"
brand_of "$E2E_WORK/first.png" "$E2E_WORK/brand_first.png"

e2e_click $AMOUNT_FIELD
main_shot "$E2E_WORK/before_typing.png"
e2e_type "1.234"
e2e_wait_for 30 differs_from "$E2E_WORK/before_typing.png" ||
  e2e_fail "typing with the widget open did not change the main window"
e2e_screenshot "$E2E_WORK/screen_widget_open.png"

e2e_chord ctrl shift w
e2e_wait_json 'd["widget"]["aktif"]' False || e2e_fail "the widget was not closed"
e2e_wait_for 30 widget_gone || e2e_fail "the widget's window stayed"
e2e_wait_for 30 brand_as_at_first ||
  e2e_fail "after the widget closed the main window no longer shows its brand"
e2e_click $AMOUNT_FIELD
main_shot "$E2E_WORK/after_close.png"
e2e_type "5"
e2e_wait_for 30 differs_from "$E2E_WORK/after_close.png" ||
  e2e_fail "typing after the widget closed did not change the main window"
e2e_screenshot "$E2E_WORK/screen_widget_closed.png"

[ -z "${KX_E2E_SCREENSHOTS:-}" ] || cp "$E2E_WORK"/*.png "$KX_E2E_SCREENSHOTS"/ 2>/dev/null
e2e_close || e2e_fail "did not close"
echo "ok ($renderer)"
