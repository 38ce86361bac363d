#!/usr/bin/env bash
# Amounts shown whole by the real program on a virtual display of 1300 x 800, on the renderer
# given, read back from the pixels it draws.
# Usage: amounts_e2e_test.sh <case> <renderer> <path of kestrane>
#   widget   the compact widget with a VAT result of 1.481.481,47 ₺ at the zooms 0.85, 1.15 and
#            1.25: the copy button beside the card keeps its right border, which a renderer's
#            clipping to whole pixels once dropped; with KX_SCREENSHOT_DIR set the screenshots
#            (widget-<renderer>-<zoom>.png) are kept there
#   archive  the period archive at zoom 1.25, its resize grip dragged far past its left edge: the
#            window stops at a width that holds its widest amount, not at the toolkit's 32 points;
#            with KX_SCREENSHOT_DIR set the screenshots (archive-<renderer>-<open|narrowest>.png)
set -u
case_name=$1
renderer=$2
program=$3
source "$(dirname "$0")/e2e_lib.sh"
shots=${KX_SCREENSHOT_DIR:-$E2E_WORK}
mkdir -p "$shots"

# A data file in the dark theme at the given zoom with a VAT form whose result is 1.481.481,47 ₺
# (Tutar 7.407.407,35 at 20 %), three archived periods and, for the widget case, the compact
# widget open.
seed() {
  local widget_open=false
  [ "$2" = widget ] && widget_open=true
  mkdir -p "$E2E_WORK/data/Kestrane"
  cat >"$E2E_WORK/data/Kestrane/veri.json" <<JSON
{"theme": "dark", "settings": {"fontScale": $1}, "history": [],
 "inputs": {"kdv": ["7.407.407,35", "", "20", "", "", "", "", "", "", "", "", "", ""]},
 "widget": {"mod": "kdv", "konum": [300, 200], "aktif": $widget_open, "kompakt": true,
            "ustte": true},
 "donemler": [$(period 2026 2 17283950.64 true), $(period 2026 1 -1234567.89 false),
              $(period 2025 12 987654.32 true)]}
JSON
}

# One archived period: year, month, net and whether the net is payable.
period() {
  printf '{"id": "%d-%02d", "year": %d, "month": %d, "satis": "98765432.10", ' "$1" "$2" "$1" "$2"
  printf '"alis": "12345678.90", "devreden_giris": "0", "hesaplanan": "19753086.42", '
  printf '"indirilecek": "2469135.78", "net": "%s", "odenecek": %s, "kdv_rate": "20", ' "$3" "$4"
  printf '"cari": "", "closed_at": 1767225600}'
}

# The colours of one row of pixels of a picture, from x on, "#RRGGBB" each on a line.
pixel_row() {
  convert "$1" -crop "${4}x1+$2+$3" txt:- | tail -n +2 | awk '{ print $3 }'
}

brightness() {
  local hex=${1#\#}
  echo $((16#${hex:0:2} + 16#${hex:2:2} + 16#${hex:4:2}))
}

# The copy button's right border is drawn: on a row through the button, coming in from the
# window's right margin, the brightest of the first three pixels that are not the window's
# background (the border with its smoothed edges) is clearly brighter than the button's fill a
# few points further in.
copy_button_has_right_border() {
  local picture=$1 zoom=$2 width y colors background x=0 brightest=0 fill
  width=$(identify -format '%w' "$picture")
  y=$(python3 -c "print(round(92 * $zoom))")
  mapfile -t colors < <(pixel_row "$picture" 0 "$y" "$width")
  # The window's last pixel is its edge's smoothing: its background starts just inside.
  background=${colors[$((width - 3))]}
  for ((x = width - 3; x > 0; x--)); do
    [ "${colors[$x]}" != "$background" ] && break
  done
  for edge in "${colors[@]:$((x - 2)):3}"; do
    [ "$(brightness "$edge")" -gt "$brightest" ] && brightest=$(brightness "$edge")
  done
  fill=${colors[$((x - $(python3 -c "print(round(5 * $zoom))")))]}
  [ $((brightest - $(brightness "$fill"))) -ge 30 ] ||
    { echo "at zoom $zoom: ${colors[*]:$((x - 2)):3} beside the fill $fill" >&2; return 1; }
}

case $case_name in
  widget)
    for zoom in 0.85 1.15 1.25; do
      seed "$zoom" widget
      e2e_start "$program" "$renderer" || e2e_fail "no window"
      e2e_wait_for 60 e2e_widget_window || e2e_fail "no widget window at zoom $zoom"
      widget=$(e2e_widget_window)
      e2e_wait_drawn "$widget" || e2e_fail "widget not drawn at zoom $zoom"
      e2e_wait_for 60 e2e_settled "$widget" || e2e_fail "widget did not settle at zoom $zoom"
      picture=$shots/widget-$renderer-$zoom.png
      e2e_import_window "$widget" "$picture" || e2e_fail "screenshot"
      copy_button_has_right_border "$picture" "$zoom" || e2e_fail "copy button's right border"
      e2e_close || e2e_fail "did not close at zoom $zoom"
    done
    ;;
  archive)
    seed 1.25 archive
    e2e_start "$program" "$renderer" || e2e_fail "no window"
    e2e_chord ctrl k
    e2e_type "donem arsivini ac"
    e2e_key Return
    e2e_wait_for 60 e2e_settled || e2e_fail "archive did not settle"
    e2e_screenshot "$shots/archive-$renderer-open.png" || e2e_fail "screenshot"
    # The window opens at (60, 60) points, 620 x 500: its resize grip is in its bottom-right
    # corner, at (844, 694) pixels.
    grip=$(pixel_row "$shots/archive-$renderer-open.png" 840 694 1)
    xdotool mousemove --window "$E2E_WINDOW" 844 694
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    for x in 700 500 300 100 60; do
      xdotool mousemove --window "$E2E_WINDOW" "$x" 694
      sleep 0.2
    done
    xdotool mouseup 1
    e2e_wait_for 60 e2e_settled || e2e_fail "archive did not settle after the drag"
    e2e_screenshot "$shots/archive-$renderer-narrowest.png" || e2e_fail "screenshot"
    mapfile -t colors < <(pixel_row "$shots/archive-$renderer-narrowest.png" 0 694 844)
    right=0
    for ((x = 0; x < 844; x++)); do
      [ "${colors[$x]}" = "$grip" ] && right=$x
    done
    # From the window's left edge at 75 pixels: 40 pixels were the toolkit's minimum; the widest
    # amount, 17.283.950,64 ₺ at 13.5 points, takes more than 160 pixels at this zoom.
    [ $((right - 75)) -ge 200 ] || e2e_fail "narrowest archive window $((right - 75)) pixels wide"
    e2e_close || e2e_fail "did not close"
    ;;
  *)
    e2e_fail "unknown case $case_name"
    ;;
esac
echo "ok ($case_name, $renderer)"
